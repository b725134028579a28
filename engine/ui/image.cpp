/*
 * Works out the natural size of a picture and resizes the widget to it, one canvas unit per sprite
 * pixel.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 Image::nativeSize() const {
  if (!sprite) return {100, 100};
  // The sprite's own region goes before the whole texture: a 32 x 48 region of a 256 x 256 texture
  // gives 32 x 48. A region without area falls back to the texture's size.
  if (sprite->rect.width > 0 && sprite->rect.height > 0) return {sprite->rect.width, sprite->rect.height};
  if (sprite->texture) return {static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height)};
  return {100, 100};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 size = nativeSize();
  // Anchors and pivot stay as they are; sizeDelta absorbs the difference, so a stretched image
  // reaches this size too.
  rt->SetSizeWithCurrentAnchors(0, size.x);
  rt->SetSizeWithCurrentAnchors(1, size.y);
}

void Image::Describe(Fields<Image>& f) {
  f.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in data files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("depth", &Image::depth)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor)
      .Field("shadow", &Image::shadow);
}

}  // namespace engine
