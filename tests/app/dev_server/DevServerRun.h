// One run of the development server's handlers over the source tree's data (or a scratch copy of
// its server files), without a socket, for the endpoint tests: requests with the server token,
// accepted replies and refusals that must leave the run as it was.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerHandlers.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// 2026-01-01 12:00 UTC, where each run's clock stands until a test moves it.
inline constexpr std::int64_t kRunClockMs = 1767268800000;

/// A local moment "YYYY-MM-DDTHH:MM:SS" (or "YYYY-MM-DD") as Unix milliseconds.
inline std::int64_t At(std::string_view moment) {
    std::optional<std::int64_t> ms = DevServerClock::ParseMoment(moment);
    EXPECT_TRUE(ms) << moment;
    return ms.value_or(0);
}

/// A folder of its own holding a copy of the sample's "dev_server/" files, which a test may
/// rewrite; removed with the object.
class ScratchServerData {
public:
    ScratchServerData() {
        static std::atomic<int> next{0};
        path = std::filesystem::temp_directory_path() /
               ("plumvale_dev_server_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        std::filesystem::create_directories(path / "tables");
        std::filesystem::copy(std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data" / "dev_server", path / "dev_server",
                              std::filesystem::copy_options::recursive);
    }
    ~ScratchServerData() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchServerData(const ScratchServerData&) = delete;
    ScratchServerData& operator=(const ScratchServerData&) = delete;

    /// Writes `text` as the file `name` under the folder ("dev_server/gacha.json").
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
    }

    std::filesystem::path path;
};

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
        Change(edit);
    }
    /// A fresh run of the sample player over `data` with that folder's own tables.
    void RestartWithTablesOf(const std::filesystem::path& data) {
        Create("dev_server/player.json", kDefaultSeed, data, false);
    }

    /// Changes the running player as a fixture would have it.
    void Change(const std::function<void(pt::PtUserResp&)>& edit) {
        ASSERT_TRUE(handlers->State().Change([&](PlayerState::Draft& draft) {
            edit(draft.Player());
            return Outcome();
        }));
    }

    /// Where a run's clock stands when it starts.
    virtual std::int64_t StartMs() const { return kRunClockMs; }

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

    /// The reply as `Reply`; a refusal reads as its code alone.
    template <class Reply = pt::PtResponse>
    Reply Answer(const std::string& method, const std::string& path, const std::string& body = {}) {
        const DevServerReply reply = Send(method, path, body);
        EXPECT_EQ(reply.status, 200) << path;
        std::optional<pt::PtError> error = ParseMessage<pt::PtError>(reply.body);
        Reply read;
        if (!error) {
            ADD_FAILURE() << path << " answered no reply";
        } else if (error->code() != pt::SUCCEED) {
            read.set_code(error->code());
        } else {
            std::optional<Reply> full = ParseMessage<Reply>(reply.body);
            EXPECT_TRUE(full) << path;
            if (full) read = *full;
        }
        return read;
    }
    template <class Reply = pt::PtResponse>
    Reply Answer(const std::string& method, const std::string& path, const google::protobuf::MessageLite& body) {
        return Answer<Reply>(method, path, body.SerializeAsString());
    }

    /// The user-info reply to `contain`, as the endpoint answers it.
    pt::PtUserResp UserInfo(std::int32_t contain) {
        pt::PtUserReq request;
        request.set_contain(contain);
        return Answer<pt::PtUserResp>("POST", "/api/game/user/info", request);
    }

    /// The body of a request carrying one text.
    static std::string Text(const std::string& value) {
        pt::PtString message;
        message.set_value(value);
        return message.SerializeAsString();
    }

    /// Expects the request refused with `code`, the whole run (player, records, draws) unchanged.
    void ExpectRefused(const std::string& method, const std::string& path, const google::protobuf::MessageLite& body,
                       pt::PtResultCode code) {
        ExpectRefused(method, path, body.SerializeAsString(), code);
    }
    void ExpectRefused(const std::string& method, const std::string& path, const std::string& body,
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
    void Create(const std::filesystem::path& fixture, std::uint64_t seed, const std::filesystem::path& data,
                bool sampleTables = true) {
        static const std::shared_ptr<const DevServerTables> tables = DevServerTables::Load(Data());
        ASSERT_TRUE(tables);
        std::string error;
        handlers =
            DevServerHandlers::Create({data, fixture, seed, std::nullopt}, sampleTables ? tables : nullptr, &error);
        ASSERT_TRUE(handlers) << error;
        handlers->Clock().Set(StartMs());
    }
};

/// A run whose clock starts on a Wednesday morning, local time, for the rules of days, weeks and
/// months.
class DevServerLocalDayRun : public DevServerRun {
protected:
    static std::int64_t Now() { return At("2026-03-04T10:00:00"); }
    std::int64_t StartMs() const override { return Now(); }
};

}  // namespace plumvale::devserver
