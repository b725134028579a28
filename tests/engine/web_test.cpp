#include "engine/platform/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <thread>

#include "engine/backend/headless/harness.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

using engine::Harness;
using engine::WebRequest;
using Result = engine::WebRequest::Result;
namespace fs = std::filesystem;

namespace {

// A tiny HTTP server on 127.0.0.1 serving a fixed set of paths; "/stall" accepts and never answers.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 8);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requestsRead() const { return requestsRead_; }

 private:
  static std::string Reply(int status, const std::string& body, bool announceLength = true) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") + "\r\n";
    // Without this header the client learns where the body ends only when the connection closes,
    // so it can't know the size up front.
    if (announceLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n" + body;
  }

  // The request's first line and body, read until the announced length has arrived.
  static bool ReadRequest(int c, std::string& line, std::string& body) {
    std::string in;
    char buf[4096];
    // Each pass polls for at most 10 ms, so a silent client is given up after about 2 seconds and
    // cannot block the server thread for good.
    for (int tries = 0; tries < 200; ++tries) {
      size_t end = in.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t cl = in.find("Content-Length: ");
        // The cl < end test ignores a match inside the body, and 16 is the length of
        // "Content-Length: ". With no such header nothing is awaited past the blank line. For the
        // 11-byte body {"p":"duo"}, want is 11.
        size_t want = cl != std::string::npos && cl < end ? std::stoul(in.substr(cl + 16)) : 0;
        if (in.size() >= end + 4 + want) {
          line = in.substr(0, in.find("\r\n"));
          body = in.substr(end + 4, want);
          return true;
        }
      }
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      in.append(buf, static_cast<size_t>(n));
    }
    return false;
  }

  void Serve() {
    std::vector<int> stalled;
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      int c = accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      std::string line, body;
      if (!ReadRequest(c, line, body)) {
        close(c);
        continue;
      }
      ++requestsRead_;
      std::string path = line.substr(line.find(' ') + 1);
      path = path.substr(0, path.find(' '));
      std::string reply;
      if (path == "/stall") {
        stalled.push_back(c);
        continue;
      } else if (path == "/hello") {
        reply = Reply(200, "hello from the server");
      } else if (path == "/echo") {
        reply = Reply(200, line.substr(0, line.find(' ')) + ":" + body);
      } else if (path == "/big") {
        reply = Reply(200, std::string(100000, 'x'));
      } else if (path == "/big-unannounced") {
        reply = Reply(200, std::string(100000, 'x'), /*announceLength=*/false);
      } else {
        reply = Reply(404, "not here");
      }
      send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(c);
    }
    for (int c : stalled) close(c);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requestsRead_{0};
  std::thread thread_;
};

// A headless world over a content folder of its own.
class Web : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pocketduo-web-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so root can only be taken from tmpl afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directories(root / "content" / "Tables");
    std::ofstream(root / "content" / "Tables" / "data.csv") << "level,time\n1,120\n";
    std::ofstream(root / "content" / "with space.txt") << "spaced";
    // Sits beside the content folder and really exists, so a failed read of it shows a refusal and
    // not just a missing file.
    std::ofstream(root / "secret.txt") << "outside the content folder";
    engine::HarnessOptions o;
    o.contentDir = (root / "content").string();
    h = std::make_unique<Harness>(o);
  }
  void TearDown() override {
    // The world goes first, while the folder it reads from still exists.
    h.reset();
    fs::remove_all(root);
  }
  // Runs frames (with a short real pause each, for the worker) until the request is done.
  bool PumpUntilDone(const WebRequest& r, int maxFrames = 300) {
    // 300 frames with 5 ms pauses give at least about 1.5 seconds when the request never finishes,
    // so a timeout under test has to expire within that.
    for (int i = 0; i < maxFrames && !r.isDone; ++i) {
      h->Frame();
      if (!r.isDone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return r.isDone;
  }
  std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> r) {
    r->SendWebRequest();
    EXPECT_FALSE(r->isDone) << "an answer is never applied inside SendWebRequest";
    EXPECT_TRUE(PumpUntilDone(*r)) << r->url;
    return r;
  }
  fs::path root;
  std::unique_ptr<Harness> h;
};

// Waits for a request in a routine, as game code does.
class Fetcher : public engine::Component {
 public:
  std::string url;
  std::string text;
  Result result = Result::InProgress;
  // Negative until the routine ends. It is set last, so once it is 0 or more, result and text are
  // in place too.
  int64_t doneFrame = -1;
  engine::Routine FetchIE() {
    // The routine's own pointer keeps the request alive across the co_await. The answer is copied
    // into the component because that pointer goes when the routine ends.
    auto req = WebRequest::Get(url);
    co_await req->SendWebRequest();
    result = req->result;
    text = req->downloadHandler.text;
    doneFrame = engine::Time::frameCount();
  }
};

}  // namespace

TEST_F(Web, ARoutineAwaitsAContentFileDeliveredInALaterFrame) {
  auto* fetcher = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->url = WebRequest::ContentUrl("Tables/data.csv");
  int64_t sentFrame = engine::Time::frameCount();
  fetcher->StartCoroutine(fetcher->FetchIE());
  for (int i = 0; i < 300 && fetcher->doneFrame < 0; ++i) {
    h->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(fetcher->result, Result::Success);
  EXPECT_EQ(fetcher->text, "level,time\n1,120\n");
  EXPECT_GT(fetcher->doneFrame, sentFrame);
}

TEST_F(Web, FileUrls) {
  struct Case {
    std::string url;
    Result result;
    std::string text;
  };
  // Both "../" forms lead from the content folder to the existing secret.txt, one directly and one
  // by way of Tables.
  const Case cases[] = {
      {WebRequest::ContentUrl("with space.txt"), Result::Success, "spaced"},
      {WebRequest::ContentUrl("Tables/missing.csv"), Result::ConnectionError, ""},
      {WebRequest::ContentUrl("../secret.txt"), Result::ConnectionError, ""},
      {WebRequest::ContentUrl("Tables/../../secret.txt"), Result::ConnectionError, ""},
      {"file://" + (root / "secret.txt").string(), Result::ConnectionError, ""},
      {"file:///etc/passwd", Result::ConnectionError, ""},
      {"file://Tables/data.csv", Result::ConnectionError, ""},  // not an absolute path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A fresh capture for each case, so a message from an earlier URL can't satisfy the check
    // below.
    engine::LogCapture log;
    auto r = Fetch(WebRequest::Get(c.url));
    EXPECT_EQ(r->result, c.result) << r->error;
    EXPECT_EQ(r->downloadHandler.text, c.text);
    if (c.result == Result::Success) {
      EXPECT_EQ(r->responseCode, 200);
      EXPECT_TRUE(r->error.empty());
    } else {
      EXPECT_FALSE(r->error.empty());
      EXPECT_TRUE(log.Contains(c.url));  // the failure is logged, naming the request
    }
  }
}

TEST_F(Web, AContentFileLargerThanTheLimitIsRefused) {
  auto r = WebRequest::Get(WebRequest::ContentUrl("Tables/data.csv"));
  // The file holds 17 bytes, well over this limit.
  r->maxBytes = 4;
  Fetch(r);
  EXPECT_EQ(r->result, Result::DataProcessingError);
  EXPECT_TRUE(r->downloadHandler.text.empty());
}

TEST_F(Web, HttpAgainstALoopbackServer) {
  LoopbackServer server;
  struct Case {
    std::string path;
    Result result;
    long code;
    std::string text;
  };
  // A 404 still delivers its body and code. A body of 100000 bytes against the limit of 1000
  // leaves neither, even though the server answered 200, and this holds whether or not the length
  // was announced.
  const Case cases[] = {
      {"/hello", Result::Success, 200, "hello from the server"},
      {"/nothing-here", Result::ProtocolError, 404, "not here"},
      {"/big", Result::DataProcessingError, 0, ""},
      {"/big-unannounced", Result::DataProcessingError, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = WebRequest::Get(server.Url(c.path));
    r->timeout = 1;
    r->maxBytes = 1000;
    Fetch(r);
    EXPECT_EQ(r->result, c.result) << r->error;
    EXPECT_EQ(r->responseCode, c.code);
    EXPECT_EQ(r->downloadHandler.text, c.text);
    EXPECT_EQ(r->error.empty(), c.result == Result::Success) << r->error;
  }
}

// Nothing of a request (libcurl's loading, the connection) stands between a frame and its picture.
TEST_F(Web, ARequestGoesOutOnlyOnceTheFrameItWasSentInIsDrawn) {
  LoopbackServer server;
  auto r = WebRequest::Get(server.Url("/hello"));
  r->SendWebRequest();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(server.requestsRead(), 0);
  ASSERT_TRUE(PumpUntilDone(*r));
  EXPECT_EQ(r->result, Result::Success) << r->error;
  EXPECT_EQ(server.requestsRead(), 1);
}

TEST(WebEscape, QueryValuesArePercentEncoded) {
  // The é is two bytes in UTF-8, C3 and A9, and each is escaped by itself. A space becomes %20,
  // not a plus sign.
  EXPECT_EQ(WebRequest::EscapeURL("a b&c=d/é~.-_"), "a%20b%26c%3Dd%2F%C3%A9~.-_");
}

TEST_F(Web, PostSendsItsBody) {
  LoopbackServer server;
  auto r = WebRequest::Post(server.Url("/echo"), "{\"p\":\"duo\"}");
  r->timeout = 1;
  Fetch(r);
  EXPECT_EQ(r->result, Result::Success) << r->error;
  // The server puts the method it received before the body, so this checks both.
  EXPECT_EQ(r->downloadHandler.text, "POST:{\"p\":\"duo\"}");
}

TEST_F(Web, AStalledServerTimesOutWithoutHoldingUpOtherRequests) {
  LoopbackServer server;
  auto stalled = WebRequest::Get(server.Url("/stall"));
  stalled->timeout = 0.3;
  // Sent directly, because Fetch would pump frames until this request had finished.
  stalled->SendWebRequest();
  auto quick = Fetch(WebRequest::Get(server.Url("/hello")));
  EXPECT_EQ(quick->result, Result::Success);
  // Shows that the quick answer arrived while the stalled transfer was still open, so the two did
  // not run one after the other.
  EXPECT_FALSE(stalled->isDone);
  ASSERT_TRUE(PumpUntilDone(*stalled));
  EXPECT_EQ(stalled->result, Result::ConnectionError);
  EXPECT_NE(stalled->error.find("timed out"), std::string::npos) << stalled->error;
}

// A time-out outside 1 ms to an hour would be no time-out at all (0, a sub-millisecond value cut
// to 0 ms) or an overflowing cast (1e300): it is refused for the default; one just inside holds.
TEST_F(Web, ATimeOutOutOfItsRangeIsRefusedForTheDefault) {
  LoopbackServer server;
  const double refused[] = {0,
                            0.0004,
                            -1,
                            -1e300,
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            WebRequest::MAX_TIMEOUT * 1.01};
  for (double t : refused) {
    SCOPED_TRACE(t);
    engine::LogCapture log;
    auto r = WebRequest::Get(server.Url("/stall"));
    r->timeout = t;
    r->SendWebRequest();
    EXPECT_EQ(r->timeout, WebRequest::DEFAULT_TIMEOUT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is outside 1 ms to 3600 s; 10 s used"));
  }
  // The refused ones stall on for 10 s, abandoned with the world; the others end meanwhile.
  for (double t : {0.0015, 0.05}) {  // just above the floor, and a plain short one: both end
    SCOPED_TRACE(t);
    engine::LogCapture log;
    auto r = WebRequest::Get(server.Url("/stall"));
    r->timeout = t;
    r->SendWebRequest();
    EXPECT_EQ(r->timeout, t);
    ASSERT_TRUE(PumpUntilDone(*r));
    EXPECT_EQ(r->result, Result::ConnectionError);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "is outside"));
  }
}

TEST_F(Web, AConnectionThatIsRefusedFails) {
  int port;
  {
    LoopbackServer server;  // a port that was just free
    // Url("") ends with the port, so removing the prefix leaves only its digits. Leaving the scope
    // closes the listener, and nothing accepts on that port afterwards.
    port = std::stoi(server.Url("").substr(std::string("http://127.0.0.1:").size()));
  }
  auto r = Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/hello"));
  EXPECT_EQ(r->result, Result::ConnectionError);
}

TEST_F(Web, EndingTheWorldDuringATransferDoesNotWaitForIt) {
  LoopbackServer server;
  auto r = WebRequest::Get(server.Url("/stall"));
  r->timeout = WebRequest::MAX_TIMEOUT;  // would wait an hour
  r->SendWebRequest();
  h->Frame();
  h.reset();                // would hang here if the worker waited for the transfer
  EXPECT_FALSE(r->isDone);  // abandoned without an answer
}
