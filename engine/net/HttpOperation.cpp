// The request handle.
#include "engine/net/HttpOperation.h"

#include <utility>

#include "engine/net/HttpClient.h"

namespace engine {

// Takes in progress and the final reply. The fraction moves only while the expected size is
// positive, which also avoids dividing by zero.
void HttpOperation::UpdateProgress(std::int64_t downloaded, std::int64_t expected) {
    downloaded_ = downloaded;
    expected_ = expected;
    if (expected > 0) {
        SetProgress(static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(expected)));
    }
}

void HttpOperation::Finish(HttpResponse response) {
    // Stored before Complete(), so whatever that triggers already reads the final result.
    response_ = std::move(response);
    Complete();
}

void HttpOperation::Cancel() {
    if (!delivered_) {
        HttpClient::Cancel(*this);
    }
}

}  // namespace engine
