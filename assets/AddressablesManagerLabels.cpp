// The asset loader's content labels: download sizes and downloads. Apart from the loads, so
// that a program that never downloads (the battle runner) does not link the HTTP client.
#include "assets/AddressablesManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Wait.h"

namespace plumvale {

std::int64_t AddressablesManager::CheckUpdate(const std::vector<std::string>& labels) {
    SyncCatalogue();
    return engine::Assets::GetDownloadSize(labels);
}

void AddressablesManager::ProcUpdate(std::vector<std::string> labels, std::function<void(float)> onProcUpdate) {
    SyncCatalogue();
    StartRoutine(UpdateRoutine(std::move(labels), std::move(onProcUpdate)));
}

engine::Routine AddressablesManager::UpdateRoutine(std::vector<std::string> labels,
                                                   std::function<void(float)> onProcUpdate) {
    auto report = [&onProcUpdate](float progress) {
        if (onProcUpdate) onProcUpdate(progress);
    };
    const auto count = static_cast<float>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float done = static_cast<float>(i) / count;
        auto download = engine::Assets::DownloadDependenciesAsync(labels[i]);
        while (!download->IsDone()) {
            report(done + download->Progress() / count);
            co_await engine::WaitForSeconds(0.01f);
        }
        report(done + download->Progress() / count);
        download.reset();
        co_await engine::WaitForSeconds(0.01f);
    }
    report(1.0f);
}

}  // namespace plumvale
