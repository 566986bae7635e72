// Text names of result codes, and reading the code of any reply body.
#pragma once

#include "protocol/Messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace plumvale {

/// The text name of a result code, as logged and as used in "SystemAlert/{0}": "Succeed" for 0,
/// the schema name for a listed code ("TokenExpired"), the decimal digits otherwise ("999").
std::string ResultCodeName(int code);

/// The code of a reply body, read by decoding it as `PtResponse` (every reply has `code` in
/// field 1; an empty body reads `SUCCEED`). Codes the schema does not list are kept as received.
/// Nothing when the body is malformed.
std::optional<pt::PtResultCode> ReadResultCode(std::string_view body);

}  // namespace plumvale
