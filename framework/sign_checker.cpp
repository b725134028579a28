/*
 * Keeps the sign-in state only in the preference store, through short-lived PrefInt wrappers, so
 * each call reads what is stored at that moment.
 */
#include "framework/sign_checker.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/scene/world.h"
#include "framework/pref_data.h"

namespace GameExtension {

int SignChecker::Today() {
  std::tm local = engine::ToLocal(engine::World::Current().clock().WallNow());
  using namespace std::chrono;
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 mean January 2024.
  year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                      day(static_cast<unsigned>(local.tm_mday))};
  // Days since 1 January of year 1, counted from 1.
  constexpr int kDaysBeforeEpoch = 719162;
  // sys_days gives 0 for 1 January 1970, so that date becomes 0 + 719162 + 1 = 719163.
  return static_cast<int>(sys_days(date).time_since_epoch().count()) + kDaysBeforeEpoch + 1;
}

int SignChecker::SignedDay() { return PrefInt(SIGNED_DAY).LoadValue(); }

bool SignChecker::IsSigned() {
  PrefInt signedDay(SIGNED_DAY);
  // The absence of SIGNED_DAY alone triggers the zeros for both keys.
  if (!signedDay.HasValue()) {
    signedDay.SetValue(0);
    PrefInt(DAY).SetValue(0);
  }
  return PrefInt(DAY).LoadValue() == Today();
}

void SignChecker::Sign() {
  // Adds 1 on every call, even a second one on the same day.
  PrefInt(SIGNED_DAY).SetValue(SignedDay() + 1);
  PrefInt(DAY).SetValue(Today());
}

}  // namespace GameExtension
