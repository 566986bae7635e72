// Setting text fields from C strings, and making received texts safe to display.
//
// Text fields are bytes in the generated types (see "protocol/OrderedMap.h"): a reply is kept
// exactly as received even when a text holds invalid UTF-8, and only display repairs it.
#pragma once

#include <string>
#include <string_view>

namespace plumvale {

/// Sets a text field from a C string: `SetText(request.mutable_value(), text)`. A null `value`
/// (no text, as distinct from the empty text) is refused with `std::invalid_argument` naming
/// "value", and the field keeps its previous text.
void SetText(std::string* field, const char* value);

/// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

/// `text` with each ill-formed UTF-8 sequence replaced by U+FFFD (one per maximal ill-formed
/// subpart); well-formed text comes back unchanged.
std::string DisplayText(std::string_view text);

}  // namespace plumvale
