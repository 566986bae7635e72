// Fixture of the video and content updates: a loopback server publishing videos and info
// records, a catalogue folder with the video list pointing at it, and a host object for routines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "core/DataEncoding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "gamedata/tables/GameDataAssetTypes.h"
#include "startup/VideoUpdater.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace plumvale::test {

/// Owns the routines under test.
class RoutineHost : public engine::Component {};

// Builds both ends of a video update locally: a loopback server that answers with videos and their
// info records, and a catalogue whose list points at those records. A test usually calls Publish()
// for a payload, hands the returned rows to WriteList(), runs Check() and passes the resulting
// list to Download(). Those last two start the updater's routines on the host object and pump
// until the final callback arrives or the limit runs out. The free functions hash, read and write
// the files involved.
inline std::string Md5Hex(std::string_view bytes, bool upper = true) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* hex = upper ? kUpper : kLower;
    std::string text;
    for (std::uint8_t b : DataEncoding::Md5(bytes)) {
        // The high half comes first and both halves are written, so a byte of 0x05 gives "05" and
        // the text keeps its full length.
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

// A file that cannot be opened reads as an empty string, so a test that must tell missing from
// empty has to check for existence itself.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream replaces earlier content and closes at the end of the statement, so the
    // file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

class VideoUpdateTest : public engine::test::EngineTest {
protected:
    // The path is where the video belongs below the data folder; the url leads to the info record,
    // not to the video.
    struct Row {
        std::string path;
        std::string url;
    };

    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here skips the test body, which could not work without the server's
        // address.
        ASSERT_TRUE(server.Start());
        // The catalogue entry written by WriteList() names the type SD_VideoList, so the types are
        // registered before a test can load it.
        GameDataAssetTypes::Register();
        host = &engine::GameObject::Create("Launcher").AddComponent<RoutineHost>();
        updater.SetStallTimeout(1.0);
    }
    void TearDown() override {
        // The client is reset while the server is still up, and the engine goes last.
        engine::HttpClient::Reset();
        server.Stop();
        EngineTest::TearDown();
    }

    /// A catalogue holding the video list with these rows, and `entries` besides.
    void WriteList(const std::vector<Row>& rows, const nlohmann::json& entries = nlohmann::json::array()) {
        // Created explicitly as an array, so an empty set of rows is written as [] and not as
        // null.
        nlohmann::json datas = nlohmann::json::array();
        for (const Row& row : rows) datas.push_back({{"path", row.path}, {"url", row.url}});
        const std::string list = nlohmann::json{{"datas", datas}}.dump();
        // A new folder each time: the loader opens a folder once.
        const auto folder = DataDir() / ("catalogue" + std::to_string(++catalogues_));
        WriteAll(folder / "GameDatas/SD_VideoList.json", list);
        nlohmann::json entry = {{"address", SD_VideoList::kAddress},
                                {"kind", "json"},
                                {"type", "SD_VideoList"},
                                {"size", list.size()},
                                {"path", "GameDatas/SD_VideoList.json"}};
        nlohmann::json all = entries;
        all.push_back(entry);
        WriteAll(folder / "catalogue.json", nlohmann::json{{"format", 1}, {"entries", all}}.dump());
        // Set last, when the list and the catalogue are both on disk.
        AddressablesManager::SetCatalogueFolder(folder);
    }

    /// The info record of a payload at "/videos/<name>.mp4", published at "/info/<name>.json".
    std::string InfoJson(const std::string& name, std::string_view payload, bool upperHash = false) {
        // The hash is lower case unless asked otherwise, the opposite of the default of Md5Hex(),
        // so a test can publish either spelling.
        return nlohmann::json{{"content_link", server.BaseUrl() + "videos/" + name + ".mp4"},
                              {"content_hash", Md5Hex(payload, upperHash)},
                              {"content_size", payload.size()}}
            .dump();
    }
    /// Publishes `payload` and its record; the row for it.
    Row Publish(const std::string& name, const std::string& path, const std::string& payload) {
        server.Script("/videos/" + name + ".mp4", ScriptedReply::Bytes(payload, 200));
        server.Script("/info/" + name + ".json", ScriptedReply::Bytes(InfoJson(name, payload), 200));
        return {path, InfoUrl(name)};
    }
    // The base address already ends in a slash, so none is added here, while the paths given to
    // Script() start with one.
    std::string InfoUrl(const std::string& name) const { return server.BaseUrl() + "info/" + name + ".json"; }
    std::filesystem::path Local(const std::string& path) const { return DataDir() / path; }

    struct CheckResult {
        std::int64_t total = -1;
        std::vector<VideoUpdater::InfoData> list;
    };
    /// Runs CheckUpdate to its end.
    std::optional<CheckResult> Check() {
        std::optional<CheckResult> result;
        host->StartRoutine(updater.CheckUpdate([&](std::int64_t total, std::vector<VideoUpdater::InfoData> list) {
            result = CheckResult{total, std::move(list)};
        }));
        // If the callback never comes, the result stays empty, so callers need to check it before
        // use.
        PumpUntil(2000, [&] { return result.has_value(); });
        return result;
    }

    struct DownloadResult {
        std::vector<float> progress;
        std::vector<VideoUpdater::InfoData> failed;
        // Tells a run that ended without failures from one that never ended, since the failed list
        // is empty in both.
        bool done = false;
    };
    /// Runs Download to its end.
    DownloadResult Download(std::vector<VideoUpdater::InfoData> list) {
        DownloadResult result;
        host->StartRoutine(updater.Download(
            std::move(list), [&](float p) { result.progress.push_back(p); },
            [&](std::vector<VideoUpdater::InfoData> failed) {
                result.failed = std::move(failed);
                result.done = true;
            }));
        PumpUntil(2000, [&] { return result.done; });
        return result;
    }

    LoopbackServer server;
    VideoUpdater updater;
    // Belongs to the game object created in SetUp(); this is a plain pointer and must not be
    // deleted here.
    RoutineHost* host = nullptr;

private:
    // Raised before use, so the first folder is catalogue1 and each further call to WriteList() in
    // a test gets a new name.
    int catalogues_ = 0;
};

}  // namespace plumvale::test
