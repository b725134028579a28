/*
 * Passes a newly made StubAD to SDKListener::Init when the component wakes.
 */
#include "tugwick/sdk_init.h"

#include <memory>

#include "ads/sdk_listener.h"
#include "ads/stub_ad.h"

namespace Tugwick {

void SDKInit::Awake() { SDKExtension::SDKListener::Init(std::make_shared<SDKExtension::StubAD>()); }

}  // namespace Tugwick
