// A good on a shelf: its data, and its own material colour (full colour in a front row, darkened
// in a back row). The look itself (emoji on a stand, colour per type) comes from its template.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "goodssort/data/good_data.h"

namespace engine {
class MeshRenderer;
}

namespace GamePlay {

// The good's own material instance: the colour multiplied over the template's look.
struct GoodMaterial {
  engine::Color color = engine::Color::white();
};

class Good : public engine::Component {
 public:
  Data::GoodDataRef goodData;
  GoodMaterial mat;
  // The look of the template: an emoji product on a small stand in this colour.
  std::string emoji;
  engine::Color standColor = engine::Color::white();

  static constexpr engine::Color kPreservedColor{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
  // How a back-row good (mat.color kPreservedColor) is drawn: dimmed and opaque, readable behind
  // the front row; its stand keeps some of its colour rather than turning black.
  static constexpr engine::Color kBackRowLook{0.5f, 0.5f, 0.55f, 1};
  // How strong a back-row good's contact shadow is beside a front-row one's: dimmed with its look.
  static constexpr float kBackRowShadow = 0.5f;

  void GoodInitColor();
  // Shows `mat` on the model: the stand in its colour times `mat.color` (kBackRowLook for the back
  // row's dark colour), the product label tinted alike, the contact shadow dimmed alike.
  void ApplyLook();
  // Shows or hides the soft shadow on the plank (the template's "Shadow" child): a held good has
  // its lifted shadow instead.
  void ShowContactShadow(bool shown);
  // True while a timed move runs; moves bump the generation so an older one stops.
  bool isMoving() const { return movingCount > 0; }
  int moveGeneration = 0;
  int movingCount = 0;

  static void Describe(engine::Fields<Good>& f) {
    f.Field("goodData", &Good::goodData).Field("emoji", &Good::emoji).Field("standColor", &Good::standColor);
  }

 protected:
  void Awake() override;
  // Goods in play list themselves (engine::EnabledComponents<Good>), for readers that ask every frame.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::MeshRenderer* ContactShadow() const;
};

}  // namespace GamePlay
