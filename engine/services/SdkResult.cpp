// Text form of a service outcome.
#include "engine/services/SdkResult.h"

namespace engine {

std::string SdkResult::ToText() const {
    if (IsSuccess()) return "success";
    std::string codeText = "code " + std::to_string(code);
    return message.empty() ? codeText : message + " (" + codeText + ")";
}

}  // namespace engine
