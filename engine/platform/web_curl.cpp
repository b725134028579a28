// The desktop's transport: libcurl's multi interface on one worker thread, which also reads the
// content files, so nothing of a request blocks the main thread.
//
// libcurl is opened by the worker, not linked: linked, it and the twenty or so libraries it needs
// (TLS, compression, name lookups) would be loaded before main on every start, and would make each
// library loaded after them (the GL driver) slower to bind, though a window needs none of them to
// draw. Without libcurl every transfer fails with the reason, and content files are still read.
#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/web_transport.h"

namespace engine {

namespace {

// The functions of libcurl this transport calls, each named once here.
// clang-format off
#define POCKETDUO_CURL_FUNCTIONS(X)                                                                 \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror)      \
  X(slist_append) X(slist_free_all) X(multi_init) X(multi_cleanup) X(multi_add_handle)             \
  X(multi_remove_handle) X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_wakeup)
// clang-format on

struct CurlApi {
#define POCKETDUO_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
  POCKETDUO_CURL_FUNCTIONS(POCKETDUO_CURL_FIELD)
#undef POCKETDUO_CURL_FIELD
};

// libcurl, opened and initialised by the first call (the library then stays); null when it cannot
// be had, with the reason in `why`.
const CurlApi* Curl(std::string& why) {
  static std::string failure;
  static const CurlApi* api = []() -> const CurlApi* {
    // The ABI of the header compiled against; RTLD_LOCAL keeps its symbols out of later lookups.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      failure = std::string("libcurl could not be opened: ") + dlerror();
      return nullptr;
    }
    static CurlApi loaded;
    std::string missing;
#define POCKETDUO_CURL_FIND(name)                                                       \
  loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, "curl_" #name)); \
  if (!loaded.name && missing.empty()) missing = "curl_" #name;
    POCKETDUO_CURL_FUNCTIONS(POCKETDUO_CURL_FIND)
#undef POCKETDUO_CURL_FIND
    if (!missing.empty()) {
      failure = "libcurl has no " + missing;
      return nullptr;
    }
    if (loaded.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      failure = "libcurl could not be initialised";
      return nullptr;
    }
    return &loaded;
  }();
  if (!api) why = failure;
  return api;
}

// A job while its transfer runs, with libcurl's handles for it.
struct Transfer {
  const CurlApi& curl;
  std::unique_ptr<WebClient::Job> job;
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl.easy_cleanup(easy);
    curl.slist_free_all(headers);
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
  const CurlApi& c = t.curl;
  const WebClient::Job& job = *t.job;
  for (auto& [name, value] : job.headers) t.headers = c.slist_append(t.headers, (name + ": " + value).c_str());
  CURL* e = t.easy = c.easy_init();
  c.easy_setopt(e, CURLOPT_URL, job.url.c_str());
  c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) c.easy_setopt(e, CURLOPT_CAINFO, job.caFile.c_str());
  // In range (see WebClient::Send), so the product fits a long; rounded up, so 1.5 ms does not become 1 ms.
  c.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(job.timeout * 1000)));
  c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
  c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  c.easy_setopt(e, CURLOPT_WRITEDATA, &t);
  c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  c.easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (job.post) {
    c.easy_setopt(e, CURLOPT_POST, 1L);
    c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    c.easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  }
  if (t.headers) c.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

WebClient::Outcome Finish(Transfer& t, CURLcode code) {
  long status = 0;
  t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return WebFailure(WebRequest::Result::DataProcessingError,
                      "answer is larger than the limit of " + WebSizeText(t.job->maxBytes));
  if (code == CURLE_OPERATION_TIMEDOUT)
    return WebFailure(WebRequest::Result::ConnectionError, fmt::format("timed out after {:g} s", t.job->timeout));
  if (code != CURLE_OK)
    return WebFailure(WebRequest::Result::ConnectionError, t.errorText[0] ? t.errorText : t.curl.easy_strerror(code));
  return WebAnswer(status, std::move(t.received));
}

class CurlTransport final : public WebClient::Transport {
 public:
  explicit CurlTransport(WebClient& client) : client_(client) {}
  ~CurlTransport() override { Stop(); }

  void Start(std::unique_ptr<WebClient::Job> job) override {
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(job));
      if (!worker_.joinable()) worker_ = std::thread(&CurlTransport::Run, this);
      multi = multi_;
    }
    // A worker still opening libcurl reads the queue once it has.
    if (multi) curl_->multi_wakeup(multi);
    wake_.notify_one();
  }

  void Stop() override {
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      if (stopping_ && !worker_.joinable()) return;
      stopping_ = true;
      multi = multi_;
    }
    if (multi) curl_->multi_wakeup(multi);
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_->multi_cleanup(multi_);
    multi_ = nullptr;
  }

 private:
  void Run() {
    std::string why;
    const CurlApi* curl = Curl(why);
    if (curl) {
      CURLM* multi = curl->multi_init();
      std::lock_guard lock(mutex_);
      curl_ = curl;
      multi_ = multi;
    } else {
      Log::Error("web requests cannot be made: {}", why);
    }
    std::vector<std::unique_ptr<Transfer>> running;
    while (!stopping_) {
      std::deque<std::unique_ptr<WebClient::Job>> incoming;
      {
        std::unique_lock lock(mutex_);
        // Without libcurl only Start and Stop wake the worker.
        if (!curl) wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        incoming.swap(queue_);
      }
      for (auto& job : incoming) {
        if (job->file) {
          client_.Deliver(std::move(job->request), ReadContentFile(*job->file, job->maxBytes));
          continue;
        }
        if (!curl) {
          client_.Deliver(std::move(job->request), WebFailure(WebRequest::Result::ConnectionError, why));
          continue;
        }
        auto t = std::unique_ptr<Transfer>(new Transfer{*curl, std::move(job)});
        Begin(*t);
        curl->multi_add_handle(multi_, t->easy);
        running.push_back(std::move(t));
      }
      if (!curl) continue;
      int active = 0;
      curl->multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl->multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        CURLcode code = m->data.result;
        curl->multi_remove_handle(multi_, t->easy);
        client_.Deliver(std::move(t->job->request), Finish(*t, code));
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
      }
      // Sleeps until a socket is ready, a transfer's timer is due, or Start / Stop wakes it.
      curl->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running) curl->multi_remove_handle(multi_, t->easy);
  }

  WebClient& client_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the worker's wait when it has no libcurl
  std::deque<std::unique_ptr<WebClient::Job>> queue_;
  std::atomic<bool> stopping_{false};
  const CurlApi* curl_ = nullptr;  // set with multi_ by the worker, under the mutex
  CURLM* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<WebClient::Transport> MakeTransport(WebClient& client) {
  return std::make_unique<CurlTransport>(client);
}

}  // namespace engine
