// Content digests over libcrypto's digest interface.
#include "engine/assets/ContentHash.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace engine {
namespace {

using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// A null result stands for both a failed allocation and a failed initialisation, so callers test
// one condition. The deleter frees the context on every way out.
Context Start(const EVP_MD* digest) {
    Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (context != nullptr && EVP_DigestInit_ex(context.get(), digest, nullptr) != 1) context.reset();
    return context;
}

// Ends the digest, so the context takes no more updates afterwards. Each byte becomes two digits,
// high half first: 0x3f gives "3f", so SHA-256's 32 bytes make 64 digits and MD5's 16 make 32.
std::optional<std::string> Finish(EVP_MD_CTX* context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

// The digest of a whole file, read in pieces.
std::optional<std::string> FileDigest(const std::filesystem::path& path, const EVP_MD* digest) {
    std::ifstream in(path, std::ios::binary);
    Context context = Start(digest);
    if (!in || context == nullptr) return std::nullopt;
    std::array<char, 64 * 1024> buffer{};
    // The last read usually comes up short and fails the stream, yet gcount() still holds its
    // bytes, so they are hashed before the state is tested again. A 100 KiB file arrives as 65536
    // and then 36864 bytes.
    while (in) {
        in.read(buffer.data(), buffer.size());
        const std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) != 1) {
            return std::nullopt;
        }
    }
    // The loop ends the same way at the end of the file and on a read error; without this test a
    // partly read file would get a digest.
    if (in.bad()) return std::nullopt;
    return Finish(context.get());
}

}  // namespace

// A libcrypto failure gives an empty string, which equals no 64-digit hash. Empty input is no
// failure and has a hash of its own.
std::string ContentHash::Of(std::string_view bytes) {
    Context context = Start(EVP_sha256());
    if (context == nullptr || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1) return {};
    return Finish(context.get()).value_or(std::string());
}

std::optional<std::string> ContentHash::OfFile(const std::filesystem::path& path) {
    return FileDigest(path, EVP_sha256());
}

std::optional<std::string> ContentHash::Md5OfFile(const std::filesystem::path& path) {
    return FileDigest(path, EVP_md5());
}

// Lowers each letter before testing it, so "AB" passes as "ab" and "G" is refused. The result can
// be compared directly with what Of and OfFile return.
std::optional<std::string> ContentHash::Parse(std::string_view text) {
    if (text.size() != kDigits) return std::nullopt;
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return lowered;
}

}  // namespace engine
