// A label that shows the coins owned and follows every change of them.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"

namespace Tugwick {

class CoinText : public engine::Component {
 public:
  engine::Handle<engine::Text> coinText;

  void UpdateCoinText(int coin);

  static void Describe(engine::Fields<CoinText>& f) { f.Field("coinText", &CoinText::coinText); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace Tugwick
