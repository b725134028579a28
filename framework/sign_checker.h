// A daily sign-in counter in two integer slots of the preference store: "DAY" (the day number of
// the last sign-in, 0 before any) and "SIGNED_DAY" (how many sign-ins there have been).
// Day numbers count local calendar days, one number per day and a different one for every day;
// no real date has the number 0. "Today" is read from the world's wall clock.
#pragma once

namespace GameExtension {

class SignChecker {
 public:
  SignChecker() = delete;

  static constexpr const char* DAY = "DAY";
  static constexpr const char* SIGNED_DAY = "SIGNED_DAY";

  static int Today();
  static int SignedDay();
  // Whether there has been a sign-in today; on a fresh install first writes both keys as 0.
  static bool IsSigned();
  // Records a sign-in for today (callers ask IsSigned first).
  static void Sign();
};

}  // namespace GameExtension
