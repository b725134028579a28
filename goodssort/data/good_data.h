// The records that describe goods: their kind, their slot in a row, one good's data and one layer
// of a shelf's queue. A GoodData object is shared: the same object travels from the generator's
// pool into a layer and then into the Good that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace Data {

// The kind of a good. Values from 1 stand for the good template at index value - 1 of the working
// template list; values beyond the named members occur as goods unlock and behave the same.
enum class GoodType : int32_t {
  None = 0,
  a1,
  b2,
  c3,
  d4,
  e5,
  f6,
  g7,
  h8,
  i9,
  j10,
  k11,
  l12,
  m13,
  n14,
  o15,
  p16,
  q17,
  r18,
  s19,
  t20,
  u21,
  v22,
  w23,
  x24,
  y25,
  z26,
  a27,
  a28,
  a29,
  a30,
  a105 = 105,
};

// Name of a type for log lines ("a1", "a105", or the number for unnamed values).
std::string GoodTypeName(GoodType t);

enum class GoodPos : int32_t { First = 0, Second = 1, Third = 2 };

struct GoodData {
  GoodType goodType = GoodType::None;
  bool isPreserved = false;  // stands in a back row: darkened, not draggable
  GoodPos goodPos = GoodPos::First;

  static void Describe(engine::Fields<GoodData>& f) {
    f.Field("goodType", &GoodData::goodType)
        .Field("isPreserved", &GoodData::isPreserved)
        .Field("goodPos", &GoodData::goodPos);
  }
};
using GoodDataRef = std::shared_ptr<GoodData>;

// One layer: entry k fills back slot k; a None entry leaves the slot empty.
struct GoodDataList {
  std::vector<GoodDataRef> goodDatas;
};

struct GlobalData {
  static constexpr int containerCapacity = 3;  // goods per group and slots per row
  static constexpr float dragZFront = -0.35f;  // world z of a good while it is dragged
};

GoodDataRef MakeGoodData(GoodType t);

}  // namespace Data

namespace engine {
// A good's data in a data file is an object {"goodType": 3, ...}; copying a good gives the copy
// its own data, so two live goods never share one record by accident.
template <>
struct FieldCodec<Data::GoodDataRef> {
  static void Load(const Json& j, Data::GoodDataRef& d, LoadContext& ctx, const std::string& f) {
    if (j.is_null()) {
      d = nullptr;
      return;
    }
    d = std::make_shared<Data::GoodData>();
    FieldCodec<Data::GoodData>::Load(j, *d, ctx, f);
  }
  static void Copy(const Data::GoodDataRef& s, Data::GoodDataRef& d, CopyContext&) {
    d = s ? std::make_shared<Data::GoodData>(*s) : nullptr;
  }
  static Json Show(const Data::GoodDataRef& d) { return d ? FieldCodec<Data::GoodData>::Show(*d) : Json(nullptr); }
};
}  // namespace engine
