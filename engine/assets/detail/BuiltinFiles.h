// The built-in resource files compiled into the program (engine use only).
#pragma once

#include <cstddef>

namespace engine::detail {

struct EmbeddedFile {
    const char* path;  ///< relative to the built-in folder, "/" separators
    const unsigned char* bytes;
    std::size_t size;
};

/// The files of data/builtin, generated at build time; `count` receives their number.
const EmbeddedFile* BuiltinFiles(std::size_t& count);

}  // namespace engine::detail
