/*
 * Runs the drag of a good from press to drop, once per frame. RaycastCheck stores the pressed good
 * and its start position, moves it with the pointer and hands it to HandleGoodDragEnd on release.
 * A drop then either returns the good with MoveBack or rewrites both shelves' goodList, and that
 * list, the good's parent and its goodPos have to stay in step. CheckMovesLeft ends the level when
 * the shelves are jammed.
 */
#include "goodssort/level/input_manager_3d.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/input.h"
#include "engine/scene/world.h"
#include "goodssort/data/u_event_handler.h"
#include "goodssort/level/container.h"
#include "goodssort/level/game_manager.h"
#include "goodssort/level/good.h"
#include "goodssort/level/level_manager.h"
#include "goodssort/level/level_screen.h"
#include "goodssort/level/motion.h"
#include "goodssort/level/time_manager.h"

namespace Control {

using GamePlay::Container;
using GamePlay::Good;

void InputManager3D::Start() {
  // Raycasts take a bit mask, not a layer number: layer 10 becomes 1 << 10 = 1024.
  goodLayer = 1u << kGoodLayer;
  frontSlotLayer = 1u << kFrontSlotLayer;
}

engine::Camera* InputManager3D::MainCamera() {
  if (!camera_ || !camera_->IsEnabled() || !camera_->gameObject()->activeInHierarchy())
    camera_ = engine::Camera::main();
  return camera_.get();
}

static bool PointerRay(engine::Ray& ray, engine::Camera* cam) {
  if (!cam) return false;
  ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  return true;
}

void InputManager3D::RaycastCheck() {
  auto* tm = GamePlay::Time::TimeManager::Instance();
  // Nothing beneath a dialog takes the pointer; a good held when one opens goes back.
  if ((tm && tm->isPause) || GoodsSort::DialogOpen()) {
    if (isDrag) CancelDrag();
    return;
  }
  // Most frames have no pointer press: skip the camera look-up for them.
  if (!engine::Input::GetMouseButtonDown(0) && !engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonUp(0))
    return;
  engine::Camera* cam = MainCamera();
  if (!cam) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Ray ray;
    engine::RaycastHit hit;
    if (PointerRay(ray, cam) && engine::Physics::Raycast(ray, hit, kRayDistance, goodLayer)) {
      engine::Vector2 m = engine::Input::mousePosition();
      startMousePos = {m.x, m.y, 0};
      isDrag = true;
      goodGo = hit.collider->gameObject();
      oriScreenPos = cam->WorldToScreenPoint(goodGo->transform()->position());
      startDragPos = goodGo->transform()->position();
      if (Good* g = goodGo->GetComponent<Good>()) {
        // Bumping the generation stops a timed move still running on this good, which would
        // otherwise pull it away from the finger.
        ++g->moveGeneration;  // the finger holds it now
        look_.Lift(g, dragShadow.get());
      }
    }
  }
  if (engine::Input::GetMouseButton(0) && isDrag && goodGo) {
    engine::Vector2 m = engine::Input::mousePosition();
    // Adds the pointer's travel to the good's own screen position, so it keeps its offset from the
    // finger. Pressed at x 100 with the good at 110, a pointer at 150 puts it at 160. The depth in
    // oriScreenPos is kept for the conversion back to world space.
    engine::Vector3 screen = oriScreenPos + engine::Vector3{m.x - startMousePos.x, m.y - startMousePos.y, 0};
    engine::Vector3 world = cam->ScreenToWorldPoint(screen);
    goodGo->transform()->SetPosition({world.x, world.y, Data::GlobalData::dragZFront});
    // The shelf it would land on: another shelf with a free front slot.
    engine::Transform* slot = nullptr;
    Container* shelf = nullptr;
    Container* source = goodGo->GetComponentInParent<Container>();
    // An empty handle in goodList is a free slot. The good's own shelf is not highlighted, though
    // a drop there is still handled.
    bool takes = SlotUnderPointer(slot, shelf) && shelf != source && !shelf->CompareTag("DanTui") &&
                 std::any_of(shelf->goodList.begin(), shelf->goodList.end(), [](const auto& g) { return !g; });
    look_.Highlight(takes ? shelf : nullptr);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    isDrag = false;
    look_.Drop();
    if (goodGo) {
      if (Good* g = goodGo->GetComponent<Good>()) HandleGoodDragEnd(g);
      goodGo = nullptr;
    }
  }
}

void InputManager3D::CancelDrag() {
  isDrag = false;
  look_.Drop();
  if (Good* g = goodGo ? goodGo->GetComponent<Good>() : nullptr) MoveBack(g);
  goodGo = nullptr;
}

bool InputManager3D::SlotUnderPointer(engine::Transform*& slot, Container*& shelf) {
  engine::Ray ray;
  engine::RaycastHit hit;
  if (!PointerRay(ray, MainCamera()) || !engine::Physics::Raycast(ray, hit, kRayDistance, frontSlotLayer)) return false;
  slot = hit.transform();
  shelf = slot->gameObject()->GetComponentInParent<Container>();
  return shelf != nullptr;
}

void InputManager3D::MoveBack(Good* good) {
  GoodsSort::MoveGood(good, startDragPos, goodMovingAnimTime, GoodsSort::MoveSpace::World);
}

// A miss, a one-way shelf or a full shelf sends the good back before any list is touched.
// Otherwise the order is: leave the old slot, enter the new one, reveal the emptied shelf, look
// for a match, count the moves left.
void InputManager3D::HandleGoodDragEnd(Good* good) {
  engine::Transform* slot = nullptr;
  Container* container = nullptr;
  if (!SlotUnderPointer(slot, container)) {
    MoveBack(good);
    CheckMovesLeft();
    return;
  }
  int target = slot->GetSiblingIndex();
  if (container->CompareTag("DanTui")) {
    engine::Log::Info("单推货柜不能放货物");
    MoveBack(good);
    return;
  }
  auto& list = container->goodList;
  if (target >= static_cast<int>(list.size())) target = static_cast<int>(list.size()) - 1;
  // A slot held by another good diverts the drop to the free slot with the highest index: with 0
  // and 1 free, a drop on 2 lands in 1. The good's own slot does not count as taken, so releasing
  // it there keeps the target.
  if (list[static_cast<size_t>(target)] && list[static_cast<size_t>(target)].get() != good) {
    int free = -1;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
      if (!list[static_cast<size_t>(i)]) {
        free = i;
        break;
      }
    if (free < 0) {
      engine::Log::Info("货物满");
      MoveBack(good);
      return;
    }
    engine::Log::Info("目标位置有货物,改为其他位置");
    target = free;
  }
  if (!list[static_cast<size_t>(target)]) {
    engine::Log::Info("播放移动货物音效");
    Utilities::UEventHandler::OnDragSuccess();
  }
  Container* source = good->GetComponentInParent<Container>();
  if (source) {
    // goodPos still names the old slot here; it is overwritten further down. The old entry is
    // cleared before the new one is written, so a drop on the same slot leaves the good listed.
    size_t from = static_cast<size_t>(good->goodData->goodPos);
    if (from < source->goodList.size()) source->goodList[from] = nullptr;
  }
  list[static_cast<size_t>(target)] = good;
  // Keeping the world position leaves the good where it was released, and the move to local zero
  // then glides it into the slot.
  good->transform()->SetParent(container->FrontSlot(target), engine::KeepWorld::Yes);
  GoodsSort::MoveGood(good, engine::Vector3::zero(), goodMovingAnimTime, GoodsSort::MoveSpace::Local);
  if (source) {
    // Checked after the target is filled, so a move within one shelf does not count as emptying
    // it.
    bool empty = true;
    for (auto& g : source->goodList)
      if (g) empty = false;
    if (empty)
      if (auto* game = GameManager::Instance()) game->ShowPreservedGoodBehind(source);
  }
  good->goodData->goodPos = static_cast<Data::GoodPos>(target);
  if (auto* game = GameManager::Instance()) game->CheckContainerRemove(container);
  engine::Log::Info("拖拽完成,将货物添加到货柜,target{}", target);
  if (source && source->CompareTag("DanTui") && source != container) source->OnRemoveDanTuiGood();
  CheckMovesLeft();
}

void InputManager3D::CheckMovesLeft() {
  auto* lm = Level::LevelManager::Instance();
  if (!lm) return;
  std::vector<engine::GameObject*> goods = engine::GameObject::FindGameObjectsWithTag("Good");
  int n = static_cast<int>(goods.size());
  // One front slot per one-way shelf and three per normal shelf.
  int capacity = static_cast<int>(lm->danTuiIndexs.size()) + 3 * static_cast<int>(lm->normalIndexs.size());
  engine::Log::Info("当前总货物数 {}", n);
  // With 2 one-way and 6 normal shelves the capacity is 20. Up to 18 goods the level goes on, 19
  // fail it unless some type has three, and 20 fail it outright.
  if (n > capacity - 2 && (n == capacity || !FindThreeSameGoods(goods))) Utilities::UEventHandler::OnGameFail();
}

bool InputManager3D::FindThreeSameGoods(const std::vector<engine::GameObject*>& goods) {
  std::map<Data::GoodType, int> counts;
  for (engine::GameObject* go : goods)
    if (Good* g = go->GetComponent<Good>(); g && g->goodData) ++counts[g->goodData->goodType];
  for (auto& [type, count] : counts)
    if (count > 2) return true;
  return false;
}

}  // namespace Control
