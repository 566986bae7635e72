// A scripted HTTP game server bound to 127.0.0.1 on an ephemeral port, for integration tests.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/loopback/RecordedRequest.h"
#include "tests/support/loopback/ScriptedReply.h"

namespace plumvale::test {

/// Runs on its own thread; every member may be called from the test's thread at any time.
///
/// Typical use:
///
///     LoopbackServer server;
///     ASSERT_TRUE(server.Start());
///     server.Script("/api/game/user/info", ScriptedReply::Bytes(reply.SerializeAsString()));
///     ... send to server.BaseUrl() + "api/game/user/info" ...
///     ASSERT_TRUE(PumpUntil(200, [&] { return done; }));
///     EXPECT_EQ(server.Requests("/api/game/user/info").at(0).body, expectedBytes);
///
/// Replies are chosen per path (any verb): first the replies queued with `ScriptOnce`, in
/// order, then the one set with `Script`, then the default (404, empty body). Every
/// connection serves one request and closes, so `Stop` returns at once even while the client
/// keeps connections open; held or delayed replies are cut short by it.
class LoopbackServer {
public:
    LoopbackServer();
    /// Stops the server if it still runs.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Binds 127.0.0.1 on a free port and starts serving. False when it could not bind or
    /// has run before (make a new server to start again).
    bool Start();
    /// Stops serving and joins the server thread. Idempotent. The port stays recorded, so a
    /// request sent to `BaseUrl()` afterwards meets a refused connection.
    void Stop();
    bool Running() const;

    int Port() const;
    /// "http://127.0.0.1:<port>/", with the trailing separator.
    std::string BaseUrl() const;

    /// The reply to every request on `path` (e.g. "/api/auth/") until replaced.
    void Script(std::string path, ScriptedReply reply);
    /// One reply for the next request on `path`; queued ones go first, in order.
    void ScriptOnce(std::string path, ScriptedReply reply);
    /// The reply to paths with no script. Starts as 404 with an empty body.
    void SetDefault(ScriptedReply reply);
    /// Answers the requests on `path` that are held at this moment; later ones wait for the
    /// next release.
    void Release(std::string_view path);
    /// Upper bound in real seconds on any delay or hold (default 5): a forgotten hold
    /// cannot keep a test or `Stop` waiting longer.
    void SetHoldLimit(double seconds);

    /// Requests received so far, in arrival order (a held one counts from its arrival).
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(std::string_view path) const;
    std::size_t RequestCount() const;
    std::size_t RequestCount(std::string_view path) const;
    /// The latest request on `path`, if any.
    std::optional<RecordedRequest> LastRequest(std::string_view path) const;
    /// Requests waiting on a hold right now.
    std::size_t HeldCount() const;
    void ClearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plumvale::test
