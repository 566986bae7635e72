// The battle's actions: the rounds of the stage entered from the stage party popup prepared (buy,
// place, sell, reroll, lock), started and read on, the result panels answered; and the lines that
// report the battle as it goes.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "battle/BattleMode_Character.h"
#include "battle_scene/ArrowPointer.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IBoardTiles.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/UISellCharacter.h"
#include "battle_scene/UserCostManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/story/StoryContinueMarker.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "player/UserDataManager.h"
#include "ui/TweenButton.h"

namespace plumvale::client {
namespace {

// ---- Argument checks ----------------------------------------------------------------------------

std::string CheckSeed(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 0, UINT64_MAX) ? "" : "seed takes a whole number";
}

// Offers count from 1 in scripts. Buy subtracts one for the array, so "buy 1" reads NodeRects[0],
// and this range is what keeps that index inside the panel's nodes.
std::string CheckBuy(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, PanelCharacterBuy::kNodeCount) ? "" : "buy takes an offer from 1 to 6";
}

// Both numbers count from 1 and are lowered by one in Place: "place 2 5" takes hand index 1 to
// tile index 4.
std::string CheckPlace(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, InGameCharacterManager::MaxHand) && IsWhole(Word(action, 1), 1, 12)
               ? ""
               : "place takes a hand slot from 1 to 6 and a tile from 1 to 12";
}

std::string CheckSell(const ScriptAction& action) {
    const std::string& where = Word(action, 0);
    // The first word picks the range for the second. Any word besides hand and tile fails both
    // halves, which lets Perform pass Sell a plain flag where "not hand" means tile.
    const bool fine = (where == "hand" && IsWhole(Word(action, 1), 1, InGameCharacterManager::MaxHand)) ||
                      (where == "tile" && IsWhole(Word(action, 1), 1, 12));
    return fine ? "" : "sell takes hand and a slot from 1 to 6, or tile and a tile from 1 to 12";
}

// The accepted words must match the comparisons in AnswerPanel. A word allowed here but not
// compared there would press no button and still come back as done.
std::string CheckVictory(const ScriptAction& action) {
    return IsOneOf(Word(action, 0), {"lobby", "next", "retry"}) ? "" : "victory takes lobby, next or retry";
}

std::string CheckDefeat(const ScriptAction& action) {
    return IsOneOf(Word(action, 0), {"lobby", "retry", "characters"}) ? "" : "defeat takes lobby, retry or characters";
}

// ---- Reports ------------------------------------------------------------------------------------

std::string PieceText(IBoardPiece& piece) {
    return piece.CharacterId() + " (rank " + std::to_string(piece.Rank()) + ")";
}

/// "id/rank@tile, ..." of one side's pieces on the board.
std::string SideText(ChessGroup& side) {
    std::string out;
    for (IBoardPiece* piece : side.GetAllChess()) {
        if (!out.empty()) out += ", ";
        out += piece->CharacterId() + "/" + std::to_string(piece->Rank());
        // Tile indices start at 0 and are printed from 1, the numbering that place and sell take:
        // index 4 shows as "@5". A piece without a tile is listed without the "@" part.
        if (CharacterTile* tile = piece->GetTile()) out += "@" + std::to_string(tile->GetTileIndex() + 1);
    }
    return out.empty() ? "nobody" : out;
}

/// "id (rank r) | - | ..." of the hand's slots.
std::string HandText(InGameCharacterManager& board) {
    std::string hand;
    for (int slot = 0; slot < InGameCharacterManager::MaxHand; ++slot) {
        IBoardPiece* piece = nullptr;
        // An empty slot still prints "-", so an entry's position in the line is its slot number.
        // With only the second slot filled the text starts "- | id (rank 1) | -". GetHand has to
        // succeed before the piece is dereferenced.
        hand += (slot == 0 ? "" : " | ") + (board.hand().GetHand(slot, piece) ? PieceText(*piece) : std::string("-"));
    }
    return hand;
}

/// "1) id for cost, ..." of the shop's offers; "none" without any.
std::string OffersText(PanelCharacterBuy* shop) {
    std::vector<std::string> offers;
    // The null test is part of the loop condition, so without a shop no node is read and the
    // result is "none".
    for (int i = 0; shop != nullptr && i < PanelCharacterBuy::kNodeCount; ++i) {
        const CharacterBuyNode* node = shop->NodeRects[static_cast<std::size_t>(i)].Get();
        if (node != nullptr && !node->IsEmpty()) {
            // The number is the node's place in the shop, not a running count: once offer 1 is
            // empty the list begins with "2)", and the printed numbers stay valid for buy.
            offers.push_back(std::to_string(i + 1) + ") " + node->CharacterId + " for " + std::to_string(node->cost));
        }
    }
    return offers.empty() ? std::string("none") : Joined(offers);
}

int Living(ChessGroup& side) {
    int alive = 0;
    for (IBoardPiece* piece : side.GetAllChess()) {
        // A piece without core data counts as not standing, the same as a dead one.
        if (piece->CoreData() && piece->CoreData()->IsAlive()) ++alive;
    }
    return alive;
}

// ---- The group ----------------------------------------------------------------------------------

/// Lives for one run of the client. A battle action waits for the battle scene of the stage
/// entered (or retried) and for its flow's entry, so it never acts on the default state of a
/// flow the loader has not handed its record yet.
class BattleActions final : public ActionGroup {
public:
    // Each entry gives the verb, its number of arguments and the check for them; null means there
    // is nothing to check. Perform compares every verb here except start, which is its final
    // fall-through, so a verb added to this table without its own branch there would start the
    // round.
    std::vector<Verb> Verbs() const override {
        return {{"seed", 1, &CheckSeed},    {"buy", 1, &CheckBuy},    {"place", 2, &CheckPlace},
                {"sell", 2, &CheckSell},    {"reroll", 0, nullptr},   {"lock", 0, nullptr},
                {"start", 0, nullptr},      {"continue", 0, nullptr}, {"victory", 1, &CheckVictory},
                {"defeat", 1, &CheckDefeat}};
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        // The helpers reach the scene and the output through these two pointers. Perform and Watch
        // therefore set them before calling any helper.
        objects_ = &context.objects;
        print_ = &context.print;
        const std::string& verb = action.verb;
        if (verb == "seed") {
            const std::string& word = Word(action, 0);
            std::uint64_t seed = 0;
            // The error result can be ignored because CheckSeed admits just whole numbers up to
            // UINT64_MAX, which fit the variable. On a word it cannot parse, from_chars would
            // leave the seed at 0.
            std::from_chars(word.data(), word.data() + word.size(), seed);
            engine::Random::Seed(seed);
            return Outcome::Done();
        }
        if (verb == "continue") {
            if (!engine::StoryEngine::IsWaitingForInput()) return Outcome::NotYet();
            // A script that handed control to a tutorial step takes no tap until the step is done.
            if (engine::StoryContinueMarker* marker = engine::StoryEngine::ContinueMarker()) {
                // Only a group that has stopped blocking raycasts holds the tap back. A missing
                // marker or a marker without a group does not, and the story continues.
                const engine::CanvasGroup* group = marker->Group();
                if (group != nullptr && !group->blocksRaycasts) return Outcome::NotYet();
            }
            engine::StoryEngine::Continue();
            return Outcome::Done();
        }
        // Must stay above the lost_ test: after a defeat that flag is set, and "defeat retry"
        // would otherwise fail instead of reaching its panel.
        if (verb == "victory" || verb == "defeat") return AnswerPanel(verb == "victory", Word(action, 0));
        // The round's own actions: only while the entered stage's board is being prepared.
        if (lost_) return Outcome::Failed("the battle was lost");
        // A tutorial's dark screen between its steps takes every press.
        if (TutorialMaskState() == "OffMask") return Outcome::NotYet();
        // After a victory inBattle_ is false, so Preparing yields no flow and a round action waits
        // for the next battle. After a defeat it has already failed above.
        Round round = Preparing();
        if (round.flow == nullptr) return Outcome::NotYet();
        if (verb == "buy") return Buy(round, Whole(Word(action, 0)));
        if (verb == "place") return Place(round, Whole(Word(action, 0)), Whole(Word(action, 1)));
        if (verb == "sell") return Sell(round, Word(action, 0) == "hand", Whole(Word(action, 1)));
        if (verb == "reroll") return Reroll(round);
        if (verb == "lock") return Lock(round);
        return Start(round);
    }

    void OnSceneLoaded(engine::Scene& scene, ActionContext& context) override {
        if (scene.Name() != "InGame") return;
        context.print("battle: the scene \"InGame\" is loaded");
        // A new battle, entered through the stage party popup or a result panel: its stage is
        // the one the loader hands the flow.
        BeginBattle();
        // Has to follow BeginBattle, which clears this flag. From here on EnteredFlow may look for
        // the new scene's flow.
        inBattle_ = true;
        stageId_ = 0;
        // No real round or state is expected to equal -1, so the first look in WatchRounds counts
        // as a change and the opening preparation is reported.
        round_ = state_ = -1;
        storyLines_ = 0;
    }

    void Watch(ActionContext& context) override {
        objects_ = &context.objects;
        print_ = &context.print;
        // storyLines_ is the index of the next line to print. With 3 printed and 5 held, indices 3
        // and 4 go out now. This runs before the inBattle_ test, so story lines outside a battle
        // are printed too.
        const auto& lines = engine::StoryEngine::PrintedLines();
        if (lines.size() < storyLines_) storyLines_ = 0;  // a new runtime
        for (; storyLines_ < lines.size(); ++storyLines_) {
            Print("story: " + lines[storyLines_].author + ": " + lines[storyLines_].text);
        }
        if (!inBattle_) return;
        // Comes before the panel tests because those clear inBattle_, without which EnteredFlow
        // returns null. The other way round, a round that ends in the same frame as its panel
        // opens would lose its result line.
        WatchRounds();
        if (!won_ && OpenPanel<PanelVictory>() != nullptr) {
            won_ = true;
            inBattle_ = false;
            Print("battle: victory in stage " + std::to_string(stageId_) + "; the victory panel is open");
            // The difference is taken against the snapshot of the latest BeginBattle, so changes
            // made before this battle do not show up as its rewards.
            Print("rewards applied: " + before_.ChangesTo(PlayerSnapshot::Take()));
        }
        if (!lost_ && OpenPanel<PanelDefeat>() != nullptr) {
            lost_ = true;
            inBattle_ = false;
            Print("battle: defeat in stage " + std::to_string(stageId_) + "; the defeat panel is open");
        }
    }

private:
    /// The parts of the battle scene a round's action works on; `flow` null while the round is
    /// not being prepared.
    struct Round {
        InGameFlowManager* flow = nullptr;
        InGameCharacterManager* board = nullptr;
        PanelCharacterBuy* shop = nullptr;
        UserCostManager* cost = nullptr;
    };

    void Print(const std::string& line) { (*print_)(line); }

    // Null covers every state but open: no such panel, one inactive in the hierarchy, or one that
    // reports itself closed. Callers need no further test before using the result.
    template <class Panel>
    Panel* OpenPanel() {
        Panel* panel = objects_->Find<Panel>(true);
        return panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && panel->IsOpen() ? panel : nullptr;
    }

    /// The flow of the entered stage's scene, once the loader has handed it the stage's record.
    InGameFlowManager* EnteredFlow() {
        if (!inBattle_) return nullptr;
        InGameFlowManager* flow = objects_->Find<InGameFlowManager>();
        if (flow == nullptr) return nullptr;
        // Id 0 means the record has not arrived. The first other id is adopted and kept: if the
        // flow shows 0, then 7, the flow is returned from 7 on, and one with id 8 would be refused
        // until the next scene load resets stageId_.
        if (stageId_ == 0) stageId_ = flow->settingInfo.stageInfo.id;
        return stageId_ != 0 && flow->settingInfo.stageInfo.id == stageId_ ? flow : nullptr;
    }

    Round Preparing() {
        Round round;
        InGameFlowManager* flow = EnteredFlow();
        if (flow == nullptr || flow->curGameState() != eGameState::PrePareRound) return round;
        round.board = objects_->Find<InGameCharacterManager>();
        round.shop = objects_->Find<PanelCharacterBuy>();
        round.cost = objects_->Find<UserCostManager>();
        // The flow is filled in last and only when the other three were found, so a caller that
        // tests round.flow alone may use all four pointers.
        if (round.board != nullptr && round.shop != nullptr && round.cost != nullptr) round.flow = flow;
        return round;
    }

    /// The next battle scene is a new battle, its result measured from the player's state as it
    /// is now; the one shown until then is no longer watched.
    void BeginBattle() {
        // With won_ and lost_ cleared, a result panel still on screen would be reported once more.
        // Dropping inBattle_ keeps Watch away from it until the next battle scene loads.
        inBattle_ = false;
        won_ = lost_ = false;
        before_ = PlayerSnapshot::Take();
    }

    Outcome Buy(const Round& round, int offer) {
        CharacterBuyNode* node = round.shop->NodeRects[static_cast<std::size_t>(offer - 1)].Get();
        if (node == nullptr || node->IsEmpty()) return Outcome::Failed("the offer is empty");
        // Name, price and currency are read before the purchase, since the messages below need the
        // values from before the offer was taken.
        const std::string bought = node->CharacterId;
        const int price = node->cost;
        const int held = round.cost->CurCost.value();
        // The button's state is refreshed first, so that Interactable answers for the currency
        // held now and not for an earlier amount.
        node->UpdateButtonCost();
        if (!node->Interactable()) {
            return Outcome::Failed(bought + " costs " + std::to_string(price) + ", the currency is " +
                                   std::to_string(held));
        }
        node->AddCharacterOnHand();
        // Whether the purchase happened is read from the currency: with 10 held and a price of 3,
        // 7 means bought, while an unchanged 10 means the character was not taken.
        if (round.cost->CurCost.value() == held) return Outcome::Failed(bought + " does not fit");
        // A third copy merges at once into a higher rank instead of taking a slot.
        Print("battle: bought " + bought + " for " + std::to_string(price) + "; currency " +
              std::to_string(round.cost->CurCost.value()) + " left; hand: " + HandText(*round.board) +
              "; board: " + SideText(round.board->userChess()));
        return Outcome::Done();
    }

    /// The drag of `piece` released over `target`, as the arrow's release over it does.
    bool DropOn(IBoardPiece& piece, engine::GameObject& target) {
        auto* arrow = objects_->Find<ArrowPointer>();
        if (arrow == nullptr) return false;
        // The drag is replayed in order: Init with the piece, the target handed over, then End as
        // the release. The returned true says only that an arrow was there, not that the target
        // accepted the piece, which is why Place looks at the piece's tile afterwards.
        arrow->Init({0.0f, 0.0f}, piece);
        // Before the tutorial is done every battle is the tutorial battle, whose arrow takes its own drops.
        if (UserDataManager::Instance().tutorial) {
            arrow->SetPosWithTag(&target);
        } else {
            arrow->SetPosWithTagTutorial(&target);
        }
        arrow->End();
        return true;
    }

    Outcome Place(const Round& round, int slot, int tileNumber) {
        auto* tiles = objects_->Find<IBoardTiles>();
        // Looking for the arrow here means DropOn cannot come back without having tried, so its
        // result is not read below.
        if (tiles == nullptr || objects_->Find<ArrowPointer>() == nullptr) return Outcome::NotYet();
        IBoardPiece* piece = nullptr;
        if (!round.board->hand().GetHand(slot - 1, piece) || piece == nullptr) {
            return Outcome::Failed("hand slot " + std::to_string(slot) + " is empty");
        }
        // Left is the player's side. Tile 12 of the script is index 11.
        CharacterTile* tile = tiles->GetTile(GroupType::Left, tileNumber - 1);
        if (tile == nullptr) return Outcome::Failed("no tile " + std::to_string(tileNumber));
        DropOn(*piece, tile->GetGameObject());
        // The tile the piece reports decides the outcome. If it is not the requested one, the drop
        // was refused.
        if (piece->GetTile() != tile) {
            return Outcome::Failed(PieceText(*piece) + " stayed in the hand (the board holds " +
                                   std::to_string(InGameCharacterManager::MaxChess) + " at most)");
        }
        Print("battle: placed " + PieceText(*piece) + " from hand slot " + std::to_string(slot) + " on tile " +
              std::to_string(tileNumber));
        return Outcome::Done();
    }

    Outcome Sell(const Round& round, bool fromHand, int number) {
        auto* tiles = objects_->Find<IBoardTiles>();
        auto* sell = objects_->Find<UISellCharacter>();
        if (tiles == nullptr || sell == nullptr || objects_->Find<ArrowPointer>() == nullptr) return Outcome::NotYet();
        IBoardPiece* piece = nullptr;
        if (fromHand) {
            if (!round.board->hand().GetHand(number - 1, piece) || piece == nullptr) {
                return Outcome::Failed("hand slot " + std::to_string(number) + " is empty");
            }
        } else {
            // Two lookups are needed for a tile: the number gives the tile, and the player's group
            // gives the piece on it. Either one failing means there is nobody to sell.
            CharacterTile* tile = tiles->GetTile(GroupType::Left, number - 1);
            if (tile == nullptr || !round.board->userChess().GetChess(tile, piece) || piece == nullptr) {
                return Outcome::Failed("nobody stands on tile " + std::to_string(number));
            }
        }
        // Text and currency are taken before the drop, because the sale gives the piece away. The
        // proceeds are the difference: 10 before and 12 after prints "for 2".
        const std::string sold = PieceText(*piece);
        const int held = round.cost->CurCost.value();
        DropOn(*piece, sell->GetGameObject());
        Print("battle: sold " + sold + " from " + (fromHand ? "hand slot " : "tile ") + std::to_string(number) +
              " for " + std::to_string(round.cost->CurCost.value() - held) + "; currency " +
              std::to_string(round.cost->CurCost.value()) + " left; hand: " + HandText(*round.board) +
              "; board: " + SideText(round.board->userChess()));
        return Outcome::Done();
    }

    Outcome Reroll(const Round& round) {
        const int held = round.cost->CurCost.value();
        // Holding exactly the cost is enough. The message further down prints the currency
        // actually spent, not refreshCost, so a press that charges nothing reads "for 0".
        if (held < round.shop->refreshCost) {
            return Outcome::Failed("a reroll costs " + std::to_string(round.shop->refreshCost) + ", the currency is " +
                                   std::to_string(held));
        }
        // Through the button, so the tutorial battle's scripted reroll answers it.
        if (TweenButton* button = round.shop->button_refresh.Get()) {
            button->OnPointerClick();
        } else {
            round.shop->OnClickedRefreshButton();
        }
        Print("battle: rerolled for " + std::to_string(held - round.cost->CurCost.value()) + "; currency " +
              std::to_string(round.cost->CurCost.value()) + " left; offers: " + OffersText(round.shop));
        return Outcome::Done();
    }

    Outcome Lock(const Round& round) {
        // The click goes first and Lock() is read after it, so the line tells the state that was
        // reached, which may be either of the two.
        round.shop->OnClickedLockBtn();
        Print(round.shop->Lock() ? "battle: the offers are locked for the next round"
                                 : "battle: the offers are unlocked");
        return Outcome::Done();
    }

    Outcome Start(const Round& round) {
        if (round.board->userChess().GetChessCount() == 0) return Outcome::Failed("nobody is on the board");
        round.flow->OnRoundStart();
        // The flow's state after the call decides success: the action is done only once the round
        // is really in progress.
        return Outcome::DoneIf(round.flow->curGameState() == eGameState::RoundInProgress);
    }

    Outcome AnswerPanel(bool victory, const std::string& answer) {
        PanelVictory* won = OpenPanel<PanelVictory>();
        PanelDefeat* lost = OpenPanel<PanelDefeat>();
        // The opposite panel settles the battle, so waiting for the requested one would be
        // pointless; the action fails instead of returning NotYet.
        if (victory && lost != nullptr) return Outcome::Failed("the battle was lost (the defeat panel is open)");
        if (!victory && won != nullptr) return Outcome::Failed("the battle was won (the victory panel is open)");
        // Tests only the panel that was asked for. Past this line that pointer is not null, which
        // the calls below depend on.
        if (victory ? won == nullptr : lost == nullptr) return Outcome::NotYet();
        // The victory panel's buttons pop in at the end of its opening.
        if (victory && won->seq_open_panel.IsActive()) return Outcome::NotYet();
        // The same stage again, watched as a new battle.
        if (answer == "retry") BeginBattle();
        if (victory && answer == "lobby") won->OnClickReturnLobby();
        if (victory && answer == "next") won->OnClickNext();
        // BeginBattle has already run at this point. Called after the click, it could clear the
        // inBattle_ that OnSceneLoaded sets for the new battle.
        if (victory && answer == "retry") won->OnClickedRetry();
        if (!victory && answer == "lobby") lost->OnClickReturnLobby();
        if (!victory && answer == "retry") lost->OnClickedRetry();
        if (!victory && answer == "characters") lost->OnClickOpenCharacterManagementPaenl();
        return Outcome::Done();
    }

    void WatchRounds() {
        InGameFlowManager* flow = EnteredFlow();
        InGameCharacterManager* board = objects_->Find<InGameCharacterManager>();
        // Until the loader's hand-over the flow holds no record.
        if (flow == nullptr || board == nullptr) return;
        const int state = static_cast<int>(flow->curGameState());
        const int round = flow->Round();
        // Watch runs repeatedly, so a line is printed only when the state or the round number
        // differs from the last one seen.
        if (state == state_ && round == round_) return;
        const int rounds = static_cast<int>(flow->settingInfo.stageInfo.battleinfo.rounds.size());
        // Round() counts from 0: value 0 in a stage of three rounds gives "round 1 of 3".
        const std::string name = "round " + std::to_string(round + 1) + " of " + std::to_string(rounds);
        // Must be read before state_ is overwritten, as it tells whether the previous state seen
        // was a fight.
        const bool wasFighting = state_ == static_cast<int>(eGameState::RoundInProgress);
        state_ = state;
        round_ = round;
        switch (flow->curGameState()) {
            case eGameState::PrePareRound: {
                auto* cost = objects_->Find<UserCostManager>();
                Print("battle: " + name + ": preparing; currency " +
                      std::to_string(cost != nullptr ? cost->CurCost.value() : 0) + "; offers: " +
                      OffersText(objects_->Find<PanelCharacterBuy>()) + "; enemies: " + SideText(board->enemyChess()));
                break;
            }
            case eGameState::RoundInProgress:
                Print("battle: " + name + " started: " + SideText(board->userChess()) + " against " +
                      SideText(board->enemyChess()));
                break;
            case eGameState::RoundChanging:
                // A change that did not follow a fight has no result to report and prints nothing.
                if (wasFighting) {
                    const int users = Living(board->userChess());
                    const int enemies = Living(board->enemyChess());
                    // Only our own survivors decide the word: 2 against 0 is won, and 0 is lost
                    // even when no enemy stands either.
                    Print("battle: " + name + " " + (users > 0 ? "won" : "lost") + "; standing: " +
                          std::to_string(users) + " of ours, " + std::to_string(enemies) + " of theirs");
                }
                break;
        }
    }

    // Both pointers are borrowed from the context of the latest Perform or Watch call and are null
    // before the first one.
    SceneObjects* objects_ = nullptr;
    const std::function<void(const std::string&)>* print_ = nullptr;
    /// The stage of the battle scene loaded last; 0 until its flow has its record.
    int stageId_ = 0;
    bool inBattle_ = false;
    bool won_ = false;
    bool lost_ = false;
    int round_ = -1;
    int state_ = -1;
    std::size_t storyLines_ = 0;
    // The player's state at the start of the battle, replaced by each BeginBattle.
    PlayerSnapshot before_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeBattleActions() { return std::make_unique<BattleActions>(); }

}  // namespace plumvale::client
