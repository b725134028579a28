/*
 * Keeps a JSON array on disk that is closed again after each record. Open writes an empty array
 * and remembers the offset where its closing bracket begins; each Write seeks there, puts the
 * record over the old ending and adds a new one, so Open has to come first for anything to be
 * written.
 */
#include "app/autoplay/report_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Autoplay {

namespace {

constexpr const char* kClose = "\n]\n";

// The fields in the order a reader expects them: level first, the game's own fields among them.
nlohmann::ordered_json JsonOf(const Record& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  if (r.attempt) j["attempt"] = *r.attempt;
  j["won"] = r.won;
  j["moves"] = r.moves;
  if (r.allowance) j["allowance"] = *r.allowance;
  j["seconds"] = std::round(r.seconds * 100) / 100;
  if (r.props) j["props"] = *r.props;
  if (r.coins) j["coins"] = *r.coins;
  if (r.panels) j["panels"] = *r.panels;
  return j;
}

}  // namespace

bool ReportWriter::Open(const std::string& path) {
  path_ = path;
  out_.open(path, std::ios::out | std::ios::trunc);
  out_ << "[" << kClose << std::flush;
  end_ = 1;
  ok_ = static_cast<bool>(out_);
  if (!ok_) engine::Log::Error("autoplay: the report {} cannot be written", path);
  return ok_;
}

bool ReportWriter::Write(const Record& record) {
  if (!out_.is_open() || !ok_) return ok_;
  out_.seekp(end_);
  // The first record follows the opening bracket without a comma; later ones bring their own. A
  // record is longer than the ending it overwrites, so no old bytes remain behind it.
  out_ << (count_++ ? ",\n " : "\n ") << JsonOf(record).dump();
  end_ = out_.tellp();
  out_ << kClose << std::flush;
  ok_ = static_cast<bool>(out_);
  if (!ok_) engine::Log::Error("autoplay: the report {} could not be written", path_);
  return ok_;
}

}  // namespace Autoplay
