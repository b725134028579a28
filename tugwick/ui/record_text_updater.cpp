/*
 * Draws a record as rows of pooled digit images placed before the minute and second signs. Start
 * shows the stored record, and SetRecord can be called again at any time after Awake has built the
 * pool. Each call first returns the digits listed in imageList, then places new ones and refreshes
 * the layout.
 */
#include "tugwick/ui/record_text_updater.h"

#include "engine/scene/game_object.h"
#include "tugwick/data/game_data_manager.h"
#include "tugwick/ui/number_sprite_manager.h"

namespace Tugwick::UI {

using engine::Handle;
using engine::Image;

void RecordTextUpdater::Awake() {
  Handle<RecordTextUpdater> self(this);
  numberImgPool_ = GameExtension::Pool<Handle<Image>>([self] { return self ? self->CreateImage() : Handle<Image>(); });
  imageList.clear();
}

void RecordTextUpdater::Start() {
  if (GameDataManager* data = GameDataManager::Instance()) SetRecord(data->FastestRecord->Get());
}

Handle<Image> RecordTextUpdater::CreateImage() {
  engine::Transform* parent = time ? time->transform() : transform();
  engine::GameObject* go = engine::GameObject::Create("number", parent, engine::TransformKind::Rect);
  go->transform()->localScale = engine::Vector3::one();
  Image* image = go->AddComponent<Image>();
  image->raycastTarget = false;
  return image;
}

// Works from the last digit to the first, each new one going before the one placed last: 42 puts 2
// before the sign, then 4 before the 2. Without a sign the sibling order is left alone.
int RecordTextUpdater::PlaceDigits(int value, Image* sign) {
  NumberSpriteManager* sprites = NumberSpriteManager::Instance();
  engine::Transform* before = sign ? sign->transform() : nullptr;  // the digit placed last stands first
  int placed = 0;
  for (;;) {
    Handle<Image> digit;
    while (!digit) digit = numberImgPool_.Get();
    engine::Transform* t = digit->transform();
    digit->gameObject()->SetActive(true);
    digit->sprite = sprites ? sprites->GetNumberSprite(value % 10) : nullptr;
    digit->SetNativeSize();
    if (before) {
      // Right before `before` among the siblings, wherever the pooled image stood.
      int at = before->GetSiblingIndex();
      // Moving a digit from further left shifts the others down by one. With the sign at 5 and the
      // digit at 2, the target is 4 and the sign stays at 5; from 7, the target is 5.
      if (t->GetSiblingIndex() < at) --at;
      t->SetSiblingIndex(at);
    }
    before = t;
    imageList.push_back(digit);
    ++placed;
    // Tested after placing, so a value of 0 still draws one digit.
    if (value < 10) break;
    value /= 10;
  }
  return placed;
}

void RecordTextUpdater::SetRecord(GameExtension::TimeSpan record) {
  if (time) time->padding.left = 0;
  for (Handle<Image>& image : imageList) {
    if (!image) continue;
    // Hidden before going back to the pool, since pooled images stay under the row; PlaceDigits
    // switches them on again.
    image->gameObject()->SetActive(false);
    numberImgPool_.Return(image);
  }
  imageList.clear();
  auto show = [](Handle<Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
  };
  // Zero stands for no record.
  if (record == GameExtension::TimeSpan::Zero()) {
    show(notExistImg, true);
    show(minuteImg, false);
    show(secondImg, false);
    if (time) time->SetLayout();
    return;
  }
  show(notExistImg, false);
  show(minuteImg, true);
  show(secondImg, true);
  int digits = PlaceDigits(record.Minutes(), minuteImg.get());
  digits += PlaceDigits(record.Seconds(), secondImg.get());
  if (time) {
    // The padding shifts by 10 for each digit: 12 minutes 5 seconds has 3 digits and gives -30.
    time->padding.left = -10.0f * static_cast<float>(digits);
    time->SetLayout();
  }
}

}  // namespace Tugwick::UI
