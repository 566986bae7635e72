// InGameCharacterManager: set-up, round change, swaps and the logic characters of the board.
#include "battle_scene/InGameCharacterManager.h"

#include <cstddef>
#include <utility>

#include "battle/BattleMode_Character.h"
#include "battle/ISynergyVisual.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/ISynergyAura.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

// Builds both sides of the board and keeps a user piece's tile, its board entry and the
// PositionIndex of its logic character in step. Awake must run first, because the round change and
// the swap use the sides it makes without a check. At a round change the user's pieces stay and
// get fresh logic characters, built from record, rank and tile. A swap changes entries, tiles and
// indices but leaves the logic groups alone.
std::shared_ptr<BattleMode_Character> InGameCharacterManager::GenCharacterCore(IBoardPiece& visualCharacter) {
    auto core = std::make_shared<BattleMode_Character>(visualCharacter.ServerData(), visualCharacter.Rank());
    if (CharacterTile* tile = visualCharacter.GetTile()) core->PositionIndex = tile->GetTileIndex();
    core->visual = visualCharacter.AsVisual();
    core->uid = visualCharacter.CharacterId();
    return core;
}

void InGameCharacterManager::Awake() {
    if (engine::GameObject* holder = engine::Engine::Current().Find("SynergyDirector")) {
        std::size_t job = 0;
        for (ISynergyVisual* director : holder->GetComponents<ISynergyVisual>()) {
            // Both director arrays share this index, the order of the components on the holder,
            // and MoveAura reads it as the job number. Components beyond the array's size are
            // ignored.
            if (job == directors_.size()) break;
            directors_[job] = VisualRef<ISynergyVisual>(RefTo(*director));
            if (auto* component = dynamic_cast<engine::Component*>(director)) auraDirectors_[job] = *component;
            ++job;
        }
    }
    hand_ = std::make_unique<Hand>();
    // The sides get a lookup, not a pointer, so the tiles are searched for when first needed.
    // Capturing this is fine because the manager owns both sides.
    auto tiles = [this] { return tiles_.Get(); };
    userChess_ = std::make_unique<ChessGroup>(GroupType::Left, directors_, tiles);
    enemyChess_ = std::make_unique<ChessGroup>(GroupType::Right, directors_, tiles);
}

void InGameCharacterManager::ClearCoreCharacterGroups() {
    userChess_->ClearCharacterGroups();
    enemyChess_->ClearCharacterGroups();
}

void InGameCharacterManager::ClearPreRound() {
    ClearCoreCharacterGroups();
    enemyChess_->ClearChess();
    for (IBoardPiece* piece : userChess_->GetAllChess()) {
        auto core = GenCharacterCore(*piece);
        // The piece and the logic group receive the same object, with the tile index already set.
        piece->SetCoreData(core);
        const CharacterTile* tile = piece->GetTile();
        userChess_->preMadeGroup->AddCharacter(core, tile != nullptr ? tile->GetTileIndex() : 0);
    }
}

void InGameCharacterManager::MoveAura(IBoardPiece& piece) {
    const auto& data = piece.ServerData();
    const auto* info = data != nullptr ? data->infodata() : nullptr;
    if (info == nullptr) return;
    const auto job = static_cast<std::size_t>(info->Job());
    // A negative job turns into a huge unsigned value, so this one check rejects both ends of the
    // range.
    if (job >= auraDirectors_.size()) return;
    if (auto* aura = dynamic_cast<ISynergyAura*>(auraDirectors_[job].Get())) aura->ChangeAuraPos(piece);
}

void InGameCharacterManager::SwapTileToTile(IBoardPiece& character_selected, CharacterTile* targetTile) {
    CharacterTile* oldTile = character_selected.GetTile();
    ChessGroup& side = *userChess_;
    ChessGroup::Entry* selectedEntry = side.Find(oldTile);
    if (targetTile == nullptr || oldTile == nullptr || selectedEntry == nullptr ||
        selectedEntry->piece.Get() != &character_selected || oldTile == targetTile) {
        return;
    }
    ChessGroup::Entry* targetEntry = side.Find(targetTile);
    IBoardPiece* other = targetEntry != nullptr ? targetEntry->piece.Get() : nullptr;
    auto setIndex = [](IBoardPiece& piece, const CharacterTile& tile) {
        if (piece.CoreData() != nullptr) piece.CoreData()->PositionIndex = tile.GetTileIndex();
    };
    // With one piece on tile 2 and another on tile 7, the entry of 7 takes the first, the entry of
    // 2 the second, and their indices become 7 and 2.
    if (other != nullptr) {
        // Each entry keeps its place in the board order and takes the other piece.
        character_selected.SetTile(*targetTile);
        setIndex(character_selected, *targetTile);
        targetEntry->piece = RefTo(character_selected);
        other->SetTile(*oldTile);
        setIndex(*other, *oldTile);
        selectedEntry->piece = RefTo(*other);
        MoveAura(character_selected);
        MoveAura(*other);
        return;
    }
    // A move to a free tile replaces the entry, so the piece goes to the end of the list, while an
    // exchange keeps both places.
    side.Erase(oldTile);
    character_selected.SetTile(*targetTile);
    setIndex(character_selected, *targetTile);
    side.chess_.push_back({targetTile, engine::Ref<CharacterTile>(targetTile), RefTo(character_selected)});
    MoveAura(character_selected);
}

}  // namespace plumvale
