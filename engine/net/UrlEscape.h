// Percent-encoding of text for one URL component, by libcurl.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with every byte but A-Z, a-z, 0-9, '-', '.', '_' and '~' written as %XX (upper-case
/// hex), so it can stand as one path segment or query value: '/', '?', '#', '%' and spaces
/// cannot change the URL's structure. Any bytes are accepted, including NUL.
std::string EscapeUrlComponent(std::string_view text);

}  // namespace engine
