// Text-field assignment and UTF-8 validation and repair.
#include "protocol/TextField.h"

#include <stdexcept>

#include "engine/core/Utf8.h"

namespace plumvale {

// Guards text assignment against null and hands UTF-8 checks and repair to the engine. The null
// test comes first because `std::string::assign` needs a non-null pointer.
void SetText(std::string* field, const char* value) {
    if (value == nullptr) {
        throw std::invalid_argument("value: a text field cannot be set to no text");
    }
    field->assign(value);
}

bool IsValidUtf8(std::string_view text) { return engine::Utf8::IsValid(text); }

std::string DisplayText(std::string_view text) { return engine::Utf8::Repaired(text); }

}  // namespace plumvale
