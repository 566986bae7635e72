// One run of the development server's handlers over the source tree's data, without a socket,
// for the endpoint tests: requests with the server token, accepted replies and refusals that must
// leave the run as it was.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/dev_server/DevServerHandlers.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// 2026-01-01 12:00 UTC, where each run's clock stands until a test moves it.
inline constexpr std::int64_t kRunClockMs = 1767268800000;

class DevServerRun : public ::testing::Test {
protected:
    static const std::filesystem::path& Data() {
        static const std::filesystem::path data = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";
        return data;
    }

    void SetUp() override { Restart(); }

    /// A fresh run with the player `fixture` (a path under the data folder, or absolute), draws
    /// seeded with `seed`, the files of `data` and the sample's tables, or of the sample player
    /// changed by `edit` first; the clock stands at `kRunClockMs`.
    void Restart(const std::filesystem::path& fixture = "dev_server/player.json", std::uint64_t seed = kDefaultSeed,
                 const std::filesystem::path& data = Data()) {
        Create(fixture, seed, data);
    }
    template <class Edit>
    void RestartWith(Edit edit, std::uint64_t seed = kDefaultSeed) {
        Create("dev_server/player.json", seed, Data());
        ASSERT_TRUE(handlers->State().Change([&](PlayerState::Draft& draft) {
            edit(draft.Player());
            return Outcome();
        }));
    }

    /// The reply to `method` `path` with `body` and the server token.
    DevServerReply Send(const std::string& method, const std::string& path, const std::string& body = {}) const {
        DevServerRequest request;
        request.method = method;
        request.path = path;
        request.body = body;
        request.headers.emplace("Authorization", "Bearer " + handlers->ServerToken());
        return handlers->Handle(std::move(request));
    }
    DevServerReply Send(const std::string& method, const std::string& path,
                        const google::protobuf::MessageLite& body) const {
        return Send(method, path, body.SerializeAsString());
    }

    /// The reply as `Reply`, which must be a success.
    template <class Reply>
    Reply Accepted(const std::string& method, const std::string& path, const google::protobuf::MessageLite& body) {
        const DevServerReply reply = Send(method, path, body);
        EXPECT_EQ(reply.status, 200) << path;
        std::optional<pt::PtError> error = ParseMessage<pt::PtError>(reply.body);
        EXPECT_TRUE(error && error->code() == pt::SUCCEED)
            << path << ": " << (error ? std::to_string(error->code()) + " " + error->debugmsg() : "unreadable");
        return ParseMessage<Reply>(reply.body).value_or(Reply());
    }

    /// Expects the request refused with `code`, the whole run (player, records, draws) unchanged.
    void ExpectRefused(const std::string& method, const std::string& path, const google::protobuf::MessageLite& body,
                       pt::PtResultCode code) {
        const PlayerState::Snapshot before = handlers->State().Save();
        const DevServerReply reply = Send(method, path, body);
        EXPECT_EQ(reply.status, 200) << path;
        std::optional<pt::PtError> error = ParseMessage<pt::PtError>(reply.body);
        ASSERT_TRUE(error) << path;
        EXPECT_EQ(error->code(), code) << path << ": " << error->debugmsg();
        EXPECT_TRUE(handlers->State().Save() == before) << path << ": a refusal changed the run";
    }

    pt::PtUserResp Player() const { return handlers->State().Player(); }

    std::unique_ptr<DevServerHandlers> handlers;

private:
    void Create(const std::filesystem::path& fixture, std::uint64_t seed, const std::filesystem::path& data) {
        static const std::shared_ptr<const DevServerTables> tables = DevServerTables::Load(Data());
        ASSERT_TRUE(tables);
        std::string error;
        handlers = DevServerHandlers::Create({data, fixture, seed, std::nullopt}, tables, &error);
        ASSERT_TRUE(handlers) << error;
        handlers->Clock().Set(kRunClockMs);
    }
};

}  // namespace plumvale::devserver
