/*
 * Runs an HTTP listener and, if wanted, an HTTPS one that answer alike from the same options. The
 * constructor binds the ports, makes and writes the certificate, and starts one listening thread
 * per listener; the first failure ends it early and leaves its text in error_. Each request first
 * passes a common handler that records it and may delay or fail it, and only then reaches the
 * routes or static files. Both listeners share one mutex, request list and stop flag. The
 * destructor uses that flag to release held answers before it stops and joins the threads.
 */
#include "tools/config_service/config_service.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace ConfigService {

namespace {

// Owns both OpenSSL objects. The free functions accept null, so a half-filled pair is cleaned up
// too. Pass it by reference: a copy would free the same pointers twice.
struct KeyAndCert {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~KeyAndCert() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is given as both issuer and subject, since it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores a copy, so ext has to be freed here whether or not the call succeeds. The
  // -1 appends it at the end.
  bool added = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

// A P-256 key and a certificate for 127.0.0.1 and localhost, signed by itself, valid for 30 days.
bool MakeCertificate(KeyAndCert& kc) {
  kc.key = EVP_EC_gen("P-256");
  kc.cert = X509_new();
  if (!kc.key || !kc.cert) return false;
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(kc.cert, 2);
  // Taken from the clock, so certificates made in different seconds get different serial numbers.
  ASN1_INTEGER_set(X509_get_serialNumber(kc.cert), static_cast<long>(std::time(nullptr)));
  // Starts a minute in the past, so a client whose clock is slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(kc.cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(kc.cert), 30L * 24 * 3600);
  X509_set_pubkey(kc.cert, kc.key);
  X509_NAME* name = X509_get_subject_name(kc.cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Pocket Duo config service"), -1, -1, 0);
  X509_set_issuer_name(kc.cert, name);
  // The order matters: the signature covers the whole content, so signing comes last, and a failed
  // extension skips it. X509_sign returns the signature's size, or 0 on failure. CA:TRUE and
  // keyCertSign let the certificate serve as its own root when a client is given it as a CA file.
  return AddExtension(kc.cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
         AddExtension(kc.cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(kc.cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         X509_sign(kc.cert, kc.key, EVP_sha256()) > 0;
}

bool WriteCertificate(X509* cert, const std::string& path) {
  std::error_code ec;
  // The error code is ignored on purpose: if the folder can't be made, opening the file fails just
  // below. Only the certificate is written, never the key.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = PEM_write_X509(f, cert) == 1;
  // fclose stands first so the file is closed even after a failed write; its result counts because
  // buffered data may fail to reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

struct Server::Impl {
  httplib::Server http;
  std::unique_ptr<httplib::SSLServer> https;
  std::thread httpThread, httpsThread;
  // Guards stopping and requests, which the handlers of both listeners and the Server's owner use
  // from different threads.
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::vector<std::string> requests;

  // Same routes on both listeners.
  void Route(httplib::Server& s, const Options& o) {
    // Any page may read the answers (the web build runs on another origin than the service).
    s.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // Answers a browser's preflight request, which it may then cache for 600 seconds. Preflights
    // pass the pre-routing handler below too, so they are recorded and can be delayed or failed
    // like other requests.
    s.Options(".*", [](const httplib::Request&, httplib::Response& res) {
      res.status = 204;
      res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
    });
    // Holds o by reference, so the options must outlive the listeners; Server declares options_
    // before impl_ for that to be true.
    s.set_pre_routing_handler([this, &o](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex);
      std::string query;
      // Rebuilt from the parsed parameters, so the recorded text holds decoded values and may
      // differ from the raw query.
      for (const auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
      requests.push_back(req.path + query);
      // Waiting gives up the mutex, so other requests can be recorded meanwhile and the destructor
      // can set stopping, which ends the wait early.
      if (o.delaySeconds > 0)
        stopped.wait_for(lock, std::chrono::duration<double>(o.delaySeconds), [this] { return stopping; });
      // The list already holds this request, so with failCount 2 the first and second fail and the
      // third is answered. The count runs over both listeners together.
      bool failing = o.failStatus != 0 && (o.failCount == 0 || static_cast<int>(requests.size()) <= o.failCount);
      if (!failing) return httplib::Server::HandlerResponse::Unhandled;
      res.status = o.failStatus;
      res.set_content("{\"error\": \"failing on purpose\"}", "application/json");
      return httplib::Server::HandlerResponse::Handled;
    });
    // Outer slashes are trimmed so the route has exactly one at each joint: "/a/b/" gives
    // "/a/b/RemoteConfig.json", and an empty folder gives "/RemoteConfig.json".
    std::string folder = o.switchesFolder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    while (!folder.empty() && folder.front() == '/') folder.erase(folder.begin());
    s.Get(
        "/" + (folder.empty() ? "" : folder + "/") + "RemoteConfig.json",
        [&o](const httplib::Request&, httplib::Response& res) { res.set_content(o.switchesBody, "application/json"); });
    s.Get("/ip2Region", [&o](const httplib::Request& req, httplib::Response& res) {
      // A missing parameter reads as an empty string, so a missing p and an empty one get the same
      // 400.
      if (req.get_param_value("p").empty()) {
        res.status = 400;
        res.set_content("{\"error\": \"the app code p is missing\"}", "application/json");
        return;
      }
      res.set_content(o.regionBody, "application/json");
    });
    // httplib looks for a mounted file before it tries the Get handlers, so a file at the same
    // path under root answers instead of the configured body.
    if (!o.root.empty()) s.set_mount_point("/", o.root);
  }
};

Server::Server(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  if (options_.certFile.empty())
    options_.certFile = (std::filesystem::temp_directory_path() / "pocketduo-config-service" / "cert.pem").string();
  // Port 0 lets the system choose, and bound receives the real number; a fixed port is returned as
  // it is. Either way -1 means failure, so a busy 8080 gives -1 and an error naming that port.
  auto bind = [this](httplib::Server& s, int port, int& bound) {
    bound = port == 0 ? s.bind_to_any_port(options_.bind) : (s.bind_to_port(options_.bind, port) ? port : -1);
    if (bound < 0) error_ = "could not listen on " + options_.bind + ":" + std::to_string(port);
    return bound >= 0;
  };
  // Passes the member, not the parameter, which has been moved from; the handlers keep the
  // reference.
  impl_->Route(impl_->http, options_);
  if (!bind(impl_->http, options_.httpPort, httpPort_)) return;
  if (options_.httpsPort >= 0) {
    KeyAndCert kc;
    if (!MakeCertificate(kc)) {
      error_ = "the certificate could not be made";
      return;
    }
    if (!WriteCertificate(kc.cert, options_.certFile)) {
      error_ = "the certificate could not be written to " + options_.certFile;
      return;
    }
    // The TLS context takes its own references to the key and certificate, so kc may free its own
    // at the end of this block.
    impl_->https = std::make_unique<httplib::SSLServer>(kc.cert, kc.key);
    if (!impl_->https->is_valid()) {
      error_ = "the HTTPS listener could not be set up";
      return;
    }
    impl_->Route(*impl_->https, options_);
    if (!bind(*impl_->https, options_.httpsPort, httpsPort_)) return;
    // Started only once everything that can fail has succeeded, so an early return never leaves a
    // thread running.
    impl_->httpsThread = std::thread([this] { impl_->https->listen_after_bind(); });
  }
  // The wait that follows is bounded at 500 rounds of 2 ms, about a second.
  impl_->httpThread = std::thread([this] { impl_->http.listen_after_bind(); });
  // Until both listeners run, a stop would not reach them.
  for (int i = 0; i < 500 && !(impl_->http.is_running() && (!impl_->https || impl_->https->is_running())); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

Server::~Server() {
  {
    // The flag is set under the mutex so that a handler about to wait can't miss it between its
    // check and the notification.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  // Comes before stop and join, since a handler still holding back its answer would keep them
  // waiting for the rest of the delay.
  impl_->stopped.notify_all();
  impl_->http.stop();
  if (impl_->https) impl_->https->stop();
  // Not joinable when the constructor returned early, as the thread was then never started.
  if (impl_->httpThread.joinable()) impl_->httpThread.join();
  if (impl_->httpsThread.joinable()) impl_->httpsThread.join();
}

// Uses the port really bound, so the address is usable even when port 0 was asked for.
std::string Server::HttpUrl() const { return "http://" + options_.bind + ":" + std::to_string(httpPort_); }
std::string Server::HttpsUrl() const { return "https://" + options_.bind + ":" + std::to_string(httpsPort_); }

std::vector<std::string> Server::requests() const {
  // Returns a copy made under the lock, because handlers may be adding requests at the same time.
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

}  // namespace ConfigService
