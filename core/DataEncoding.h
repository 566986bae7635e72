// Base64 and MD5 of the static data file, over OpenSSL's libcrypto.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plumvale {

class DataEncoding {
public:
    using Md5Digest = std::array<std::uint8_t, 16>;

    /// Standard alphabet, with padding, no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    /// Strict inverse of Base64Encode: the length must be a multiple of 4, only the standard
    /// alphabet may appear, "=" only as one or two final padding characters, and the unused
    /// bits of the last character must be zero. Throws std::invalid_argument otherwise.
    static std::string Base64Decode(std::string_view text);

    static Md5Digest Md5(std::string_view bytes);
};

}  // namespace plumvale
