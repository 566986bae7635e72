// The streamed videos: the table of the configuration asset "GameDatas/SD_VideoList.asset".
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

namespace sd_schema {

/// The row type and names of the table SD_VideoList.
struct SD_VideoList {
    static constexpr std::string_view kRowTypeName = "SD_VideoList.RowData";

    /// One streamed video.
    class RowData {
    public:
        /// File path of the video below the application's persistent data folder.
        const std::string& Path() const { return path; }
        /// Address of the JSON record describing the published video (link, MD5, size).
        const std::string& URL() const { return url; }

        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string path;
        std::string url;

        friend constexpr auto RecordFields(const RowData*) {
            return std::tuple(record::Member("path", &RowData::path), record::Member("url", &RowData::url));
        }
    };
};

}  // namespace sd_schema

extern template class StaticTable<sd_schema::SD_VideoList>;

/// Not part of the static data file: a configuration asset of its own, read by the video
/// updater. Stored form of the asset: {"datas": [{"path": text, "url": text}, ...]}.
class SD_VideoList : public StaticTable<sd_schema::SD_VideoList> {
public:
    static constexpr const char* kAddress = "GameDatas/SD_VideoList.asset";

    /// The asset form; reading it sets the rows without the load line. Strict.
    friend void to_json(nlohmann::json& j, const SD_VideoList& list);
    friend void from_json(const nlohmann::json& j, SD_VideoList& list);
};

}  // namespace plumvale
