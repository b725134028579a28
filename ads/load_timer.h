// The back-off of an ad object's load attempts: each failed load lengthens the wait before the
// next one (doubling up to MAX_LOAD_TIME seconds, then slowly), a successful load resets it.
// A plain object stepped by its ad, not by the frame loop.
#pragma once

namespace SDKExtension {

class LoadTimer {
 public:
  static constexpr float MAX_LOAD_TIME = 10;

  float loadTime = 0.2f;  // seconds to wait before the next load attempt
  float loadTimeHf = 2;   // a tenth of it is added per step once loadTime has reached the maximum

  // Lengthens the wait: 0.2, 0.4, … 6.4, 12.8, then loadTimeHf / 10 more per step.
  void Update();
  // Starts the back-off again from 0.2 s; the next slow step is a twentieth of the wait reached.
  void Stop();
};

}  // namespace SDKExtension
