// Percent-encoding of text for URLs, by libcurl, so callers above the engine need not include curl.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte but A-Z, a-z, 0-9, '-', '.', '_' and '~' written as %XX (upper-case
/// hex), so it can stand as one path segment or query value: '/', '?', '#', '%' and spaces
/// cannot change the URL's structure. Any bytes are accepted, including NUL.
std::string EscapeUrlComponent(std::string_view text);

/// The form encoding of `text`: as EscapeUrlComponent, except that a blank becomes "+" ("+"
/// itself is written %2B).
std::string EscapeURL(std::string_view text);

}  // namespace engine
