// The Stat tab: the piece level, its cost in the character's pieces and the puzzle board.
#include "characters/CharacterStat.h"

#include <utility>

#include "assets/AddressablesManager.h"
#include "engine/core/CloneMap.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Draws the piece-level tab for one character and sends its level-up request. `Set` keeps the
// character in `curData`, reads the next cost into `requiredCount` and fills the texts and,
// through `ShowBoard`, the puzzle pieces. A click sends the request; its successful reply raises
// the level, takes the pieces and calls `Set` again, so the redraw shows the new level and
// holding. `Set` has to run with a character first: without `curData` both click handlers return
// at once.
void CharacterStat::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback max,
                        GrowthEffectCallback effect) {
    Keep(std::move(character), std::move(max), std::move(effect));
    if (curData == nullptr) return;
    const CharacterDatas::CharacterInfo* info = curData->infodata();
    const std::int32_t level = curData->characterpiece_level;
    engine::GameObject* block = obj_detail.Get();
    if (level >= kMaxLevel) {
        if (block != nullptr) block->SetActive(false);
        ShowMax(true);
    } else {
        if (block != nullptr) block->SetActive(true);
        ShowMax(false);
        if (ButtonDirecting* b = button_Levelup.Get()) {
            // The listener resolves this reference at click time, so a click after the tab is gone
            // finds null and does nothing.
            engine::Ref<CharacterStat> self(this);
            b->AddListener([self] {
                if (CharacterStat* tab = self.Get()) tab->OnClickLevelUp();
            });
            if (engine::Text* label = b->GetGameObject().GetComponentInChildren<engine::Text>()) {
                label->text = Tr("UI_Lobby/Puzzle_LevelUp");
            }
        }
        const std::int64_t held = UserDataManager::Instance().Get_CharacterPieceQty(curData->id);
        GameDataManager* data = GameDataManager::Instance();
        // Without the table or the character info the cost is -1. A holding of 0 then still passes
        // `held >= requiredCount` and the button stays usable, while 4 held against a cost of 5
        // disables it.
        requiredCount = data != nullptr && info != nullptr ? data->Get_CountByGrade(info->grade, level) : -1;
        if (engine::Text* t = text_pieces.Get()) t->text = HeldText(held, requiredCount);
        if (ButtonDirecting* b = button_Levelup.Get()) b->SetInteractable(held >= requiredCount);
    }
    if (engine::Text* t = text_level.Get()) t->text = engine::Format(Tr("UI_Lobby/Level_CharacterManagement"), level);
    if (engine::Text* t = text_skilldesc.Get()) t->text = curData->Get_CharacterPieceSkillDesc(level);
    if (engine::Text* t = text_statdesc.Get()) t->text = curData->Get_CharacterPieceStatDesc(level);
    if (info != nullptr) {
        if (engine::Image* icon = img_piece.Get()) {
            AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathPiece(), *icon, true);
        }
        ShowBoard(level, info->resource_key);
    }
    Open();
}

// Runs twice over the same images: the first `count` levels reveal pieces in grey, later ones
// colour them. With 5 images, level 3 shows pieces 0 to 2 in grey and hides the rest; level 7
// shows all five, with 0 and 1 coloured because 0 + 5 and 1 + 5 are below 7.
void CharacterStat::ShowBoard(std::int32_t level, const std::string& resourceKey) {
    const int count = static_cast<int>(img_puzzle.size());
    AddressablesManager& assets = *AddressablesManager::Instance();
    for (int k = 0; k < count; ++k) {
        engine::Image* piece = img_puzzle[static_cast<std::size_t>(k)].Get();
        if (piece == nullptr) continue;
        if (k >= level) {
            piece->GetGameObject().SetActive(false);
            continue;
        }
        piece->GetGameObject().SetActive(true);
        assets.LoadAsset_Image(engine::Format("GUI/Characters/PuzzleBoard/{0}_{1}.png", resourceKey, k + 1), *piece,
                               false);
        // Levels past the board's size colour its pieces one by one.
        piece->material = k + count < level ? std::string() : grayscale;
    }
}

void CharacterStat::OnClickLevelUp() {
    if (curData == nullptr) return;
    pt::PtString request;
    request.set_value(curData->id);
    engine::Ref<CharacterStat> self(this);
    // The character and cost are captured now because the tab may show another character, or be
    // gone, when the reply comes.
    std::shared_ptr<CharacterSettingData> grown = curData;
    const std::int32_t cost = requiredCount;
    RestAPIRequest::Instance()->Req_CharacterEnhancePiece(request, [self, grown, cost](const pt::PtResponse& reply) {
        if (reply.code() != pt::SUCCEED) return;
        CharacterStat* tab = self.Get();
        grown->characterpiece_level += 1;
        if (tab != nullptr && tab->tr_puzzle.Get() != nullptr) {
            tab->PlayEffect(tab->tr_puzzle->GetGameObject().GetTransform().Position(), true, true);
        }
        // A level without a cost row showed -1: nothing is taken, the level still rises.
        if (cost >= 0) UserDataManager::Instance().Use_CharacterPieceQty(grown->id, cost);
        if (tab == nullptr) return;
        // `Set` reads the level and the holding, so both must be updated by now. A tab that has
        // moved on to another character is not redrawn with this one.
        if (tab->curData == grown) tab->Set(grown, nullptr, nullptr);
        tab->RefreshHeader();
    });
}

void CharacterStat::OnClickHelpIcon() {
    Popup_Help* help = helppopup.Get();
    if (help == nullptr || curData == nullptr) return;
    engine::Image* icon = img_piece.Get();
    engine::Text* title = text_name.Get();
    // The popup's callbacks share ownership of this character, so they still give its texts after
    // the tab switches to another.
    std::shared_ptr<CharacterSettingData> shown = curData;
    help->Set_Piece(
        icon != nullptr ? icon->sprite : nullptr, title != nullptr ? title->text : std::string(),
        shown->characterpiece_level, [shown](int level) { return shown->Get_CharacterPieceStatDesc(level); },
        [shown](int level) { return shown->Get_CharacterPieceSkillDesc(level); });
}

// `requiredCount` and `grayscale` are plain values and need no remapping; a new reference field
// needs a line here, or the copy keeps the source's reference.
void CharacterStat::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    button_Levelup = map.Remap(button_Levelup);
    obj_detail = map.Remap(obj_detail);
    text_name = map.Remap(text_name);
    text_level = map.Remap(text_level);
    text_pieces = map.Remap(text_pieces);
    text_statdesc = map.Remap(text_statdesc);
    text_skilldesc = map.Remap(text_skilldesc);
    img_piece = map.Remap(img_piece);
    for (auto& piece : img_puzzle) piece = map.Remap(piece);
    tr_puzzle = map.Remap(tr_puzzle);
    helppopup = map.Remap(helppopup);
    cb = map.Remap(cb);
}

}  // namespace plumvale
