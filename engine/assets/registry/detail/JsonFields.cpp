// Reading helpers shared by the asset file readers.
#include "engine/assets/registry/detail/JsonFields.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace engine::detail {

using nlohmann::json;

// Turns parsed JSON into vectors and colours and loads whole files for the asset readers. Values
// of the wrong shape are reported through strict_json, while unknown members and failures worded
// by the caller are thrown as DataFormatError. ReadWholeFile differs: it signals failure with an
// empty optional. Nothing is kept between calls.
void CheckKnownMembers(const json& object, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) strict_json::Fail(object, "an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw DataFormatError(404, key, "unknown field");
        }
    }
}

namespace {

template <std::size_t N>
std::array<float, N> ReadFloats(const json& value) {
    std::array<float, N> out{};
    strict_json::Read(value, out);
    return out;
}

}  // namespace

Vector2 ReadVector2(const json& value) {
    auto v = ReadFloats<2>(value);
    return {v[0], v[1]};
}

Vector3 ReadVector3(const json& value) {
    auto v = ReadFloats<3>(value);
    return {v[0], v[1], v[2]};
}

Color ReadColor(const json& value) {
    // The length is tested first because it picks the template argument: [1, 0, 0] takes this
    // branch and becomes opaque (1, 0, 0, 1).
    if (value.is_array() && value.size() == 3) {
        auto v = ReadFloats<3>(value);
        return {v[0], v[1], v[2], 1.0f};
    }
    if (!value.is_array() || value.size() != 4) strict_json::Fail(value, "a colour [r, g, b] or [r, g, b, a]");
    auto v = ReadFloats<4>(value);
    return {v[0], v[1], v[2], v[3]};
}

void FailField(std::string_view field, std::string detail) {
    throw DataFormatError(405, std::string(field), std::move(detail));
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // Plain descriptor calls: asset loads happen during play, and a stream costs a locale, a buffer
    // and more system calls for each file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on each return below, and also if allocating the string throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // A read may deliver less than asked, so 10 bytes can arrive as 4 and then 6. An empty file
    // skips the loop and yields an empty string, not nullopt.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;  // an error, or the file shrank under us
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace engine::detail
