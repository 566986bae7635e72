// The input form of the development server's request target, shared with the seed writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::fuzz {

/// One request of an input: the route, how it is sent, and four fields of text.
///
/// Bytes: the route (its index among the server's routes, modulo their number; 255 for a raw
/// request whose path is `fields[0]`), the flags, then each field as a 2-byte little-endian
/// length and its bytes. An input is a run of such requests, at most `kMaxRequests`.
struct DevServerRequestInput {
    static constexpr std::uint8_t kRaw = 255;
    static constexpr std::size_t kMaxRequests = 8;

    /// Bits 0-1 of `flags`: the Authorization header.
    enum Authorization : std::uint8_t { kServerToken = 0, kNone = 1, kAsGiven = 2, kPlatform = 3 };
    /// Bit 2: the body is a `PtString` holding the last token a reply handed out.
    static constexpr std::uint8_t kLastToken = 1 << 2;
    /// Bits 4-6 of a raw request: its method, an index into `kMethods`.
    static constexpr std::array<const char*, 7> kMethods = {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};

    std::uint8_t route = 0;
    std::uint8_t flags = 0;
    /// The route's wildcard segments ("/"-separated, in order) or a raw request's path; the
    /// query ("a=1&b=2"); the Authorization header when `kAsGiven`; the body.
    std::array<std::string, 4> fields;

    std::string Encode() const {
        std::string bytes{static_cast<char>(route), static_cast<char>(flags)};
        for (const std::string& field : fields) {
            const std::size_t size = field.size() < 0xFFFF ? field.size() : 0xFFFF;
            bytes.push_back(static_cast<char>(size & 0xFF));
            bytes.push_back(static_cast<char>(size >> 8));
            bytes.append(field, 0, size);
        }
        return bytes;
    }

    /// The requests of an input; a request cut short keeps what it has.
    static std::vector<DevServerRequestInput> Decode(std::string_view bytes) {
        std::vector<DevServerRequestInput> requests;
        while (bytes.size() >= 2 && requests.size() < kMaxRequests) {
            DevServerRequestInput request;
            request.route = static_cast<std::uint8_t>(bytes[0]);
            request.flags = static_cast<std::uint8_t>(bytes[1]);
            bytes.remove_prefix(2);
            for (std::string& field : request.fields) {
                if (bytes.size() < 2) break;
                std::size_t size = static_cast<std::uint8_t>(bytes[0]) | (static_cast<std::uint8_t>(bytes[1]) << 8);
                bytes.remove_prefix(2);
                if (size > bytes.size()) size = bytes.size();
                field.assign(bytes.substr(0, size));
                bytes.remove_prefix(size);
            }
            requests.push_back(std::move(request));
        }
        return requests;
    }
};

}  // namespace plumvale::fuzz
