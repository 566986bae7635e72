// Fuzz target: downloaded content installed from damaged or cut-off bodies: a remote file of the
// sample catalogue through the label download, and a published video through the video update.
//
// Input: a selector byte, then the body the server sends. Selector bits 0 and 1: how the body is
// framed (0: its own Content-Length; 1: the published size as Content-Length, whatever the body's
// length; 2: one chunk; 3: no length, until the connection ends); bit 2: the connection is reset
// instead of closed; bit 3: the video instead of the remote file; bit 4: an older copy is in
// place beforehand. Whatever arrives, the download ends within its bound, leaves no temporary
// file, and the file in place afterwards is the published one (then the download succeeded) or
// the older copy (or none); the published body sent whole always installs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RawReplyServer.h"
#include "gamedata/tables/SD_VideoList.h"
#include "startup/VideoUpdater.h"

namespace {

namespace fs = std::filesystem;
using plumvale::test::RawHttpServer;

constexpr const char* kLabel = "Voice";
constexpr const char* kVideoPath = "Videos/Opening.mp4";
/// Frames of 5 ms waits: the 2 s stall time-out ends any transfer well within them.
constexpr int kMaxFrames = 1200;

RawHttpServer& Server() { return plumvale::fuzz::RawReplyServer(); }

/// One published file: where it goes, what it holds.
struct Published {
    nlohmann::json entry;  // the catalogue entry (remote file) or info record (video)
    std::string bytes;
};

/// The first remote entry of the sample catalogue, its file as the content server publishes it.
const Published& RemoteFile() {
    static const Published file = [] {
        const auto manifest =
            nlohmann::json::parse(plumvale::fuzz::ReadFile(plumvale::fuzz::SampleCatalogue() / "catalogue.json"));
        for (nlohmann::json entry : manifest.at("entries")) {
            if (!entry.value("remote", false)) continue;
            std::string path = entry.at("path");
            if (path.starts_with("^BADGE^")) path.replace(0, 7, "release");
            entry["path"] = path;
            entry["labels"] = {kLabel};
            std::string bytes = plumvale::fuzz::ReadFile(fs::path(PLUMVALE_SOURCE_DIR) / "data" / "remote" / path);
            if (bytes.empty()) break;
            return Published{entry, std::move(bytes)};
        }
        __builtin_trap();
    }();
    return file;
}

/// The sample's opening video and its info record.
const Published& Video() {
    static const Published video = [] {
        const fs::path folder = fs::path(PLUMVALE_SOURCE_DIR) / "data" / "videos";
        Published published{nlohmann::json::parse(plumvale::fuzz::ReadFile(folder / "opening.json")),
                            plumvale::fuzz::ReadFile(folder / "Opening.mp4")};
        if (published.bytes.empty()) __builtin_trap();
        return published;
    }();
    return video;
}

std::string Reply(const std::string& body, int framing) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    switch (framing) {
        case 0:
            return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        case 1:
            return head + "Content-Length: " + std::to_string(RemoteFile().bytes.size()) + "\r\n\r\n" + body;
        case 2: {
            char size[20];
            std::snprintf(size, sizeof size, "%zx", body.size());
            return head + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n";
        }
        default:
            return head + "Connection: close\r\n\r\n" + body;
    }
}

bool HasTemporaryFiles(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return false;
    for (const auto& item : fs::recursive_directory_iterator(folder, error)) {
        if (item.path().extension() == ".download") return true;
    }
    return false;
}

/// Runs frames, waiting for the network between them, until `done` holds; false past the bound.
template <class Done>
bool Pump(engine::Engine& engine, Done done) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (done()) return true;
        engine::HttpClient::Wait(0.005);
        engine.Tick(1.0 / 32.0);
    }
    return done();
}

/// The outcome both paths must show: the file in place is the published one exactly when the
/// download says so, else the older copy or nothing.
void CheckInstalled(const fs::path& file, const Published& published, bool succeeded,
                    const std::optional<std::string>& older) {
    std::error_code error;
    const bool present = fs::exists(file, error);
    const std::string bytes = present ? plumvale::fuzz::ReadFile(file) : std::string();
    if (succeeded != (present && bytes == published.bytes)) __builtin_trap();
    if (!succeeded && present && (!older || bytes != *older)) __builtin_trap();
}

void InstallRemoteFile(engine::Engine& engine, bool olderCopy, bool mustSucceed) {
    const Published& published = RemoteFile();
    const fs::path cache = fs::path(engine::Application::PersistentDataPath()) / "AssetCache";
    engine::Assets::SetCatalogue(
        engine::AssetCatalogue::FromManifest("fuzz", nlohmann::json{{"entries", {published.entry}}}));
    engine::Assets::SetRemote(Server().BaseUrl(), cache);
    engine::Assets::SetDownloadStallTimeout(2.0);
    const fs::path file = cache / published.entry.at("path").get<std::string>();
    std::optional<std::string> older;
    if (olderCopy) {
        // A copy of the right size, damaged: it must go, and nothing but the published file
        // may take its place.
        older = published.bytes;
        (*older)[0] = static_cast<char>((*older)[0] ^ 1);
        fs::create_directories(file.parent_path());
        if (!plumvale::fuzz::WriteFile(file, *older)) __builtin_trap();
    }
    auto op = engine::Assets::DownloadDependenciesAsync(kLabel);
    if (!Pump(engine, [&] { return op->IsDone(); })) __builtin_trap();
    if (HasTemporaryFiles(cache)) __builtin_trap();
    CheckInstalled(file, published, op->Succeeded(), std::nullopt);
    if (mustSucceed && !op->Succeeded()) __builtin_trap();
    if ((engine::Assets::GetDownloadSize({kLabel}) == 0) != op->Succeeded()) __builtin_trap();
}

/// Owns the video update's routine.
class Host : public engine::Component {};

void InstallVideo(engine::Engine& engine, bool olderCopy, bool mustSucceed) {
    const Published& published = Video();
    const fs::path file = fs::path(engine::Application::PersistentDataPath()) / kVideoPath;
    std::optional<std::string> older;
    if (olderCopy) {
        older = "an older video";
        fs::create_directories(file.parent_path());
        if (!plumvale::fuzz::WriteFile(file, *older)) __builtin_trap();
    }
    std::optional<plumvale::VideoUpdater::InfoData> info = plumvale::VideoUpdater::ReadInfoData(published.entry.dump());
    if (!info) __builtin_trap();
    info->content_link = Server().BaseUrl() + kVideoPath;
    info->rowdata = nlohmann::json{{"path", kVideoPath}, {"url", Server().BaseUrl() + "info"}}
                        .get<plumvale::SD_VideoList::RowData>();
    plumvale::VideoUpdater updater;
    updater.SetStallTimeout(2.0);
    std::optional<std::vector<plumvale::VideoUpdater::InfoData>> failed;
    auto& host = engine::GameObject::Create("Launcher").AddComponent<Host>();
    host.StartRoutine(updater.Download(
        {*info}, nullptr, [&](std::vector<plumvale::VideoUpdater::InfoData> list) { failed = std::move(list); }));
    if (!Pump(engine, [&] { return failed.has_value(); })) __builtin_trap();
    if (HasTemporaryFiles(file.parent_path())) __builtin_trap();
    CheckInstalled(file, published, failed->empty(), older);
    if (mustSucceed && !failed->empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    (void)Server();
    (void)RemoteFile();
    (void)Video();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const int framing = selector & 3;
    const bool reset = (selector & 4) != 0;
    const bool video = (selector & 8) != 0;
    const bool olderCopy = (selector & 16) != 0;
    const std::string body(input.Rest());
    Server().SetReply(
        {Reply(body, framing), reset ? RawHttpServer::Reply::End::Reset : RawHttpServer::Reply::End::Close, ""});

    plumvale::fuzz::FreshProcess process;
    std::error_code ignored;
    fs::remove_all(engine::Application::PersistentDataPath(), ignored);
    fs::create_directories(engine::Application::PersistentDataPath(), ignored);
    // The published body, framed by its own length and closed in order, is the one sure install.
    const bool whole = framing != 1 && !reset;
    if (video) {
        InstallVideo(process.Engine(), olderCopy, whole && body == Video().bytes);
    } else {
        InstallRemoteFile(process.Engine(), olderCopy, whole && body == RemoteFile().bytes);
    }
    engine::HttpClient::Reset();
    return 0;
}
