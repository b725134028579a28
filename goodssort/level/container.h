// A shelf: a front row of slots (draggable goods, full colour), a back row (darkened goods) and a
// queue of layers that exist only as data. The shelf turns the next layer into back-row goods and
// indexes every good under it by the slot it stands in.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "goodssort/data/good_data.h"
#include "goodssort/level/good.h"

namespace GamePlay {

class Container : public engine::Component {
 public:
  std::vector<engine::Handle<Good>> goodList;           // one entry per front slot
  std::vector<engine::Handle<Good>> preservedGoodList;  // one entry per back slot
  std::vector<Data::GoodDataList> preservedDataList;    // layers still to come; entry 0 next
  engine::Handle<engine::Transform> frontGroup;
  engine::Handle<engine::Transform> backGroup;

  void InitContainer();
  void GeneratePreservedGoods(const std::vector<Data::GoodDataRef>& goodDatas);
  void AddGoodsToList(const std::vector<Good*>& goods);
  void SetGoodsPos();
  void OnRemoveDanTuiGood();

  // Front slot i (a child of frontGroup), or null.
  engine::Transform* FrontSlot(int i) const;
  engine::Transform* BackSlot(int i) const;
  bool IsDanTui() const { return CompareTag("DanTui"); }

  static void Describe(engine::Fields<Container>&) {}

 protected:
  void Awake() override;
  // Shelves in play are listed (engine::EnabledComponents) so dealing need not scan the world.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace GamePlay
