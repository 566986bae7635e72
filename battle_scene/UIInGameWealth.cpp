// The board counter.
#include "battle_scene/UIInGameWealth.h"

#include <string>

#include "battle_scene/InGameCharacterManager.h"
#include "engine/core/GameObject.h"

namespace plumvale {

// When the child is missing, the reference set in the scene, if there is one, stays in place.
void UIInGameWealth::Awake() {
    if (engine::GameObject* child = GetGameObject().Find("TextCharacterCount")) {
        TextCharacterCount = child->GetComponent<engine::Text>();
    }
}

void UIInGameWealth::Start() {
    if (InGameCharacterManager* board = characterManager.Get()) {
        engine::Ref<UIInGameWealth> self(*this);
        // The subscription is held in a member so that it lasts as long as the counter needs it.
        subscription_ = board->userChess().event_chess_update.AddScoped([self] {
            if (UIInGameWealth* counter = self.Get()) counter->UpdateCharacterCountUI();
        });
    }
    // The event reports changes only, so the first count has to be written here.
    UpdateCharacterCountUI();
}

void UIInGameWealth::UpdateCharacterCountUI() {
    engine::Text* text = TextCharacterCount.Get();
    InGameCharacterManager* board = characterManager.Get();
    if (text == nullptr || board == nullptr) return;
    // With three pieces placed the text reads "<color=#ffbe46>3</color>/6"; only the count is
    // coloured.
    text->text = "<color=#ffbe46>" + std::to_string(board->userChess().GetChessCount()) + "</color>/" +
                 std::to_string(InGameCharacterManager::MaxChess);
}

}  // namespace plumvale
