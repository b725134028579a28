// The purchase panels of the props. The level screen's one prop panel gets a new purchase
// behaviour of the prop's class at every opening (LevelUIManager::ShowBuyPanel) and the
// behaviour removes itself when the panel is hidden, so the panel carries exactly one while it is
// shown. A unit is bought for gold (the panel stays open for another) or for a watched video.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace UI {

// Base of purchase panels: the panel is filled with what is for sale once it is shown.
class BuyPanelBase : public engine::Component {
 public:
  virtual void OnBuyPanelOpen(std::shared_ptr<engine::Sprite> propSprite, int goldAmount,
                              const std::string& desStr) = 0;
};

class BuyPropPanel : public BuyPanelBase {
 public:
  // Found under the panel's first child when the behaviour wakes.
  engine::Handle<engine::Image> bottomTopPropImage, goldPropImage, adPropImage;
  engine::Handle<engine::Text> goldAmountText, desText;
  engine::Handle<engine::Text> walletText;  // the player's gold beside the price, kept current
  engine::Handle<engine::Button> closeBtn, goldBtn, adBtn;
  int needGoldAmount = 0;

  void OnBuyPanelOpen(std::shared_ptr<engine::Sprite> propSprite, int goldAmount, const std::string& desStr) override;
  // Grants one unit of the prop: the stored count, its badge and its count label on the prop bar.
  virtual void AddData() = 0;

  void BuyWithGold();
  void BuyWithVideo();
  void Close();  // hides the shared panel, which removes this behaviour
  void ShowWallet();

 protected:
  using GrantFn = void (*)();
  // AddData as a plain function: a video may end after this behaviour has gone.
  virtual GrantFn Grant() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

namespace PropPanel {

class BuyHintPanel : public BuyPropPanel {
 public:
  void AddData() override { AddHint(); }
  static void AddHint();

 protected:
  GrantFn Grant() const override { return &AddHint; }
};

class BuyFrozePanel : public BuyPropPanel {
 public:
  void AddData() override { AddFrozen(); }
  static void AddFrozen();

 protected:
  GrantFn Grant() const override { return &AddFrozen; }
};

class BuyMagicPanel : public BuyPropPanel {
 public:
  void AddData() override { AddMagic(); }
  static void AddMagic();

 protected:
  GrantFn Grant() const override { return &AddMagic; }
};

class BuyRefreshPanel : public BuyPropPanel {
 public:
  void AddData() override { AddRefresh(); }
  static void AddRefresh();

 protected:
  GrantFn Grant() const override { return &AddRefresh; }
};

}  // namespace PropPanel

}  // namespace UI
