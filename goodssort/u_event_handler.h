// The game's event hub: named events with fixed signatures, per world. A subscription is the pair
// (subscriber, handler name); removing it takes out the most recent matching entry. A raise works
// on a snapshot, so handlers that subscribe or unsubscribe change later raises only.
//
// Stand-in for the framework's hub until that lands; the event and raise names are the same.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

namespace GamePlay { class Container; }

namespace GoodsSort {

template <class... A>
class HubEvent {
 public:
  using Fn = std::function<void(A...)>;
  void Add(const void* owner, std::string handler, Fn fn) { list_.push_back({owner, std::move(handler), std::move(fn)}); }
  void Remove(const void* owner, const std::string& handler) {
    for (size_t i = list_.size(); i-- > 0;)
      if (list_[i].owner == owner && list_[i].handler == handler) { list_.erase(list_.begin() + static_cast<long>(i)); return; }
  }
  void Raise(A... a) const {
    if (list_.empty()) return;
    auto snapshot = list_;
    for (auto& e : snapshot) e.fn(a...);
  }
  size_t count() const { return list_.size(); }

 private:
  struct Entry { const void* owner; std::string handler; Fn fn; };
  std::vector<Entry> list_;
};

struct HubEvents {
  HubEvent<> CheckContainer;
  HubEvent<int> HintClearGood;
  HubEvent<float> FrozenTime;
  HubEvent<> LevelPass;
  HubEvent<int> StartCombo;
  HubEvent<> StopCombo;
  HubEvent<> OnCombo;
  HubEvent<> HealthChange;
  HubEvent<engine::Vector3, GamePlay::Container*> GenerateDanTui;
  HubEvent<> DragSuccess;
  HubEvent<> LevelFinishedPanel;
  HubEvent<> GameFail;
  HubEvent<> LeaveLevel;
  HubEvent<> GoldChange;
  HubEvent<> EnterLevel;
};

struct UEventHandler {
  static HubEvents& Events() { return engine::World::Current().Local<HubEvents>(); }
  static void OnCheckContainer() { Events().CheckContainer.Raise(); }
  static void OnHintClearGood(int starCleared) { Events().HintClearGood.Raise(starCleared); }
  static void OnFrozenTime(float time) { Events().FrozenTime.Raise(time); }
  static void OnLevelPass() { Events().LevelPass.Raise(); }
  static void OnStartCombo(int combo) { Events().StartCombo.Raise(combo); }
  static void OnStopCombo() { Events().StopCombo.Raise(); }
  static void InvokeOnCombo() { Events().OnCombo.Raise(); }
  static void OnHealthChange() { Events().HealthChange.Raise(); }
  static void OnGenerateDanTui(engine::Vector3 pos, GamePlay::Container* c) { Events().GenerateDanTui.Raise(pos, c); }
  static void OnDragSuccess() { Events().DragSuccess.Raise(); }
  static void OnLevelFinishedPanel() { Events().LevelFinishedPanel.Raise(); }
  static void OnGameFail() { Events().GameFail.Raise(); }
  static void OnLeaveLevel() { Events().LeaveLevel.Raise(); }
  static void OnGoldChange() { Events().GoldChange.Raise(); }
  static void OnEnterLevel() { Events().EnterLevel.Raise(); }
};

}  // namespace GoodsSort
