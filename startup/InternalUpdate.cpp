// The content-update panel: sizes, questions, label download, progress texts and the videos.
#include "startup/InternalUpdate.h"

#include <array>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "net/RestAPIRequest.h"
#include "protocol/protocol.pb.h"
#include "ui/MessageBox.h"

namespace plumvale {

namespace {

std::string Translate(std::string_view term) { return engine::Localization::GetTranslation(term); }

// The game-server client's time-out, also the longest a download may receive nothing.
double DownloadStallTimeout() { return RestAPIRequest::Instance()->RequestTimeout(); }

}  // namespace

std::string InternalUpdate::FormatBytes(std::int64_t bytes) {
    static constexpr std::array<const char*, 4> kUnits = {"GB", "MB", "KB", "Bytes"};
    // The divisor starts at 2^30 and falls by 1024 per unit, down to 1 for Bytes. Because the
    // comparison is strict, 1024 fails KB and gives "1024 Bytes", and 1 fails even Bytes and
    // reaches the final return.
    std::int64_t divisor = std::int64_t{1} << 30;
    for (const char* unit : kUnits) {
        if (bytes > divisor) {
            // Exact decimal rounding to two places, half away from zero, as "##.##" does.
            std::int64_t whole = bytes / divisor;
            std::int64_t rest = bytes % divisor;
            // The remainder is below 2^30, so multiplying by 100 cannot overflow. For 1546 bytes
            // it is 522: 52200 / 1024 gives 50 with 1000 left over, and twice 1000 reaches 1024,
            // so the result rounds up to "1.51 KB".
            std::int64_t hundredths = rest * 100 / divisor;
            if ((rest * 100 % divisor) * 2 >= divisor) ++hundredths;
            // Rounding can carry into the whole part: 2047 bytes give 1 and 99 hundredths, rounded
            // to 100, which must read "2 KB".
            if (hundredths == 100) {
                ++whole;
                hundredths = 0;
            }
            std::string text = std::to_string(whole);
            // Drops trailing zeros but keeps a leading one: 50 hundredths print as ".5", 5 as
            // ".05", and 0 prints no decimal point.
            if (hundredths != 0) {
                text += '.';
                text += static_cast<char>('0' + hundredths / 10);
                if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
            }
            return text + " " + unit;
        }
        divisor /= 1024;
    }
    return "0 Bytes";
}

std::string InternalUpdate::StatusText(float percent) {
    return engine::Format("{0} %", engine::NumberFormat::Format(percent * 100.0f, "##0.##"));
}

std::string InternalUpdate::PhaseTerm(float percent) {
    // The bounds are inclusive and each test relies on the earlier ones having failed, so 0.3 gets
    // Update_Desc_002. The order must stay ascending.
    if (percent <= 0.24f) return "SystemText/Update_Desc_001";
    if (percent <= 0.49f) return "SystemText/Update_Desc_002";
    if (percent <= 0.74f) return "SystemText/Update_Desc_003";
    if (percent <= 0.99f) return "SystemText/Update_Desc_004";
    if (percent >= 1.0f) return "SystemText/Update_Desc_005";
    return {};
}

bool InternalUpdate::CheckAvailableSpace(std::int64_t requiresize) {
    const std::int64_t free = engine::Services::Device().FreeDiskSpaceMegabytes();
    // Kept as a fraction of megabytes and compared strictly: 10485760 bytes are exactly 10, which
    // 10 free megabytes do not satisfy but 11 do.
    const float required = static_cast<float>(requiresize) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
    return required < static_cast<float>(free);
}

void InternalUpdate::CheckUpdate(std::function<void()> complete) {
    if (slider) slider->SetValue(0.0f);
    if (text_status) text_status->text = "0 %";
    if (text_process) text_process->text.clear();
    // Stored before the labels are measured, because with nothing to download the video step
    // starts from this very call and ends by calling it.
    onUpdateComplete = std::move(complete);

    const std::int64_t size = AddressablesManager::Instance()->CheckUpdate(assetLabels);
    // Skips only the label question. The videos are still checked, and they may open the panel and
    // ask on their own.
    if (size < 1) {
        OnCompleteAddressableUpdate();
        return;
    }
    Open();
    // The dialog outlives scenes; the panel may not.
    AskToDownload(size, [self = engine::Ref<InternalUpdate>(*this)] {
        if (InternalUpdate* panel = self.Get()) panel->DownloadAssets(true);
    });
}

void InternalUpdate::AskToDownload(std::int64_t size, std::function<void()> onYes) {
    MessageBox::MessageData data;
    data.confirm_name = Translate("SystemText/MsgBox_Confirm");
    // Decides which dialog appears. The message of either one names the size through FormatBytes,
    // and with too little space every answer quits, so onYes is not used there.
    if (CheckAvailableSpace(size)) {
        data.type = eMessageBoxType::YesNo;
        data.msg = engine::Format(Translate("SystemAlert/InternalUpdate"), FormatBytes(size));
        data.onResult = [onYes = std::move(onYes)](bool yes) {
            if (yes) {
                onYes();
            } else {
                engine::Application::Quit();
            }
        };
    } else {
        data.type = eMessageBoxType::Confirm;
        data.msg = engine::Format(Translate("SystemAlert/EnoughFreeSpace"), FormatBytes(size));
        data.onResult = [](bool) { engine::Application::Quit(); };
    }
    MessageBox::Instance()->AddMessage(std::move(data));
}

void InternalUpdate::AskToRetry(std::function<void()> retry) {
    // Two answers, so a download that keeps failing can still be given up.
    MessageBox::MessageData data;
    data.type = eMessageBoxType::YesNo;
    data.title = Translate("SystemAlert/Title");
    data.msg = Translate("SystemAlert/Error_RetryMsg");
    data.positive_name = Translate("SystemText/MsgBox_Retry");
    data.negative_name = Translate("SystemText/MsgBox_Quit");
    // The retry action travels inside the dialog's callback together with whatever it has to
    // fetch, so one question serves both the labels and the videos.
    data.onResult = [retry = std::move(retry)](bool yes) {
        if (yes) {
            retry();
        } else {
            engine::Application::Quit();
        }
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void InternalUpdate::DownloadAssets(bool result) {
    if (!result) {
        engine::Application::Quit();
        return;
    }
    StartLabelDownload();
}

void InternalUpdate::StartLabelDownload() {
    // Cleared for each start; otherwise the end of a retried download would be ignored by
    // OnProcUpdate.
    labelsEnded_ = false;
    // The callback captures this number. After one retry the counter is 2, so a late report from
    // run 1 fails the comparison and is dropped.
    const int run = ++labelRun_;
    // Set before the download is started so that the limit already applies to it.
    engine::Assets::SetDownloadStallTimeout(DownloadStallTimeout());
    // A restarted download must not hear the late final report of the one before it.
    AddressablesManager::Instance()->ProcUpdate(assetLabels,
                                                [self = engine::Ref<InternalUpdate>(*this), run](float percent) {
                                                    InternalUpdate* panel = self.Get();
                                                    if (panel != nullptr && panel->labelRun_ == run) {
                                                        panel->OnProcUpdate(percent);
                                                    }
                                                });
}

void InternalUpdate::OnProcUpdate(float percent) {
    ShowCurrentDownloadSize(percent);
    if (percent >= 1.0f && !labelsEnded_) {
        // Raised before the end is handled, so a repeated report of 1 updates the display but
        // cannot ask to retry or start the videos a second time.
        labelsEnded_ = true;
        OnLabelsDownloaded();
    }
}

void InternalUpdate::OnLabelsDownloaded() {
    // The loader does not tell a failed label from a finished one; what is still missing does.
    const std::int64_t missing = AddressablesManager::Instance()->CheckUpdate(assetLabels);
    // The video step must wait until nothing is missing. A retry passes all labels again and comes
    // back to this check when it ends.
    if (missing > 0) {
        PrintLog::LogWarning("[InternalUpdate] Content download incomplete, " + FormatBytes(missing) + " missing");
        AskToRetry([self = engine::Ref<InternalUpdate>(*this)] {
            if (InternalUpdate* panel = self.Get()) panel->StartLabelDownload();
        });
        return;
    }
    OnCompleteAddressableUpdate();
}

void InternalUpdate::ShowCurrentDownloadSize(float percent) {
    if (text_status) text_status->text = StatusText(percent);
    if (slider) slider->SetValue(percent);
    const std::string term = PhaseTerm(percent);
    // An empty term leaves the last phase text standing: at 0.995 only the bar and the percentage,
    // "99.5 %", change.
    if (!term.empty() && text_process) text_process->text = Translate(term);
}

void InternalUpdate::OnCompleteAddressableUpdate() {
    // Reached both from CheckUpdate and from the end of the label download; the flag is set before
    // the routine starts, so a repeated call cannot begin a second check.
    if (videoupdate) return;
    videoupdate = true;
    videoupdater.SetStallTimeout(DownloadStallTimeout());
    StartRoutine(videoupdater.CheckUpdate([this](std::int64_t total, std::vector<VideoUpdater::InfoData> list) {
        // Nothing to fetch finishes the whole update without a question.
        if (total <= 0) {
            OnCompleteVideoUpdate();
            return;
        }
        // Needed here too, since the panel has not been opened yet when the labels were already
        // current.
        Open();
        // The list is moved into the callback and out again on a yes, which is why the lambda is
        // mutable and its list serves a single answer.
        AskToDownload(total, [self = engine::Ref<InternalUpdate>(*this), list = std::move(list)]() mutable {
            if (InternalUpdate* panel = self.Get()) panel->StartVideoDownload(std::move(list));
        });
    }));
}

void InternalUpdate::StartVideoDownload(std::vector<VideoUpdater::InfoData> list) {
    // Progress goes straight to the display, not through OnProcUpdate, where a value of 1 would
    // count as the end of the labels. The end of the videos is told by the last callback, with the
    // list of failures.
    StartRoutine(videoupdater.Download(
        std::move(list), [this](float percent) { ShowCurrentDownloadSize(percent); },
        [this](std::vector<VideoUpdater::InfoData> failed) { OnVideosDownloaded(std::move(failed)); }));
}

void InternalUpdate::OnVideosDownloaded(std::vector<VideoUpdater::InfoData> failed) {
    if (failed.empty()) {
        OnCompleteVideoUpdate();
        return;
    }
    // The files that did arrive are current; only the others are fetched again.
    AskToRetry([self = engine::Ref<InternalUpdate>(*this), failed = std::move(failed)]() mutable {
        // Each round carries only the failures of the round before, and the step is complete once
        // that list comes back empty.
        if (InternalUpdate* panel = self.Get()) panel->StartVideoDownload(std::move(failed));
    });
}

void InternalUpdate::OnCompleteVideoUpdate() {
    // Also runs when neither step had anything to download and the panel was never opened.
    Close();
    if (onUpdateComplete) onUpdateComplete();
}

void InternalUpdate::Clear() {
    // Covers the labels only: the videos are not cleared here, and videoupdate keeps its value.
    for (const std::string& label : assetLabels) engine::Assets::ClearDependencyCache(label);
}

}  // namespace plumvale
