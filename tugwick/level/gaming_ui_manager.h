// The contract through which the game controller drives the in-level screens of either mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/panel_event_handler.h"
#include "tugwick/level/game_config_holder.h"

namespace Tugwick::UI {

using PanelHandler = std::shared_ptr<GameExtension::PanelEventHandler>;

enum class ShareIdea : int32_t { Help = 0, Brag = 1 };

struct IGamingUIInitParameter {
  virtual ~IGamingUIInitParameter() = default;
  int32_t BasicGetCoin = 0;
  int32_t MaxPinMoveOutChance = 0;
  int32_t PinMoveOutCount = 0;
  int32_t LeftMove = 0;
};

// What level mode's screen starts from.
struct LevelUIInitParameter : IGamingUIInitParameter {
  int32_t levelID = 0;
  int32_t hookCount = 0;
};

// What the challenge's screen starts from: the configuration's countdown and rescues among it.
struct ChallengeUIInitParameter : IGamingUIInitParameter, ChallengeRescues {
  bool isSecondLevel = false;
};

class IGamingUIManager {
 public:
  using Callback = std::function<void()>;
  using Token = uint64_t;
  virtual ~IGamingUIManager() = default;

  // The in-level manager of the current scene (each one sets itself when it is created).
  static IGamingUIManager* Instance();
  static void SetInstance(IGamingUIManager* m, engine::Component* owner);
  // Waits `time` seconds of game time, then has the game controller judge the level.
  static engine::Routine WaitForJudgeGame(float time, bool isClear);

  virtual Token SubscribeOnOpenPanel(Callback fn) = 0;
  virtual void UnsubscribeOnOpenPanel(Token t) = 0;
  virtual Token SubscribeOnClosePanel(Callback fn) = 0;
  virtual void UnsubscribeOnClosePanel(Token t) = 0;
  // An empty parameter of the kind InitGameUI takes; null when it takes none.
  virtual std::unique_ptr<IGamingUIInitParameter> NewInitParameter() const { return nullptr; }
  virtual void InitGameUI(const IGamingUIInitParameter* uIInitParameter) = 0;
  virtual void OpenClearPanel(PanelHandler panelEventHandler) = 0;
  virtual void CloseClearPanel() = 0;
  virtual void OpenFailPanel(PanelHandler panelEventHandler) = 0;
  virtual void CloseFailPanel() = 0;
  virtual void OpenPausePanel(PanelHandler panelEventHandler) = 0;
  virtual void ClosePausePanel() = 0;
  virtual void OpenSharePanel(ShareIdea shareIdea, PanelHandler panelEventHandler) = 0;
  virtual void CloseSharePanel() = 0;
  virtual void OpenPinMoveOutPanel(PanelHandler panelEventHandler) = 0;
  virtual void ClosePinMoveOutPanel() = 0;
  virtual void JudgeGameFail() = 0;
};

}  // namespace Tugwick::UI
