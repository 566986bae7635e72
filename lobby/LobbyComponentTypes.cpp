// Registration of the lobby's component types with their fields.
#include "lobby/LobbyComponentTypes.h"

#include "characters/CharactersComponentTypes.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "ui/UiComponentTypes.h"

namespace plumvale {

void RegisterLobbyComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCharactersComponentTypes();
    auto popup =
        engine::ComponentRegistry::Register<UIPopup_StagePartySetting>(UIPopup_StagePartySetting::kComponentName);
    PanelFields(popup)
        .Field("partySettingMng", &UIPopup_StagePartySetting::partySettingMng)
        .Field("popup_preset", &UIPopup_StagePartySetting::popup_preset)
        .Operation("OnButtonPreset", &UIPopup_StagePartySetting::OnButtonPreset)
        .Operation("BattleStart", &UIPopup_StagePartySetting::BattleStart);
}

}  // namespace plumvale
