// The desktop's transport: libcurl's multi interface on one worker thread, which also reads the
// content files, so nothing of a request blocks the main thread.
#include <curl/curl.h>

#include <atomic>
#include <cassert>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/web_transport.h"

namespace engine {

namespace {

// A job while its transfer runs, with libcurl's handles for it.
struct Transfer {
  std::unique_ptr<WebClient::Job> job;
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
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
  for (auto& [name, value] : job.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  CURL* e = t.easy = curl_easy_init();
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
  // In range (see WebClient::Send), so the product fits a long; rounded up, so 1.5 ms does not become 1 ms.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(job.timeout * 1000)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (job.post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
  }
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

WebClient::Outcome Finish(Transfer& t, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return WebFailure(WebRequest::Result::DataProcessingError,
                      "answer is larger than the limit of " + WebSizeText(t.job->maxBytes));
  if (code == CURLE_OPERATION_TIMEDOUT)
    return WebFailure(WebRequest::Result::ConnectionError, fmt::format("timed out after {:g} s", t.job->timeout));
  if (code != CURLE_OK)
    return WebFailure(WebRequest::Result::ConnectionError, t.errorText[0] ? t.errorText : curl_easy_strerror(code));
  return WebAnswer(status, std::move(t.received));
}

class CurlTransport final : public WebClient::Transport {
 public:
  explicit CurlTransport(WebClient& client) : client_(client) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    assert(curlReady && "libcurl could not be initialised");
    (void)curlReady;
  }
  ~CurlTransport() override { Stop(); }

  void Start(std::unique_ptr<WebClient::Job> job) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(job));
    }
    if (!worker_.joinable()) {
      multi_ = curl_multi_init();
      worker_ = std::thread(&CurlTransport::Run, this);
    }
    curl_multi_wakeup(multi_);
  }

  void Stop() override {
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }

 private:
  void Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    while (!stopping_) {
      std::deque<std::unique_ptr<WebClient::Job>> incoming;
      {
        std::lock_guard lock(mutex_);
        incoming.swap(queue_);
      }
      for (auto& job : incoming) {
        if (job->file) {
          client_.Deliver(std::move(job->request), ReadContentFile(*job->file, job->maxBytes));
          continue;
        }
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        Begin(*t);
        curl_multi_add_handle(multi_, t->easy);
        running.push_back(std::move(t));
      }
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        CURLcode code = m->data.result;
        curl_multi_remove_handle(multi_, t->easy);
        client_.Deliver(std::move(t->job->request), Finish(*t, code));
        std::erase_if(running, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
      }
      // Sleeps until a socket is ready, a transfer's timer is due, or Start / Stop wakes it.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running) curl_multi_remove_handle(multi_, t->easy);
  }

  WebClient& client_;
  std::mutex mutex_;
  std::deque<std::unique_ptr<WebClient::Job>> queue_;
  std::atomic<bool> stopping_{false};
  CURLM* multi_ = nullptr;  // made with the worker
  std::thread worker_;
};

}  // namespace

std::unique_ptr<WebClient::Transport> MakeTransport(WebClient& client) {
  return std::make_unique<CurlTransport>(client);
}

}  // namespace engine
