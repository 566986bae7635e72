// The development server's reward files: the EXP of each stage and the diamonds of each story
// episode's first reading, read at each request so that edits show at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "gamedata/tables/SD_StoryModeInfo.h"

namespace plumvale::devserver {

/// "dev_server/stage_exp.json": {"<stage id>": <EXP of one clear>, ...}. Ids are decimal 32-bit
/// numbers, EXP whole numbers from 0 to 2^31 - 1; a stage without an entry gives 0.
using StageExp = std::map<std::int32_t, std::int32_t>;

/// "dev_server/story.json": {"main": {"<chapter>": {"<episode>": <diamonds>, ...}, ...}, "sub":
/// {...}}, the diamonds of an episode's first reading (whole numbers, 0 or more); either category
/// may be left out, and an episode without an entry gives 0.
class StoryRewards {
public:
    using Category = SD_StoryModeInfo::StoryInfo_Category;

    /// The diamonds of the first reading of that episode; 0 without an entry.
    std::int64_t Diamonds(Category category, std::int32_t chapter, std::int32_t episode) const;
    void Set(Category category, std::int32_t chapter, std::int32_t episode, std::int64_t diamonds);

    bool operator==(const StoryRewards&) const = default;

private:
    std::map<std::tuple<Category, std::int32_t, std::int32_t>, std::int64_t> diamonds_;
};

/// The stage EXP file's text as its entries; none (with the reason in `error` when given) for
/// text of any other form: no JSON object, a key that is no id, a value that is no such number.
std::optional<StageExp> ParseStageExp(std::string_view json, std::string* error = nullptr);

/// The story reward file's text as its entries; none (with the reason) for text of another form,
/// unknown categories included.
std::optional<StoryRewards> ParseStoryRewards(std::string_view json, std::string* error = nullptr);

/// The files themselves under the data folder. A missing file reads as no entries; one that does
/// not read is none, with the file and the reason in `error`.
std::optional<StageExp> ReadStageExp(const std::filesystem::path& dataFolder, std::string* error = nullptr);
std::optional<StoryRewards> ReadStoryRewards(const std::filesystem::path& dataFolder, std::string* error = nullptr);

}  // namespace plumvale::devserver
