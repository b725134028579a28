// Inside the web client (engine/platform/web.h): what the transport of the build — libcurl on a
// worker thread (web_curl.cpp) or the browser's fetch (web_fetch.cpp) — receives and answers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/web.h"

namespace engine {

// One request's settings, copied on the main thread: a transport never touches the request's own
// fields, which belong to the main thread.
struct WebClient::Job {
  std::shared_ptr<WebRequest> request;  // handed back with the answer
  std::string url;
  std::string body;
  bool post = false;
  double timeout = 0;
  size_t maxBytes = 0;
  std::string caFile;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::filesystem::path> file;  // a content file to read instead of a transfer
};

struct WebClient::Outcome {
  WebRequest::Result result = WebRequest::Result::ConnectionError;
  std::string error;
  long responseCode = 0;
  std::string body;
};

// The transport: Start takes a job (a file or a transfer) and calls the client's Deliver once with
// its answer; Stop ends it, abandoning what still runs (called again, it does nothing).
struct WebClient::Transport {
  virtual ~Transport() = default;
  virtual void Start(std::unique_ptr<Job> job) = 0;
  virtual void Stop() = 0;
};
// The build's transport (one of web_curl.cpp, web_fetch.cpp is compiled).
std::unique_ptr<WebClient::Transport> MakeTransport(WebClient& client);

// Shared by the transports.
WebClient::Outcome WebFailure(WebRequest::Result result, std::string error);
WebClient::Outcome ReadContentFile(const std::filesystem::path& file, size_t maxBytes);
std::string WebSizeText(size_t bytes);
// The answer to a completed transfer of `status` with `body`: a protocol error from 400 on.
WebClient::Outcome WebAnswer(long status, std::string body);

}  // namespace engine
