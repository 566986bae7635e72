// The outcome an outside service reports for one asynchronous call.
#pragma once

#include <string>
#include <utility>

namespace engine {

/// Code 0 is success; any other code is the service's own error number. `message` is the
/// service's text for the error and never carries a secret of the call.
struct SdkResult {
    int code = 0;
    std::string message;

    bool IsSuccess() const { return code == 0; }
    /// "<message> (code <code>)", or "code <code>" without a message; "success" for code 0.
    std::string ToText() const;

    static SdkResult Success() { return {}; }
    static SdkResult Failure(int code, std::string message) { return {code, std::move(message)}; }
};

}  // namespace engine
