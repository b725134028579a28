#include "engine/platform/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace fs = std::filesystem;

struct WebClient::Outcome {
  WebRequest::Result result = WebRequest::Result::ConnectionError;
  std::string error;
  long responseCode = 0;
  std::string body;
};

// What the worker needs of one request, copied on the main thread: the worker never touches the
// request's own fields, which belong to the main thread.
struct WebClient::Job {
  std::shared_ptr<WebRequest> request;  // handed back with the answer
  std::string url;
  std::string body;
  bool post = false;
  double timeout = 0;
  size_t maxBytes = 0;
  std::string caFile;
  std::optional<fs::path> file;  // a content file to read instead of a transfer
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

const char FILE_SCHEME[] = "file://";

// Whether `file` lies inside the writable data folder, symbolic links resolved as far as the
// path exists (so a link cannot lead out of it).
bool InDataFolder(const ResourceStore& resources, const fs::path& file) {
  if (resources.dataDir().empty()) return false;
  std::error_code ec;
  fs::path root = fs::weakly_canonical(resources.dataDir(), ec);
  if (ec) return false;
  fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return rootEnd == root.end();
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

std::string PercentEncode(const std::string& s, bool keepSlashes) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (IsUnreserved(c) || (keepSlashes && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return std::nullopt;
    out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

std::string SizeText(size_t bytes) { return std::to_string(bytes) + " bytes"; }

WebClient::Outcome Failure(WebRequest::Result result, std::string error) {
  WebClient::Outcome o;
  o.result = result;
  o.error = std::move(error);
  return o;
}

WebClient::Outcome ReadContentFile(const fs::path& file, size_t maxBytes) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return Failure(WebRequest::Result::ConnectionError, "could not read " + file.string());
  if (size > maxBytes)
    return Failure(WebRequest::Result::DataProcessingError,
                   "answer of " + SizeText(size) + " is larger than the limit of " + SizeText(maxBytes));
  std::ifstream in(file, std::ios::binary);
  WebClient::Outcome o;
  o.body.resize(size);
  if (!in.read(o.body.data(), static_cast<std::streamsize>(size)))
    return Failure(WebRequest::Result::ConnectionError, "could not read " + file.string());
  o.result = WebRequest::Result::Success;
  o.responseCode = 200;
  return o;
}

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& job = *static_cast<WebClient::Job*>(user);
  size_t n = size * count;
  if (job.received.size() + n > job.maxBytes) {
    job.tooLarge = true;
    return 0;  // stops the transfer
  }
  job.received.append(data, n);
  return n;
}

void Begin(WebClient::Job& job) {
  CURL* e = job.easy = curl_easy_init();
  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.caFile.c_str());
  // In range (see Send), so the product fits a long; rounded up, so 1.5 ms does not become 1 ms.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(job.timeout * 1000)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  if (job.post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  }
  if (job.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
}

WebClient::Outcome Finish(WebClient::Job& job, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return Failure(WebRequest::Result::DataProcessingError,
                   "answer is larger than the limit of " + SizeText(job.maxBytes));
  if (code == CURLE_OPERATION_TIMEDOUT)
    return Failure(WebRequest::Result::ConnectionError, fmt::format("timed out after {:g} s", job.timeout));
  if (code != CURLE_OK)
    return Failure(WebRequest::Result::ConnectionError, job.errorText[0] ? job.errorText : curl_easy_strerror(code));
  WebClient::Outcome o;
  o.responseCode = status;
  o.body = std::move(job.received);
  if (status >= 400) {
    o.result = WebRequest::Result::ProtocolError;
    o.error = "HTTP error " + std::to_string(status);
  } else {
    o.result = WebRequest::Result::Success;
  }
  return o;
}

}  // namespace

// ---- WebRequest -------------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest());
  r->url = std::move(url);
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = Get(std::move(url));
  r->method = "POST";
  r->body_ = std::move(body);
  r->SetRequestHeader("Content-Type", std::move(contentType));
  return r;
}

std::string WebRequest::ContentUrl(const std::string& path) {
  fs::path file = (World::Current().resources().contentDir() / path).lexically_normal();
  return FILE_SCHEME + PercentEncode(file.generic_string(), /*keepSlashes=*/true);
}

std::string WebRequest::EscapeURL(const std::string& text) { return PercentEncode(text, /*keepSlashes=*/false); }

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
  assert(!sent_ && "a web request is sent once");
  sent_ = true;
  World::Current().System<engine::WebClient>().Send(shared_from_this());
  return shared_from_this();
}

// ---- WebClient --------------------------------------------------------------------------------

WebClient::WebClient(World& world) : world_(world) {
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  assert(curlReady && "libcurl could not be initialised");
  (void)curlReady;
}

WebClient::~WebClient() { Shutdown(); }

void WebClient::Shutdown() {
  if (stopping_ && !worker_.joinable()) return;
  stopping_ = true;
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
}

void WebClient::Send(std::shared_ptr<WebRequest> request) {
  auto job = std::make_unique<Job>();
  job->url = request->url;
  job->post = request->method == "POST";
  job->body = request->body_;
  if (!WebRequest::IsValidTimeout(request->timeout)) {
    Log::Error("web request {}: time-out {} s is outside {} ms to {} s; {} s used", request->url, request->timeout,
               WebRequest::MIN_TIMEOUT * 1000, WebRequest::MAX_TIMEOUT, WebRequest::DEFAULT_TIMEOUT);
    request->timeout = WebRequest::DEFAULT_TIMEOUT;
  }
  job->timeout = request->timeout;
  job->maxBytes = request->maxBytes;
  job->caFile = request->caFile;
  for (auto& [name, value] : request->headers_)
    job->headers = curl_slist_append(job->headers, (name + ": " + value).c_str());
  job->request = std::move(request);

  if (job->url.starts_with(FILE_SCHEME)) {
    // Resolved here, on the main thread, so only files inside the content folder are read.
    const ResourceStore& resources = world_.resources();
    std::optional<std::string> path = PercentDecode(job->url.substr(sizeof(FILE_SCHEME) - 1));
    if (!path || !fs::path(*path).is_absolute())
      return Deliver(std::move(job->request),
                     Failure(WebRequest::Result::ConnectionError, "not a file URL with an absolute path; refused"));
    fs::path normal = fs::path(*path).lexically_normal();
    std::string relText = normal.lexically_relative(resources.contentDir()).generic_string();
    if (relText.empty() || relText == "." || !resources.IsInside(relText)) {
      // The writable data folder is the other one a file URL may reach (downloads saved there).
      if (!InDataFolder(resources, normal))
        return Deliver(std::move(job->request), Failure(WebRequest::Result::ConnectionError,
                                                        "file path leaves the content and data folders; refused"));
      std::error_code ec;
      if (fs::is_regular_file(normal, ec)) job->file = fs::weakly_canonical(normal, ec);
    } else {
      job->file = resources.Resolve(relText);
    }
    if (!job->file)
      return Deliver(std::move(job->request), Failure(WebRequest::Result::ConnectionError, "file not found"));
  }

  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  if (!worker_.joinable()) {
    multi_ = curl_multi_init();
    worker_ = std::thread(&WebClient::Run, this);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebClient::Deliver(std::shared_ptr<WebRequest> request, Outcome o) {
  // Applied by the main thread in step 1 of the next frame; only the request is captured, so an
  // answer that is never applied (the world ends first) refers to nothing that is gone.
  world_.Post([request = std::move(request), o = std::move(o)]() mutable {
    if (o.result != WebRequest::Result::Success) Log::Warning("web request {} failed: {}", request->url, o.error);
    request->result = o.result;
    request->error = std::move(o.error);
    request->responseCode = o.responseCode;
    request->downloadHandler.text = std::move(o.body);
    request->progress = 1.0f;
    request->isDone = true;
    if (auto completed = std::exchange(request->completed, nullptr)) completed(*request);
  });
}

void WebClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Job>> running;
  while (!stopping_) {
    std::deque<std::unique_ptr<Job>> incoming;
    {
      std::lock_guard lock(mutex_);
      incoming.swap(queue_);
    }
    for (auto& job : incoming) {
      if (job->file) {
        Deliver(std::move(job->request), ReadContentFile(*job->file, job->maxBytes));
        continue;
      }
      Begin(*job);
      curl_multi_add_handle(multi, job->easy);
      running.push_back(std::move(job));
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      CURLcode code = m->data.result;
      curl_multi_remove_handle(multi, job->easy);
      Deliver(std::move(job->request), Finish(*job, code));
      std::erase_if(running, [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
    }
    // Sleeps until a socket is ready, a transfer's timer is due, or Send / the destructor wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& job : running) curl_multi_remove_handle(multi, job->easy);
}

}  // namespace engine
