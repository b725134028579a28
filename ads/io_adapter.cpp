/*
 * Keeps one forwarding adapter per world and implements file storage with the standard library.
 * Init must run before Instance gives a usable pointer; calls then pass through io to the adapter
 * chosen there. Filesystem queries take an error_code, so a failed query gives false rather than
 * an exception.
 */
#include "ads/io_adapter.h"

#include <cassert>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace SDKExtension {

namespace {
struct InstanceSlot {
  std::unique_ptr<IOAdapter> instance;
};
}  // namespace

// The world's slot keeps ownership, so callers must not delete the pointer.
IOAdapter* IOAdapter::Instance() { return engine::World::Current().Local<InstanceSlot>().instance.get(); }

void IOAdapter::Init(std::shared_ptr<IIOAdapter> io) {
  // The forwarding methods use io without a null check.
  assert(io && "IOAdapter::Init needs an adapter");
  InstanceSlot& slot = engine::World::Current().Local<InstanceSlot>();
  if (slot.instance) return;
  slot.instance = std::make_unique<IOAdapter>();
  slot.instance->io = std::move(io);
}

bool SystemIOAdapter::IsExists(const std::string& path) {
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(path, ec);
  engine::Log::Info("{}是否存在:{}", path, exists);
  return exists;
}

void SystemIOAdapter::Write(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Flushing first brings buffered write errors into the stream state, so the one test below
  // covers opening, writing and flushing.
  out.flush();
  if (!out) engine::Log::Error("{} could not be written", path);
}

Bytes SystemIOAdapter::ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("{} could not be read", path);
    return {};
  }
  // An empty file also gives no bytes, but without the error line.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SystemIOAdapter::Delete(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Info("不存在{}", path);
    return false;
  }
  if (!std::filesystem::remove(path, ec)) {
    engine::Log::Error("{} could not be deleted: {}", path, ec.message());
    return false;
  }
  engine::Log::Info("已删除{}", path);
  return true;
}

}  // namespace SDKExtension
