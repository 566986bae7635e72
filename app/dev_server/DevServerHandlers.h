// The development server without its socket: the run's state, its areas and their routes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {

/// The seed of the run's draws when none is given.
inline constexpr std::uint64_t kDefaultSeed = 1;

/// Everything the development server answers, callable with a request value: tests and fuzz
/// targets drive it directly and `DevServer` serves it over HTTP. One object is one run: the
/// player state read from the fixture when it is made, changed by the requests it accepts.
/// `Handle` may be called from several threads at once.
class DevServerHandlers {
public:
    struct Options {
        /// The data folder holding "dev_server/", "remote/", "videos/", "catalogue/" and "tables/".
        std::filesystem::path dataFolder;
        /// The player fixture; a relative path is taken from the data folder.
        std::filesystem::path playerFixture = "dev_server/player.json";
        /// The seed of the run's draws.
        std::uint64_t seed = kDefaultSeed;
        /// Where the server's clock starts (Unix milliseconds; it then runs on); none: the system
        /// clock.
        std::optional<std::int64_t> clockStartMs = std::nullopt;
    };

    /// Reads the tables (unless `tables` are given: several runs may share one read) and the
    /// player fixture, and builds every area. None, with the reason in `error` when given, when
    /// the fixture or a table does not read or the system has no random bytes for the token.
    static std::unique_ptr<DevServerHandlers> Create(const Options& options,
                                                     std::shared_ptr<const DevServerTables> tables = nullptr,
                                                     std::string* error = nullptr);
    ~DevServerHandlers();
    DevServerHandlers(const DevServerHandlers&) = delete;
    DevServerHandlers& operator=(const DevServerHandlers&) = delete;

    /// The reply to one request (see `DevServerRoutes::Handle`).
    DevServerReply Handle(DevServerRequest request) const { return routes_.Handle(std::move(request)); }

    /// Every route of every area, in the order they are tried.
    const std::vector<DevServerRoutes::Route>& Routes() const { return routes_.Routes(); }

    PlayerState& State() { return *state_; }
    const PlayerState& State() const { return *state_; }
    DevServerClock& Clock() { return clock_; }
    const DevServerTables& Tables() const { return *tables_; }
    /// The server token of this run: authorization hands it out, game endpoints want it.
    const std::string& ServerToken() const { return context_->serverToken; }

    /// Sets the address the replies that name this server use (the videos' download links).
    /// Call before serving starts.
    void SetBaseUrl(std::string url) { context_->baseUrl = std::move(url); }

    /// Reads a request header's bearer: true for "Bearer <server token>".
    bool HasServerToken(const DevServerRequest& request) const { return routes_.HasServerToken(request); }

private:
    DevServerHandlers(std::shared_ptr<const DevServerTables> tables, std::unique_ptr<PlayerState> state,
                      const Options& options, std::string token);

    std::shared_ptr<const DevServerTables> tables_;
    DevServerClock clock_;
    std::unique_ptr<PlayerState> state_;
    std::unique_ptr<DevServerContext> context_;
    DevServerRoutes routes_;
    std::vector<std::unique_ptr<DevServerArea>> areas_;
};

}  // namespace plumvale::devserver
