// Registration of the lobby's component types with their fields.
#include "lobby/LobbyComponentTypes.h"

#include "characters/CharactersComponentTypes.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "lobby/UIPopup_StagePartySetting.h"

namespace plumvale {

void RegisterLobbyComponentTypes() {
    using engine::ComponentRegistry;
    RegisterCharactersComponentTypes();
    ComponentRegistry::Register<UIPopup_StagePartySetting>(UIPopup_StagePartySetting::kComponentName)
        .Field("closewithdeactivate", &CanvasGroupControl::closewithdeactivate, false)
        .Field("disablebackbutton", &CanvasGroupControl::disablebackbutton, false)
        .Field("cg", &CanvasGroupControl::cg)
        .Field("partySettingMng", &UIPopup_StagePartySetting::partySettingMng)
        .Field("popup_preset", &UIPopup_StagePartySetting::popup_preset)
        .Operation("Close", &UIPopup_StagePartySetting::Close)
        .Operation("OnButtonPreset", &UIPopup_StagePartySetting::OnButtonPreset)
        .Operation("BattleStart", &UIPopup_StagePartySetting::BattleStart);
}

}  // namespace plumvale
