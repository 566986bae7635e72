// The streamed videos: finds the files that differ from their published MD5 and downloads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "gamedata/tables/SD_VideoList.h"

namespace plumvale {

/// Compares every file of the video list asset ("GameDatas/SD_VideoList.asset") under the
/// persistent data folder with its published info record and downloads those that are missing
/// or differ. A plain object owned by the content-update panel, which runs both operations as
/// frame routines of its own object (they stop with it). Keeps no state between calls other
/// than the stall time-out. Requests go one after another. Main thread only.
class VideoUpdater {
public:
    /// The published record of one video.
    struct InfoData {
        /// Download address of the file.
        std::string content_link;
        /// MD5 of the file in hexadecimal, either case.
        std::string content_hash;
        /// File size in bytes.
        std::int64_t content_size = 0;
        /// The list row it belongs to; set by `CheckUpdate`, never read from the record.
        SD_VideoList::RowData rowdata;
    };

    using CheckComplete = std::function<void(std::int64_t totalBytes, std::vector<InfoData> list)>;
    using Progress = std::function<void(float percent)>;
    /// Receives the records whose file did not arrive whole and checked; empty when all did.
    using DownloadComplete = std::function<void(std::vector<InfoData> failed)>;

    /// Seconds without a received byte after which a request fails (the game-server client's
    /// time-out setting by default).
    static constexpr double kDefaultStallTimeout = 30.0;

    /// Finds the videos to download. For each row in order: GET its `url` (a failure or an
    /// unreadable record skips the row without a message), then compare `GenerateMD5` of the
    /// local file with `content_hash` ignoring case. A row whose path is not a safe relative
    /// path is refused with an error log. `complete` gets the sum of `content_size` over the
    /// rows that differ and those records; 0 and an empty list when the asset does not load.
    engine::Routine CheckUpdate(CheckComplete complete);

    /// Downloads each record's `content_link` in order. Each file arrives beside its final
    /// place under a temporary name ("<file>.download"), missing folders made, and replaces the
    /// old file only when its size is `content_size` and its MD5 is `content_hash`; otherwise
    /// the old file stays and the record counts as failed (logged). `progress` gets 0, then the
    /// download's progress every 0.1 s (scaled), then 1 once the file is in place: per file, 0
    /// to 1. `complete` runs after the last record. Either callback may be empty.
    engine::Routine Download(std::vector<InfoData> listdata, Progress progress, DownloadComplete complete);

    /// The MD5 of the file at `filePath` as 32 upper-case hexadecimal digits; empty when there
    /// is no readable file there.
    static std::string GenerateMD5(const std::filesystem::path& filePath);

    /// Reads an info record: a JSON object whose members are matched by name (others ignored,
    /// a missing one keeps its default). None when the text is not a JSON object, a member has
    /// the wrong JSON type, or `content_size` is negative.
    static std::optional<InfoData> ReadInfoData(std::string_view body);

    /// The local file of a list path under the persistent data folder; none (error logged) for
    /// an empty or absolute path or one with a ".." part.
    static std::optional<std::filesystem::path> LocalPath(const std::string& path);

    void SetStallTimeout(double seconds) { stallTimeout_ = seconds; }
    double StallTimeout() const { return stallTimeout_; }

private:
    // Moves a finished download into place when it is the published file; false (logged) else.
    static bool InstallDownload(const InfoData& info, const std::filesystem::path& temporary,
                                const std::filesystem::path& target);

    double stallTimeout_ = kDefaultStallTimeout;
};

}  // namespace plumvale
