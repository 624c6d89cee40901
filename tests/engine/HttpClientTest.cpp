/*
 * Runs the HTTP client against real servers on the loopback address. Requests are carried out away
 * from the main thread, and their answers wait in a MainThreadQueue until the test pumps it, so a
 * test has to pump before it can see a callback run. WaitUntilIdle covers only the network half of
 * that path. The cases cover each kind of outcome, timeouts, awaiting from a routine, owners that
 * die, shutdown, and HTTPS certificate checks.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/log/PlatformLog.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Owns one server, one queue and one client per test. The routes are registered before the server
// starts, and the client is made last because it needs the queue.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes the header so a test can see that it was sent. Without it the body is just "hello
      // ", which several cases expect.
      res.set_content("hello " + req.get_header_value("X-Player"), "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("biName") + "|" + req.get_param_value("pkg"), "text/plain");
    });
    // Holds the answer until the test lets go (or three seconds pass).
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server_.Start();
    http_ = std::make_unique<HttpClient>(queue_);
  }
  void TearDown() override {
    // Set first so that a handler still holding /slow returns within about 10 ms instead of
    // sitting out its three seconds. The client then goes before the server it talks to.
    released_ = true;
    http_.reset();
    server_.Stop();
    if (refusing_ >= 0) ::close(refusing_);
  }

  std::string Url(const std::string& path) const { return server_.Url("http", path); }

  // The main thread's side: pumps the queue until the condition holds.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock keeps the limit right even if the system time is changed during the test.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      queue_.Pump();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    // Reached only after the whole limit, so a condition that is always false makes this a way to
    // pump for a fixed time.
    return false;
  }

  // A port that is taken but not listening: connecting to it is refused.
  int RefusingPort() {
    // The socket is bound but never put into listening, and stays open until TearDown so that
    // nobody else can take the port. Only one descriptor is kept, so call this once per test.
    refusing_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(refusing_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The port was left at zero, which lets the system choose a free one; getsockname reads back
    // which it was.
    socklen_t len = sizeof addr;
    ::getsockname(refusing_, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
  }

  LoopbackServer<httplib::Server> server_;
  // Atomic because the test thread sets it while server threads poll it.
  std::atomic<bool> released_{false};
  MainThreadQueue queue_;
  // Declared after queue_, so it would also be destroyed before the queue it delivers to.
  std::unique_ptr<HttpClient> http_;
  int refusing_ = -1;
};

TEST_F(HttpClientTest, AnswerIsDeliveredOnTheMainThreadOnlyWhenPumped) {
  std::vector<HttpResponse> got;
  std::thread::id deliveredOn;
  http_->Get(HttpRequest(Url("/ok"), {{"X-Player", "p1"}}), [&](const HttpResponse& r) {
    got.push_back(r);
    deliveredOn = std::this_thread::get_id();
  });
  // Idle means the exchange is over, yet the callback must still be waiting in the queue; Pump
  // then reports the one it ran.
  ASSERT_TRUE(http_->WaitUntilIdle(5));
  EXPECT_TRUE(got.empty()) << "delivered before the main thread pumped";
  EXPECT_EQ(queue_.Pump(), 1u);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_TRUE(got[0].ok());
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "hello p1");
  EXPECT_EQ(got[0].error, "");
  EXPECT_EQ(http_->settings().defaultTimeoutSeconds, 10);
}

TEST_F(HttpClientTest, EachKindOfOutcomeIsTold) {
  // ProtocolError means the server answered with a failing status, so status and body are filled
  // in. NetworkError means no answer came at all, so the status is 0; an address the client cannot
  // use counts as that as well.
  struct Case {
    std::string url;
    HttpResult result;
    int status;
    std::string body;
    std::string error;  // a fragment of it
  } cases[] = {
      {Url("/ok"), HttpResult::Success, 200, "hello ", ""},
      {Url("/query?biName=slots_b&pkg=com.game.x"), HttpResult::Success, 200, "slots_b|com.game.x", ""},
      {Url("/moved"), HttpResult::Success, 200, "hello ", ""},
      {Url("/missing"), HttpResult::ProtocolError, 404, "nope", "HTTP 404"},
      {"http://127.0.0.1:" + std::to_string(RefusingPort()) + "/ok", HttpResult::NetworkError, 0, "", "network error"},
      {"ftp://127.0.0.1/file", HttpResult::NetworkError, 0, "", "invalid url"},
      {"no address at all", HttpResult::NetworkError, 0, "", "invalid url"},
  };
  for (const auto& c : cases) {
    std::optional<HttpResponse> got;
    LogCapture log;
    // The callback writes to a local, so the test must not move on to the next case before the
    // answer has arrived.
    http_->Get(c.url, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); })) << c.url << " inflight " << http_->InFlightCount() << " pending " << queue_.PendingCount();
    EXPECT_EQ(got->result, c.result) << c.url;
    EXPECT_EQ(got->status, c.status) << c.url;
    EXPECT_EQ(got->body, c.body) << c.url;
    // An empty fragment is found in any string, so the successful rows do not check the error text
    // here.
    EXPECT_NE(got->error.find(c.error), std::string::npos) << c.url << ": " << got->error;
    EXPECT_EQ(got->ok(), c.result == HttpResult::Success) << c.url;
    EXPECT_EQ(got->isNetworkError(), c.result == HttpResult::NetworkError) << c.url;
    EXPECT_EQ(got->isProtocolError(), c.result == HttpResult::ProtocolError) << c.url;
    // Failures are logged without the query, which may carry player ids.
    EXPECT_EQ(log.Contains(LogSeverity::Info, "failed"), !got->ok()) << c.url;
    EXPECT_FALSE(log.Contains("biName")) << c.url;
  }
}

TEST_F(HttpClientTest, AnAnswerThatDoesNotComeEndsWithTheTimeout) {
  std::vector<HttpResponse> got;
  // 0.2 seconds is far below the three seconds the server may hold the answer, so the client has
  // to give up first.
  http_->Get(HttpRequest(Url("/slow"), {}, 0.2), [&](const HttpResponse& r) { got.push_back(r); });
  ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
  EXPECT_FALSE(released_) << "the server must still be holding the answer";
  EXPECT_EQ(got[0].result, HttpResult::Timeout);
  EXPECT_TRUE(got[0].isTimeout());
  // A timeout has its own result value but also counts as a network error, so callers that test
  // only for the latter still catch it.
  EXPECT_TRUE(got[0].isNetworkError());
  EXPECT_EQ(got[0].error, "timeout");
  EXPECT_EQ(got[0].status, 0);

  // The server's late answer is never delivered.
  released_ = true;
  // Once released, the handler answers within about 10 ms; 300 ms of pumping gives a stray second
  // delivery time to show up.
  PumpUntil([] { return false; }, 300ms);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(http_->InFlightCount(), 0u);
}

TEST_F(HttpClientTest, TheTimeoutCountsWhileWaitingForAFreeWorker) {
  HttpSettings settings;
  // With one worker, /slow occupies it and /ok can only wait in line. Its 0.2 seconds run out
  // there, although the server would have answered it at once.
  settings.workerCount = 1;
  HttpClient one(queue_, settings);
  std::optional<HttpResponse> slow, queued;
  // Five seconds is longer than the server ever holds the answer, so this request cannot time out
  // first.
  one.Get(HttpRequest(Url("/slow"), {}, 5.0), [&](const HttpResponse& r) { slow = r; });
  one.Get(HttpRequest(Url("/ok"), {}, 0.2), [&](const HttpResponse& r) { queued = r; });
  ASSERT_TRUE(PumpUntil([&] { return queued.has_value(); }));
  EXPECT_FALSE(slow.has_value());
  EXPECT_EQ(queued->error, "timeout");
  released_ = true;
  ASSERT_TRUE(PumpUntil([&] { return slow.has_value(); }));
  EXPECT_EQ(slow->body, "late");
}

// The url is taken by value so that it lives in the coroutine's own frame. The client and the
// vector are references and must outlive the routine.
Routine Fetch(HttpClient& http, std::string url, std::vector<std::string>& out) {
  out.push_back("sent");
  const HttpResponse r = co_await http.Get(std::move(url));
  out.push_back(std::to_string(r.status) + " " + r.body);
}

TEST_F(HttpClientTest, ARoutineAwaitsTheAnswer) {
  Time time;
  RoutineScheduler routines;
  routines.SetTime(&time);
  std::vector<std::string> steps;
  routines.Start(Fetch(*http_, Url("/ok"), steps));
  // Start runs the routine up to its first wait, so "sent" is there before any tick.
  EXPECT_EQ(steps, (std::vector<std::string>{"sent"}));
  // Each pass plays one frame, pumping the queue before the routines tick so that an arrived
  // answer is ready for them. The cap of 600 frames keeps a lost answer from hanging the test.
  for (int frame = 0; frame < 600 && steps.size() < 2; ++frame) {
    time.BeginFrame(1.f / 60);
    queue_.Pump();
    routines.Tick();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"sent", "200 hello "}));

  // The same answer through the future's callback.
  std::optional<int> status;
  http_->Get(Url("/missing")).Then([&](const HttpResponse& r) { status = r.status; });
  ASSERT_TRUE(PumpUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 404);
}

TEST_F(HttpClientTest, AnswersForAGoneOwnerAreDropped) {
  auto window = std::make_unique<Object>();
  auto stays = std::make_unique<Object>();
  int toGone = 0, toLiving = 0;
  http_->Get(Url("/ok"), [&](const HttpResponse&) { ++toGone; }, Weak<Object>(window.get()));
  http_->Get(Url("/ok"), [&](const HttpResponse&) { ++toLiving; }, Weak<Object>(stays.get()));
  // Both answers must be queued before the owner dies, so that the test shows ownership being
  // checked at delivery and not only when the request is made.
  ASSERT_TRUE(http_->WaitUntilIdle(5));
  window.reset();
  queue_.Pump();
  EXPECT_EQ(toGone, 0);
  EXPECT_EQ(toLiving, 1);
}

TEST_F(HttpClientTest, ShuttingDownWithRequestsInFlightDeliversNothing) {
  // A second client on the fixture's queue, so it can be destroyed while the queue lives on and is
  // pumped afterwards.
  auto client = std::make_unique<HttpClient>(queue_);
  int delivered = 0;
  // One answer already waiting in the queue...
  client->Get(Url("/ok"), [&](const HttpResponse&) { ++delivered; });
  ASSERT_TRUE(client->WaitUntilIdle(5));
  // ...and three still talking to the server.
  for (int i = 0; i < 3; ++i) client->Get(Url("/slow"), [&](const HttpResponse&) { ++delivered; });
  // Gives the requests time to reach the server, so the client is destroyed in the middle of them.
  std::this_thread::sleep_for(50ms);
  client.reset();
  // The first answer was already queued when its client went away, and even that one must not run.
  queue_.Pump();
  EXPECT_EQ(delivered, 0);

  // A client that has shut down refuses new requests.
  http_->Shutdown();
  LogCapture log;
  http_->Get(Url("/ok"), [&](const HttpResponse&) { ++delivered; });
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "refused"));
  // Pumps a little longer in case the refused request was sent after all.
  PumpUntil([] { return false; }, 100ms);
  EXPECT_EQ(delivered, 0);
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
struct TestCertificate {
  std::filesystem::path cert, key;
};

// Builds a key and a certificate that is its own issuer, then writes both as PEM files into dir.
// The caller owns the folder and removes it.
TestCertificate MakeCertificate(const std::filesystem::path& dir) {
  EVP_PKEY* pkey = EVP_RSA_gen(2048);
  X509* x509 = X509_new();
  // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
  X509_set_version(x509, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  // Valid from an hour ago to an hour ahead, so a small clock difference does not matter.
  X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
  X509_set_pubkey(x509, pkey);
  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, which makes the certificate self-signed.
  X509_set_issuer_name(x509, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
  // The client connects by IP address, so the address has to appear as an alternative name for the
  // host check. CA:TRUE lets the same certificate serve as the trusted root.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(x509, ext, -1);
    // X509_add_ext stores a copy, so the extension still has to be freed here.
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers the names, dates and extensions set above.
  X509_sign(x509, pkey, EVP_sha256());
  TestCertificate out{dir / "cert.pem", dir / "key.pem"};
  FILE* f = std::fopen(out.cert.c_str(), "wb");
  PEM_write_X509(f, x509);
  std::fclose(f);
  f = std::fopen(out.key.c_str(), "wb");
  // No cipher and no password: the key is written unencrypted, so the server can load it without a
  // prompt.
  PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(x509);
  EVP_PKEY_free(pkey);
  return out;
}

TEST(HttpsTest, CertificatesAreVerifiedAndATrustedCaFileIsAccepted) {
  const auto dir = testing::FreshTempDir("https");
  const auto certificate = MakeCertificate(dir);
  LoopbackServer<httplib::SSLServer> server(certificate.cert.c_str(), certificate.key.c_str());
  // False when the certificate or key could not be loaded, which would make the failures below
  // misleading.
  ASSERT_TRUE(server.server().is_valid());
  server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  server.Start();

  MainThreadQueue queue;
  // Sends one request, waits for the network side and pumps once to run the callback.
  auto fetch = [&](HttpClient& client) {
    std::optional<HttpResponse> got;
    client.Get(server.Url("https", "/ok"), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(client.WaitUntilIdle(10));
    queue.Pump();
    // Turns a missing answer into a response with an explanatory error instead of dereferencing an
    // empty optional.
    if (!got) got.emplace().error = "no answer";
    return *got;
  };

  HttpSettings trust;
  // The certificate signed itself, so it is also the CA file that vouches for it.
  trust.caFile = certificate.cert;
  HttpClient trusting(queue, trust);
  const HttpResponse good = fetch(trusting);
  EXPECT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.body, "secure");

  // The system's store does not know this certificate: the answer is refused.
  HttpClient strict(queue);
  const HttpResponse refused = fetch(strict);
  EXPECT_EQ(refused.result, HttpResult::NetworkError);
  // Looking for SSL in the error tells a failed certificate check from a plain connection failure.
  EXPECT_NE(refused.error.find("SSL"), std::string::npos) << refused.error;

  server.Stop();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
