// The source and build folders for test, benchmark and fuzz programs, found when they run rather
// than written into their compile lines (so that a build in another checkout reuses the compiler
// cache). Every program that links plumvale_build_paths sees this header first.
#pragma once

namespace plumvale::build_paths {

/// The checkout the build was configured from: $PLUMVALE_SOURCE_DIR when set, otherwise the
/// CMAKE_HOME_DIRECTORY that the build folder's CMakeCache.txt names. Throws std::runtime_error
/// when neither can be found.
const char* SourceDir();
/// The build folder: $PLUMVALE_BINARY_DIR when set, otherwise the nearest folder above the running
/// program that holds a CMakeCache.txt.
const char* BinaryDir();

}  // namespace plumvale::build_paths

// Text pointers, not literals: use them as std::string(PLUMVALE_SOURCE_DIR) + "/..." or
// std::filesystem::path(PLUMVALE_SOURCE_DIR) / "...".
#define PLUMVALE_SOURCE_DIR (::plumvale::build_paths::SourceDir())
#define PLUMVALE_BINARY_DIR (::plumvale::build_paths::BinaryDir())
