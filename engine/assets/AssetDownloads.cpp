// engine::Assets remote content: download sizes, label downloads into the cache, clearing.
#include <set>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/detail/AssetState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace detail {
namespace {

namespace fs = std::filesystem;

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The id's segments percent-encoded and joined by "/": an id cannot reach another host or
// escape the remote folder through the URL.
std::string EscapePath(const std::string& id) {
    // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 letter C3 A9 becomes
    // "%C3%A9". The cast to unsigned matters where char is signed, as a byte above 127 would
    // otherwise give a negative index into the digits.
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : id) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '/' || IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string RemoteUrl(const AssetState& state, const std::string& id) {
    std::string base = state.remoteUrl;
    // Puts exactly one slash between base and id when the base has none at its end, so the setting
    // works with or without it.
    if (!base.empty() && base.back() != '/') base += '/';
    return base + EscapePath(id);
}

void Remove(const fs::path& path) {
    // The error is dropped on purpose: callers remove files that may not exist, and a missing file
    // is the wanted result.
    std::error_code error;
    fs::remove(path, error);
}

// Records the failure without ending the job. The remaining files are still tried, and Finish
// decides the outcome from this list.
void Fail(DownloadJob& job, const DownloadFile& file, const std::string& why) {
    Log::Error("[Assets] Download of " + file.address + " failed: " + why);
    AssetOperationAccess::Failed(*job.op).push_back(file.address);
}

// With 400 bytes in total, 300 finished and 50 of the current file in, the progress is 350 / 400 =
// 0.875. A total of 0 counts as complete, which avoids the division. Values that are not higher
// than the last one are not passed on.
void Report(DownloadJob& job, std::int64_t currentBytes) {
    std::int64_t total = AssetOperationAccess::Total(*job.op);
    float progress =
        total <= 0
            ? 1.0f
            : static_cast<float>(static_cast<double>(job.finishedBytes + currentBytes) / static_cast<double>(total));
    if (progress > job.progress) {
        job.progress = progress;
        AssetOperationAccess::Progress(*job.op, progress);
    }
}

void Finish(AssetState& state, const std::shared_ptr<DownloadJob>& job) {
    // The job leaves the list before its operation is finished. The callers hold their own shared
    // pointer, so the job survives this line.
    std::erase(state.downloads, job);
    const auto& failed = AssetOperationAccess::Failed(*job->op);
    if (failed.empty()) {
        AssetOperationAccess::Finish(*job->op, AsyncOperationStatus::Succeeded);
        return;
    }
    std::string list;
    for (const auto& address : failed) list += (list.empty() ? "" : ", ") + address;
    AssetOperationAccess::Finish(
        *job->op, AsyncOperationStatus::Failed,
        "label \"" + AssetOperationAccess::Label(*job->op) + "\": " + list + " did not arrive");
}

// Declared ahead because OnFileDone and StartNext call on each other to go through the files one
// at a time.
void StartNext(AssetState& state, const std::shared_ptr<DownloadJob>& job);

// What keeps an arrived file from its final name: its size or its hash; empty when it fits.
std::string Unfit(const DownloadFile& file) {
    std::error_code error;
    const auto got = fs::file_size(file.temporary, error);
    // The size is compared first because it needs no reading, while the hash goes through the
    // whole file. The error is tested before the number, which means nothing when the query
    // failed.
    if (error || static_cast<std::int64_t>(got) != file.size) {
        return "arrived with " + (error ? std::string("no") : std::to_string(got)) +
               " bytes where the catalogue says " + std::to_string(file.size);
    }
    const std::optional<std::string> sha256 = ContentHash::OfFile(file.temporary);
    if (!sha256) return "cannot read what arrived";
    if (*sha256 != file.sha256) return "arrived damaged: its SHA-256 is not the catalogue's";
    return {};
}

void OnFileDone(std::weak_ptr<DownloadJob> weak, const HttpResponse& response) {
    auto job = weak.lock();
    AssetState* state = EngineModules::Find<AssetState>();
    // The job may have been dropped or the asset state removed while the transfer ran; the answer
    // then has nobody to go to.
    if (job == nullptr || state == nullptr) return;
    const DownloadFile& file = job->files[job->next];
    job->http.reset();
    if (response.result != HttpResult::Success) {
        Fail(*job, file,
             std::string(HttpResultName(response.result)) + " (HTTP status " + std::to_string(response.status) + ")");
        Remove(file.temporary);
    } else if (std::string problem = Unfit(file); !problem.empty()) {
        Fail(*job, file, problem);
        Remove(file.temporary);
    } else {
        std::error_code error;
        // The file gets its final name only after size and hash fit, so a half-written download
        // stays under the ".download" name. Both names share one folder, so this is a plain
        // rename.
        fs::rename(file.temporary, file.final, error);
        if (error) {
            Fail(*job, file, "cannot move it into place: " + error.message());
            Remove(file.temporary);
        } else {
            NoteHashed(*state, file.final, file.sha256);
        }
    }
    // A failed file counts with its full size as well, so the progress still reaches the end and
    // the next file starts from the right sum.
    job->finishedBytes += file.size;
    Report(*job, 0);
    // Must come before StartNext, which picks its file by this index; otherwise the same file
    // would be fetched again.
    ++job->next;
    StartNext(*state, job);
}

void StartNext(AssetState& state, const std::shared_ptr<DownloadJob>& job) {
    if (job->next >= job->files.size()) {
        Finish(state, job);
        return;
    }
    const DownloadFile& file = job->files[job->next];
    // Without a URL each file is failed in turn by the call below, so the operation ends with all
    // the addresses listed.
    if (state.remoteUrl.empty()) {
        Fail(*job, file, "no remote URL is set");
        job->finishedBytes += file.size;
        ++job->next;
        StartNext(state, job);
        return;
    }
    // Clears what an interrupted earlier attempt may have left under the temporary name.
    Remove(file.temporary);
    HttpRequest request;
    request.url = RemoteUrl(state, file.id);
    request.stallTimeout = state.downloadStallTimeout;
    // The job owns the transfer, so a callback holding a shared pointer to the job could make the
    // two keep each other alive.
    std::weak_ptr<DownloadJob> weak = job;
    job->http = HttpClient::Download(std::move(request), file.temporary.string(),
                                     [weak](const HttpResponse& response) { OnFileDone(weak, response); });
}

}  // namespace

void PumpDownloads(AssetState& state) {
    const std::uint64_t frame = Time::FrameCount();
    // Loops over a copy, because StartNext can finish a job at once and Finish then erases it from
    // the state's list.
    auto jobs = state.downloads;
    for (auto& job : jobs) {
        // A job requested in frame 10 starts in frame 11 at the earliest, so the caller gets its
        // operation back before anything can finish it, even when there is nothing to download.
        if (job->startFrame >= frame) continue;
        if (!job->running) {
            job->running = true;
            StartNext(state, job);
            continue;
        }
        if (job->http) {
            const DownloadFile& file = job->files[job->next];
            // Capped at the catalogue's size, so a server that sends too much cannot push the
            // progress into the share of the next files.
            Report(*job, std::min(job->http->DownloadedBytes(), file.size));
        }
    }
}

void StopDownloads(AssetState& state) {
    // Empties the state's list first and works on the jobs taken out of it. Each operation is
    // finished as failed, so code waiting on one is not left hanging.
    auto jobs = std::exchange(state.downloads, {});
    for (auto& job : jobs) {
        if (job->http) {
            job->http->Cancel();
            job->http.reset();
        }
        // Only the file at the current index can be partly written: earlier ones were renamed or
        // removed, later ones not begun.
        if (job->next < job->files.size()) Remove(job->files[job->next].temporary);
        AssetOperationAccess::Finish(*job->op, AsyncOperationStatus::Failed, "the engine stopped");
    }
}

}  // namespace detail

using detail::AssetState;
using detail::GetAssetState;

namespace {

// The remote entries carrying any of `labels`, each once, with their transformed ids; entries
// whose id is refused are logged and left out.
std::vector<std::pair<const CatalogueEntry*, std::string>> RemoteEntries(AssetState& state,
                                                                         const std::vector<std::string>& labels) {
    std::vector<std::pair<const CatalogueEntry*, std::string>> out;
    if (!state.catalogue) return out;
    for (const auto& entry : state.catalogue->Entries()) {
        if (!entry.remote) continue;
        bool wanted = false;
        // One matching label is enough, and an entry with several of them is still added once, so
        // sizes are not counted twice. An empty label list selects nothing.
        for (const auto& label : labels) wanted = wanted || entry.HasLabel(label);
        if (!wanted) continue;
        std::string error;
        std::optional<std::string> id = detail::ResolveId(state, entry, error);
        if (!id) {
            Log::Error("[Assets] " + entry.address + ": " + error);
            continue;
        }
        // The pointer leads into the open catalogue's entries, so the result is for immediate use
        // while that catalogue stays open.
        out.emplace_back(&entry, std::move(*id));
    }
    return out;
}

}  // namespace

std::int64_t Assets::GetDownloadSize(const std::vector<std::string>& labels) {
    AssetState& state = GetAssetState();
    std::int64_t size = 0;
    for (const auto& [entry, id] : RemoteEntries(state, labels)) {
        // Counts what is still to be fetched: with files of 52 and 100 bytes and the first one
        // cached, the result is 100.
        if (!detail::IsCached(state, detail::CachePath(state, id), *entry)) size += entry->size;
    }
    return size;
}

std::shared_ptr<DownloadOperation> Assets::DownloadDependenciesAsync(std::string label) {
    AssetState& state = GetAssetState();
    auto job = std::make_shared<detail::DownloadJob>();
    job->op = std::make_shared<DownloadOperation>();
    job->startFrame = Time::FrameCount();
    AssetOperationAccess::Label(*job->op) = label;
    if (!state.catalogue) {
        Log::Error("[Assets] Cannot download the label \"" + label + "\": no catalogue is open");
    }
    std::int64_t total = 0;
    for (const auto& [entry, id] : RemoteEntries(state, {label})) {
        detail::DownloadFile file;
        file.address = entry->address;
        file.id = id;
        file.size = entry->size;
        file.sha256 = entry->sha256;
        file.final = detail::CachePath(state, id);
        file.temporary = file.final;
        file.temporary += ".download";
        // Cached files are left out of the total too, so the progress measures only this job's own
        // downloads.
        if (detail::IsCached(state, file.final, *entry)) continue;
        // A stale or damaged copy is of no use and must not be taken for the new one.
        std::error_code error;
        std::filesystem::remove(file.final, error);
        // The total is complete before the job is listed and does not change later; Report divides
        // by it.
        total += file.size;
        job->files.push_back(std::move(file));
    }
    AssetOperationAccess::Total(*job->op) = total;
    // The state reaches the download code through these two pointers. Setting them again on a
    // later request stores the same values.
    state.pumpDownloads = &detail::PumpDownloads;
    state.stopDownloads = &detail::StopDownloads;
    state.downloads.push_back(job);
    return job->op;
}

std::size_t Assets::ClearDependencyCache(const std::string& label) {
    AssetState& state = GetAssetState();
    std::size_t removed = 0;
    for (const auto& [entry, id] : RemoteEntries(state, {label})) {
        std::filesystem::path file = detail::CachePath(state, id);
        std::error_code error;
        // Counts only finished files that were really deleted; a missing file or an error gives
        // false. Leftovers of partial downloads are removed below without being counted.
        if (std::filesystem::remove(file, error)) ++removed;
        std::filesystem::path temporary = file;
        temporary += ".download";
        std::filesystem::remove(temporary, error);
    }
    return removed;
}

}  // namespace engine
