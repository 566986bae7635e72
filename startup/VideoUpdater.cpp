// The video update: info records, MD5 comparison and checked downloads.
#include "startup/VideoUpdater.h"

#include <cctype>
#include <system_error>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "core/StrictJson.h"
#include "core/TextCompare.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"

namespace plumvale {

namespace {

namespace fs = std::filesystem;

// Keeps the local videos equal to their published records. `CheckUpdate` turns list rows into
// `InfoData` records for the files that differ, and `Download` takes such records, relying on the
// `rowdata` attached to them for the target path. Both resolve paths through `LocalPath`, and
// `GenerateMD5` serves the first comparison as well as the check in `InstallDownload`. A record
// that fails is passed over or collected, so the remaining ones still get their turn.
constexpr float kPollSeconds = 0.1f;

void RemoveQuietly(const fs::path& path) {
    // The overload with an error code does not throw for file system errors. A missing file is the
    // normal case here, so the result is ignored.
    std::error_code error;
    fs::remove(path, error);
}

engine::HttpRequest MakeGet(const std::string& url, double stallTimeout) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.stallTimeout = stallTimeout;
    return request;
}

}  // namespace

std::string VideoUpdater::GenerateMD5(const std::filesystem::path& filePath) {
    std::error_code error;
    // A missing file yields empty text, which differs from any non-empty published hash, so
    // `CheckUpdate` lists the video for download.
    if (!fs::is_regular_file(filePath, error)) return {};
    std::string text = engine::ContentHash::Md5OfFile(filePath).value_or(std::string());
    // `std::toupper` is defined only for values that fit an unsigned char (or EOF), hence the cast
    // before the call.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<VideoUpdater::InfoData> VideoUpdater::ReadInfoData(std::string_view body) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check covers both broken JSON and other JSON types.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    InfoData info;
    try {
        info.content_link = strict_json::ReadFieldOr(json, "content_link", info.content_link);
        info.content_hash = strict_json::ReadFieldOr(json, "content_hash", info.content_hash);
        info.content_size = strict_json::ReadFieldOr(json, "content_size", info.content_size);
    } catch (const DataFormatError& error) {
        PrintLog::LogWarning(std::string("[VideoUpdater] Unreadable video info: ") + error.what());
        return std::nullopt;
    }
    // A negative size would shrink the announced total below what is downloaded.
    if (info.content_size < 0) {
        PrintLog::LogWarning("[VideoUpdater] Unreadable video info: content_size is negative");
        return std::nullopt;
    }
    return info;
}

std::optional<std::filesystem::path> VideoUpdater::LocalPath(const std::string& path) {
    // Must precede the join below: appending an absolute path with `/` would discard the data
    // folder and yield the absolute path itself.
    if (!engine::AssetCatalogue::IsSafeRelativePath(path)) {
        PrintLog::LogError("[VideoUpdater] Refused video path outside the data folder : " + path);
        return std::nullopt;
    }
    return fs::path(engine::Application::PersistentDataPath()) / fs::path(path);
}

engine::Routine VideoUpdater::CheckUpdate(CheckComplete complete) {
    auto list = AddressablesManager::Instance()->LoadAsset<SD_VideoList>(SD_VideoList::kAddress);
    if (list == nullptr || list->Datas() == nullptr) {
        if (complete) complete(0, {});
        co_return;
    }
    // Rows are copied: the loader may release the asset while the routine waits.
    std::vector<SD_VideoList::RowData> rows = *list->Datas();
    list.reset();

    std::vector<InfoData> updates;
    std::int64_t total = 0;
    for (const SD_VideoList::RowData& row : rows) {
        std::optional<fs::path> local = LocalPath(row.Path());
        if (!local) continue;
        auto request = engine::HttpClient::Send(MakeGet(row.URL(), stallTimeout_), nullptr);
        co_await std::shared_ptr<engine::AsyncOperation>(request);
        const engine::HttpResponse& response = request->Response();
        if (!response.Succeeded()) continue;
        std::optional<InfoData> info = ReadInfoData(response.body);
        if (!info) continue;
        if (EqualsIgnoringCase(GenerateMD5(*local), info->content_hash)) continue;
        // Attached only now, since the record itself carries no path and `Download` finds the
        // target through `rowdata`.
        info->rowdata = row;
        // Only differing files count: with sizes 300, 500 and 200, where the last file already
        // matches, the total is 800.
        total += info->content_size;
        updates.push_back(std::move(*info));
    }
    if (complete) complete(total, std::move(updates));
}

engine::Routine VideoUpdater::Download(std::vector<InfoData> listdata, Progress progress, DownloadComplete complete) {
    std::vector<InfoData> failed;
    // The reference stays valid across the waits because `listdata` is taken by value and lives in
    // the routine's frame.
    for (const InfoData& info : listdata) {
        std::optional<fs::path> target = LocalPath(info.rowdata.Path());
        if (!target) {
            failed.push_back(info);
            continue;
        }
        fs::path temporary = *target;
        // `+=` extends the file name without a separator, so "a/b.mp4" becomes "a/b.mp4.download"
        // in the same folder, and the later rename stays within that folder.
        temporary += ".download";
        // Clears a partial file left by a run that stopped midway.
        RemoveQuietly(temporary);
        auto request =
            engine::HttpClient::Download(MakeGet(info.content_link, stallTimeout_), temporary.string(), nullptr);
        if (progress) progress(0.0f);
        while (!request->IsDone()) {
            if (progress) progress(request->Progress());
            co_await engine::WaitForSeconds(kPollSeconds);
        }
        const engine::HttpResponse& response = request->Response();
        if (!response.Succeeded()) {
            PrintLog::LogWarning("[VideoUpdater] Download of " + info.rowdata.Path() +
                                 " failed: " + engine::HttpResultName(response.result) + " " + response.error);
            RemoveQuietly(temporary);
            failed.push_back(info);
            continue;
        }
        // A refused file is recorded and skips the final progress of 1, so `progress` does not
        // report 1 for completion here.
        if (!InstallDownload(info, temporary, *target)) {
            failed.push_back(info);
            continue;
        }
        if (progress) progress(1.0f);
    }
    if (complete) complete(std::move(failed));
}

bool VideoUpdater::InstallDownload(const InfoData& info, const std::filesystem::path& temporary,
                                   const std::filesystem::path& target) {
    std::error_code error;
    // On failure `file_size` returns the largest unsigned value, so `error` is tested before the
    // size is compared. Size comes before MD5 because hashing has to read the whole file. The cast
    // of `content_size` relies on `ReadInfoData` having refused negative sizes.
    const std::uintmax_t size = fs::file_size(temporary, error);
    std::string problem;
    if (error) {
        problem = "it cannot be read";
    } else if (size != static_cast<std::uintmax_t>(info.content_size)) {
        problem = "it has " + std::to_string(size) + " bytes, published " + std::to_string(info.content_size);
    } else if (!EqualsIgnoringCase(GenerateMD5(temporary), info.content_hash)) {
        problem = "its MD5 is not the published " + info.content_hash;
    } else {
        // Replaces an existing target, so the old file need not be deleted first and survives if
        // the rename fails.
        fs::rename(temporary, target, error);
        if (!error) return true;
        problem = "it cannot replace the old file: " + error.message();
    }
    PrintLog::LogWarning("[VideoUpdater] Download of " + info.rowdata.Path() +
                         " refused, the old file kept: " + problem);
    // Reached by every refusal, so no rejected download is meant to stay beside the old file.
    RemoveQuietly(temporary);
    return false;
}

}  // namespace plumvale
