// The pictures of the digits 0 to 9, for displays drawn with digit pictures.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace Tugwick {

class NumberSpriteManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> numberSprites;  // entry d: the digit d

  static NumberSpriteManager* Instance();
  // The picture of `index`; none (logged) outside the configured digits.
  std::shared_ptr<engine::Sprite> GetNumberSprite(int index) const;

  static void Describe(engine::Fields<NumberSpriteManager>& f) {
    f.Field("numberSprites", &NumberSpriteManager::numberSprites);
  }

 protected:
  void Awake() override;
};

}  // namespace Tugwick
