// A config service of the test's own on loopback (any free ports, its certificate in a file of
// the test's own), and the app settings that point a world at it over HTTPS.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "resources/app_settings.h"
#include "tools/config_service/config_service.h"

class TestConfigService {
 public:
  explicit TestConfigService(ConfigService::Options o = {}) {
    o.bind = "127.0.0.1";
    o.httpPort = 0;
    o.httpsPort = 0;
    static int serial = 0;
    o.certFile = (std::filesystem::temp_directory_path() /
                  ("pocketduo-test-cert-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".pem"))
                     .string();
    server = std::make_unique<ConfigService::Server>(o);
  }
  ~TestConfigService() {
    std::string cert = server->certFile();
    server.reset();
    std::filesystem::remove(cert);
  }
  // Settings that reach this service over HTTPS, trusting its certificate.
  AppSettings Settings(const ConfigService::Options& o = {}) const {
    AppSettings s;
    s.switchesHost = s.regionHost = server->HttpsUrl();
    s.switchesFolder = o.switchesFolder;
    s.caFile = server->certFile();
    s.requestTimeout = 2;
    return s;
  }
  std::unique_ptr<ConfigService::Server> server;
};

// Settings whose downloads fail at once: nothing listens on port 1.
inline AppSettings UnreachableSettings() {
  AppSettings s;
  s.switchesHost = s.regionHost = "https://127.0.0.1:1";
  return s;
}

// Runs frames (with a short real pause each, for the web worker) until `done` or the real-time
// limit; true when done.
inline bool PumpUntil(engine::Harness& h, const std::function<bool()>& done, double realSeconds = 5) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
