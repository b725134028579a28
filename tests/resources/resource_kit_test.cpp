// The resource kit against a config service on loopback and folders of the test's own: download
// retries and the final 404, packages saved and loaded back from the writable folder, local loads
// with their three attempts and progress, directory loads, the file list, the generic switches
// record, and the paths of each platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "resources/asset_bundle.h"
#include "resources/asset_bundle_download_handle.h"
#include "resources/remote_game_config.h"
#include "resources/resource_load_strategy.h"
#include "resources/resource_loader.h"
#include "resources/streaming_file_list_loader.h"
#include "tests/support/config_service_fixture.h"
#include "tests/support/temp_content.h"

namespace ResourceKitTest {

using namespace GameExtension;

// Adds nothing to ResourceLoader; it gives the fixture a component type to register and attach.
class TestLoader : public ResourceLoader {};

// A picture of the shipped content, as a package would carry it.
std::string PictureBytes() {
  // Falls back to a content folder under the working directory when the variable is not set. A
  // file that cannot be opened gives an empty string rather than an error.
  const char* content = std::getenv("POCKETDUO_CONTENT");
  std::ifstream in(std::string(content ? content : "content") + "/Sprites/Disc.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The picture is packed before the JSON file, while the names are later expected as skin.json,
// sky.png, so the listing does not simply follow this order.
std::string ForestPackage() {
  return AssetBundle::Pack({{"sky.png", PictureBytes()}, {"skin.json", R"({"name": "forest"})"}});
}

// Gives each test a config service with packages to download, a harness with a data folder of its
// own, and one loader pointed at that service. Download collects what the callbacks deliver in
// loaded and sky.
class Kit : public ::testing::Test {
 protected:
  // Serve writes into served and Options reads data, both while the initializers run. Members are
  // built in the order of their declaration, so those two folders must stay declared above the
  // service and the harness.
  explicit Kit(ConfigService::Options o = {}) : service_(Serve(o)), h(Options()) {
    AppSettings::Current() = service_.Settings();
    engine::Register<TestLoader>("ResourceKitTest.TestLoader");
    loader = engine::GameObject::Create("Loader")->AddComponent<TestLoader>();
    // Package URLs are built from this address, so it must be set before a request is made.
    loader->serverAddress = service_.server->HttpsUrl();
  }
  ConfigService::Options Serve(ConfigService::Options o) {
    served.Write("AssetBundles/DouYin/forest.zip", ForestPackage());
    served.Write("AssetBundles/DouYin/broken.zip", "this is not a zip archive");
    // Mixes both kinds of line end with blank lines for the file list test.
    served.Write("lists/files.txt", "forest.zip\r\n\r\ndesert.zip\n\nsea.zip\r\n");
    o.root = served.path().string();
    return o;
  }
  engine::HarnessOptions Options() {
    engine::HarnessOptions o;
    o.dataDir = data.path().string();
    return o;
  }
  // Downloads `file` of the server's package folder and runs until the routine ends.
  std::shared_ptr<AssetBundleDownloadRequest> Download(const std::string& file, bool save, bool autoUnload = false) {
    // Shared because the routine uses the request while it runs, and the test reads isFail from it
    // afterwards.
    auto request = std::make_shared<AssetBundleDownloadRequest>();
    request->serverUrl = loader->GetServerBundlePath(file);
    request->localUrl = loader->GetLocalBundlePath(file);
    request->isSaveToLocal = save;
    request->isAutoUnload = autoUnload;
    // The bundle is recorded even when null, so a call without a package would show in the size of
    // loaded. The texture is taken inside the callback, before an automatic unload can happen.
    request->onLoaded = [this](std::shared_ptr<AssetBundle> b) {
      loaded.push_back(b);
      if (b) sky = b->LoadTexture("sky.png");
    };
    // The download handle is a temporary that is gone after this statement, while the routine goes
    // on. The routine's own handle turns false once it has ended.
    engine::RoutineHandle routine = AssetBundleDownloadHandle(loader).DownloadBundle(request);
    EXPECT_TRUE(PumpUntil(
        h, [&] { return !routine; }, 20))
        << file;
    return request;
  }
  int RequestsFor(const std::string& path) {
    int n = 0;
    // Adds 1 for each request that starts with the path, so a query after it does not matter.
    for (const std::string& r : service_.server->requests()) n += r.starts_with(path);
    return n;
  }

  TempContent served{"pocketduo-served"};
  TempContent data{"pocketduo-data"};
  TestConfigService service_;
  engine::Harness h;
  TestLoader* loader = nullptr;
  std::vector<std::shared_ptr<AssetBundle>> loaded;
  std::shared_ptr<engine::Texture> sky;
};

// One way for the service to answer, with the outcome expected: whether the request ends failed,
// and how many requests the service sees.
struct RetryCase {
  const char* name;
  int failStatus, failCount;
  bool fails;
  int requests;
};

class KitRetries : public Kit, public ::testing::WithParamInterface<RetryCase> {
 protected:
  // The options are needed before the Kit base exists, so they come from a static function and the
  // test parameter, not from members.
  KitRetries() : Kit(ServiceFor(GetParam())) {}
  static ConfigService::Options ServiceFor(const RetryCase& c) {
    ConfigService::Options o;
    o.failStatus = c.failStatus;
    o.failCount = c.failCount;
    return o;
  }
};

TEST_P(KitRetries, ADownloadTriesThreeTimesUnlessTheAnswerIs404) {
  const RetryCase& c = GetParam();
  auto request = Download("forest.zip", /*save=*/false);
  // Two failures still leave a third attempt, so {503, 2} succeeds with 3 requests. Three failures
  // use up the attempts, and a 404 ends the download after the first.
  EXPECT_EQ(request->isFail, c.fails);
  EXPECT_EQ(loaded.size(), c.fails ? 0u : 1u);
  EXPECT_EQ(RequestsFor("/AssetBundles/DouYin/forest.zip"), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Answers, KitRetries,
                         ::testing::Values(RetryCase{"answered at once", 0, 0, false, 1},
                                           RetryCase{"two failures then the package", 503, 2, false, 3},
                                           RetryCase{"three failures", 500, 3, true, 3},
                                           RetryCase{"not found", 404, 0, true, 1}),
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so "not found"
                           // becomes not_found.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(Kit, AMissingPackageIsNotRetriedAndADamagedOneIsNeitherDeliveredNorSaved) {
  auto missing = Download("nowhere.zip", /*save=*/true);
  EXPECT_TRUE(missing->isFail);
  // One request proves that the 404 was taken as final.
  EXPECT_EQ(RequestsFor("/AssetBundles/DouYin/nowhere.zip"), 1);
  auto broken = Download("broken.zip", /*save=*/true);
  EXPECT_TRUE(broken->isFail);
  EXPECT_TRUE(loaded.empty());
  // Both downloads asked to be saved, yet a failed one must leave no file that a later local load
  // would pick up.
  EXPECT_FALSE(loader->HasLocalFile("AssetBundle/broken.zip"));
  EXPECT_FALSE(loader->HasLocalFile("AssetBundle/nowhere.zip"));
}

TEST_F(Kit, ASavedPackageLoadsBackFromTheWritableFolderAndOutlivesItsUnload) {
  auto request = Download("forest.zip", /*save=*/true, /*autoUnload=*/true);
  ASSERT_FALSE(request->isFail);
  ASSERT_EQ(loaded.size(), 1u);
  // The bundle object still exists, held by loaded, but its content has been released.
  EXPECT_FALSE(loaded[0]->isLoaded()) << "unloaded right after the callback";
  ASSERT_TRUE(sky);
  std::string png = PictureBytes();
  // Decodes the same picture without going through a package, as the reference for the pixels.
  auto original = engine::Texture::FromEncoded(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(original);
  // The texture was taken from a bundle that is now unloaded, so its pixels must not depend on the
  // bundle.
  EXPECT_EQ(sky->pixels(), original->pixels()) << "what was taken stays valid";
  ASSERT_TRUE(loader->HasLocalFile("AssetBundle/forest.zip"));

  // Loads the saved file through the local strategy, which shows that the copy on disk is a
  // complete package.
  auto bundles = std::make_shared<AssetBundleLoadStrategy>(loader);
  auto local = std::make_shared<AssetBundleLoadRequest>();
  local->localUrl = loader->GetLocalBundlePath("forest.zip");
  std::vector<std::string> names;
  local->onLoaded = [&](std::shared_ptr<AssetBundle> b) { names = b->GetAllAssetNames(); };
  engine::RoutineHandle routine = bundles->LoadAssetBundleInUrl(local);
  ASSERT_TRUE(PumpUntil(h, [&] { return !routine; }));
  EXPECT_FALSE(local->isFail);
  EXPECT_EQ(names, (std::vector<std::string>{"skin.json", "sky.png"}));
  // The single load has ended, so the progress is full.
  EXPECT_EQ(bundles->Progress(), 1.0f);
}

TEST_F(Kit, ALocalLoadThatFailsThreeTimesEndsFailedWithoutACallbackAndCountsAsEnded) {
  auto texts = std::make_shared<TextLoadStrategy>(loader);
  auto request = std::make_shared<TextLoadRequest>();
  request->localUrl = loader->GetLocalPath("absent.txt");
  int calls = 0;
  request->onLoaded = [&](std::string) { ++calls; };
  engine::LogCapture log;
  engine::RoutineHandle routine = texts->LoadTextInUrl(request);
  // One load is waiting and none has ended yet.
  EXPECT_EQ(texts->Progress(), 0.0f);
  ASSERT_TRUE(PumpUntil(h, [&] { return !routine; }));
  EXPECT_TRUE(request->isFail);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(texts->waitToLoadCount, 1);
  // A failed load still counts as ended. Otherwise anything waiting for the two counts to meet
  // would wait forever.
  EXPECT_EQ(texts->loadedCount, 1);
  int failures = 0;
  // Each failed attempt logs a line with this prefix, so three lines stand for three attempts.
  for (const auto& line : log.lines()) failures += line.text.starts_with("加载失败:");
  EXPECT_EQ(failures, 3);
}

TEST_F(Kit, ADirectoryLoadSkipsManifestAndMetaFilesAndKeepsNameOrder) {
  struct Case {
    const char* name;
    // The map keeps its keys sorted, which is where the expected name order below comes from.
    std::map<std::string, std::string> files;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"mixed", {{"b.txt", "B"}, {"a.txt", "A"}, {"a.txt.meta", "-"}, {"all.manifest", "-"}}, {"A", "B"}},
      {"only manifest and meta", {{"x.manifest", "-"}, {"x.meta", "-"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = data.path().string() + "/" + c.name;
    for (const auto& [name, text] : c.files) data.Write(std::string(c.name) + "/" + name, text);
    auto texts = std::make_shared<TextLoadStrategy>(loader);
    std::vector<std::string> got;
    std::vector<std::shared_ptr<TextLoadRequest>> requests;
    auto handles = texts->LoadTextInDirectory(
        dir, [&](std::string t) { got.push_back(t); }, &requests);
    // Skipped files get no routine at all, so the second case returns no handles.
    EXPECT_EQ(handles.size(), c.texts.size());
    // With nothing to load both counts are 0 and the wait ends at once.
    ASSERT_TRUE(PumpUntil(h, [&] { return texts->loadedCount == texts->waitToLoadCount; }));
    std::vector<std::string> order;
    // Cuts off the folder and the slash after it, leaving the file name.
    for (const auto& r : requests) order.push_back(r->localUrl.substr(dir.size() + 1));
    std::vector<std::string> expectedOrder;
    for (const auto& [name, text] : c.files)
      if (!name.ends_with("meta") && !name.ends_with("manifest")) expectedOrder.push_back(name);
    EXPECT_EQ(order, expectedOrder);
    // Only the order of the requests is checked; the texts are sorted first, so the loads may
    // finish in any order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.texts);
  }
  engine::LogCapture log;
  auto bundles = std::make_shared<AssetBundleLoadStrategy>(loader);
  // A folder that does not exist gives no handles and an error in the log, and the missing
  // callback does no harm.
  EXPECT_TRUE(bundles->LoadAssetBundleInDirectory("/no/such/folder", nullptr).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "不存在/no/such/folder文件夹"));
}

TEST_F(Kit, TheFileListDropsBlankLinesAndLineEndsOfEveryKind) {
  // The list is loaded once from the server and once from a local folder, and both must give the
  // same names.
  for (std::string url : {loader->GetServerPath("lists/files.txt"), std::string()}) {
    if (url.empty()) {  // the same list from a read-only folder of the app's
      data.Write("ReadOnly/lists/files.txt", "forest.zip\r\n\r\ndesert.zip\n\nsea.zip\r\n");
      // The streaming path is changed before GetStreamingPath is called, so the URL points into
      // the folder just written.
      loader->streamingPath = data.path().string() + "/ReadOnly";
      url = loader->GetStreamingPath("lists/files.txt");
    }
    SCOPED_TRACE(url);
    StreamingFileListLoader list(loader);
    engine::RoutineHandle routine = loader->StartCoroutine(list.LoadStreamingFileList(url));
    ASSERT_TRUE(PumpUntil(h, [&] { return !routine; }));
    EXPECT_EQ(list.FileList, (std::vector<std::string>{"forest.zip", "desert.zip", "sea.zip"}));
  }
}

TEST_F(Kit, PathsFollowThePlatform) {
  loader->serverAddress = "https://cdn.example";
  // The backslash in the name becomes a slash in the URL.
  EXPECT_EQ(loader->GetServerBundlePath("skins\\forest.zip"),
            "https://cdn.example/AssetBundles/DouYin/skins/forest.zip");
  EXPECT_EQ(loader->GetServerPath("a.txt"), "https://cdn.example/a.txt");
  EXPECT_EQ(loader->GetLocalBundlePath("forest.zip"), data.path().string() + "/AssetBundle/forest.zip");
  // The platform is looked up when a path is asked for, so changing it here affects the same
  // loader's next calls.
  engine::SystemInfo::facts().platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(loader->GetLocalPath("a.txt"), "jar:file://" + data.path().string() + "/a.txt");
  EXPECT_TRUE(loader->GetStreamingPath("a.txt").starts_with("jar:file://"));
  engine::SystemInfo::facts().platform = engine::RuntimePlatform::WindowsPlayer;
  // On this platform the server address is not put in front of the path.
  EXPECT_EQ(loader->GetServerPath("a.txt"), "a.txt");
}

TEST_F(Kit, OnlyTheFirstLoaderServesAndALaterOneStandsDown) {
  engine::GameObject* second = engine::GameObject::Create("Loader2");
  // The fixture's constructor has already made the first loader, so this one is the second.
  second->AddComponent<TestLoader>();
  EXPECT_EQ(ResourceLoader::Instance(), loader);
  // The whole game object of the later loader is switched off, not just its component.
  EXPECT_FALSE(second->activeSelf());
}

TEST(RemoteGameConfigTest, InterstitialsAreAllowedUntilARecordSaysOtherwise) {
  struct Case {
    const char* name;
    std::string body;
    bool canShowInter;
  };
  const std::vector<Case> cases = {
      {"shows", R"({"isAudit": false, "isShowInter": true})", true},
      {"audit", R"({"isAudit": true, "isShowInter": true})", false},
      {"off", R"({"isAudit": false})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigService::Options o;
    o.switchesBody = c.body;
    TestConfigService service(o);
    engine::Harness h;
    AppSettings::Current() = service.Settings(o);
    // Holds in each round only if no record is left from the round before.
    EXPECT_TRUE(RemoteGameConfig::CanShowInter()) << "before any record";
    bool loaded = false;
    RemoteGameConfig::LoadConfig(AppSettings::Current().SwitchesUrl(), [&](const RemoteGameConfig&) { loaded = true; },
                                 {});
    ASSERT_TRUE(PumpUntil(h, [&] { return loaded; }));
    EXPECT_EQ(RemoteGameConfig::CanShowInter(), c.canShowInter);
    // The switches URL has no query of its own, so the tick count is added after a question mark.
    EXPECT_TRUE(service.server->requests().back().find("?j=") != std::string::npos);

    std::string error;  // a failed reload keeps the record
    // Nothing is expected to listen on this loopback port, so the reload fails and reports through
    // the error callback.
    RemoteGameConfig::LoadConfig("https://127.0.0.1:1/RemoteConfig.json", {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(PumpUntil(h, [&] { return !error.empty(); }));
    // The audit and off cases carry the weight here: had the failed reload dropped their record,
    // the answer would be true again.
    EXPECT_EQ(RemoteGameConfig::CanShowInter(), c.canShowInter);
  }
}

}  // namespace ResourceKitTest
