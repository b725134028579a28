// The engine's log (spdlog): information, warning and error lines. Tests can capture the lines
// to assert that bad input was named.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Write(LogLevel level, const std::string& line);
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
// Lines below this level are not printed (they still reach captures).
void SetPrintLevel(LogLevel level);
}  // namespace Log

// Collects every log line written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(const std::string& part) const;
  bool Contains(LogLevel level, const std::string& part) const;

 private:
  friend void Log::Write(LogLevel, const std::string&);
  std::vector<Line> lines_;
  LogCapture* previous_;
};

}  // namespace engine
