// The party screens' mini cards: the plain card, the grid card and the slot card.
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/CharacterMiniCardItem.h"
#include "characters/PartyMiniCardItem.h"
#include "characters/PartySelectedMiniCardItem.h"
#include "engine/core/CloneMap.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {

// Shows characters as small cards, in a plain form, a roster grid form and a party slot form. The
// plain Set does the drawing for all three: level 0 or an empty id hides the card, otherwise the
// level picks the card picture and the spawn cost, while tribe and job pick the icons. The grid
// card adds press handling and a selected marker on top of it, and the slot card keeps the
// character it shows and passes it to an action when tapped.
void CharacterMiniCardItem::Set(const std::string& id, int level) {
    engine::GameObject& object = GetGameObject();
    if (level == 0 || id.empty()) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
    if (info == nullptr) return;
    AddressablesManager* assets = AddressablesManager::Instance();
    if (engine::Image* image = image_item.Get())
        assets->LoadAsset_Image(info->Get_PathCardMini(level, "Basic"), *image, false);
    if (engine::Image* image = imgae_tribe.Get()) {
        assets->LoadAsset_Image(engine::Format("GUI/Icons/Tribe/{0}.png", info->tribe), *image, false);
    }
    if (engine::Image* image = image_job.Get()) {
        assets->LoadAsset_Image(engine::Format("GUI/Icons/Job/{0}.png", info->job), *image, false);
    }
    if (engine::Text* text = text_cost.Get()) text->text = std::to_string(info->Get_SpawnCost(level));
}

void CharacterMiniCardItem::OnCloned(const engine::CloneMap& map) {
    image_item = map.Remap(image_item);
    text_cost = map.Remap(text_cost);
    imgae_tribe = map.Remap(imgae_tribe);
    image_job = map.Remap(image_job);
}

void PartyMiniCardItem::Set(const std::string& characterId, std::function<void()> onClick,
                            std::function<void()> onPress, engine::ScrollRect* scroll) {
    // Scrolling and refreshes ask for the same character again and again; this return saves
    // reloading the pictures. It also keeps the old callbacks and leaves the marker alone, so the
    // caller must call Select itself afterwards, as FillGrid does.
    if (id == characterId) return;
    id = characterId;
    if (PressButton* button = btn.Get()) button->Set(std::move(onPress), std::move(onClick), kLongPressSeconds, scroll);
    // The card may come from another character that was marked, so the marker is cleared before
    // the new one is drawn.
    Select(false);
    CharacterMiniCardItem::Set(id, 1);
}

void PartyMiniCardItem::Select(bool on) {
    if (engine::Image* marker = image_select.Get()) marker->GetGameObject().SetActive(on);
}

// The marker's active flag is the only record of the selection on the card; a card without a
// marker counts as not selected.
bool PartyMiniCardItem::Selected() const {
    engine::Image* marker = image_select.Get();
    return marker != nullptr && marker->GetGameObject().ActiveSelf();
}

void PartyMiniCardItem::OnCloned(const engine::CloneMap& map) {
    CharacterMiniCardItem::OnCloned(map);
    image_select = map.Remap(image_select);
    btn = map.Remap(btn);
}

void PartySelectedMiniCardItem::Set(std::shared_ptr<CharacterSettingData> character, Action onClick) {
    if (character == nullptr) {
        // Only hides: curCharacter and the action stay, so GetID still returns the earlier id.
        // RemoveCharacter is the call that empties a slot.
        GetGameObject().SetActive(false);
        return;
    }
    curCharacter = std::move(character);
    action = std::move(onClick);
    GetGameObject().SetActive(true);
    CharacterMiniCardItem::Set(curCharacter->id, 1);
}

void PartySelectedMiniCardItem::OnClick() {
    // The action refreshes the slots, this one among them: it gets copies of both.
    if (action && curCharacter != nullptr) {
        Action call = action;
        std::shared_ptr<CharacterSettingData> character = curCharacter;
        call(character);
    }
}

// The action stays, but OnClick needs a character too, so an emptied slot does nothing when
// tapped.
void PartySelectedMiniCardItem::RemoveCharacter() {
    curCharacter.reset();
    GetGameObject().SetActive(false);
}

std::string PartySelectedMiniCardItem::GetID() const {
    return curCharacter != nullptr ? curCharacter->id : std::string();
}

}  // namespace plumvale
