// Web requests: local content files (file:// URLs) and HTTP(S), through libcurl on one background
// thread on the desktop and through the browser's fetch on the web (asynchronous, on the page's
// one thread); the answer is applied on the main thread in step 1 of a later frame, never inside
// SendWebRequest. A routine waits for one with `co_await request->SendWebRequest()`.
//
//   auto req = WebRequest::Get(WebRequest::ContentUrl("Tables/data.csv"));
//   co_await req->SendWebRequest();
//   if (req->result == WebRequest::Result::Success) Parse(req->downloadHandler.text);
//
// file:// URLs reach only files inside the content folder and the writable data folder; any other
// path is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/world_system.h"

namespace engine {

class World;

struct DownloadHandler {
  std::string text;  // the body as received (bytes)
};

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/json");
  // The file:// URL of a file in the content folder ("Tables/data.csv").
  static std::string ContentUrl(const std::string& path);
  // `text` with every byte outside A-Z a-z 0-9 - _ . ~ percent-encoded, for a query value.
  static std::string EscapeURL(const std::string& text);

  // Starts the request on the current world's web client (main thread only); returns this
  // request to co_await. A request is sent once.
  std::shared_ptr<WebRequest> SendWebRequest();
  void SetRequestHeader(std::string name, std::string value);

  // Set before sending.
  std::string url;
  std::string method = "GET";
  // Seconds for the whole request, from MIN_TIMEOUT to MAX_TIMEOUT. Any other value (0, negative,
  // not a number, huge) is refused when the request is sent, with a log line, for DEFAULT_TIMEOUT:
  // every request ends, even against a server that never answers.
  static constexpr double DEFAULT_TIMEOUT = 10, MIN_TIMEOUT = 0.001, MAX_TIMEOUT = 3600;
  static bool IsValidTimeout(double seconds) { return seconds >= MIN_TIMEOUT && seconds <= MAX_TIMEOUT; }
  double timeout = DEFAULT_TIMEOUT;
  size_t maxBytes = 8 << 20;  // a larger answer is refused (DataProcessingError)
  // HTTPS peers are always verified; a PEM file here replaces the system's trusted certificates
  // (a test or a local service with a certificate of its own). Empty: the system's.
  std::string caFile;
  // Called on the main thread once the fields below are filled, for callers without a routine.
  std::function<void(WebRequest&)> completed;

  // Filled when isDone.
  Result result = Result::InProgress;
  std::string error;      // empty on success
  long responseCode = 0;  // the HTTP status; 200 for a file that was read
  DownloadHandler downloadHandler;

 private:
  friend class WebClient;
  WebRequest() = default;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  bool sent_ = false;
};

// Runs the world's requests through the build's transport. A request goes out once the frame it
// was sent in is drawn, so no download's start (on the desktop: opening libcurl, the first
// connection) is on the way to a frame's picture. On the desktop the transport's worker thread
// starts with the first request and is joined in Shutdown; requests not yet out and transfers
// still running then are abandoned without an answer (on the web too).
class WebClient final : public WorldSystem {
 public:
  explicit WebClient(World& world);
  ~WebClient();
  void Shutdown() override;      // stops the transport before anything it might post to goes away
  void AfterDrawing() override;  // hands the frame's requests to the transport
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  void Send(std::shared_ptr<WebRequest> request);

  // Internal (engine/platform/web_transport.h): one request as the transport sees it, its
  // answer, and the transport.
  struct Job;
  struct Outcome;
  struct Transport;
  // Hands an answer to the main thread, which applies it in step 1 of the next frame.
  void Deliver(std::shared_ptr<WebRequest> request, Outcome outcome);

 private:
  World& world_;
  std::unique_ptr<Transport> transport_;
  std::vector<std::unique_ptr<Job>> unsent_;  // sent in this frame, not yet given to the transport
};

}  // namespace engine
