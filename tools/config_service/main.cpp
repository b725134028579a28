// pocketduo-config-service: the remote switches, the region check and static files for the app
// on this machine. See config_service.h; --help lists the options.
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tools/config_service/config_service.h"

namespace {
// A signal handler may interrupt the program anywhere, so it does no more than set this flag, of
// the type the standard allows for that.
volatile std::sig_atomic_t stopRequested = 0;
}

int main(int argc, char** argv) {
  CLI::App app{"Pocket Duo config service: remote switches, region check and static files"};
  ConfigService::Options o;
  std::string switchesFile;
  bool audit = false, cityBlock = false;
  app.add_option("--bind", o.bind, "the address to listen on")->capture_default_str();
  app.add_option("--http-port", o.httpPort, "HTTP port (0: any free one)")->capture_default_str();
  app.add_option("--https-port", o.httpsPort, "HTTPS port (0: any free one, -1: none)")->capture_default_str();
  app.add_option("--root", o.root, "serve the files of this folder under /")->check(CLI::ExistingDirectory);
  app.add_option("--folder", o.switchesFolder, "the folder of RemoteConfig.json")->capture_default_str();
  app.add_option("--switches", switchesFile, "answer RemoteConfig.json with this file")->check(CLI::ExistingFile);
  app.add_flag("--audit", audit, "switch audit mode on in the answered switches");
  app.add_flag("--city-block", cityBlock, "answer the region check with a blocked region");
  app.add_option("--fail", o.failStatus, "answer every request with this HTTP status");
  app.add_option("--fail-count", o.failCount, "with --fail: only the first N requests fail (0: every one)");
  app.add_option("--delay", o.delaySeconds, "seconds to wait before each answer");
  app.add_option("--cert", o.certFile, "where to write the certificate (default: in the temp folder)");
  CLI11_PARSE(app, argc, argv);

  // The file is read before --audit is applied, so the two options combine. Binary mode keeps its
  // bytes as they are.
  if (!switchesFile.empty()) {
    std::ifstream in(switchesFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    o.switchesBody = text.str();
  }
  if (audit) {
    // Without exceptions, broken text parses to a discarded value, which is not an object either,
    // so it ends in the same message as an array or a number.
    auto j = nlohmann::json::parse(o.switchesBody, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
      std::cerr << "--audit: the switches are not a JSON object\n";
      return 2;
    }
    // Adds the key or overwrites it. The body is then written anew, compact and with sorted keys:
    // {"b": 1, "a": 2} becomes {"a":2,"b":1,"isAudit":true}.
    j["isAudit"] = true;
    o.switchesBody = j.dump();
  }
  if (cityBlock) o.regionBody = R"({"cityBlock": true})";

  // The server gets its own copy of the options, so the bodies have to be final by now.
  ConfigService::Server server(o);
  if (!server.ok()) {
    std::cerr << "config service: " << server.error() << "\n";
    return 1;
  }
  std::cout << "config service on " << server.HttpUrl();
  // Tests the port asked for, since port 0 still means HTTPS is on; the URL shows the port really
  // bound.
  if (o.httpsPort >= 0) std::cout << " and " << server.HttpsUrl() << " (certificate: " << server.certFile() << ")";
  std::cout << "\n  switches: /" << o.switchesFolder << "/RemoteConfig.json " << o.switchesBody
            << "\n  region:   /ip2Region?p=CODE " << o.regionBody << std::endl;
  // Until here a signal ends the process in the default way. From now on the loop sees the flag
  // within about 100 ms, and returning from main destroys the server, which stops its listeners.
  std::signal(SIGINT, [](int) { stopRequested = 1; });
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
