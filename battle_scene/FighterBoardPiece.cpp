// FighterBoardPiece: the board operations forwarded to the fighter piece.
#include "battle_scene/FighterBoardPiece.h"

#include <utility>

#include "battle/BattleMode_Character.h"
#include "battle_scene/CharacterTile.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/SpineObject.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

namespace {
// Lets the board handle a fighter through its own piece interface: calls go to the character that
// Fighter() yields, and when there is none, setters do nothing and getters give a neutral value.
// The visual side comes from the FighterReactions on the same object. The factory at the end puts
// the parts together, first the fighter, then its reactions, then the board piece that refers to
// the fighter.
const std::string kNoId;
// The getters return references, so their empty answers need objects that outlive the call; a
// temporary would dangle.
const std::shared_ptr<const CharacterSettingData> kNoData;
const std::shared_ptr<BattleMode_Character> kNoCore;
}  // namespace

void FighterBoardPiece::SetData(std::shared_ptr<const CharacterSettingData> settingData,
                                std::shared_ptr<const CharacterSpotSO> spotSO, int rank) {
    InGameCharacter* fighter = Fighter();
    if (fighter == nullptr) return;
    // A null spot becomes a default-constructed one because the fighter takes it by value or
    // reference, not by pointer. The setting data is passed on as it is, even when null.
    fighter->SetData(std::move(settingData), spotSO != nullptr ? *spotSO : CharacterSpotSO{}, rank);
}

const std::string& FighterBoardPiece::CharacterId() const {
    InGameCharacter* fighter = Fighter();
    return fighter != nullptr ? fighter->characterId : kNoId;
}

int FighterBoardPiece::Rank() const {
    InGameCharacter* fighter = Fighter();
    return fighter != nullptr ? fighter->Rank() : 0;
}

const std::shared_ptr<const CharacterSettingData>& FighterBoardPiece::ServerData() const {
    InGameCharacter* fighter = Fighter();
    return fighter != nullptr ? fighter->serverData : kNoData;
}

CharacterTile* FighterBoardPiece::GetTile() const {
    InGameCharacter* fighter = Fighter();
    // The fighter's tile has a more general type. One that is not a CharacterTile gives null, just
    // like having no tile.
    return fighter != nullptr ? dynamic_cast<CharacterTile*>(fighter->GetTile()) : nullptr;
}

void FighterBoardPiece::SetTile(CharacterTile& tile) {
    if (InGameCharacter* fighter = Fighter()) fighter->SetTile(&tile);
}

void FighterBoardPiece::ReleaseTile() {
    if (InGameCharacter* fighter = Fighter()) fighter->ReleaseTile();
}

int FighterBoardPiece::HandIndex() const {
    InGameCharacter* fighter = Fighter();
    // -1 stands for no fighter, so it cannot be mistaken for the first index, 0.
    return fighter != nullptr ? fighter->handIndex : -1;
}

void FighterBoardPiece::SetHand(int index) {
    if (InGameCharacter* fighter = Fighter()) fighter->SetHand(index);
}

void FighterBoardPiece::ReleaseHand() {
    if (InGameCharacter* fighter = Fighter()) fighter->ReleaseHand();
}

eCharacterState FighterBoardPiece::CurState() const {
    InGameCharacter* fighter = Fighter();
    return fighter != nullptr ? fighter->curState() : eCharacterState::Disable;
}

void FighterBoardPiece::SetCurState(eCharacterState state) {
    if (InGameCharacter* fighter = Fighter()) fighter->SetCurState(state);
}

const std::shared_ptr<BattleMode_Character>& FighterBoardPiece::CoreData() const {
    InGameCharacter* fighter = Fighter();
    return fighter != nullptr ? fighter->coreData() : kNoCore;
}

void FighterBoardPiece::SetCoreData(std::shared_ptr<BattleMode_Character> core) {
    if (InGameCharacter* fighter = Fighter()) fighter->SetCoreData(std::move(core));
}

VisualRef<IBattleModeVisual> FighterBoardPiece::AsVisual() {
    if (Fighter() == nullptr) return {};
    // The visual is neither this piece nor the fighter. Without a FighterReactions on the object
    // the reference comes back empty.
    auto* reactions = GetComponent<FighterReactions>();
    return reactions != nullptr ? VisualRef<IBattleModeVisual>(*reactions) : VisualRef<IBattleModeVisual>();
}

void FighterBoardPiece::ReturnToPreAni() {
    if (InGameCharacter* fighter = Fighter()) fighter->ReturnToPreAni();
}

// Without a body to fade, `done` runs inside this call, so a caller has to be ready for it before
// calling. Otherwise the body takes `done` over.
void FighterBoardPiece::DoRankUpFade(std::function<void()> done) {
    InGameCharacter* fighter = Fighter();
    SpineObject* body = fighter != nullptr ? fighter->Spine() : nullptr;
    if (body == nullptr) {
        if (done) done();
        return;
    }
    body->DoRankUpFade(std::move(done));
}

bool FighterBoardPiece::BodyShown() const {
    // Works from the state alone and does not ask the spine: every state except OnHand and Disable
    // counts as shown.
    const eCharacterState state = CurState();
    return Fighter() != nullptr && state != eCharacterState::OnHand && state != eCharacterState::Disable;
}

IBoardPiece& FighterPieceFactory::AddPiece(engine::GameObject& object, bool isEnemy) {
    // Only the class for the requested side is looked for. With `isEnemy` true, an object carrying
    // just a UserCharacter still gets a new EnemyCharacter. The cast gives both branches one
    // common pointer type.
    InGameCharacter* fighter = isEnemy ? static_cast<InGameCharacter*>(object.GetComponent<EnemyCharacter>())
                                       : object.GetComponent<UserCharacter>();
    if (fighter == nullptr) {
        fighter = isEnemy ? static_cast<InGameCharacter*>(&object.AddComponent<EnemyCharacter>())
                          : &object.AddComponent<UserCharacter>();
    }
    // Without them the combatant reports to nobody and its attacks never land.
    if (object.GetComponent<FighterReactions>() == nullptr) object.AddComponent<FighterReactions>();
    // Added without looking for an existing one, so a second call on the same object reuses the
    // fighter but adds another board piece.
    return object.AddComponent<FighterBoardPiece>(*fighter);
}

}  // namespace plumvale
