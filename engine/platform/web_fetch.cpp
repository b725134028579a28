// The web's transport: the browser's fetch (Emscripten's), asynchronous on the page's one thread.
// Content files are in the page's own file system and are read at once; their answer, like every
// other, reaches the request in a later frame.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/web_transport.h"

namespace engine {

namespace {

class FetchTransport;

struct Transfer {
  FetchTransport* owner = nullptr;
  std::unique_ptr<WebClient::Job> job;
  std::vector<std::string> headerText;
  std::vector<const char*> headers;  // name, value, ..., null: what the fetch attributes take
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
  bool tooLarge = false;
  bool closing = false;    // being closed by us: the answer comes from inside that close
  bool abandoned = false;  // the transport stopped: no answer
};

class FetchTransport final : public WebClient::Transport {
 public:
  explicit FetchTransport(WebClient& client) : client_(client) {}
  ~FetchTransport() override { Stop(); }

  void Start(std::unique_ptr<WebClient::Job> job) override {
    if (stopped_) return;
    if (job->file) {
      WebClient::Outcome o = ReadContentFile(*job->file, job->maxBytes);
      return client_.Deliver(std::move(job->request), std::move(o));
    }
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->job = std::move(job);
    for (auto& [name, value] : t->job->headers) {
      t->headerText.push_back(name);
      t->headerText.push_back(value);
    }
    for (const std::string& s : t->headerText) t->headers.push_back(s.c_str());
    t->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t->job->post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // In range (see WebClient::Send); rounded up, as on the desktop.
    attr.timeoutMSecs = static_cast<uint32_t>(std::ceil(t->job->timeout * 1000));
    attr.requestHeaders = t->headers.data();
    if (t->job->post) {
      attr.requestData = t->job->body.data();
      attr.requestDataSize = t->job->body.size();
    }
    attr.userData = t.get();
    attr.onsuccess = &Done;
    attr.onerror = &Done;
    attr.onprogress = &Progress;
    t->startedMs = emscripten_get_now();
    Transfer* raw = t.get();
    running_.push_back(std::move(t));
    emscripten_fetch_t* f = emscripten_fetch(&attr, raw->job->url.c_str());
    if (Transfer* still = Find(raw)) still->fetch = f;  // unless it already failed inside the call
  }

  void Stop() override {
    stopped_ = true;
    while (!running_.empty()) {
      Transfer* t = running_.back().get();
      t->abandoned = t->closing = true;
      if (t->fetch) emscripten_fetch_close(t->fetch);  // answers through Done, which forgets it
      if (Find(t)) running_.pop_back();
    }
  }

  Transfer* Find(const Transfer* t) const {
    for (const auto& r : running_)
      if (r.get() == t) return r.get();
    return nullptr;
  }

 private:
  // An answer that grows past the limit is cut off at once, as the desktop's transport does.
  static void Progress(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    uint64_t loaded = f->dataOffset + f->numBytes;
    if (t->closing || std::max<uint64_t>(loaded, f->totalBytes) <= t->job->maxBytes) return;
    t->tooLarge = t->closing = true;
    emscripten_fetch_close(f);
  }

  static void Done(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    FetchTransport& self = *t->owner;
    const WebClient::Job& job = *t->job;
    WebClient::Outcome o;
    if (t->tooLarge || f->numBytes > job.maxBytes) {
      o = WebFailure(WebRequest::Result::DataProcessingError,
                     "answer is larger than the limit of " + WebSizeText(job.maxBytes));
    } else if (f->status == 0 || f->status == static_cast<unsigned short>(-1)) {
      const bool late = emscripten_get_now() - t->startedMs >= job.timeout * 1000 - 50;
      o = WebFailure(WebRequest::Result::ConnectionError,
                     late ? fmt::format("timed out after {:g} s", job.timeout)
                          : "could not connect (no answer, or the server's CORS headers refuse this page)");
    } else {
      o = WebAnswer(f->status, std::string(f->data ? f->data : "", f->numBytes));
    }
    const bool closeHere = !t->closing;
    if (!t->abandoned) self.client_.Deliver(std::move(t->job->request), std::move(o));
    std::erase_if(self.running_, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
    if (closeHere) emscripten_fetch_close(f);
  }

  WebClient& client_;
  std::vector<std::unique_ptr<Transfer>> running_;
  bool stopped_ = false;
};

}  // namespace

std::unique_ptr<WebClient::Transport> MakeTransport(WebClient& client) {
  return std::make_unique<FetchTransport>(client);
}

}  // namespace engine
