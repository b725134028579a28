// The look of a scene that follows the skin in use: the background picture, the camera's sky
// gradient, the floor's material and the colour of the light. Each part may be absent.
#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"

namespace Tugwick::Skin {

class BGSkin : public engine::Component {
 public:
  engine::Handle<engine::Image> background;
  engine::Handle<engine::ParticleSystem> particleSystem;  // carried
  engine::Handle<engine::Camera> skyCamera;
  engine::Handle<engine::MeshRenderer> ground;
  engine::Handle<engine::Light> sun;

  // Shows the skin of that key; a key that names no skin leaves everything as it is.
  void UpdateSkin(std::string key);

  static void Describe(engine::Fields<BGSkin>& f) {
    f.Field("background", &BGSkin::background)
        .Field("particleSystem", &BGSkin::particleSystem)
        .Field("skyCamera", &BGSkin::skyCamera)
        .Field("ground", &BGSkin::ground)
        .Field("sun", &BGSkin::sun);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace Tugwick::Skin
