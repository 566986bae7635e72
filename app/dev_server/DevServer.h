// The development game server: answers the start-up's endpoints from files, on its own thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace plumvale::devserver {

/// A fixture, not a game server: every reply comes from a file under the data folder.
///
/// - GET "/api/auth/" with "Authorization: toast userId=<id>,token=<token>" (both non-empty):
///   `PtStringResp` {0, server token}, a random token made when the server starts.
/// - POST "/api/game/user/info" with "Authorization: Bearer <server token>": the player fixture
///   "dev_server/player.json" as `PtUserResp`, with `code` 0 and `contain` copied from the
///   request's `PtUserReq`. Any other bearer gets `PtError` {TokenExpired}.
/// - POST "/api/game/stage/start" (server token) with `PtStage`: `PtStringResp` {0, a new stage
///   token} for a stage with a row "catalogue/GameDatas/Stages/Stage_<id>.json"; else `PtError`.
/// - POST "/api/game/stage/complete" (server token) with `PtString` {stage token}: that row's
///   `reward`, and its `firstreward` on the stage's first completion in this run, as
///   `PtStageClearRewards` {0}; each token completes once. The rows carry no EXP (`exp` 0).
/// - POST "/api/game/maze/stage/start" (server token, no body) and "/api/game/maze/stage/finish"
///   (server token) with `PtString` {stage token}: the floors of one maze run, from
///   "dev_server/maze.json" and the maze-stage table "tables/sd_mazestageinfo.json"; see
///   `DevServerMaze`. With the `GameMeta` bit the user-info reply's `gameMeta.maze` is that run.
/// - GET "/launching/v3.0/appkeys/<key>/configurations?subKey=<sub>": the file
///   "dev_server/launching/<sub>.json" (the launching configuration of banners and notices).
/// - GET "/content/<path>": the remote content of the catalogue's labels, "remote/<path>".
/// - GET "/videos/<name>": the published videos of "videos/": the files, and their info
///   records with a `content_link` on the sample's video server moved to this server.
/// - Anything else: HTTP 404 with `PtError` {Unknown, "not served: <path>"}.
///
/// Paths are confined to their folders. Replies are protobuf bodies but for the launching
/// configuration, the info records and the files. The fixture and records are read at each
/// request, so edits show at once.
class DevServer {
public:
    struct Options {
        /// The interface to listen on; loopback unless the caller decides otherwise.
        std::string host = "127.0.0.1";
        /// 0: a free port is chosen.
        int port = 0;
        /// The data folder holding "dev_server/", "remote/", "videos/", "catalogue/" and "tables/".
        std::filesystem::path dataFolder;
        /// Called with one line per request answered ("GET /api/auth/ 200"); may be empty.
        /// Runs on the server's thread.
        std::function<void(const std::string&)> requestLog;
    };

    explicit DevServer(Options options);
    /// Stops the server if it still runs.
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Before `Start`, for the client's tests: every request is answered `delay` later (a slow
    /// server), and those whose path starts with `unavailable` (unless empty) get 503, as from a
    /// server that is down.
    void SetTestConditions(std::chrono::milliseconds delay, std::string unavailable = {});

    /// Binds and starts serving on a thread of its own. False (with the reason in `error`) when
    /// the data folder lacks the player fixture, the port cannot be bound, or it ran before.
    bool Start(std::string* error = nullptr);
    /// Stops serving and joins the thread. Idempotent.
    void Stop();

    /// The bound port; -1 before `Start`.
    int Port() const;
    /// "http://<host>:<port>/".
    std::string BaseUrl() const;
    /// The server token of this run.
    const std::string& ServerToken() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plumvale::devserver
