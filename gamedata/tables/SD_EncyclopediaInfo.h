// The static table SD_EncyclopediaInfo (file entry 15).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the encyclopedia pages, one row per character that has them, in file order. Set once by
/// the static data loader, read-only afterwards; lookups go through GameDataManager.
class SD_EncyclopediaInfo : public SheetData {
public:
    /// The voice lines of a character.
    class Voice {
    public:
        class Data {
        public:
            std::string speech;     ///< term of the line's text
            std::string narration;  ///< term whose translation is the clip's address
        };
        std::vector<Data> datas;
    };

    /// The affinity story pages; entry k (from 1) belongs to affinity level k.
    class Story {
    public:
        class Data {
        public:
            std::int32_t step = 0;
            std::string story;    ///< term of the page text
            std::string picture;  ///< image address
        };
        std::vector<Data> datas;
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
        };
        std::vector<Data> datas;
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

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        SD_EncyclopediaInfo::Voice voice;
        SD_EncyclopediaInfo::Story story;
        SD_EncyclopediaInfo::Album album;
    };

    static constexpr std::string_view kRowTypeName = "SD_EncyclopediaInfo.RowData";

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows);

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

private:
    SheetRows<RowData> datas;
};

void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Voice::Data& data);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Voice::Data& data);
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Voice& voice);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Voice& voice);
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Story::Data& data);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Story::Data& data);
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Story& story);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Story& story);
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Album::Data& data);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Album::Data& data);
void to_json(nlohmann::json& j, const SD_EncyclopediaInfo::Album& album);
void from_json(const nlohmann::json& j, SD_EncyclopediaInfo::Album& album);

}  // namespace plumvale
