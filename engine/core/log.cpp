/*
 * Hands each log line to every live capture, then prints it through a coloured stderr logger if
 * its level is high enough.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

static LogCapture* capture = nullptr;
static LogLevel printLevel = LogLevel::Info;

static spdlog::logger& Logger() {
  static auto logger = [] {
    auto l = spdlog::stderr_color_mt("engine");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    return l;
  }();
  return *logger;
}

void Log::Write(LogLevel level, const std::string& line) {
  // The chain runs from the newest capture to the oldest, and lines too low to print are still
  // recorded.
  for (LogCapture* c = capture; c; c = c->previous_) c->lines_.push_back({level, line});
  if (level < printLevel) return;
  switch (level) {
    case LogLevel::Info:
      // Passing the text as an argument keeps braces in it from being parsed as a format.
      Logger().info("{}", line);
      break;
    case LogLevel::Warning:
      Logger().warn("{}", line);
      break;
    case LogLevel::Error:
      Logger().error("{}", line);
      break;
  }
}

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }

LogCapture::LogCapture() : previous_(capture) { capture = this; }
// Puts the previous capture back, so captures must be destroyed in reverse order of creation.
LogCapture::~LogCapture() { capture = previous_; }

bool LogCapture::Contains(const std::string& part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& part) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
