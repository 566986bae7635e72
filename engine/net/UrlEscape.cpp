// Percent-encoding through curl_easy_escape, so callers above the engine need not include curl.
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

}  // namespace engine
