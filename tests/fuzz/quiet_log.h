// Fuzz inputs are bad on purpose: their error lines would only slow the fuzzer down, so the
// engine's logger prints nothing (captures still see every line).
#pragma once

#include <spdlog/spdlog.h>

#include "engine/core/log.h"

namespace fuzz {
inline void QuietLog() {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  engine::Log::Error("fuzzing: the engine log is silenced from here");  // makes the logger
  if (auto logger = spdlog::get("engine")) logger->set_level(spdlog::level::off);
}
}  // namespace fuzz
