// The level-up check: the user info request and the popup before the reply is applied.
#include "characters/CheckLevelup.h"

#include <cstdint>

#include "battle_scene/BattleResultHooks.h"
#include "characters/UIPopup_LevelUp.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Compares the level in a user info reply with the local one and shows one popup for the whole
// rise, such as 4 to 7. The old level is read before the reply is applied, since applying it first
// would hide the rise.
void CheckLevelup::Check() {
    constexpr std::int32_t kInfoAndStamina = 1 | 4;
    RestAPIRequest::Instance()->Req_UserInfo(kInfoAndStamina, [](const pt::PtUserResp& reply) {
        if (reply.code() != pt::SUCCEED) return;
        UserDataManager& user = UserDataManager::Instance();
        const std::int32_t local = user.level.value();
        const std::int32_t level = reply.info().level();
        if (level > local) {
            engine::GameObject* object = engine::Assets::InstantiateBuiltin(UIPopup_LevelUp::kTemplate);
            // If the template cannot be created or lacks the component, the popup is skipped but
            // the reply is still applied.
            UIPopup_LevelUp* popup = object != nullptr ? object->GetComponent<UIPopup_LevelUp>() : nullptr;
            if (popup != nullptr) popup->Set(local, level, true);
        }
        user.Set_UserData(reply);
    });
}

void CheckLevelup::Register() { BattleResultHooks::SetLevelUpCheck(&CheckLevelup::Check); }

}  // namespace plumvale
