// Registers the ads module's component types for data files and copying (idempotent).
#pragma once

namespace SDKExtension {

void RegisterAdsTypes();

}  // namespace SDKExtension
