// The desktop's transport: libcurl's multi interface on one worker thread, which also reads the
// content files, so nothing of a request blocks the main thread.
//
// libcurl is opened when the first transfer starts, not when the program starts: with the TLS,
// Kerberos, LDAP and SSH libraries it brings along it maps about 7 MB, which a run that reads only
// content files never needs.
#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/late_library.h"
#include "engine/core/log.h"
#include "engine/platform/web_transport.h"

namespace engine {

namespace {

// The libcurl functions used here, each named without its `curl_` prefix.
#define POCKETDUO_CURL_FUNCTIONS(X) \
  X(global_init)                    \
  X(easy_init)                      \
  X(easy_cleanup)                   \
  X(easy_setopt)                    \
  X(easy_getinfo)                   \
  X(easy_strerror)                  \
  X(slist_append)                   \
  X(slist_free_all)                 \
  X(multi_init)                     \
  X(multi_cleanup)                  \
  X(multi_add_handle)               \
  X(multi_remove_handle)            \
  X(multi_perform)                  \
  X(multi_poll)                     \
  X(multi_wakeup)                   \
  X(multi_info_read)

struct Curl {
#define POCKETDUO_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
  POCKETDUO_CURL_FUNCTIONS(POCKETDUO_CURL_FIELD)
#undef POCKETDUO_CURL_FIELD
};

// libcurl, opened and initialised at the first call; null (logged once) when it cannot be.
const Curl* OpenCurl() {
  static const Curl* const opened = []() -> const Curl* {
    static Curl curl;
    LateLibrary library("libcurl.so.4");
#define POCKETDUO_CURL_BIND(name) library.Bind(curl.name, "curl_" #name);
    POCKETDUO_CURL_FUNCTIONS(POCKETDUO_CURL_BIND)
#undef POCKETDUO_CURL_BIND
    if (!library.ok()) {
      Log::Error("no web request can be made: {}", library.why());
      return nullptr;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Error("libcurl could not be initialised, so no web request can be made");
      return nullptr;
    }
    return &curl;
  }();
  return opened;
}

// Only called once OpenCurl has succeeded.
const Curl& Lib() { return *OpenCurl(); }

// A job while its transfer runs, with libcurl's handles for it.
struct Transfer {
  std::unique_ptr<WebClient::Job> job;
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) Lib().easy_cleanup(easy);
    Lib().slist_free_all(headers);
  }
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t.received.size() + n > t.job->maxBytes) {
    t.tooLarge = true;
    return 0;  // stops the transfer
  }
  t.received.append(data, n);
  return n;
}

void Begin(Transfer& t) {
  const WebClient::Job& job = *t.job;
  const Curl& curl = Lib();
  for (auto& [name, value] : job.headers) t.headers = curl.slist_append(t.headers, (name + ": " + value).c_str());
  CURL* e = t.easy = curl.easy_init();
  curl.easy_setopt(e, CURLOPT_URL, job.url.c_str());
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) curl.easy_setopt(e, CURLOPT_CAINFO, job.caFile.c_str());
  // In range (see WebClient::Send), so the product fits a long; rounded up, so 1.5 ms does not become 1 ms.
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(job.timeout * 1000)));
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl.easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (job.post) {
    curl.easy_setopt(e, CURLOPT_POST, 1L);
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl.easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  }
  if (t.headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

WebClient::Outcome Finish(Transfer& t, CURLcode code) {
  long status = 0;
  Lib().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return WebFailure(WebRequest::Result::DataProcessingError,
                      "answer is larger than the limit of " + WebSizeText(t.job->maxBytes));
  if (code == CURLE_OPERATION_TIMEDOUT)
    return WebFailure(WebRequest::Result::ConnectionError, fmt::format("timed out after {:g} s", t.job->timeout));
  if (code != CURLE_OK)
    return WebFailure(WebRequest::Result::ConnectionError, t.errorText[0] ? t.errorText : Lib().easy_strerror(code));
  return WebAnswer(status, std::move(t.received));
}

class CurlTransport final : public WebClient::Transport {
 public:
  explicit CurlTransport(WebClient& client) : client_(client) {}
  ~CurlTransport() override { Stop(); }

  void Start(std::unique_ptr<WebClient::Job> job) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread(&CurlTransport::Run, this);
    Wake();
  }

  void Stop() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_ && !worker_.joinable()) return;
      stopping_ = true;
      Wake();
    }
    if (worker_.joinable()) worker_.join();
    if (multi_) Lib().multi_cleanup(multi_);
    multi_ = nullptr;
  }

 private:
  // With mutex_ held: the worker waits on `wake_` while it has no transfer, else in libcurl's poll.
  void Wake() {
    wake_.notify_one();
    if (multi_) Lib().multi_wakeup(multi_);
  }

  void Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    while (!stopping_) {
      std::deque<std::unique_ptr<WebClient::Job>> incoming;
      {
        std::unique_lock lock(mutex_);
        if (running.empty()) wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        incoming.swap(queue_);
      }
      for (auto& job : incoming) {
        if (job->file) {
          client_.Deliver(std::move(job->request), ReadContentFile(*job->file, job->maxBytes));
          continue;
        }
        if (!multi_ && OpenCurl()) {
          CURLM* multi = Lib().multi_init();
          std::lock_guard lock(mutex_);
          multi_ = multi;
        }
        if (!multi_) {
          client_.Deliver(std::move(job->request),
                          WebFailure(WebRequest::Result::ConnectionError, "libcurl is not available"));
          continue;
        }
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        Begin(*t);
        Lib().multi_add_handle(multi_, t->easy);
        running.push_back(std::move(t));
      }
      if (running.empty()) continue;
      const Curl& curl = Lib();
      int active = 0;
      curl.multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl.multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl.easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        CURLcode code = m->data.result;
        curl.multi_remove_handle(multi_, t->easy);
        client_.Deliver(std::move(t->job->request), Finish(*t, code));
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
      }
      // Sleeps until a socket is ready, a transfer's timer is due, or Start / Stop wakes it.
      if (!running.empty()) curl.multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running) Lib().multi_remove_handle(multi_, t->easy);
  }

  WebClient& client_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<WebClient::Job>> queue_;
  std::atomic<bool> stopping_{false};
  CURLM* multi_ = nullptr;  // made by the worker with its first transfer; set under mutex_
  std::thread worker_;
};

}  // namespace

std::unique_ptr<WebClient::Transport> MakeTransport(WebClient& client) {
  return std::make_unique<CurlTransport>(client);
}

}  // namespace engine
