// The static table SD_EncyclopediaInfo: stored form of its rows.
#include "gamedata/tables/SD_EncyclopediaInfo.h"

#include "gamedata/tables/StaticTableImpl.h"

namespace plumvale {

// Emits the encyclopedia table's template code and the JSON conversions for a row and its nested
// voice, story and album records. Each type delegates to the generic record reader and writer,
// which work from the type's RecordFields list, so a new field is added there and not here.
template class StaticTable<sd_schema::SD_EncyclopediaInfo>;

namespace sd_schema {

using Encyclopedia = SD_EncyclopediaInfo;

// These functions must stay in sd_schema: the friend declarations name functions of this
// namespace, and argument-dependent lookup finds them there.
void to_json(nlohmann::json& j, const Encyclopedia::RowData& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::RowData& value) { record::ReadJson(j, value); }
// Voice is a wrapper with its own "datas" key, so lines sit at voice.datas in a stored row,
// although the row's Voice() returns the inner list directly. Story and Album are nested likewise.
void to_json(nlohmann::json& j, const Encyclopedia::Voice& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Voice& value) { record::ReadJson(j, value); }
void to_json(nlohmann::json& j, const Encyclopedia::Voice::Data& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Voice::Data& value) { record::ReadJson(j, value); }
void to_json(nlohmann::json& j, const Encyclopedia::Story& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Story& value) { record::ReadJson(j, value); }
void to_json(nlohmann::json& j, const Encyclopedia::Story::Data& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Story::Data& value) { record::ReadJson(j, value); }
void to_json(nlohmann::json& j, const Encyclopedia::Album& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Album& value) { record::ReadJson(j, value); }
void to_json(nlohmann::json& j, const Encyclopedia::Album::Data& value) { record::WriteJson(j, value); }
void from_json(const nlohmann::json& j, Encyclopedia::Album::Data& value) { record::ReadJson(j, value); }

}  // namespace sd_schema

}  // namespace plumvale
