// A float kept within 0..1 (fill amounts, group alpha): every write is clamped, so a read never
// shows an out-of-range value. Reads and writes look like a plain float.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/fields.h"

namespace engine {

class UnitFloat {
 public:
  UnitFloat(float v = 1) : value_(Mathf::Clamp01(v)) {}
  UnitFloat& operator=(float v) {
    value_ = Mathf::Clamp01(v);
    return *this;
  }
  UnitFloat& operator+=(float d) { return *this = value_ + d; }
  UnitFloat& operator-=(float d) { return *this = value_ - d; }
  operator float() const { return value_; }
  float get() const { return value_; }

 private:
  float value_;
};

template <>
struct FieldCodec<UnitFloat> {
  static void Load(const Json& j, UnitFloat& v, LoadContext& ctx, const std::string& f) {
    if (!j.is_number()) return CodecError(ctx, f, "expected a number");
    v = j.get<float>();
  }
  static void Copy(const UnitFloat& s, UnitFloat& d, CopyContext&) { d = s; }
  static Json Show(const UnitFloat& v) { return v.get(); }
};

}  // namespace engine
