/*
 * Converts spans to and from their text form and carries that form into JSON. ToString and Parse
 * both work on an unsigned count of ticks and treat the sign apart, so the whole int64 range
 * survives a round trip. The JSON functions add only the string check and the exception.
 */
#include "framework/time_span.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace GameExtension {

// llround takes halves away from zero; the product must fit in int64, about 29,000 years either
// way.
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(seconds * TicksPerSecond)));
}

std::string TimeSpan::ToString() const {
  // The magnitude in unsigned arithmetic, so the most negative span has one too.
  uint64_t m = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  uint64_t days = m / TicksPerDay;
  uint64_t hours = m / TicksPerHour % 24;
  uint64_t minutes = m / TicksPerMinute % 60;
  uint64_t seconds = m / TicksPerSecond % 60;
  // For 95.5 s, m is 955,000,000: one minute, 35 seconds and a fraction of 5,000,000, printed as
  // 00:01:35.5000000.
  uint64_t fraction = m % TicksPerSecond;
  std::string out = ticks_ < 0 ? "-" : "";
  if (days > 0) out += fmt::format("{}.", days);
  out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}

namespace {
// Reads 1..maxDigits decimal digits at `pos`.
bool ReadDigits(std::string_view s, size_t& pos, size_t minDigits, size_t maxDigits, uint64_t& out) {
  size_t start = pos;
  out = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') out = out * 10 + (s[pos++] - '0');
  // A run longer than maxDigits fails too, because the character after the last one read is still
  // a digit.
  return pos - start >= minDigits && (pos == s.size() || s[pos] < '0' || s[pos] > '9');
}
}  // namespace

std::optional<TimeSpan> TimeSpan::Parse(std::string_view s) {
  size_t pos = 0;
  bool negative = pos < s.size() && s[pos] == '-';
  if (negative) ++pos;
  uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  // Days come first only when a '.' follows the first number.
  size_t firstEnd = s.find_first_not_of("0123456789", pos);
  if (firstEnd != std::string_view::npos && s[firstEnd] == '.') {
    if (!ReadDigits(s, pos, 1, 8, days)) return std::nullopt;
    ++pos;
  }
  if (!ReadDigits(s, pos, 1, 2, hours) || pos >= s.size() || s[pos++] != ':') return std::nullopt;
  if (!ReadDigits(s, pos, 2, 2, minutes) || pos >= s.size() || s[pos++] != ':') return std::nullopt;
  if (!ReadDigits(s, pos, 2, 2, seconds)) return std::nullopt;
  if (pos < s.size()) {
    if (s[pos++] != '.') return std::nullopt;
    size_t start = pos;
    if (!ReadDigits(s, pos, 1, 7, fraction) || pos != s.size()) return std::nullopt;
    // Scales a short fraction to ticks: ".5" reads 5 with n at 1, so six multiplications by ten
    // make 5,000,000.
    for (size_t n = pos - start; n < 7; ++n) fraction *= 10;
  }
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  constexpr uint64_t kMaxDays = std::numeric_limits<int64_t>::max() / TicksPerDay;
  // Must come before the multiplication: eight digits of days could wrap uint64 and slip under the
  // limit.
  if (days > kMaxDays) return std::nullopt;
  uint64_t m =
      days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
  // The negative side reaches one tick further, and 0 - m then wraps to the right two's complement
  // value.
  uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  if (m > limit) return std::nullopt;
  return TimeSpan(negative ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m));
}

void to_json(nlohmann::json& j, const TimeSpan& span) { j = span.ToString(); }

void from_json(const nlohmann::json& j, TimeSpan& span) {
  std::optional<TimeSpan> parsed = j.is_string() ? TimeSpan::Parse(j.get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) throw nlohmann::json::other_error::create(501, "not a time span: " + j.dump(), &j);
  span = *parsed;
}

}  // namespace GameExtension
