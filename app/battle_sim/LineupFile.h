// LineupFile: reads one side's line-up for a headless battle from a small JSON file.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/headless/HeadlessBattle.h"

namespace plumvale {

/// The format, one object per file:
///
///     {"units": [{"id": "hero_bramble", "cell": 1, "rank": 1, "skillLevel": 0,
///                 "affinityLevel": 0, "pieceLevel": 0, "artifacts": [-1, -1]}, ...]}
///
/// `id` and `cell` are required; the others default to a fresh character (levels 0, both
/// artifacts not made, -1; null stands for a key left out). Unknown keys and wrong types are
/// errors, so a misspelt key never passes silently. Whether ids exist and cells are free is checked when the battle is
/// built
/// (`HeadlessBattle::Validate`).
class LineupFile {
public:
    /// Reads and parses `path`. Throws std::runtime_error naming the file for a missing or
    /// unreadable file, bad JSON or a unit that breaks the format (then with the field's path,
    /// e.g. "left.json: units[2].rank: expected a whole number, got string").
    static HeadlessLineup Read(const std::filesystem::path& path);
    /// Parses a document; `source` names it in error messages.
    static HeadlessLineup Parse(const nlohmann::json& document, const std::string& source);
    /// The document `Parse` reads back to `lineup` (every key written).
    static nlohmann::json ToJson(const HeadlessLineup& lineup);
};

}  // namespace plumvale
