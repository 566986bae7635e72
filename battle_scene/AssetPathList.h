// AssetPathList: an ordered list of asset addresses without repeats, and the preload set of a
// battle (one list of sprites, one of every other asset).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plumvale {

class AssetPathList {
public:
    /// Appends `path` unless the list holds it already.
    void Add(const std::string& path) {
        if (std::find(list_paths.begin(), list_paths.end(), path) == list_paths.end()) list_paths.push_back(path);
    }
    const std::vector<std::string>& GetList() const { return list_paths; }

private:
    std::vector<std::string> list_paths;
};

/// What a preload list holds: sprites, or any other asset (templates, skeletons, spot data,
/// clips, videos).
enum class PreloadKind { Sprite, Object };

/// The preload set of one battle: exactly the two lists.
using PreloadSet = std::map<PreloadKind, AssetPathList>;

}  // namespace plumvale
