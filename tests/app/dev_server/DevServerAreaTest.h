// The development server's areas driven through their handlers, without a socket: a run of the
// sample data (or of a scratch copy of its server files) with its clock standing at a set moment,
// the requests the tests send, and the checks that a refusal changed nothing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/dev_server/DevServerHandlers.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The source tree's data folder.
inline const std::filesystem::path kSampleData = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";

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
        std::filesystem::copy(kSampleData / "dev_server", path / "dev_server",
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

class DevServerAreaTest : public ::testing::Test {
protected:
    /// A Wednesday morning, local time.
    static std::int64_t Now() { return At("2026-03-04T10:00:00"); }

    /// The sample's tables, read once for the whole test program.
    static std::shared_ptr<const DevServerTables> SampleTables() {
        static const std::shared_ptr<const DevServerTables> tables = DevServerTables::Load(kSampleData);
        return tables;
    }

    void SetUp() override { Run(kSampleData); }

    /// A fresh run of `data` with the sample's tables (or the folder's own with `ownTables`), its
    /// clock standing at `Now()`.
    void Run(const std::filesystem::path& data, bool ownTables = false) {
        std::string error;
        DevServerHandlers::Options options;
        options.dataFolder = data;
        run = DevServerHandlers::Create(options, ownTables ? nullptr : SampleTables(), &error);
        ASSERT_TRUE(run) << error;
        run->Clock().Set(Now());
    }

    /// The reply to a POST of `body` to `path` with the server token, read as `Reply`; a refusal
    /// reads as its code alone.
    template <class Reply = pt::PtResponse>
    Reply Post(const std::string& path, const std::string& body = {}) {
        DevServerRequest request;
        request.method = "POST";
        request.path = path;
        request.body = body;
        request.headers.emplace("Authorization", "Bearer " + run->ServerToken());
        const DevServerReply reply = run->Handle(std::move(request));
        EXPECT_EQ(reply.status, 200) << path;
        std::optional<pt::PtResponse> head = ParseMessage<pt::PtResponse>(reply.body);
        Reply read;
        if (!head) {
            ADD_FAILURE() << path << " answered no reply";
            return read;
        }
        if (head->code() != pt::SUCCEED) {
            read.set_code(head->code());
            return read;
        }
        std::optional<Reply> full = ParseMessage<Reply>(reply.body);
        EXPECT_TRUE(full) << path;
        return full.value_or(read);
    }
    template <class Reply = pt::PtResponse>
    Reply Post(const std::string& path, const google::protobuf::MessageLite& body) {
        return Post<Reply>(path, body.SerializeAsString());
    }

    /// Expects the POST refused with `code` and the run's state left exactly as it was.
    void ExpectRefused(const std::string& path, const std::string& body, pt::PtResultCode code) {
        const PlayerState::Snapshot before = run->State().Save();
        EXPECT_EQ(Post(path, body).code(), code) << path;
        EXPECT_TRUE(run->State().Save() == before) << path << ": a refusal changed the state";
    }
    void ExpectRefused(const std::string& path, const google::protobuf::MessageLite& body, pt::PtResultCode code) {
        ExpectRefused(path, body.SerializeAsString(), code);
    }

    /// The user-info reply to `contain`, as the endpoint answers it.
    pt::PtUserResp UserInfo(std::int32_t contain) {
        pt::PtUserReq request;
        request.set_contain(contain);
        return Post<pt::PtUserResp>("/api/game/user/info", request);
    }

    /// The run's whole player.
    pt::PtUserResp Player() const { return run->State().Player(); }

    /// Changes the run's player as a fixture would have it.
    void Edit(const std::function<void(pt::PtUserResp&)>& edit) {
        ASSERT_TRUE(run->State().Change([&](PlayerState::Draft& draft) {
            edit(draft.Player());
            return Outcome();
        }));
    }

    static std::string Text(const std::string& value) {
        pt::PtString message;
        message.set_value(value);
        return message.SerializeAsString();
    }

    std::unique_ptr<DevServerHandlers> run;
};

}  // namespace plumvale::devserver
