/*
 * Builds the notice from code: a persistent root canvas, a dark box under it and a text label
 * filling the box. The timer on the root counts down in Update and destroys the root. The object's
 * name is the sole link between calls, since the next ShowNotice finds the old notice by it.
 */
#include "engine/ui/notice.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr const char* OBJECT_NAME = "Notice";
constexpr int SORTING_ORDER = 32000;  // above the games' canvases and the simulated host's

// Ends the notice after its time, counted in real time (a paused game still loses it).
class NoticeTimer : public Component {
 public:
  double secondsLeft = 0;

 protected:
  void Update() override {
    secondsLeft -= World::Current().time().unscaledDeltaTime;
    // A start value of zero or less ends the notice at the first Update.
    if (secondsLeft <= 0) Destroy(gameObject());
  }
};

RectTransform* RectOf(GameObject* go) { return go->GetComponent<RectTransform>(); }

}  // namespace

GameObject* ShowNotice(const std::string& text, double seconds) {
  // Looked up before the new root exists; afterwards Find could return the new object, which has
  // the same name.
  if (GameObject* old = GameObject::Find(OBJECT_NAME)) Destroy(old);
  GameObject* root = GameObject::Create(OBJECT_NAME, nullptr, TransformKind::Rect);
  DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<NoticeTimer>()->secondsLeft = seconds;

  GameObject* box = GameObject::Create("Box", root->transform(), TransformKind::Rect);
  RectTransform* boxRect = RectOf(box);
  // Anchored to the full top edge with the pivot at top centre: 160 units down, 220 high, and 40
  // units short of the canvas at either side (sizeDelta.x = -80).
  boxRect->anchorMin = {0, 1};
  boxRect->anchorMax = {1, 1};
  boxRect->pivot = {0.5f, 1};
  boxRect->anchoredPosition = {0, -160};
  boxRect->sizeDelta = {-80, 220};
  auto* shade = box->AddComponent<Image>();
  shade->color = Color(0.08f, 0.08f, 0.1f, 0.88f);
  shade->raycastTarget = false;

  GameObject* label = GameObject::Create("Text", box->transform(), TransformKind::Rect);
  RectTransform* labelRect = RectOf(label);
  labelRect->anchorMin = {0, 0};
  labelRect->anchorMax = {1, 1};
  // Around the centred default pivot this leaves 30 units left and right and 15 above and below,
  // so the text gets 220 - 30 = 190 units of height.
  labelRect->sizeDelta = {-60, -30};
  auto* t = label->AddComponent<Text>();
  t->text = text;
  t->fontSize = 44;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color::white();
  t->raycastTarget = false;
  return root;
}

}  // namespace engine
