// A panel that offers one help a limited number of times, each use paid for by a rewarded video:
// the help's parameter (seconds, moves, hooks) and the uses so far ("已使用次数1/3") are shown on
// the panel. A video that grants no reward changes nothing and leaves the panel open.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

#include "ads/sdk_listener.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "framework/ui_panel.h"
#include "tugwick/level/gaming_ui_manager.h"

namespace Tugwick::UI {

template <class T>
class FunctionalPanel : public GameExtension::UIPanel {
 public:
  engine::Handle<engine::Button> functionalBtn;  // use the help (after a rewarded video)
  engine::Handle<engine::Button> cancelBtn;
  engine::Handle<engine::Text> functionParameterText;
  engine::Handle<engine::Text> usedCountText;
  std::function<void()> OnCanNotUse;  // raised when the uses run out
  int32_t maxUseCount = 0;
  int32_t usedCount = 0;
  T functionParameter{};

  bool CanUse() const { return usedCount < maxUseCount; }
  int32_t UsedCount() const { return usedCount; }
  void SetUsedCount(int32_t count) {
    usedCount = count;
    UpdateUsedCountText();
    if (!CanUse() && OnCanNotUse) OnCanNotUse();
  }

  void Init(int32_t _maxUseCount, T _functionParameter) {
    maxUseCount = _maxUseCount;
    usedCount = 0;
    functionParameter = _functionParameter;
    if (functionParameterText) functionParameterText->text = fmt::format("{}", functionParameter);
    UpdateUsedCountText();
  }
  void UpdateUsedCountText() {
    if (usedCountText) usedCountText->text = fmt::format("已使用次数{0}/{1}", usedCount, maxUseCount);
  }

  // Asks for a rewarded video; the help is given only when the video grants its reward.
  virtual void Function() {
    engine::Handle<FunctionalPanel> self(this);
    SDKExtension::SDKListener::ShowReward([self] {
      if (self) self->Rewarded();
    });
  }
  virtual void Cancel() = 0;

  void OnShowStart() override {
    GameExtension::UIPanel::OnShowStart();
    SDKExtension::SDKListener::ShowBanner();
    SDKExtension::SDKListener::ShowNative();
  }
  void OnCloseEnd() override {
    GameExtension::UIPanel::OnCloseEnd();
    SDKExtension::SDKListener::CloseBanner();
  }

  static void Describe(engine::Fields<FunctionalPanel>& f) {
    f.Field("functionalBtn", &FunctionalPanel::functionalBtn)
        .Field("cancelBtn", &FunctionalPanel::cancelBtn)
        .Field("functionParameterText", &FunctionalPanel::functionParameterText)
        .Field("usedCountText", &FunctionalPanel::usedCountText)
        .Field("maxUseCount", &FunctionalPanel::maxUseCount)
        .Field("functionParameter", &FunctionalPanel::functionParameter);
    f.Method("Function", &FunctionalPanel::Function).Method("Cancel", &FunctionalPanel::Cancel);
  }

 protected:
  // The help itself, once the video has been watched.
  virtual void Rewarded() = 0;

  void Awake() override {
    engine::Handle<FunctionalPanel> self(this);
    if (functionalBtn)
      functionalBtn->onClick.AddListener([self] {
        if (self) self->Function();
      });
    if (cancelBtn)
      cancelBtn->onClick.AddListener([self] {
        if (self) self->Cancel();
      });
  }
};

// The rescue panels shown when time or moves run out: declining shows the final failure.
template <class T>
class UseUpPanel : public FunctionalPanel<T> {
 public:
  void Cancel() override {
    if (IGamingUIManager* ui = IGamingUIManager::Instance()) ui->JudgeGameFail();
    // Left in the panel stack under the final failure panel, only hidden.
    this->gameObject()->SetActive(false);
  }
};

}  // namespace Tugwick::UI
