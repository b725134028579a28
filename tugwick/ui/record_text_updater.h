// The fastest challenge time drawn with digit pictures: minutes digits, the minutes sign, seconds
// digits, the seconds sign (no leading zeros; hours are not shown), or a "no record" picture.
// Digit pictures come from a pool of images made under the `time` row.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/ui.h"
#include "framework/pool.h"
#include "framework/time_span.h"

namespace Tugwick::UI {

class RecordTextUpdater : public engine::Component {
 public:
  engine::Handle<engine::HorizontalLayoutGroup> time;
  engine::Handle<engine::Image> notExistImg, minuteImg, secondImg;

  std::vector<engine::Handle<engine::Image>> imageList;  // digits shown, in the order placed

  void SetRecord(GameExtension::TimeSpan record);
  // A new digit image under `time`.
  engine::Handle<engine::Image> CreateImage();

  static void Describe(engine::Fields<RecordTextUpdater>& f) {
    f.Field("time", &RecordTextUpdater::time)
        .Field("notExistImg", &RecordTextUpdater::notExistImg)
        .Field("minuteImg", &RecordTextUpdater::minuteImg)
        .Field("secondImg", &RecordTextUpdater::secondImg);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Draws `value` in digits directly before `sign`; returns how many were drawn.
  int PlaceDigits(int value, engine::Image* sign);
  GameExtension::Pool<engine::Handle<engine::Image>> numberImgPool_{nullptr};
};

}  // namespace Tugwick::UI
