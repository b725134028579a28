/*
 * Runs a reusable question dialog on the panel stack. Show stores both callbacks and opens the
 * panel through UIManager; either button leads to Answer, which runs the matching callback and
 * then asks the manager to close the panel.
 */
#include "framework/yes_or_no_panel.h"

#include "engine/scene/fields.h"
#include "engine/scene/world_instance.h"
#include "engine/ui/ui.h"
#include "framework/ui_manager.h"

namespace GameExtension {

YesOrNoPanel* YesOrNoPanel::instance() { return engine::WorldInstance<YesOrNoPanel>::Get(); }

void YesOrNoPanel::Awake() {
  engine::WorldInstance<YesOrNoPanel>::Claim(this);
  if (yesBtn) yesBtn->onClick.AddListener([this] { Answer(onYes); });
  if (noBtn) noBtn->onClick.AddListener([this] { Answer(onNo); });
}

void YesOrNoPanel::Answer(std::function<void()>& callback) {
  // A second tap while the panel shrinks finds an empty function and runs no callback.
  std::function<void()> run = std::exchange(callback, nullptr);
  if (run) run();
  if (auto* panels = UIManager::Instance()) panels->ClosePanel(this, 0.25f);
}

void YesOrNoPanel::Show(const std::string& _title, std::function<void()> yes, std::function<void()> no) {
  // Both are replaced on each Show, so the button not pressed last time leaves no stale callback.
  onYes = std::move(yes);
  onNo = std::move(no);
  if (title) title->text = _title;
  if (auto* panels = UIManager::Instance()) panels->OpenPanel(this, 0.25f, nullptr);
}

void YesOrNoPanel::Describe(engine::Fields<YesOrNoPanel>& f) {
  f.Field("title", &YesOrNoPanel::title).Field("yesBtn", &YesOrNoPanel::yesBtn).Field("noBtn", &YesOrNoPanel::noBtn);
}

}  // namespace GameExtension
