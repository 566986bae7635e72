// The request handle.
#include "engine/net/HttpOperation.h"

#include "engine/net/HttpClient.h"

namespace engine {

float HttpOperation::Progress() const {
    if (IsDone()) {
        return 1.0f;
    }
    if (expected_ <= 0) {
        return 0.0f;
    }
    double ratio = static_cast<double>(downloaded_) / static_cast<double>(expected_);
    return ratio >= 1.0 ? 1.0f : static_cast<float>(ratio);
}

void HttpOperation::Cancel() {
    if (!delivered_) {
        HttpClient::Cancel(*this);
    }
}

}  // namespace engine
