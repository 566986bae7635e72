// The build and source folders, from the environment or from where the running program sits.
#include "tests/support/paths/BuildPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace plumvale::build_paths {
namespace {

namespace fs = std::filesystem;

std::string FindBinaryDir() {
    // A variable that is set but empty counts as unset; any other value is returned without
    // checking that the folder exists.
    if (const char* set = std::getenv("PLUMVALE_BINARY_DIR"); set != nullptr && *set != '\0') return set;
    std::error_code error;
    fs::path at = fs::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("build paths: the running program's path cannot be read");
    for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "CMakeCache.txt")) return at.string();
        // The parent of the root is the root itself, so without this break the loop would never
        // end. The root has been searched by then.
        if (at == at.root_path()) break;
    }
    throw std::runtime_error("build paths: no CMakeCache.txt above the running program; set PLUMVALE_BINARY_DIR");
}

std::string FindSourceDir() {
    if (const char* set = std::getenv("PLUMVALE_SOURCE_DIR"); set != nullptr && *set != '\0') return set;
    std::ifstream cache(fs::path(BinaryDir()) / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        // rfind at position 0 is a starts-with test; what follows the key is the folder. If the
        // cache could not be opened, the loop never runs and the throw below reports it.
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    throw std::runtime_error("build paths: CMakeCache.txt names no source folder; set PLUMVALE_SOURCE_DIR");
}

}  // namespace

const char* BinaryDir() {
    // Searched once, which keeps the returned pointer valid and ignores later changes to the
    // environment. If the search throws, the next call tries again.
    static const std::string dir = FindBinaryDir();
    return dir.c_str();
}

const char* SourceDir() {
    static const std::string dir = FindSourceDir();
    return dir.c_str();
}

}  // namespace plumvale::build_paths
