#include "framework/sign_checker.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"

namespace GameExtension {

static engine::PreferenceStore& Prefs() { return engine::World::Current().System<engine::PreferenceStore>(); }

int SignChecker::Today() {
  std::tm local = engine::ToLocal(engine::World::Current().clock().WallNow());
  using namespace std::chrono;
  year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                      day(static_cast<unsigned>(local.tm_mday))};
  // Days since 1 January of year 1, counted from 1.
  constexpr int kDaysBeforeEpoch = 719162;
  return static_cast<int>(sys_days(date).time_since_epoch().count()) + kDaysBeforeEpoch + 1;
}

int SignChecker::SignedDay() { return Prefs().GetInt(SIGNED_DAY, 0); }

bool SignChecker::IsSigned() {
  if (!Prefs().HasKey(SIGNED_DAY)) {
    Prefs().SetInt(SIGNED_DAY, 0);
    Prefs().SetInt(DAY, 0);
  }
  return Prefs().GetInt(DAY, 0) == Today();
}

void SignChecker::Sign() {
  Prefs().SetInt(SIGNED_DAY, SignedDay() + 1);
  Prefs().SetInt(DAY, Today());
}

}  // namespace GameExtension
