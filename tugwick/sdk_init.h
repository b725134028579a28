// Starts the advert front object with the stub player when the Tugwick game is opened on its own;
// a player installed earlier (the app's start-up) stays.
#pragma once

#include "engine/scene/component.h"

namespace Tugwick {

class SDKInit : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Tugwick
