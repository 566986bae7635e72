// The development game server: one player state per run, answered over HTTP on loopback.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/dev_server/DevServerHandlers.h"

namespace plumvale::devserver {

/// A stand-in for the game server, on loopback only, serving `DevServerHandlers` on a thread of
/// its own.
///
/// One run keeps one player state: read from the player fixture ("dev_server/player.json" unless
/// another is named) when the server starts, changed only by the requests it accepts (a refused
/// request changes nothing), answered by user info. The static tables of "tables/" and the stage
/// records of "catalogue/GameDatas/Stages/" are read once at the start; the files it serves, the
/// maze's floors, the draw pools, the coupons and the reward files ("dev_server/maze.json",
/// "gacha.json", "coupons.json", "stage_exp.json", "story.json") are read at each request, so
/// edits to them show at once. Daily rules read the server's clock (`Clock`), draws the run's
/// source seeded with `seed`. Refusals carry the result codes of the protocol's table.
///
/// Endpoints, one area of them per file (DevServerAreas.cpp lists them; each file says what its
/// endpoints check and answer):
/// - GET "/api/auth/" with "Authorization: toast userId=<id>,token=<token>" (both non-empty):
///   `PtStringResp` {0, server token}, a random token made when the server starts.
/// - POST "/api/game/user/info" with `PtUserReq`: the run's player as `PtUserResp` {0, `contain`
///   the request's known bits} with exactly the sections those bits name, the shop's stock
///   counters as refilled by the server's clock.
/// - POST "/api/game/stage/start" with `PtStage`: `PtStringResp` {0, a new stage token} for a
///   battle stage with a record "catalogue/GameDatas/Stages/Stage_<id>.json" whose stamina cost
///   the player holds, or (type 11 or 21) a story episode of the story table.
/// - POST "/api/game/stage/complete" with `PtString` {stage token}, each token once, as
///   `PtStageClearRewards` {0}: a battle stage's stamina cost taken, its `firstreward` on its
///   first clear and its `reward` credited, its EXP granted (the level rising by the user-level
///   table) and its village's `adv` or `theme` progress moved on; a story episode's diamonds on
///   its first reading, the story progress moved on (see DevServerStory.h).
/// - POST "/api/game/stage/quick_pass" with `PtStageQuickPass`: sweeps of a cleared stage, a
///   ticket and its stamina cost each, its `reward` per sweep credited (`PtStageQuickPassRewards`).
/// - POST "/api/game/sp/recharge" with `PtBool`: the timed recharge (false, or no body) or a paid
///   refill (true), as `PtStaminaResult`.
/// - PUT "/api/game/user/nick", "/api/game/user/profile", "/api/game/user/background" and
///   "/api/game/user/represent_character" with `PtString`: the profile's texts (`PtResponse`).
/// - POST "/api/game/character/skill/enhance", "affinity/enhance", "piece/enhance",
///   "artifact/enhance" (`PtBoolResp`: whether the level rose), "costume/buy" and
///   "costume/change": the growth of an owned character by its definition and the tables.
/// - The maze (DevServerMaze.cpp), on `gameMeta.maze`: POST "/api/game/maze/start",
///   "/api/game/maze/lineup", "/api/game/maze/give_up", "/api/game/maze/chance/add",
///   "/api/game/maze/stage/start" and "/api/game/maze/stage/finish": the day's entries, a run
///   through the floors file, its floors' rewards.
/// - The gacha (DevServerGacha.cpp): POST "/api/game/character/gacha",
///   "/api/game/star_candy/gacha", "/api/game/ad/gacha" and "/api/game/user/tutorial/complete":
///   draws from the pools of "dev_server/gacha.json".
/// - The shop (DevServerShop.cpp): POST "/api/game/shop/buy", "/api/game/shop/sell" and
///   "/api/game/shop/gacha/reset".
/// - Gifts (DevServerMail.cpp): POST "/api/game/mail/open" and "/api/game/coupon".
/// - Daily rules (DevServerDaily.cpp): POST "/api/game/attend", "/api/game/achievement/complete"
///   and "/api/game/ad/reward".
/// - GET "/launching/v3.0/appkeys/<key>/configurations?subKey=<sub>": the file
///   "dev_server/launching/<sub>.json" (the launching configuration of banners and notices).
/// - GET "/content/<path>": the remote content of the catalogue's labels, "remote/<path>".
/// - GET "/videos/<name>": the published videos of "videos/": the files, and their info
///   records with a `content_link` on the sample's video server moved to this server.
/// - Anything else, a folder or a missing file: HTTP 404 with `PtError` {Unknown, "not served:
///   <path>"}.
///
/// Every "/api/game/" endpoint wants "Authorization: Bearer <server token>" (else `PtError`
/// {TokenExpired}) and refuses an unreadable body with `PtError` {InvalidData}. Bodies above
/// 1 MiB are answered 413 unread. Paths are confined to their folders. Replies are protobuf
/// bodies but for the launching configuration, the info records and the files. Each connection
/// gets a thread of its own (up to 256 at once) and carries one request; a connection that
/// sends nothing for 1 s is dropped, so idle clients hold up no one.
class DevServer {
public:
    struct Options {
        /// The interface to listen on: a loopback address (127.0.0.0/8, "::1" or "localhost").
        std::string host = "127.0.0.1";
        /// 0: a free port is chosen.
        int port = 0;
        /// The data folder holding "dev_server/", "remote/", "videos/", "catalogue/" and "tables/".
        std::filesystem::path dataFolder;
        /// Called with one line per request answered ("GET /api/auth/ 200"); may be empty.
        /// Runs on the server's threads.
        std::function<void(const std::string&)> requestLog;
        /// The player fixture; a relative path is taken from the data folder.
        std::filesystem::path playerFixture = "dev_server/player.json";
        /// The seed of the run's draws.
        std::uint64_t seed = kDefaultSeed;
        /// Where the server's clock starts (Unix milliseconds; it then runs on); none: the system
        /// clock.
        std::optional<std::int64_t> clockStartMs = std::nullopt;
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

    /// Reads the run's data, binds and starts serving on a thread of its own. False (with the
    /// reason in `error`) when the host is not a loopback address, the player fixture or a table
    /// does not read, the port cannot be bound, or it ran before.
    bool Start(std::string* error = nullptr);
    /// Stops serving and joins the thread. Idempotent.
    void Stop();

    /// The bound port; -1 before `Start`.
    int Port() const;
    /// "http://<host>:<port>/".
    std::string BaseUrl() const;
    /// The server token of this run; empty before `Start`.
    const std::string& ServerToken() const;

    /// The handlers being served (the run's state, its clock); none before a successful `Start`.
    DevServerHandlers* Handlers();

    /// Whether `host` names a loopback interface: 127.0.0.0/8, "::1" or "localhost".
    static bool IsLoopbackHost(const std::string& host);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plumvale::devserver
