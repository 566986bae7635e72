// The client's battle: the battle actions and their reports.
#include "app/client/ClientBattle.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle_scene/ArrowPointer.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/UserCostManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/story/StoryEngine.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/StageData.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/BGMManager.h"

namespace plumvale::client {
namespace {

InGameFlowManager* Flow() { return engine::Engine::Current().FindObjectOfType<InGameFlowManager>(); }

InGameCharacterManager* Board() { return engine::Engine::Current().FindObjectOfType<InGameCharacterManager>(); }

bool Preparing() {
    InGameFlowManager* flow = Flow();
    return flow != nullptr && flow->curGameState() == eGameState::PrePareRound;
}

template <class Panel>
Panel* OpenPanel() {
    Panel* panel = engine::Engine::Current().FindObjectOfType<Panel>(true);
    return panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && panel->IsOpen() ? panel : nullptr;
}

int Whole(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string PieceText(IBoardPiece& piece) {
    return piece.CharacterId() + " (rank " + std::to_string(piece.Rank()) + ")";
}

/// "id/rank@tile, ..." of one side's pieces on the board.
std::string SideText(ChessGroup& side) {
    std::string out;
    for (IBoardPiece* piece : side.GetAllChess()) {
        if (!out.empty()) out += ", ";
        out += piece->CharacterId() + "/" + std::to_string(piece->Rank());
        if (CharacterTile* tile = piece->GetTile()) out += "@" + std::to_string(tile->GetTileIndex() + 1);
    }
    return out.empty() ? "nobody" : out;
}

int Living(ChessGroup& side) {
    int alive = 0;
    for (IBoardPiece* piece : side.GetAllChess()) {
        if (piece->CoreData() && piece->CoreData()->IsAlive()) ++alive;
    }
    return alive;
}

/// The in-battle currency granted at the start, as the stage party popup computes it: the
/// player level's base, plus the best map effect the party satisfies.
std::int32_t StartCost(const std::vector<std::string>& party, const StageDatas::StageInfo& stage) {
    GameDataManager* data = GameDataManager::Instance();
    const auto* row = data != nullptr ? data->Get_LevelInfo(UserDataManager::Instance().level.value()) : nullptr;
    std::int32_t cost = row != nullptr ? row->Cost() : 0;
    std::int32_t bonus = 0;
    for (const StageDatas::MapEffect& effect : stage.mapinfo.effects) {
        int count = 0;
        for (const std::string& id : party) {
            const auto* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
            if (info == nullptr) continue;
            const std::string& trait = effect.tj == StageDatas::MapEffect::TJ::Job ? info->job : info->tribe;
            if (trait == effect.type) ++count;
        }
        if (count >= effect.requiredQty && effect.addValue > bonus) bonus = effect.addValue;
    }
    return cost + bonus;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

PlayerSnapshot PlayerSnapshot::Take() {
    UserDataManager& user = UserDataManager::Instance();
    PlayerSnapshot s;
    s.amounts = {{"gold", user.gold.value()},
                 {"diamond", user.diamond.value()},
                 {"artifact seals", user.artifactseal.value()},
                 {"enhance stones", user.enhancestone.value()},
                 {"high enhance stones", user.highenhancestone.value()},
                 {"costume tickets", user.costumeticket.value()},
                 {"sweep tickets", user.sweepticket.value()},
                 {"star candy", user.starcandy.value()},
                 {"maze coins", user.mazecoin.value()},
                 {"mileage", user.mileage.value()},
                 {"stamina", user.cur_staminapoint.value()},
                 {"level", user.level.value()},
                 {"exp", user.exp.value()}};
    for (const auto& [id, count] : user.materialitems) s.amounts["material " + id] = count;
    for (const auto& [id, count] : user.characterPieces) s.amounts["pieces of " + id] = count;
    s.normalStageId = user.normalStageId;
    s.hardStageId = user.hardStageId;
    return s;
}

std::string PlayerSnapshot::ChangesTo(const PlayerSnapshot& after) const {
    std::vector<std::string> changes;
    auto add = [&](const std::string& name, std::int64_t from, std::int64_t to) {
        if (from == to) return;
        std::ostringstream line;
        line << name << " " << from << " -> " << to << " (" << (to > from ? "+" : "") << (to - from) << ")";
        changes.push_back(line.str());
    };
    for (const auto& [name, to] : after.amounts) {
        auto found = amounts.find(name);
        add(name, found != amounts.end() ? found->second : 0, to);
    }
    for (const auto& [name, from] : amounts) {
        if (!after.amounts.contains(name)) add(name, from, 0);
    }
    auto stage = [&](const std::string& name, std::int32_t from, std::int32_t to) {
        if (from != to) changes.push_back(name + " " + std::to_string(from) + " -> " + std::to_string(to));
    };
    stage("last cleared normal stage", normalStageId, after.normalStageId);
    stage("last cleared hard stage", hardStageId, after.hardStageId);
    return changes.empty() ? "nothing" : Joined(changes);
}

bool BattleDriver::Handles(ScriptAction::Kind kind) {
    using Kind = ScriptAction::Kind;
    switch (kind) {
        case Kind::Seed:
        case Kind::Enter:
        case Kind::Buy:
        case Kind::Place:
        case Kind::Start:
        case Kind::Continue:
        case Kind::Victory:
        case Kind::Defeat:
            return true;
        default:
            return false;
    }
}

bool BattleDriver::Fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);
    return false;
}

bool BattleDriver::Perform(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    const bool inRound = action.kind == Kind::Buy || action.kind == Kind::Place || action.kind == Kind::Start;
    if (inRound && lost_) return Fail(ActionText(action) + ": the battle was lost");
    switch (action.kind) {
        case Kind::Seed: {
            std::uint64_t seed = 0;
            std::from_chars(action.argument.data(), action.argument.data() + action.argument.size(), seed);
            engine::Random::Seed(seed);
            return true;
        }
        case Kind::Enter:
            return Enter(action);
        case Kind::Buy:
            return Buy(action);
        case Kind::Place:
            return Place(action);
        case Kind::Start:
            return Start();
        case Kind::Continue:
            if (!engine::StoryEngine::IsWaitingForInput()) return false;
            engine::StoryEngine::Continue();
            return true;
        case Kind::Victory:
        case Kind::Defeat:
            return AnswerPanel(action);
        default:
            return false;
    }
}

bool BattleDriver::Enter(const ScriptAction& action) {
    engine::Engine& engine = engine::Engine::Current();
    auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
    if (entering_ || engine.ActiveScene().Name() != "Lobby" || (loader != nullptr && loader->IsLoading()) ||
        RestAPIRequest::Instance()->PendingCount() > 0) {
        return false;
    }
    const int id = Whole(action.argument);
    const std::string address = "GameDatas/Stages/Stage_" + std::to_string(id) + ".asset";
    std::shared_ptr<StageData> stage;
    if (AddressablesManager::Instance()->CheckVaildKey(address)) {
        stage = AddressablesManager::Instance()->LoadAsset<StageData>(address);
    }
    if (stage == nullptr) return Fail(ActionText(action) + ": the catalogue has no stage " + action.argument);
    VillageDifficulty diff = VillageDifficulty::Normal;
    GameDataManager* data = GameDataManager::Instance();
    const auto* village = data != nullptr ? data->Get_VillageInfoFindStage(id, diff) : nullptr;
    if (village == nullptr) return Fail(ActionText(action) + ": no village holds stage " + action.argument);
    // An adventure or a theme stage, by its village.
    const pt::PtStageType type = village->Type();
    UserDataManager& user = UserDataManager::Instance();
    auto preset = user.partypreset.find(0);
    std::vector<std::string> party = preset != user.partypreset.end() ? preset->second : std::vector<std::string>{};
    if (party.empty()) return Fail(ActionText(action) + ": party preset 0 is empty");

    const std::int32_t startCost = StartCost(party, stage->info);
    if (auto* music = BGMManager::Instance()) music->Stop();
    entering_ = true;
    pt::PtStage request;
    request.set_stagetype(type);
    request.set_id(id);
    print_("battle: starting stage " + std::to_string(id) + " with party " + Joined(party) + ", start cost " +
           std::to_string(startCost));
    StageDatas::StageInfo info = stage->info;
    RestAPIRequest::Instance()->Req_StageStart(
        request, [this, party, info, type, diff, startCost, id](const pt::PtStringResp& reply) {
            entering_ = false;
            stageId_ = id;
            BeginBattle();
            SceneLoadScreen::FindOrCreate().LoadInGame(party, info, type, diff, startCost, reply.value());
        });
    return true;
}

bool BattleDriver::Buy(const ScriptAction& action) {
    auto* shop = engine::Engine::Current().FindObjectOfType<PanelCharacterBuy>();
    auto* cost = engine::Engine::Current().FindObjectOfType<UserCostManager>();
    InGameCharacterManager* board = Board();
    if (!Preparing() || shop == nullptr || cost == nullptr || board == nullptr) return false;
    const int offer = Whole(action.argument);
    CharacterBuyNode* node = shop->NodeRects[static_cast<std::size_t>(offer - 1)].Get();
    if (node == nullptr || node->IsEmpty()) return Fail(ActionText(action) + ": the offer is empty");
    const std::string bought = node->CharacterId;
    const int price = node->cost;
    const int held = cost->CurCost.value();
    node->UpdateButtonCost();
    if (!node->Interactable()) {
        return Fail(ActionText(action) + ": " + bought + " costs " + std::to_string(price) + ", the currency is " +
                    std::to_string(held));
    }
    node->AddCharacterOnHand();
    if (cost->CurCost.value() == held) return Fail(ActionText(action) + ": " + bought + " does not fit");
    std::string hand;
    for (int slot = 0; slot < InGameCharacterManager::MaxHand; ++slot) {
        IBoardPiece* piece = nullptr;
        hand += (slot == 0 ? "" : " | ") + (board->hand().GetHand(slot, piece) ? PieceText(*piece) : std::string("-"));
    }
    // A third copy merges at once into a higher rank instead of taking a slot.
    print_("battle: bought " + bought + " for " + std::to_string(price) + "; currency " +
           std::to_string(cost->CurCost.value()) + " left; hand: " + hand + "; board: " + SideText(board->userChess()));
    return true;
}

bool BattleDriver::Place(const ScriptAction& action) {
    InGameCharacterManager* board = Board();
    auto* tiles = engine::Engine::Current().FindObjectOfType<IBoardTiles>();
    auto* arrow = engine::Engine::Current().FindObjectOfType<ArrowPointer>();
    if (!Preparing() || board == nullptr || tiles == nullptr || arrow == nullptr) return false;
    const int slot = Whole(action.argument);
    const int tileNumber = Whole(action.second);
    IBoardPiece* piece = nullptr;
    if (!board->hand().GetHand(slot - 1, piece) || piece == nullptr) {
        return Fail(ActionText(action) + ": hand slot " + action.argument + " is empty");
    }
    CharacterTile* tile = tiles->GetTile(GroupType::Left, tileNumber - 1);
    if (tile == nullptr) return Fail(ActionText(action) + ": no tile " + action.second);
    // The drag's drop on the tile, as the arrow's release over it does.
    arrow->Init({0.0f, 0.0f}, *piece);
    arrow->SetPosWithTag(&tile->GetGameObject());
    arrow->End();
    if (piece->GetTile() != tile) {
        return Fail(ActionText(action) + ": " + PieceText(*piece) + " stayed in the hand (the board holds " +
                    std::to_string(InGameCharacterManager::MaxChess) + " at most)");
    }
    print_("battle: placed " + PieceText(*piece) + " from hand slot " + action.argument + " on tile " + action.second);
    return true;
}

bool BattleDriver::Start() {
    InGameFlowManager* flow = Flow();
    InGameCharacterManager* board = Board();
    if (!Preparing() || board == nullptr) return false;
    if (board->userChess().GetChessCount() == 0) return Fail("start: nobody is on the board");
    flow->OnRoundStart();
    return flow->curGameState() == eGameState::RoundInProgress;
}

bool BattleDriver::AnswerPanel(const ScriptAction& action) {
    const bool victory = action.kind == ScriptAction::Kind::Victory;
    PanelVictory* won = OpenPanel<PanelVictory>();
    PanelDefeat* lost = OpenPanel<PanelDefeat>();
    if (victory && lost != nullptr) {
        return Fail(ActionText(action) + ": the battle was lost (the defeat panel is open)");
    }
    if (!victory && won != nullptr) {
        return Fail(ActionText(action) + ": the battle was won (the victory panel is open)");
    }
    if (victory ? won == nullptr : lost == nullptr) return false;
    // The victory panel's buttons pop in at the end of its opening.
    if (victory && won->seq_open_panel.IsActive()) return false;
    // The same stage again, watched as a new battle.
    if (action.argument == "retry") BeginBattle();
    if (victory && action.argument == "lobby") won->OnClickReturnLobby();
    if (victory && action.argument == "next") won->OnClickNext();
    if (victory && action.argument == "retry") won->OnClickedRetry();
    if (!victory && action.argument == "lobby") lost->OnClickReturnLobby();
    if (!victory && action.argument == "retry") lost->OnClickedRetry();
    if (!victory && action.argument == "characters") lost->OnClickOpenCharacterManagementPaenl();
    return true;
}

void BattleDriver::BeginBattle() {
    inBattle_ = false;
    won_ = lost_ = false;
    before_ = PlayerSnapshot::Take();
}

void BattleDriver::OnBattleSceneLoaded() {
    inBattle_ = true;
    round_ = state_ = -1;
    storyLines_ = 0;
}

void BattleDriver::Watch() {
    const auto& lines = engine::StoryEngine::PrintedLines();
    if (lines.size() < storyLines_) storyLines_ = 0;  // a new runtime
    for (; storyLines_ < lines.size(); ++storyLines_) {
        print_("story: " + lines[storyLines_].author + ": " + lines[storyLines_].text);
    }
    if (!inBattle_) return;
    WatchRounds();
    if (!won_ && OpenPanel<PanelVictory>() != nullptr) {
        won_ = true;
        inBattle_ = false;
        print_("battle: victory in stage " + std::to_string(stageId_) + "; the victory panel is open");
        print_("rewards applied: " + before_.ChangesTo(PlayerSnapshot::Take()));
    }
    if (!lost_ && OpenPanel<PanelDefeat>() != nullptr) {
        lost_ = true;
        inBattle_ = false;
        print_("battle: defeat in stage " + std::to_string(stageId_) + "; the defeat panel is open");
    }
}

void BattleDriver::WatchRounds() {
    InGameFlowManager* flow = Flow();
    InGameCharacterManager* board = Board();
    // Until the loader's hand-over the flow holds no record.
    if (flow == nullptr || board == nullptr || flow->settingInfo.stageInfo.id != stageId_) return;
    const int state = static_cast<int>(flow->curGameState());
    const int round = flow->Round();
    if (state == state_ && round == round_) return;
    const int rounds = static_cast<int>(flow->settingInfo.stageInfo.battleinfo.rounds.size());
    const std::string name = "round " + std::to_string(round + 1) + " of " + std::to_string(rounds);
    const bool wasFighting = state_ == static_cast<int>(eGameState::RoundInProgress);
    state_ = state;
    round_ = round;
    auto* cost = engine::Engine::Current().FindObjectOfType<UserCostManager>();
    auto* shop = engine::Engine::Current().FindObjectOfType<PanelCharacterBuy>();
    switch (flow->curGameState()) {
        case eGameState::PrePareRound: {
            std::vector<std::string> offers;
            for (int i = 0; shop != nullptr && i < PanelCharacterBuy::kNodeCount; ++i) {
                const CharacterBuyNode* node = shop->NodeRects[static_cast<std::size_t>(i)].Get();
                if (node != nullptr && !node->IsEmpty()) {
                    offers.push_back(std::to_string(i + 1) + ") " + node->CharacterId + " for " +
                                     std::to_string(node->cost));
                }
            }
            print_("battle: " + name + ": preparing; currency " +
                   std::to_string(cost != nullptr ? cost->CurCost.value() : 0) +
                   "; offers: " + (offers.empty() ? std::string("none") : Joined(offers)) +
                   "; enemies: " + SideText(board->enemyChess()));
            break;
        }
        case eGameState::RoundInProgress:
            print_("battle: " + name + " started: " + SideText(board->userChess()) + " against " +
                   SideText(board->enemyChess()));
            break;
        case eGameState::RoundChanging:
            if (wasFighting) {
                const int users = Living(board->userChess());
                const int enemies = Living(board->enemyChess());
                print_("battle: " + name + " " + (users > 0 ? "won" : "lost") + "; standing: " + std::to_string(users) +
                       " of ours, " + std::to_string(enemies) + " of theirs");
            }
            break;
    }
}

}  // namespace plumvale::client
