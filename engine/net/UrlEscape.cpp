// Percent-encoding through curl_easy_escape.
#include "engine/net/UrlEscape.h"

#include <algorithm>
#include <climits>
#include <new>

#include <curl/curl.h>

namespace engine {

std::string EscapeUrlComponent(std::string_view text) {
    std::string escaped;
    // curl takes an int length (and reads a length of 0 as "up to the NUL"); bytes are
    // encoded one by one, so pieces join exactly.
    constexpr std::size_t kPiece = INT_MAX / 3;
    while (!text.empty()) {
        const std::size_t take = std::min(text.size(), kPiece);
        char* piece = curl_easy_escape(nullptr, text.data(), static_cast<int>(take));
        if (piece == nullptr) throw std::bad_alloc();
        escaped += piece;
        curl_free(piece);
        text.remove_prefix(take);
    }
    return escaped;
}

std::string EscapeURL(std::string_view text) {
    const std::string escaped = EscapeUrlComponent(text);
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped.compare(i, 3, "%20") == 0) {
            out += '+';
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

}  // namespace engine
