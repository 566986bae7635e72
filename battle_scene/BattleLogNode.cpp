// BattleLogNode: a row's parts, totals and look.
#include "battle_scene/BattleLogNode.h"
#include "battle_scene/FindChildDeep.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle/IBattleCharacterRecord.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterInfo.h"

namespace plumvale {

void BattleLogNode::Awake() { FindParts(); }

// The names must match the template's objects letter for letter, including "CharacterPorfile".
// `RankText` and `slider` are found by type instead, so adding another text or slider to the
// template can change which one is picked.
void BattleLogNode::FindParts() {
    engine::GameObject& root = GetGameObject();
    CharacterPofile = FindChildComponent<engine::Image>(root, "CharacterPorfile");
    RankCrown = FindChildComponent<engine::Image>(root, "1stIcon");
    RankText = root.GetComponentInChildren<engine::Text>(true);
    for (std::size_t i = 0; i < RankIcon.size(); ++i) {
        // The objects count from 1 and the array from 0: entry 0 is "IconActive1" and entry 2 is
        // "IconActive3".
        RankIcon[i] = FindChildComponent<engine::Image>(root, "IconActive" + std::to_string(i + 1));
    }
    slider = root.GetComponentInChildren<engine::Slider>(true);
    ValueTextmesh = FindChildComponent<engine::Text>(root, "TMPValue");
}

// A null character is accepted: its rank counts as 0, so every star is switched off and the
// portrait is left untouched.
void BattleLogNode::SetInfo(std::shared_ptr<BattleMode_Character> character, LogType type) {
    character_ = std::move(character);
    const int rank = character_ ? character_->CurRank() : 0;
    if (character_ && character_->characterinfo) {
        const auto info = character_->characterinfo->InfoData();
        if (info && CharacterPofile) {
            AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardMini(rank, "Basic"), *CharacterPofile,
                                                             false);
        }
    }
    for (std::size_t i = 0; i < RankIcon.size(); ++i) {
        // Star i is lit when i is below the rank: rank 2 lights entries 0 and 1 and turns off
        // entry 2. A rank above 3 lights all three.
        if (engine::Image* star = RankIcon[i].Get()) star->GetGameObject().SetActive(static_cast<int>(i) < rank);
    }
    values = {};
    curLogType = type;
    // Must follow the two assignments above, since it reads the current total. With a top of 0 it
    // shows an empty bar and the text "0".
    UpdateNodeInfo(0);
}

// The kind's number is the index into the totals; a kind outside 0 to 2 is dropped here and reads
// as 0 in `Value`.
void BattleLogNode::AddValue(LogType type, int value) {
    const auto index = static_cast<std::size_t>(type);
    if (index < values.size()) values[index] += value;
}

int BattleLogNode::Value(LogType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < values.size() ? values[index] : 0;
}

int BattleLogNode::curValue() const { return Value(curLogType); }

void BattleLogNode::UpdateNodeInfo(int topValue) {
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    const int value = curValue();
    if (engine::Slider* bar = slider.Get()) {
        // Both sides are cast because integer division would give 0 for every row below the
        // leader: 50 of 200 must fill 0.25. The check on the top prevents a division by zero, and
        // the slider's listeners are not told of the change.
        bar->SetValueWithoutNotify(topValue > 0 ? static_cast<float>(value) / static_cast<float>(topValue) : 0.0f);
    }
    if (engine::Text* text = ValueTextmesh.Get()) text->text = std::to_string(value);
}

void BattleLogNode::SetNodeOrder(int place) {
    const bool first = place == 1;
    if (engine::Image* crown = RankCrown.Get()) crown->GetGameObject().SetActive(first);
    if (engine::Text* number = RankText.Get()) {
        // Crown and number exclude each other. The text is written even while hidden, so it
        // matches the place in either state.
        number->GetGameObject().SetActive(!first);
        number->text = std::to_string(place);
    }
}

// A clone starts without a character and with totals of 0, so it carries nothing over from the row
// it was copied from. It becomes meaningful again through `SetInfo`.
void BattleLogNode::OnCloned(const engine::CloneMap& /*map*/) {
    character_.reset();
    values = {};
}

}  // namespace plumvale
