// engine::ContentHash: the digests downloaded files are checked against: the SHA-256 of the
// catalogue's remote entries and the MD5 published with streamed videos.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Digests (libcrypto) written as lower-case hexadecimal digits. The SHA-256 in the form of a
/// manifest's "sha256" field: 64 digits.
class ContentHash {
public:
    static constexpr std::size_t kDigits = 64;

    /// The hash of `bytes`.
    static std::string Of(std::string_view bytes);
    /// The hash of the whole file at `path`, read in pieces; none when it cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& path);
    /// The MD5 of the whole file at `path` (32 digits); none when it cannot be read.
    static std::optional<std::string> Md5OfFile(const std::filesystem::path& path);
    /// `text` as a hash in the written form: 64 hexadecimal digits in either case, lowered;
    /// none for anything else.
    static std::optional<std::string> Parse(std::string_view text);
};

}  // namespace engine
