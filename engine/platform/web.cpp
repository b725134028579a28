/*
 * Carries a web request from its making to its answer. SendWebRequest hands the request to the
 * current world's WebClient, whose Send copies the settings into a job and resolves or refuses
 * file URLs on the spot. Accepted jobs wait in a list until AfterDrawing passes them to the
 * transport. An outcome comes back through Deliver, which posts it to the world, so the request's
 * result fields change on the main thread only. The encoding helpers keep ContentUrl and Send in
 * step: what one escapes, the other decodes.
 */
#include "engine/platform/web.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/web_transport.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

namespace fs = std::filesystem;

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
  // Compares whole path parts, not characters: a root of /data/app holds /data/app/x but not
  // /data/app2/x.
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return rootEnd == root.end();
}

// Takes an unsigned char because isalnum is undefined for the negative values a plain char may
// give for bytes above 127.
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

// Works byte by byte, so a space (0x20) becomes %20 and a two-byte UTF-8 letter becomes two
// escapes.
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
    // A cut-off escape such as "%2" fails the length test. Checking both digits first also keeps
    // stoi from throwing, or from taking a sign as in "%+5".
    if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      return std::nullopt;
    out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

}  // namespace

// ---- shared by the transports ------------------------------------------------------------

std::string WebSizeText(size_t bytes) { return std::to_string(bytes) + " bytes"; }

WebClient::Outcome WebFailure(WebRequest::Result result, std::string error) {
  WebClient::Outcome o;
  o.result = result;
  o.error = std::move(error);
  return o;
}

WebClient::Outcome ReadContentFile(const fs::path& file, size_t maxBytes) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return WebFailure(WebRequest::Result::ConnectionError, "could not read " + file.string());
  // Checked before the buffer is sized, so a file over the limit costs no memory.
  if (size > maxBytes)
    return WebFailure(WebRequest::Result::DataProcessingError,
                      "answer of " + WebSizeText(size) + " is larger than the limit of " + WebSizeText(maxBytes));
  std::ifstream in(file, std::ios::binary);
  WebClient::Outcome o;
  o.body.resize(size);
  // Asks for exactly the size measured above; a file that has shrunk since then fails here instead
  // of giving a half-filled body.
  if (!in.read(o.body.data(), static_cast<std::streamsize>(size)))
    return WebFailure(WebRequest::Result::ConnectionError, "could not read " + file.string());
  o.result = WebRequest::Result::Success;
  o.responseCode = 200;
  return o;
}

WebClient::Outcome WebAnswer(long status, std::string body) {
  WebClient::Outcome o;
  o.responseCode = status;
  o.body = std::move(body);
  // A 404 keeps its body beside the error text; a status below 400, redirects included, counts as
  // success.
  if (status >= 400) {
    o.result = WebRequest::Result::ProtocolError;
    o.error = "HTTP error " + std::to_string(status);
  } else {
    o.result = WebRequest::Result::Success;
  }
  return o;
}

// ---- WebRequest -------------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // Owned by a shared_ptr from the start, since SendWebRequest calls shared_from_this, which needs
  // an existing owner.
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
  // An absolute `path` replaces the content folder in this join; Send checks the folder when the
  // URL is used.
  fs::path file = (World::Current().resources().contentDir() / path).lexically_normal();
  return FILE_SCHEME + PercentEncode(file.generic_string(), /*keepSlashes=*/true);
}

std::string WebRequest::EscapeURL(const std::string& text) { return PercentEncode(text, /*keepSlashes=*/false); }

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  // Appends without looking for the same name, so setting Content-Type after Post leaves two
  // entries.
  headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
  assert(!sent_ && "a web request is sent once");
  sent_ = true;
  // Even a refusal is answered by a posted message, so `completed` may still be set after this
  // call returns.
  World::Current().System<engine::WebClient>().Send(shared_from_this());
  return shared_from_this();
}

// ---- WebClient --------------------------------------------------------------------------------

WebClient::WebClient(World& world) : world_(world), transport_(MakeTransport(*this)) {}

WebClient::~WebClient() { Shutdown(); }

void WebClient::Shutdown() {
  // Jobs not yet started are dropped without an answer: their requests never become done.
  unsent_.clear();
  transport_->Stop();
}

void WebClient::AfterDrawing() {
  // The list is emptied before the first start, so a job queued meanwhile waits for the next call
  // instead of growing the list being walked.
  for (auto& job : std::exchange(unsent_, {})) transport_->Start(std::move(job));
}

void WebClient::Send(std::shared_ptr<WebRequest> request) {
  auto job = std::make_unique<Job>();
  job->url = request->url;
  job->post = request->method == "POST";
  job->body = request->body_;
  if (!WebRequest::IsValidTimeout(request->timeout)) {
    Log::Error("web request {}: time-out {} s is outside {} ms to {} s; {} s used", request->url, request->timeout,
               WebRequest::MIN_TIMEOUT * 1000, WebRequest::MAX_TIMEOUT, WebRequest::DEFAULT_TIMEOUT);
    // A bad time-out is replaced, not refused, and the request shows the value really used.
    request->timeout = WebRequest::DEFAULT_TIMEOUT;
  }
  job->timeout = request->timeout;
  job->maxBytes = request->maxBytes;
  job->caFile = request->caFile;
  job->headers = request->headers_;
  // Moved last because the lines above read through `request`, which is null from here on.
  job->request = std::move(request);

  if (job->url.starts_with(FILE_SCHEME)) {
    // Resolved here, on the main thread, so only files inside the content folder are read.
    const ResourceStore& resources = world_.resources();
    std::optional<std::string> path = PercentDecode(job->url.substr(sizeof(FILE_SCHEME) - 1));
    if (!path || !fs::path(*path).is_absolute())
      return Deliver(std::move(job->request),
                     WebFailure(WebRequest::Result::ConnectionError, "not a file URL with an absolute path; refused"));
    // Folds ".." before the folder test: with content in /game, /game/a/../b.txt is tested as
    // "b.txt".
    fs::path normal = fs::path(*path).lexically_normal();
    std::string relText = normal.lexically_relative(resources.contentDir()).generic_string();
    if (relText.empty() || relText == "." || !resources.IsInside(relText)) {
      // The writable data folder is the other one a file URL may reach (downloads saved there).
      if (!InDataFolder(resources, normal))
        return Deliver(std::move(job->request), WebFailure(WebRequest::Result::ConnectionError,
                                                           "file path leaves the content and data folders; refused"));
      std::error_code ec;
      // A folder or missing file leaves job->file empty and is answered as not found below.
      if (fs::is_regular_file(normal, ec)) job->file = fs::weakly_canonical(normal, ec);
    } else {
      job->file = resources.Resolve(relText);
    }
    if (!job->file)
      return Deliver(std::move(job->request), WebFailure(WebRequest::Result::ConnectionError, "file not found"));
  }

  unsent_.push_back(std::move(job));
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
    // Called last, when the fields are filled. Taking it off the request first makes it run once
    // and breaks the ownership cycle of a callback that captured its own request.
    if (auto completed = std::exchange(request->completed, nullptr)) completed(*request);
  });
}

}  // namespace engine
