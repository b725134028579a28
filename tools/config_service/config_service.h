// A small config service for trying the app's start-up on this machine: it serves the remote
// switches ("<folder>/RemoteConfig.json"), the region check ("/ip2Region", which wants the app
// code "p") and the static files of a folder, over HTTP and over HTTPS with a self-signed
// certificate made at start (written as PEM for the app's --ca-file; nothing else trusts it).
// It can also answer badly on purpose: a fixed error status, or late. Loopback by default.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ConfigService {

struct Options {
  std::string bind = "127.0.0.1";
  int httpPort = 8080;   // 0: any free port
  int httpsPort = 8443;  // 0: any free port; -1: no HTTPS
  std::string root;      // static files served under "/"; empty: none
  std::string switchesFolder = "android/pocketduo/20260301";
  // The body of "<switchesFolder>/RemoteConfig.json" and of "/ip2Region", as sent.
  std::string switchesBody =
      R"({"isAudit": false, "xButtonDelay": 1.5, "xButtonScale": 1.0, "canShowInter": true, "nativeInterval": 30,)"
      R"( "isLogin": true, "levelCanShowInter": true, "levelInterInterval": 60})";
  std::string regionBody = R"({"cityBlock": false})";
  int failStatus = 0;       // answer every request with this HTTP status (0: answer normally)
  int failCount = 0;        // only the first this many requests fail so (0: every one)
  double delaySeconds = 0;  // wait this long before answering each request
  std::string certFile;     // where the certificate is written; empty: a file in the temp folder
};

class Server {
 public:
  explicit Server(Options options);
  ~Server();  // stops both listeners, also while an answer is being held back
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // False when a port could not be bound or the certificate not made; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int httpPort() const { return httpPort_; }
  int httpsPort() const { return httpsPort_; }
  std::string HttpUrl() const;
  std::string HttpsUrl() const;
  const std::string& certFile() const { return options_.certFile; }
  // Every request so far as "path?query", in the order they came.
  std::vector<std::string> requests() const;

 private:
  struct Impl;
  Options options_;
  std::string error_;
  int httpPort_ = 0, httpsPort_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ConfigService
