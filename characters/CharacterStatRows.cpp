// The stat rows: one row's name and value, and the eight-row pages of the stat-detail popup and
// the summary.
#include <array>
#include <string>

#include "characters/CharacterStatPage.h"
#include "characters/CharacterStatsItem.h"
#include "engine/core/CloneMap.h"
#include "engine/text/TextFormat.h"
#include "gamedata/definitions/ConstData.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

// Fills pages of stat rows and keeps the row names in the current language. `FillRows` collects
// the row components once, picks each row's stat and text, and hands the text to the row's `Set`,
// which also rewrites the name. Between fills, the handler added in `Awake` rewrites the name
// alone until `OnDestroy` removes it.
void CharacterStatsItem::Awake() {
    engine::Ref<CharacterStatsItem> self(this);
    languageHandler_ = engine::Localization::AddLanguageChangedHandler([self] {
        if (CharacterStatsItem* row = self.Get()) row->RefreshName();
    });
}

void CharacterStatsItem::OnDestroy() {
    if (languageHandler_ != 0) engine::Localization::RemoveLanguageChangedHandler(languageHandler_);
    languageHandler_ = 0;
}

void CharacterStatsItem::RefreshName() {
    if (engine::Text* name = txt_name.Get()) {
        name->text = engine::Localization::GetTranslation("Stats/" + MemberName(stattype));
    }
}

void CharacterStatsItem::Set(const std::string& value) {
    RefreshName();
    if (engine::Text* shown = txt_value.Get()) shown->text = value;
}

void CharacterStatsItem::OnCloned(const engine::CloneMap& map) {
    txt_name = map.Remap(txt_name);
    txt_value = map.Remap(txt_value);
    // The copied id belongs to the source row; if it were kept, destroying this copy would remove
    // the source's handler.
    languageHandler_ = 0;
}

void CharacterStatPage::Collect() {
    if (collected_) return;
    // Set even when no row is found, so rows added later are not picked up.
    collected_ = true;
    items.clear();
    for (CharacterStatsItem* row : GetGameObject().GetComponentsInChildren<CharacterStatsItem>(true)) {
        items.emplace_back(row);
    }
}

std::string CharacterStatPage::FormatValue(std::size_t position, float value) {
    if (position >= ConstData::StatValueSuffix.size()) return engine::Format("{0:N0}", value);
    std::string format(ConstData::StatValueSuffix[position]);
    // Entries 4 and 5 are translation keys; the others are used as formats directly.
    if (position == 4 || position == 5) format = engine::Localization::GetTranslation(format);
    return engine::Format(format, value);
}

void CharacterStatPage::FillRows(const CharacterSettingData& character) {
    using CharacterDatas::Stats;
    Collect();
    for (std::size_t k = 0; k < items.size(); ++k) {
        CharacterStatsItem* row = items[k].Get();
        if (row == nullptr) continue;
        // Chosen before the value and name are read, since both follow `stattype`. A non-zero
        // M_ATK wins even if P_ATK is higher.
        if (k == 1) row->stattype = character.Get_Stats(Stats::M_ATK, 1) != 0.0f ? Stats::M_ATK : Stats::P_ATK;
        float value = character.Get_Stats(row->stattype, 1);
        // Fractions become percentages: 0.25 gives 25. Scaling goes by stat but the format by
        // position, so these stats belong in the percentage rows.
        if (row->stattype == Stats::CRIT || row->stattype == Stats::CDI) value *= 100.0f;
        row->Set(FormatValue(k, value));
    }
}

void CharacterStatPage::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    for (auto& row : items) row = map.Remap(row);
}

}  // namespace plumvale
