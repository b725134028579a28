// Asset packages that must not be unpacked: zip bombs (stated or hidden), entries whose bytes do not
// match their CRC-32, and bytes that are no archive. Each is made here from a good package.
#include "resources/asset_bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace AssetBundleTest {

using GameExtension::AssetBundle;

// The offsets of a field in every local header ("PK\3\4") and central directory entry ("PK\1\2").
constexpr size_t LOCAL_CRC = 14, LOCAL_SIZE = 22, CENTRAL_CRC = 16, CENTRAL_SIZE = 24;

// `bytes` with the 32-bit field at `localAt`/`centralAt` of every header replaced by `value`.
std::string WithHeaderField(std::string bytes, size_t localAt, size_t centralAt, uint32_t value) {
  for (auto [signature, at] : {std::pair{"PK\x03\x04", localAt}, std::pair{"PK\x01\x02", centralAt}})
    for (size_t i = bytes.find(signature); i != std::string::npos; i = bytes.find(signature, i + 4))
      std::memcpy(&bytes[i + at], &value, 4);  // little-endian, as the format is
  return bytes;
}

const std::string SKY = R"({"shader": "Unlit", "color": [0.2, 0.5, 0.9, 1]})";

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* reason;  // in the one log line
};

TEST(AssetBundle, APackageOverItsLimitsOrWithABadCrcIsDamagedAndNotUnpacked) {
  const std::string pastEntryLimit(AssetBundle::MAX_ENTRY_BYTES + 1, ' ');
  const std::string underEntryLimit(AssetBundle::MAX_ENTRY_BYTES * 3 / 4, ' ');
  const DamagedCase cases[] = {
      {"an entry over the limit", AssetBundle::Pack({{"sky.json", pastEntryLimit}}), "sky.json unpacks to more"},
      {"entries over the package's limit",
       AssetBundle::Pack({{"a", underEntryLimit},
                          {"b", underEntryLimit},
                          {"c", underEntryLimit},
                          {"d", underEntryLimit},
                          {"e", underEntryLimit},
                          {"f", underEntryLimit}}),
       "unpack to more than the limit of a package"},
      // A bomb whose headers claim a small size: what comes out is counted, not the claim.
      {"a header understating the size",
       WithHeaderField(AssetBundle::Pack({{"sky.json", pastEntryLimit}}), LOCAL_SIZE, CENTRAL_SIZE, 100), "sky.json"},
      {"a header claiming a gigabyte",
       WithHeaderField(AssetBundle::Pack({{"sky.json", SKY}}), LOCAL_SIZE, CENTRAL_SIZE, 1u << 30), "sky.json"},
      {"a bad CRC", WithHeaderField(AssetBundle::Pack({{"sky.json", SKY}}), LOCAL_CRC, CENTRAL_CRC, 0x12345678),
       "sky.json is damaged"},
      {"no archive", "PK this is no zip archive", "damaged"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.bytes.size(), AssetBundle::MAX_ENTRY_BYTES / 64) << "packed small, as a bomb is";
    engine::LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, "Skins/forest.zip"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("asset package Skins/forest.zip is damaged"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
  }
  // The same entries within the limits come out whole.
  auto good = AssetBundle::LoadFromMemory(AssetBundle::Pack({{"sky.json", SKY}, {"big", underEntryLimit}}), "good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->LoadAsset("sky.json"), SKY);
  EXPECT_EQ(good->LoadAsset("big")->size(), underEntryLimit.size());
}

// Unpacking runs on a worker: the frames go on meanwhile, and the result (or the one log line)
// arrives on the main thread.
class Unpacker : public engine::Component {
 public:
  std::string bytes;
  std::shared_ptr<std::shared_ptr<AssetBundle>> out = std::make_shared<std::shared_ptr<AssetBundle>>();
  bool done = false;
  engine::Routine RunIE() {
    auto unpacking = AssetBundle::LoadFromMemoryIE(bytes, "worker.zip", out);
    co_await unpacking;
    done = true;
  }
};

TEST(AssetBundle, UnpackingOffTheMainThreadDeliversInALaterFrame) {
  engine::Harness h;
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    engine::LogCapture log;
    auto* unpacker = engine::GameObject::Create("Unpacker")->AddComponent<Unpacker>();
    std::string bytes = AssetBundle::Pack({{"sky.json", SKY}});
    unpacker->bytes = damaged ? WithHeaderField(bytes, LOCAL_CRC, CENTRAL_CRC, 1) : bytes;
    unpacker->StartCoroutine(unpacker->RunIE());
    EXPECT_FALSE(unpacker->done) << "not inside the call that started it";
    for (int i = 0; i < 2000 && !unpacker->done; ++i) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(unpacker->done);
    EXPECT_EQ(*unpacker->out == nullptr, damaged);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "asset package worker.zip is damaged"), damaged);
  }
}

}  // namespace AssetBundleTest
