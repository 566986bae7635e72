// The HTTP client against the loopback server: verbs, bodies, failures, ordering, downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "tests/support/loopback/RawHttpServer.h"
#include "tests/support/main/TestRules.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using plumvale::test::LoopbackServer;
using plumvale::test::PumpUntil;
using plumvale::test::RawHttpServer;
using plumvale::test::ScriptedReply;

// Exercises HttpClient over real sockets, against a server with scripted replies and one that
// writes hand-made bytes. In both fixtures an Exchange helper sends one request, pumps frames
// until the callback has filled an optional, and returns that optional for the test to check.
// Nothing is delivered without pumping, so tests that need several requests at once call Send or
// Download directly and pump on a condition of their own, up to a frame limit such as this one.
// Callbacks write into locals of the test, which is why the client is reset before its server
// stops.
constexpr int kFrames = 400;

// Bytes with zeros inside, as protobuf bodies have.
const std::string kBinary(
    "\x08\x00\x12\x03"
    "a\x00"
    "b\x00",
    8);

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so comparing with a non-empty payload also fails when the file is missing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        // The port is read after Start and makes the name differ between test processes that run
        // at the same time.
        folder = std::filesystem::temp_directory_path() / ("plumvale_http_" + std::to_string(server.Port()));
        // Clears what an earlier run on the same port may have left. The folder is not created
        // again here, so a download has to make its own directories.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        // The client drops its requests first, while the server they talk to is still up.
        HttpClient::Reset();
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // The path goes in without its leading slash because the base URL already ends in one:
    // Make("GET", "echo") reaches what was scripted as "/echo".
    HttpRequest Make(std::string method, std::string path) {
        HttpRequest request;
        request.method = std::move(method);
        request.url = server.BaseUrl() + path;
        request.timeout = 5.0;
        return request;
    }

    // Sends and pumps until the callback ran; the reply, or nothing when it never came.
    std::optional<HttpResponse> Exchange(HttpRequest request) {
        std::optional<HttpResponse> reply;
        HttpClient::Send(std::move(request), [&](const HttpResponse& r) { reply = r; });
        // The result of the wait is not needed: an empty reply already tells the caller that the
        // frames ran out.
        PumpUntil(kFrames, [&] { return reply.has_value(); });
        return reply;
    }

    // The client's state lives with the running engine; PumpUntil ticks it.
    engine::Engine engine;
    // Declared after the engine, so it is destroyed before it. TearDown runs before either member
    // is destroyed, so the Reset there still has a live engine.
    LoopbackServer server;
    std::filesystem::path folder;
};

TEST_F(HttpClientTest, VerbsCarryHeadersAndBinaryBodiesBothWays) {
    struct Case {
        const char* method;
        // No body and an empty body are different inputs; the cases below use both.
        std::optional<std::string> body;
    };
    // The last two cases, a POST without a body and a PUT with an empty one, must look the same to
    // the server: no bytes and a Content-Length of 0.
    const std::vector<Case> cases = {
        {"GET", std::nullopt}, {"POST", kBinary}, {"PUT", kBinary}, {"POST", std::nullopt}, {"PUT", std::string()},
    };
    // 201 instead of 200 shows that the real status is passed on and that it still counts as a
    // success.
    server.Script("/echo", ScriptedReply::Bytes(kBinary, 201));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.body ? " with body" : " without body"));
        // All cases use the same path, so without this LastRequest could return the request of the
        // case before.
        server.ClearRequests();
        HttpRequest request = Make(c.method, "echo");
        request.headers.Set("Content-Type", "application/x-protobuf");
        request.headers.Set("X-Custom", "one two");
        request.body = c.body;
        auto reply = Exchange(request);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->result, HttpResult::Success);
        EXPECT_EQ(reply->status, 201);
        EXPECT_EQ(reply->body, kBinary);
        EXPECT_TRUE(reply->error.empty());
        // Asked for in lower case, since HTTP header names do not depend on case.
        EXPECT_EQ(reply->headers.Get("content-type"), "application/x-protobuf");

        auto seen = server.LastRequest("/echo");
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->method, c.method);
        EXPECT_EQ(seen->headers.Get("X-Custom"), "one two");
        EXPECT_EQ(seen->body, c.body.value_or(std::string()));
        // An "Expect: 100-continue" header would hold the body back until the server sends an
        // interim reply.
        EXPECT_FALSE(seen->headers.Has("Expect"));
        // A GET without a body needs no length. The others must state one even when there is
        // nothing to send: "8" for kBinary, "0" for the empty cases.
        if (std::string(c.method) != "GET") {
            EXPECT_EQ(seen->headers.Get("Content-Length"), std::to_string(seen->body.size()));
        }
    }
}

TEST_F(HttpClientTest, BodyWithoutContentTypeGetsNoFormTypeAdded) {
    server.Script("/plain", ScriptedReply::Bytes("ok"));
    HttpRequest request = Make("POST", "plain");
    // No header is set on this request, so a Content-Type seen by the server could only have been
    // added on the way.
    request.body = kBinary;
    ASSERT_TRUE(Exchange(request).has_value());
    auto seen = server.LastRequest("/plain");
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->headers.Has("Content-Type"));
    EXPECT_EQ(seen->body, kBinary);
}

TEST_F(HttpClientTest, FailuresAreReportedAndNeverCalledBackFromSend) {
    server.Script("/error", ScriptedReply::Bytes(kBinary, 500));
    server.Script("/hang", ScriptedReply::Held(""));

    bool calledInside = false;
    // No frame is pumped between this call and the check, so the flag could only be set from
    // inside Send itself.
    HttpClient::Send(Make("GET", "error"), [&](const HttpResponse&) { calledInside = true; });
    EXPECT_FALSE(calledInside);
    // Drops that request before it can complete; the request count further down relies on it not
    // reaching the server.
    HttpClient::Reset();

    auto error = Exchange(Make("GET", "error"));
    ASSERT_TRUE(error.has_value());
    // A complete reply with an error status is a ProtocolError and keeps its status and body.
    // ConnectionError below stands for requests that got no usable reply.
    EXPECT_EQ(error->result, HttpResult::ProtocolError);
    EXPECT_EQ(error->status, 500);
    EXPECT_EQ(error->body, kBinary);
    EXPECT_EQ(error->error, "HTTP 500");

    HttpRequest slow = Make("GET", "hang");
    // The server holds "/hang" until it is released, and this test does not release it, so the 0.3
    // second limit is what ends the request.
    slow.timeout = 0.3;
    auto timedOut = Exchange(slow);
    ASSERT_TRUE(timedOut.has_value());
    EXPECT_EQ(timedOut->result, HttpResult::TimedOut);
    // No status line arrived, so there is no status to report.
    EXPECT_EQ(timedOut->status, 0);
    EXPECT_FALSE(timedOut->error.empty());

    HttpRequest injected = Make("GET", "error");
    // The line break inside the value would end this header and start a second one, "X-Evil: 1",
    // on the wire.
    injected.headers.Set("X-Bad", "a\r\nX-Evil: 1");
    auto refusedHeader = Exchange(injected);
    ASSERT_TRUE(refusedHeader.has_value());
    EXPECT_EQ(refusedHeader->result, HttpResult::ConnectionError);
    // The one request is the completed exchange that returned 500. The first was reset before a
    // frame ran, and the one with the bad header was refused before it went out.
    EXPECT_EQ(server.RequestCount("/error"), 1u);

    // Only absolute http(s) addresses go out; the transport would otherwise guess a scheme.
    for (std::string address : {"", "api/auth/", "file:///etc/passwd", "ftp://127.0.0.1/"}) {
        HttpRequest bad;
        bad.url = address;
        auto refusedAddress = Exchange(bad);
        ASSERT_TRUE(refusedAddress.has_value());
        EXPECT_EQ(refusedAddress->result, HttpResult::ConnectionError);
        EXPECT_EQ(refusedAddress->error, "invalid address");
    }

    // Taken while the server is running, so the address is well formed and only the missing
    // listener makes the request fail.
    std::string closedUrl = server.BaseUrl() + "error";
    server.Stop();
    HttpRequest refused;
    refused.url = closedUrl;
    auto noServer = Exchange(refused);
    ASSERT_TRUE(noServer.has_value());
    EXPECT_EQ(noServer->result, HttpResult::ConnectionError);
    EXPECT_FALSE(noServer->error.empty());
    // Whichever way a request ended above, it must have left the client's list.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, RepliesInReverseOrderReachTheirOwnCallbacks) {
    const std::vector<std::string> paths = {"/a", "/b", "/c"};
    for (const auto& path : paths) {
        server.Script(path, ScriptedReply::Held("reply" + path));
    }
    std::vector<std::string> order;
    // One slot per request, so a reply handed to the wrong callback shows up as the wrong text in
    // a slot.
    std::vector<std::optional<std::string>> bodies(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs. Dropping the first character turns "/a" into the "a" that Make expects.
        HttpClient::Send(Make("GET", paths[i].substr(1)), [&, i](const HttpResponse& r) {
            bodies[i] = r.body;
            order.push_back(paths[i]);
        });
    }
    // Requests count as in flight as soon as Send returns, before any frame.
    EXPECT_EQ(HttpClient::InFlight(), 3u);
    // All three must be waiting at the server before the first release, or the order of the
    // replies would not be under the test's control.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 3; }));
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        server.Release(*it);
        // Waiting after each release forces the order of completion. For "/c" the distance is 0,
        // so one callback is awaited; for "/b" two, for "/a" three.
        ASSERT_TRUE(PumpUntil(
            kFrames, [&] { return order.size() == static_cast<std::size_t>(std::distance(paths.rbegin(), it) + 1); }));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/c", "/b", "/a"}));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(bodies[i], "reply" + paths[i]);
    }
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, CancelAndResetDropCallbacks) {
    server.Script("/hang", ScriptedReply::Held("late"));
    server.Script("/fast", ScriptedReply::Bytes("fast"));
    int calls = 0;
    auto held = HttpClient::Send(Make("GET", "hang"), [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1; }));
    // Cancelling works at once: the checks below run without another frame.
    held->Cancel();
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(held->IsCancelled());
    EXPECT_EQ(HttpClient::InFlight(), 0u);

    // Two replies that cancel each other: whichever is delivered first, also when both
    // completed in the same frame, the other's callback never runs.
    calls = 0;
    // Both are declared before the sends because each callback reaches for the other operation. No
    // frame runs until both are assigned, so neither is null when a callback uses it.
    std::shared_ptr<engine::HttpOperation> first;
    std::shared_ptr<engine::HttpOperation> second;
    first = HttpClient::Send(Make("GET", "fast"), [&](const HttpResponse&) {
        ++calls;
        second->Cancel();
    });
    second = HttpClient::Send(Make("GET", "fast"), [&](const HttpResponse&) {
        ++calls;
        first->Cancel();
    });
    // A cancelled operation also counts as done, so this ends although only one of the two
    // callbacks runs.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return first->IsDone() && second->IsDone(); }));
    // Extra frames give a second callback the chance to run if it was still queued.
    plumvale::test::PumpFrames(3);
    EXPECT_EQ(calls, 1);
    // Which one wins is left open, but exactly one of them must end up cancelled.
    EXPECT_NE(first->IsCancelled(), second->IsCancelled());

    calls = 0;
    HttpClient::Send(Make("GET", "hang"), [&](const HttpResponse&) { ++calls; });
    // Both requests are still pending when Reset comes, since no frame runs in between.
    auto resetOp = HttpClient::Send(Make("GET", "fast"), [&](const HttpResponse&) { ++calls; });
    HttpClient::Reset();
    // Lets the held reply go and pumps on, so that a callback kept by mistake would run and be
    // counted.
    server.Release("/hang");
    plumvale::test::PumpFrames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(resetOp->IsCancelled());
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, CallbacksMayChainRequestsAndAThrowingOneIsLogged) {
    server.Script("/fast", ScriptedReply::Bytes("fast"));
    engine::test::ExpectError("completion callback threw: handler failed");
    // Created before the sends, so that the error logged while pumping falls within its count.
    engine::LogCapture capture;
    std::optional<HttpResponse> chained;
    HttpClient::Send(Make("GET", "fast"), [&](const HttpResponse&) {
        // The second request is sent before the throw and has to survive it: its reply is what the
        // test waits for.
        HttpClient::Send(Make("GET", "fast"), [&](const HttpResponse& r) { chained = r; });
        throw std::runtime_error("handler failed");
    });
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return chained.has_value(); }));
    EXPECT_EQ(chained->body, "fast");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "handler failed"), 1u);
}

TEST_F(HttpClientTest, DownloadsLandWholeOrNotAtAll) {
    // Zero bytes throughout, so any handling as zero-terminated text would shorten the file.
    const std::string payload(100000, '\0');
    server.Script("/file", ScriptedReply::Bytes(payload));
    server.Script("/missing", ScriptedReply::Bytes("not here", 404));
    server.Script("/hang", ScriptedReply::Held("never"));
    // Neither the folder nor "sub" exists yet, so a successful download proves that missing
    // directories are created.
    const auto target = folder / "sub" / "video.bin";

    std::optional<HttpResponse> done;
    auto op = HttpClient::Download(Make("GET", "file"), target.string(), [&](const HttpResponse& r) { done = r; });
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return done.has_value(); }));
    EXPECT_EQ(done->result, HttpResult::Success);
    // The content of a successful download goes to the file and is not handed over a second time
    // in memory.
    EXPECT_TRUE(done->body.empty());
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_EQ(op->DownloadedBytes(), static_cast<std::int64_t>(payload.size()));
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    // Data is collected in a ".part" file beside the target, which must be gone once the download
    // is complete.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    // A failed download keeps the previous file and its error page.
    done.reset();
    HttpClient::Download(Make("GET", "missing"), target.string(), [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return done.has_value(); }));
    EXPECT_EQ(done->result, HttpResult::ProtocolError);
    EXPECT_EQ(done->body, "not here");
    // The 404 text arrived in the body of the response, while the target still holds all 100000
    // bytes of the first download.
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    // A cancelled or timed-out one leaves no partial file.
    const auto other = folder / "other.bin";
    // A download may be started without a callback.
    auto cancelled = HttpClient::Download(Make("GET", "hang"), other.string(), nullptr);
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1; }));
    // The partial file is there before any of the body has arrived. Checking that first gives the
    // check after Cancel its meaning.
    EXPECT_TRUE(std::filesystem::exists(other.string() + ".part"));
    cancelled->Cancel();
    // Cancel removes the partial file itself; no frame runs in between.
    EXPECT_FALSE(std::filesystem::exists(other.string() + ".part"));
    EXPECT_FALSE(std::filesystem::exists(other));

    // Still holds the 404 reply at this point, and the wait below would end at once if it were not
    // emptied.
    done.reset();
    HttpRequest slow = Make("GET", "hang");
    slow.timeout = 0.3;
    HttpClient::Download(slow, other.string(), [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return done.has_value(); }));
    EXPECT_EQ(done->result, HttpResult::TimedOut);
    EXPECT_FALSE(std::filesystem::exists(other.string() + ".part"));
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(HttpClientTest, ATransferThatReceivesNothingForItsStallTimeOutFails) {
    server.Script("/hang", ScriptedReply::Held("never"));
    server.Script("/file", ScriptedReply::Bytes(std::string(5000, 'v')));
    const auto target = folder / "stalled.bin";
    // Both ways of receiving, into memory and into a file, have to apply the stall limit.
    for (bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "download" : "send");
        HttpRequest request = Make("GET", "hang");
        // The overall limit is set to 0.0 so that the time-out comes from stallTimeout.
        request.timeout = 0.0;
        request.stallTimeout = 1.0;
        std::optional<HttpResponse> done;
        auto onDone = [&](const HttpResponse& r) { done = r; };
        if (toFile) {
            HttpClient::Download(request, target.string(), onDone);
        } else {
            HttpClient::Send(request, onDone);
        }
        // About a second of real time, well inside the server's hold limit.
        ASSERT_TRUE(PumpUntil(1000, [&] { return done.has_value(); }));
        EXPECT_EQ(done->result, HttpResult::TimedOut);
        // These two checks matter for the download round; the plain send does not write to the
        // target.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
    }

    // A transfer that keeps receiving is not cut.
    HttpRequest request = Make("GET", "file");
    // The same stall limit as above, but here the 5000 bytes arrive and the transfer ends
    // normally.
    request.stallTimeout = 1.0;
    std::optional<HttpResponse> done;
    HttpClient::Download(request, target.string(), [&](const HttpResponse& r) { done = r; });
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return done.has_value(); }));
    EXPECT_EQ(done->result, HttpResult::Success);
    EXPECT_EQ(ReadFile(target).size(), 5000u);
}

// Replies no well-behaved server sends, from raw bytes on 127.0.0.1.
class RawReplyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(raw.Start()); }
    void TearDown() override {
        HttpClient::Reset();
        raw.Stop();
    }

    // A limit of 0 means that the request keeps its default limit, not that bodies must be empty.
    std::optional<HttpResponse> Exchange(RawHttpServer::Reply reply, std::size_t maxBodyBytes = 0) {
        // Set before the request goes out, because the server answers with whatever reply it holds
        // then.
        raw.SetReply(std::move(reply));
        HttpRequest request;
        request.url = raw.BaseUrl() + "reply";
        request.timeout = 10.0;
        if (maxBodyBytes != 0) request.maxBodyBytes = maxBodyBytes;
        std::optional<HttpResponse> done;
        HttpClient::Send(std::move(request), [&](const HttpResponse& r) { done = r; });
        // Many more frames than in the other fixture, because some replies run to 16 MiB before
        // they end.
        PumpUntil(4000, [&] { return done.has_value(); });
        return done;
    }

    engine::Engine engine;
    RawHttpServer raw;
};

TEST_F(RawReplyTest, AReplyCutShortDeliversNoBodyWhateverItsStatus) {
    using End = RawHttpServer::Reply::End;
    // Stops after two headers. Each case adds the header that says how the body ends, then the
    // blank line.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/x-protobuf\r\n";
    struct Case {
        const char* what;
        RawHttpServer::Reply reply;
    };
    // Each reply breaks its own promise: 8 bytes of an announced 100, a chunk of 8 without the
    // closing zero chunk, or the 5 bytes of "short" where 50 were announced.
    const Case cases[] = {
        {"fewer bytes than announced", {head + "Content-Length: 100\r\n\r\n" + kBinary, End::Close, ""}},
        {"reset mid-body", {head + "Content-Length: 100\r\n\r\n" + kBinary, End::Reset, ""}},
        {"unterminated chunked body",
         {head + "Transfer-Encoding: chunked\r\n\r\n8\r\n" + kBinary + "\r\n", End::Close, ""}},
        {"error status cut short", {"HTTP/1.1 500 Oops\r\nContent-Length: 50\r\n\r\nshort", End::Close, ""}},
        {"inaccessible status cut short", {"HTTP/1.1 418 No\r\nContent-Length: 50\r\n\r\nshort", End::Reset, ""}},
    };
    for (const Case& c : cases) {
        auto reply = Exchange(c.reply);
        ASSERT_TRUE(reply.has_value()) << c.what;
        // A 500 that arrives whole gives ProtocolError and its body. Cut short it counts as a
        // broken connection, so half a message is not taken for a real one.
        EXPECT_EQ(reply->result, HttpResult::ConnectionError) << c.what;
        EXPECT_TRUE(reply->body.empty()) << c.what << ": " << reply->body.size() << " bytes delivered";
        EXPECT_FALSE(reply->error.empty()) << c.what;
    }

    // Whole replies keep their bodies: announced, chunked and ended by the close.
    const Case whole[] = {
        {"announced", {head + "Content-Length: 8\r\n\r\n" + kBinary, End::Close, ""}},
        {"chunked", {head + "Transfer-Encoding: chunked\r\n\r\n8\r\n" + kBinary + "\r\n0\r\n\r\n", End::Close, ""}},
        {"until the close", {head + "Connection: close\r\n\r\n" + kBinary, End::Close, ""}},
    };
    // The first two differ from the broken ones only in the announced length, 8 instead of 100,
    // and in the closing zero chunk. The third gives no length, so the close itself marks the end
    // of the body.
    for (const Case& c : whole) {
        auto reply = Exchange(c.reply);
        ASSERT_TRUE(reply.has_value()) << c.what;
        EXPECT_EQ(reply->result, HttpResult::Success) << c.what;
        EXPECT_EQ(reply->body, kBinary) << c.what;
    }
}

TEST_F(RawReplyTest, ABodyOverTheLimitCancelsTheTransfer) {
    using End = RawHttpServer::Reply::End;
    const std::string body(5000, 'x');
    // The limit is one byte below the size of the body, the smallest excess there is.
    auto over = Exchange({"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body, End::Close, ""}, 4999);
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->result, HttpResult::ConnectionError);
    EXPECT_TRUE(over->body.empty());
    EXPECT_EQ(over->error, "reply body over 4999 bytes");
    // The limit is inclusive: a body of exactly 5000 bytes passes.
    auto at = Exchange({"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body, End::Close, ""}, 5000);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->result, HttpResult::Success);
    EXPECT_EQ(at->body, body);

    // An endless body stops at the default 16 MiB, an error page as much as a good reply.
    EXPECT_EQ(HttpRequest().maxBodyBytes, std::size_t{16} << 20);
    // The 503 must also end as ConnectionError and not as ProtocolError, since its page was not
    // received whole.
    for (const char* status : {"200 OK", "503 Busy"}) {
        // The chunk size is hexadecimal: 4000 is 16384 bytes. 1024 such chunks make exactly
        // 16777216 bytes, so the next one breaks the limit.
        auto endless = Exchange({std::string("HTTP/1.1 ") + status + "\r\nTransfer-Encoding: chunked\r\n\r\n",
                                 End::Endless, "4000\r\n" + std::string(0x4000, 'z') + "\r\n"});
        ASSERT_TRUE(endless.has_value()) << status;
        EXPECT_EQ(endless->result, HttpResult::ConnectionError) << status;
        EXPECT_TRUE(endless->body.empty()) << status;
        EXPECT_EQ(endless->error, "reply body over 16777216 bytes") << status;
    }
    // Two rounds of 16 MiB come to 32 MiB even if they are added up; the rest leaves room for
    // bytes written ahead of the reader.
    EXPECT_LT(raw.EndlessBytesWritten(), std::size_t{64} << 20);  // cancelled, not read to the end
}

}  // namespace
