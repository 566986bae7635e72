// Base64 and MD5 over OpenSSL's libcrypto.
#include "core/DataEncoding.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace plumvale {

namespace {

// One entry per byte value: true for the characters of the standard alphabet.
constexpr auto kIsBase64Char = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    }
    return table;
}();

[[noreturn]] void BadBase64(const char* why) { throw std::invalid_argument(std::string("not Base64: ") + why); }

}  // namespace

std::string DataEncoding::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string DataEncoding::Base64Decode(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() % 4 != 0) BadBase64("length is not a multiple of 4");
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    bool inAlphabet = true;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        inAlphabet &= kIsBase64Char[static_cast<unsigned char>(text[i])];
    if (!inAlphabet) BadBase64("a character outside the alphabet");
    // EVP_DecodeBlock ignores surrounding blanks and keeps the padding bytes, so the checks
    // above and the trimming below make it exact.
    std::string out(text.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != out.size()) BadBase64("rejected by the decoder");
    out.resize(out.size() - padding);
    // Non-zero unused bits of the last character would let two texts decode to the same bytes.
    if (padding > 0) {
        static constexpr std::string_view kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        auto last = kAlphabet.find(text[text.size() - padding - 1]);
        unsigned unusedMask = padding == 2 ? 0x0F : 0x03;
        if ((last & unusedMask) != 0) BadBase64("not in canonical form");
    }
    return out;
}

DataEncoding::Md5Digest DataEncoding::Md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("MD5 digest failed");
    }
    return digest;
}

}  // namespace plumvale
