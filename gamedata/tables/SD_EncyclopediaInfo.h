// The static table SD_EncyclopediaInfo (file entry 15).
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

/// The row type and names of the table SD_EncyclopediaInfo.
struct SD_EncyclopediaInfo {
    /// The voice lines of a character.
    class Voice {
    public:
        class Data {
        public:
            std::string speech;     ///< term of the line's text
            std::string narration;  ///< term whose translation is the clip's address

            friend void to_json(nlohmann::json& j, const Data& value);
            friend void from_json(const nlohmann::json& j, Data& value);
            friend constexpr auto RecordFields(const Data*) {
                return std::tuple(record::Member("speech", &Data::speech),
                                  record::Member("narration", &Data::narration));
            }
        };
        std::vector<Data> datas;

        friend void to_json(nlohmann::json& j, const Voice& value);
        friend void from_json(const nlohmann::json& j, Voice& value);
        friend constexpr auto RecordFields(const Voice*) { return std::tuple(record::Member("datas", &Voice::datas)); }
    };

    /// The affinity story pages; entry k (from 1) belongs to affinity level k.
    class Story {
    public:
        class Data {
        public:
            std::int32_t step = 0;
            std::string story;    ///< term of the page text
            std::string picture;  ///< image address

            friend void to_json(nlohmann::json& j, const Data& value);
            friend void from_json(const nlohmann::json& j, Data& value);
            friend constexpr auto RecordFields(const Data*) {
                return std::tuple(record::Member("step", &Data::step), record::Member("story", &Data::story),
                                  record::Member("picture", &Data::picture));
            }
        };
        std::vector<Data> datas;

        friend void to_json(nlohmann::json& j, const Story& value);
        friend void from_json(const nlohmann::json& j, Story& value);
        friend constexpr auto RecordFields(const Story*) { return std::tuple(record::Member("datas", &Story::datas)); }
    };

    /// The album pictures.
    class Album {
    public:
        class Data {
        public:
            enum class Type : std::int32_t { Friendship = 0, Costume = 1 };
            Type type = Type::Friendship;
            std::string costume;       ///< costume id, for Costume pictures
            std::int32_t level = 0;    ///< affinity level, for Friendship pictures
            std::string smallpicture;  ///< thumbnail address
            std::string bigpicture;    ///< full picture address

            friend void to_json(nlohmann::json& j, const Data& value);
            friend void from_json(const nlohmann::json& j, Data& value);
            friend constexpr auto RecordFields(const Data*) {
                return std::tuple(record::Member("type", &Data::type), record::Member("costume", &Data::costume),
                                  record::Member("level", &Data::level),
                                  record::Member("smallpicture", &Data::smallpicture),
                                  record::Member("bigpicture", &Data::bigpicture));
            }
        };
        std::vector<Data> datas;

        friend void to_json(nlohmann::json& j, const Album& value);
        friend void from_json(const nlohmann::json& j, Album& value);
        friend constexpr auto RecordFields(const Album*) { return std::tuple(record::Member("datas", &Album::datas)); }
    };

    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Character id.
        const std::string& Id() const { return id; }
        /// Voice lines.
        const std::vector<SD_EncyclopediaInfo::Voice::Data>& Voice() const { return voice.datas; }
        /// Affinity story pages.
        const std::vector<SD_EncyclopediaInfo::Story::Data>& Story() const { return story.datas; }
        /// Album pictures.
        const std::vector<SD_EncyclopediaInfo::Album::Data>& Album() const { return album.datas; }

        /// Stored form: an object keyed by the names of the field table below. `from_json` is
        /// strict: a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        SD_EncyclopediaInfo::Voice voice;
        SD_EncyclopediaInfo::Story story;
        SD_EncyclopediaInfo::Album album;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("id", &RowData::id), record::Member("voice", &RowData::voice),
                              record::Member("story", &RowData::story), record::Member("album", &RowData::album));
        }
    };

    static constexpr std::string_view kRowTypeName = "SD_EncyclopediaInfo.RowData";
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_EncyclopediaInfo>;

/// The rows of the encyclopedia pages, one row per character that has them, in file order. Set once by
/// the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_EncyclopediaInfo : public StaticTable<sd_schema::SD_EncyclopediaInfo> {};

}  // namespace plumvale
