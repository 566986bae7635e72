// Escaping text for a URL's query or form fields.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The form encoding of `text`: letters, digits and "-._~" stay, a blank becomes "+", every
/// other byte (UTF-8 sequences byte by byte, "+" itself included) becomes "%XX" in upper-case hex.
std::string EscapeURL(std::string_view text);

}  // namespace engine
