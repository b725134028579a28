// The small main menu: gold, lives and their countdown, and the button that starts the current
// level (only with at least one life).
#pragma once

#include <string>

#include "engine/scene/fields.h"
#include "framework/mono_singleton.h"

namespace UI {

class MainUIManager : public Utilities::MonoSingleton<MainUIManager> {
 public:
  std::string mainTimeText, goldText, healthText, levelText;
  void SetMainTimeText(const std::string& t) { mainTimeText = t; }
  void SetHealthUI();
  void SetGoldUI();
  void ClickLevel();

  static void Describe(engine::Fields<MainUIManager>& f) { f.Method("ClickLevel", &MainUIManager::ClickLevel); }

 protected:
  void Awake() override { ClaimSingleton(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace UI
