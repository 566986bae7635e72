// The static table SD_StoryModeInfo (file entry 11).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_StoryModeInfo.
struct SD_StoryModeInfo {
    /// A chapter's own row or an episode.
    enum class StoryInfo_Type : std::int32_t {
        Chapter = 0,
        Episode = 1,
    };

    /// Main or side story.
    enum class StoryInfo_Category : std::int32_t {
        Main = 0,
        Sub = 1,
    };

    /// What unlocks a story row.
    enum class LockType : std::int32_t {
        None = -1,
        Stage = 0,
        Achievement = 1,
    };

    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// A chapter's own row or an episode.
        SD_StoryModeInfo::StoryInfo_Type Type() const { return type; }
        /// Main or side story.
        SD_StoryModeInfo::StoryInfo_Category Category() const { return category; }
        /// Chapter number.
        std::int32_t Chapter() const { return chapter; }
        /// Episode number within the chapter, from 1.
        std::int32_t Episode() const { return episode; }
        /// Thumbnail address.
        const std::string& Thumbnail() const { return thumbnail; }
        /// Visual-novel script the episode plays.
        const std::string& NaniScript() const { return naniscript; }
        /// Diamond amount shown as the reward.
        std::int32_t Reward() const { return reward; }
        /// Title (term).
        const std::string& Title() const { return title; }
        /// What unlocks the row.
        SD_StoryModeInfo::LockType LockType() const { return locktype; }
        /// For Stage: the unlocking stage id in decimal.
        const std::string& LockValue() const { return lockvalue; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        SD_StoryModeInfo::StoryInfo_Type type{};
        SD_StoryModeInfo::StoryInfo_Category category{};
        std::int32_t chapter = 0;
        std::int32_t episode = 0;
        std::string thumbnail;
        std::string naniscript;
        std::int32_t reward = 0;
        std::string title;
        SD_StoryModeInfo::LockType locktype{};
        std::string lockvalue;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(
                record::Member("type", &RowData::type), record::Member("category", &RowData::category),
                record::Member("chapter", &RowData::chapter), record::Member("episode", &RowData::episode),
                record::Member("thumbnail", &RowData::thumbnail), record::Member("naniscript", &RowData::naniscript),
                record::Member("reward", &RowData::reward), record::Member("title", &RowData::title),
                record::Member("locktype", &RowData::locktype), record::Member("lockvalue", &RowData::lockvalue));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_StoryModeInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_StoryModeInfo>;

/// The rows of the chapters and episodes of the story, in file order. Set once by the static data
/// loader, read-only afterwards; lookups go through GameDataManager.
class SD_StoryModeInfo : public StaticTable<sd_schema::SD_StoryModeInfo> {};

}  // namespace plumvale
