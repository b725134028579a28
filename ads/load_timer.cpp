/*
 * Steps a retry delay; Stop must derive loadTimeHf from loadTime before resetting it.
 */
#include "ads/load_timer.h"

namespace SDKExtension {

void LoadTimer::Update() {
  if (loadTime < MAX_LOAD_TIME)
    loadTime *= 2;
  else
    loadTime += loadTimeHf / 10;
}

void LoadTimer::Stop() {
  loadTimeHf = loadTime * 0.5f;
  loadTime = 0.2f;
}

}  // namespace SDKExtension
