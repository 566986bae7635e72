// AsyncOperation: progress, completion and completion callbacks.
#include "engine/core/AsyncOperation.h"

#include <algorithm>
#include <utility>

namespace engine {

void AsyncOperation::AddCompletedCallback(Callback callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    if (done_) return;
    progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    // The last handle may be a callback's capture; stay alive until they have all run.
    auto keep = weak_from_this().lock();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
