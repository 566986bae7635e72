// InternalUpdate: the launcher's content-update panel: the catalogue's labels, then the videos.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "startup/VideoUpdater.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Brings the downloadable content up to date before the static data loads: first whatever the
/// content labels still need, then the videos. Each download is announced with its size and
/// must be accepted; refusing, or too little free space, quits the application. A download
/// that fails (or receives nothing for the game-server client's time-out) asks to retry:
/// retrying starts that download again, refusing quits. Main thread only.
class InternalUpdate : public engine::Copyable<InternalUpdate, CanvasGroupControl> {
public:
    /// The content labels to keep current (scene data).
    std::vector<std::string> assetLabels;
    /// Download progress, 0..1.
    engine::Ref<engine::Slider> slider;
    /// The percentage.
    engine::Ref<engine::Text> text_status;
    /// The phase text.
    engine::Ref<engine::Text> text_process;
    /// Given to CheckUpdate; called once when both updates are done.
    std::function<void()> onUpdateComplete;
    VideoUpdater videoupdater;
    /// The video step has been started; set once, never cleared.
    bool videoupdate = false;

    /// Resets the display and measures the labels: nothing to download goes straight to the
    /// videos without opening the panel; otherwise the panel opens and asks (free-space
    /// question). `complete` runs once both steps are done, after the panel has closed.
    void CheckUpdate(std::function<void()> complete);

    /// "{size} {unit}" with the largest of GB, MB, KB, Bytes that `bytes` is strictly greater
    /// than, at most two decimals and none for a whole number ("1.5 KB", "1024 KB"); "0 Bytes"
    /// for 1 and below.
    static std::string FormatBytes(std::int64_t bytes);

    /// The answer to the content-download question: false quits, true starts the download.
    void DownloadAssets(bool result);
    /// Progress of the label download (0..1); 1 ends it (once per download).
    void OnProcUpdate(float percent);
    /// Shows a progress value: percentage, bar and phase text.
    void ShowCurrentDownloadSize(float percent);
    /// Starts the video step; only the first call does anything.
    void OnCompleteAddressableUpdate();
    /// True when `requiresize` bytes fit strictly below the device's free whole megabytes.
    static bool CheckAvailableSpace(std::int64_t requiresize);
    /// Closes the panel and calls `onUpdateComplete`.
    void OnCompleteVideoUpdate();
    /// Clears the downloaded data of every label in `assetLabels`.
    void Clear();

    /// "{0} %" with percent x 100 as "##0.##".
    static std::string StatusText(float percent);
    /// The phase term of a progress value; empty in the gap above 0.99 and below 1, where the
    /// phase text stays as it is.
    static std::string PhaseTerm(float percent);

private:
    // The free-space question for `size` bytes: enough space asks yes/no (no quits), too little
    // shows the refusal and quits. `onYes` runs on a yes.
    void AskToDownload(std::int64_t size, std::function<void()> onYes);
    // The retry question after a failed download: retry runs `retry`, refusal quits.
    void AskToRetry(std::function<void()> retry);
    void StartLabelDownload();
    void OnLabelsDownloaded();
    void StartVideoDownload(std::vector<VideoUpdater::InfoData> list);
    void OnVideosDownloaded(std::vector<VideoUpdater::InfoData> failed);

    // The label download of this run has reported its end (the loader reports 1 twice).
    bool labelsEnded_ = false;
    // Counts label downloads started; only the latest one's reports are heard.
    int labelRun_ = 0;
};

}  // namespace plumvale
