// CharacterBasicInfo: the header of the character management screen: name, costume, grade, job,
// tribe, affinity level, combat power and figure, and the representative character button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/Popup_CharacterStatDetail.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/CharacterSettingData.h"
#include "ui/ButtonDirecting.h"
#include "ui/SpineUI.h"

namespace plumvale {

/// Main thread only.
class CharacterBasicInfo : public engine::Copyable<CharacterBasicInfo> {
public:
    static constexpr const char* kComponentName = "CharacterBasicInfo";

    engine::Ref<ButtonDirecting> btn_select;
    engine::Ref<engine::GameObject> image_select;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::Text> txt_costume;
    engine::Ref<engine::Text> txt_affinity;
    engine::Ref<engine::Text> txt_overall;
    engine::Ref<engine::Text> txt_job;
    engine::Ref<engine::Text> txt_tribe;
    std::vector<engine::Ref<engine::Text>> txts_grade;
    engine::Ref<engine::Image> img_jobicon;
    engine::Ref<engine::Image> img_tribeicon;
    engine::Ref<SpineUI> sg_character;
    engine::Ref<engine::RectTransform> tf_spinepos;
    /// Found in the scene on first use.
    engine::Ref<Popup_CharacterStatDetail> popupDetail;
    std::shared_ptr<CharacterSettingData> curdata;
    std::string curID;

    /// Fills the header and the stat-detail rows.
    void Set(std::shared_ptr<CharacterSettingData> character);
    /// After a growth: the stat-detail rows, the combat power recomputed into the record, and
    /// the affinity and power texts.
    void RefreshInfos();
    /// Makes the shown character the representative (a request; the button and mark change on
    /// success).
    void OnClickRepresentButton();
    /// Opens the stat-detail popup with a fade.
    void OnClickDetailStat();

    /// Name, costume name, job and tribe icons and names, and the figure of `character`: what the
    /// summary popup shows the same way.
    static void FillIdentity(const CharacterSettingData& character, engine::Text* name, engine::Text* costume,
                             engine::Image* jobIcon, engine::Text* job, engine::Image* tribeIcon, engine::Text* tribe,
                             SpineUI* figure);

    Popup_CharacterStatDetail* Detail();
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowRepresentative(bool isRepresentative);
    void ShowLevels();
};

}  // namespace plumvale
