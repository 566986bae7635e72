// The streamed videos: the table of the configuration asset "GameDatas/SD_VideoList.asset".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// Not part of the static data file: a configuration asset of its own, read by the video
/// updater. Stored form of the asset: {"datas": [{"path": text, "url": text}, ...]}.
class SD_VideoList : public SheetData {
public:
    static constexpr const char* kAddress = "GameDatas/SD_VideoList.asset";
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
    };

    /// The row list itself; none until set.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows`.
    virtual void SetCollection(std::vector<RowData> rows);

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

    /// The asset form; reading it sets the rows without the load line. Strict.
    friend void to_json(nlohmann::json& j, const SD_VideoList& list);
    friend void from_json(const nlohmann::json& j, SD_VideoList& list);

private:
    SheetRows<RowData> datas;
};

}  // namespace plumvale
