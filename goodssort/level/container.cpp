/*
 * Fills a shelf from its queued layers and keeps its two lists in step with the goods in its
 * slots. Awake sizes the lists by the slot counts and runs InitContainer, which turns the next
 * layer into back-row goods, indexes the goods under the shelf and numbers their positions. The
 * same call is made again whenever the back row has moved forward. Each good's isPreserved flag
 * decides which list it belongs to, so it must be right before indexing.
 */
#include "goodssort/level/container.h"

#include "engine/core/log.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "goodssort/level/good_manager.h"
#include "goodssort/level/level_screen.h"

namespace GamePlay {

void Container::OnEnable() { engine::EnabledComponents<Container>::Add(this); }
void Container::OnDisable() { engine::EnabledComponents<Container>::Remove(this); }

void Container::Awake() {
  engine::Transform* front = transform()->Find("FrontGroup");
  engine::Transform* back = transform()->Find("BackGroup");
  if (!front || !back)
    engine::Log::Error("Wrenly shelf \"{}\" lacks FrontGroup or BackGroup", engine::PathOf(gameObject()));
  frontGroup = front;
  backGroup = back;
  goodList.assign(front ? static_cast<size_t>(front->childCount()) : 0, nullptr);
  preservedGoodList.assign(back ? static_cast<size_t>(back->childCount()) : 0, nullptr);
  InitContainer();
}

engine::Transform* Container::FrontSlot(int i) const {
  engine::Transform* f = frontGroup.get();
  return f && i >= 0 && i < f->childCount() ? f->GetChild(i) : nullptr;
}

engine::Transform* Container::BackSlot(int i) const {
  engine::Transform* b = backGroup.get();
  return b && i >= 0 && i < b->childCount() ? b->GetChild(i) : nullptr;
}

void Container::InitContainer() {
  // Generating comes first, so that the new goods are already children of the shelf when they are
  // indexed and numbered.
  if (!preservedDataList.empty()) GeneratePreservedGoods(preservedDataList[0].goodDatas);
  AddGoodsToList(GetComponentsInChildren<Good>());
  SetGoodsPos();
}

void Container::GeneratePreservedGoods(const std::vector<Data::GoodDataRef>& goodDatas) {
  int backCount = backGroup ? backGroup->childCount() : 0;
  auto* manager = GoodManager::Instance();
  for (int i = 0; i < static_cast<int>(preservedGoodList.size()) && i < backCount; ++i) {
    if (i >= static_cast<int>(goodDatas.size()) || !goodDatas[static_cast<size_t>(i)] ||
        goodDatas[static_cast<size_t>(i)]->goodType == Data::GoodType::None)
      continue;  // an empty slot of the layer
    const Data::GoodDataRef& data = goodDatas[static_cast<size_t>(i)];
    engine::GameObject* tpl = manager ? manager->TemplateOf(data->goodType) : nullptr;
    if (!tpl) {
      engine::Log::Error("preservedGoodGo null: no good template for type {}", Data::GoodTypeName(data->goodType));
      continue;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, BackSlot(i));
    Good* good = go ? go->GetComponent<Good>() : nullptr;
    if (!good) {
      engine::Log::Error("preservedGood null");
      continue;
    }
    // Set before InitContainer indexes the shelf; otherwise AddGoodsToList would file this good in
    // the front row.
    data->isPreserved = true;
    good->goodData = data;
    good->GoodInitColor();
  }
  // The caller passes the goodDatas of entry 0, so this erase must stay last: it ends the life of
  // the list the loop reads. The layer is used up even if some of its goods could not be made.
  if (!preservedDataList.empty()) preservedDataList.erase(preservedDataList.begin());
}

void Container::AddGoodsToList(const std::vector<Good*>& goods) {
  for (Good* g : goods) {
    if (!g->goodData) {
      engine::Log::Info("bugfix");
      continue;
    }
    auto& list = g->goodData->isPreserved ? preservedGoodList : goodList;
    engine::Transform* slot = g->transform()->parent();
    // The slot's place among its siblings is the list index, so slots must stay direct children of
    // their group and in order. A good outside the list's range is left out.
    int index = slot ? slot->GetSiblingIndex() : -1;
    if (index >= 0 && index < static_cast<int>(list.size())) list[static_cast<size_t>(index)] = g;
  }
}

void Container::SetGoodsPos() {
  for (size_t i = 0; i < goodList.size(); ++i)
    if (Good* g = goodList[i].get())
      g->goodData->goodPos = static_cast<Data::GoodPos>(i % Data::GlobalData::containerCapacity);
  for (size_t i = 0; i < preservedGoodList.size(); ++i)
    if (Good* g = preservedGoodList[i].get())
      g->goodData->goodPos = static_cast<Data::GoodPos>(i % Data::GlobalData::containerCapacity);
}

void Container::OnRemoveDanTuiGood() {
  if (auto* ui = GoodsSort::LevelScreen::Current()) ui->OnDanTuiGoodRemoved(this);
}

}  // namespace GamePlay
