// A picture (or a plain colour without one) filling its rectangle. A Filled image shows only the
// part given by fillAmount (0..1): horizontally from the left (fillOrigin 0) or right (1),
// vertically from the bottom (0) or top (1), or radially around the centre from the bottom (0),
// right (1), top (2) or left (3), clockwise unless fillClockwise is off. The desktop drawing
// shows Radial90/Radial180 like Radial360, and Sliced/Tiled like Simple (sprites carry no borders).
//
// The look of raised widgets (buttons, panels, read-outs), in canvas units: rounded corners, an
// outline, a darker band under the face as of a raised key (`depth`) and a soft shadow around it.
// They are drawn while the image stands upright on screen (a turned image shows square corners).
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/named_enum.h"
#include "engine/ui/unit_float.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// In data files the image type is the field "imageType" ("type" names the component).
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  UnitFloat fillAmount{1};
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float cornerRadius = 0;
  float depth = 0;         // the band's height below the face, in the face's colour darkened
  float outlineWidth = 0;  // around the face and its band
  Color outlineColor{0, 0, 0, 0.35f};
  float shadow = 0;  // the soft shadow's reach beyond the rectangle

  // The sprite's own size in pixels (100 x 100 without a sprite).
  Vector2 nativeSize() const;
  void SetNativeSize();

  static void Describe(Fields<Image>& f);
};

ENGINE_ENUM_NAMES(ImageType, {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Tiled, "Tiled"},
                  {ImageType::Filled, "Filled"});
ENGINE_ENUM_NAMES(FillMethod, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"},
                  {FillMethod::Radial90, "Radial90"}, {FillMethod::Radial180, "Radial180"},
                  {FillMethod::Radial360, "Radial360"});

}  // namespace engine
