// The gacha actions: the screen from the lobby's button, a tab by its toggle or a page by its jump
// link, and the draws (once, ten, the presentation's one-more, the advertisement draw), each
// reported with its prices, its cards or goods and what it changed in the player's goods.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Toggle.h"
#include "gamedata/definitions/EnumText.h"
#include "net/RestAPIRequest.h"
#include "shop/UIPanel_Gacha.h"
#include "ui/MessageBox.h"
#include "ui/UIJumpProc.h"

namespace plumvale::client {
namespace {

// An empty return accepts the line; other text is the reason it is refused. "gacha" and "gacha
// starcandy 2" pass, "gacha starcandy -1" falls outside the page range.
std::string CheckGacha(const ScriptAction& action) {
    const std::size_t words = action.words.size();
    if (words == 0) return "";
    if (IsOneOf(Word(action, 0), {"character", "starcandy"}) &&
        (words == 1 || (words == 2 && IsWhole(Word(action, 1), 0, INT32_MAX)))) {
        return "";
    }
    return "gacha takes nothing, or character or starcandy with an optional page from 0";
}

std::string CheckDraw(const ScriptAction& action) {
    if (action.words.size() == 1 && IsOneOf(Word(action, 0), {"one", "ten", "more", "ad"})) return "";
    return "draw takes one, ten, more or ad";
}

std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : ""; }

// Perform makes the taps, and Watch notices a draw's outcome by a change in the screen's draw
// counters. A draw action is therefore done at the tap, and its cards are printed later. Opening
// the screen takes several calls of Perform, with step_ and waited_ carrying the progress between
// them.
class GachaActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override { return {{"gacha", 2, &CheckGacha}, {"draw", 1, &CheckDraw}}; }

    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        // Looked up afresh at each scene load. Outside the lobby the reference is emptied, so
        // Perform waits and Watch does nothing.
        gacha_ = scene.Name() == "Lobby" ? engine::Engine::Current().FindObjectRefOfType<UIPanel_Gacha>(true)
                                         : engine::Ref<UIPanel_Gacha>();
    }

    /// A draw's outcome is printed once its reply has been applied.
    void Watch(ActionContext& context) override {
        UIPanel_Gacha* screen = gacha_.Get();
        if (screen == nullptr) return;
        const int draws = Draws(*screen);
        // With a total of 3 seen, a reply that raises it to 4 prints one result; an equal total is
        // nothing new.
        if (draws == seenDraws_) return;
        seenDraws_ = draws;
        context.print("draw: " + Result(*screen));
        // The snapshot comes from Draw and serves one report. When none is held, the cards are
        // printed without the change in goods.
        if (before_) context.print("draw: " + before_->ChangesTo(PlayerSnapshot::Take()));
        before_.reset();
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        UIPanel_Gacha* screen = gacha_.Get();
        if (screen == nullptr) {
            // Until the lobby has loaded.
            if (engine::Engine::Current().ActiveScene().Name() != "Lobby") return Outcome::NotYet();
            // The reference is filled at scene load alone, so waiting longer in the lobby would
            // not bring the screen.
            return Outcome::Failed("the lobby has no gacha screen");
        }
        // A request under way may still change prices, counters or goods, so nothing is tapped
        // until it is finished.
        if (RestAPIRequest::Instance()->PendingCount() > 0) return Outcome::NotYet();
        // The present total becomes the starting point, so a later difference belongs to what is
        // done from here on.
        seenDraws_ = Draws(*screen);
        if (action.verb == "gacha") return Open(action, *screen, context);
        return Draw(Word(action, 0), *screen, context);
    }

private:
    // Adds both tabs' counters so that one number covers either kind of draw; a missing tab counts
    // as 0.
    static int Draws(UIPanel_Gacha& screen) {
        return (screen.gacha_character.Get() ? screen.gacha_character->drawCount : 0) +
               (screen.gacha_starcandy.Get() ? screen.gacha_starcandy->drawCount : 0);
    }

    static std::string Prices(UIPanel_Gacha& screen) {
        GachaPanel* tab = screen.ActiveTab();
        if (tab == nullptr) return "no tab";
        const bool character = tab == screen.gacha_character.Get();
        // The index is printed as held: 0 on a tab with three pages reads "page 0 of 3".
        std::string line = std::string(character ? "character" : "starcandy") + " page " +
                           std::to_string(tab->curIndex) + " of " + std::to_string(tab->pagedatas.size());
        if (!tab->HasPrices()) return line + ", no draw";
        line += ": once " + Text(screen.btn_once->text_price) + ", ten " + Text(screen.btn_tenTime->text_price) + " " +
                MemberName(tab->curgoodstype);
        if (GachaBanner* banner = tab->banner.Get()) line += ", \"" + Text(banner->text_title) + "\"";
        return line;
    }

    static std::string Result(UIPanel_Gacha& screen) {
        std::vector<std::string> shown;
        // The tab active at the time of the report decides which list is read.
        if (screen.ActiveTab() == screen.gacha_starcandy.Get()) {
            Gacha_StarCandy& tab = *screen.gacha_starcandy;
            for (std::size_t i = 0; i < tab.lastItems.size(); ++i) {
                const GoodsInfo::Item& item = tab.lastItems[i];
                std::string one =
                    MemberName(item.type) + (item.id.empty() ? "" : " " + item.id) + " x" + std::to_string(item.qty);
                // The exchange list is matched to the items by index and may be shorter, hence the
                // bounds test. An amount of 20 adds "(owned, 20 tickets)"; 0 adds nothing.
                if (i < tab.lastExchange.size() && tab.lastExchange[i] > 0)
                    one += " (owned, " + std::to_string(tab.lastExchange[i]) + " tickets)";
                shown.push_back(one);
            }
        } else {
            for (const auto& card : screen.gacha_character->lastDrawn)
                shown.push_back(card.id + " grade " + std::to_string(card.grade) + (card.own ? " owned" : " new"));
        }
        return shown.empty() ? "nothing drawn" : Joined(shown);
    }

    /// The tab the action asks for is the active one.
    static bool Wanted(const ScriptAction& action, UIPanel_Gacha& screen) {
        if (action.words.empty()) return true;
        const bool character = Word(action, 0) == "character";
        // The tabs are different classes, so both are cast to GachaPanel to give the choice one
        // type. A page number in the action is not compared.
        return screen.ActiveTab() == (character ? static_cast<GachaPanel*>(screen.gacha_character.Get())
                                                : static_cast<GachaPanel*>(screen.gacha_starcandy.Get()));
    }

    Outcome Open(const ScriptAction& action, UIPanel_Gacha& screen, ActionContext& context) {
        // The first call acts and later calls wait. An exit before the tap has gone through sets
        // step_ back to 0, so the next call starts over; otherwise it stays 1 and the calls go on
        // to the wait below.
        if (!step_) {
            step_ = 1;
            if (action.words.empty()) {
                UIPanel::CloseAllOpenPanel();
                engine::GameObject* button = engine::Engine::Current().Find("Button_Gacha");
                if (button == nullptr) {
                    step_ = 0;
                    return Outcome::Failed("the lobby has no gacha button");
                }
                if (!TapObject(*button)) {
                    step_ = 0;
                    return Outcome::NotYet();
                }
            } else if (action.words.size() == 2) {
                const std::string category = Word(action, 0) == "character" ? "Character" : "StarCandy";
                UIJumpProc::Process("UIJump://Gacha/" + category + "/" + Word(action, 1));
            } else {
                // A tab named without a page is switched by its toggle, which needs the screen
                // open already.
                if (!screen.IsOpen()) {
                    step_ = 0;
                    return Outcome::Failed("the gacha screen is not open");
                }
                engine::Toggle* toggle =
                    (Word(action, 0) == "character" ? screen.toggle_character : screen.toggle_starcandy).Get();
                if (toggle == nullptr || !TapObject(toggle->GetGameObject())) {
                    step_ = 0;
                    return Outcome::Failed("the gacha screen has no such tab");
                }
            }
            return Outcome::NotYet();
        }
        // The tap or the link is handled in a frame; the screen then fades in.
        if (!screen.IsOpen() || !Wanted(action, screen)) {
            // Waiting calls 1 to 119 return NotYet and the 120th gives up, clearing both counters
            // for the next action.
            if (++waited_ < kMaxWaitFrames) return Outcome::NotYet();
            step_ = waited_ = 0;
            return Outcome::Failed("the gacha screen did not open");
        }
        step_ = waited_ = 0;
        context.print("gacha: " + Prices(screen));
        return Outcome::Done();
    }

    Outcome Draw(const std::string& kind, UIPanel_Gacha& screen, ActionContext& context) {
        if (OpenDialog() != nullptr) return Outcome::NotYet();
        // Taken before the tap, so the price paid is part of the change Watch reports.
        before_ = std::make_unique<PlayerSnapshot>(PlayerSnapshot::Take());
        engine::GameObject* target = nullptr;
        if (kind == "one" || kind == "ten") {
            if (!screen.IsOpen()) return Outcome::Failed("the gacha screen is not open");
            GachaButton* button = (kind == "one" ? screen.btn_once : screen.btn_tenTime).Get();
            target = button != nullptr ? &button->GetGameObject() : nullptr;
            context.print("draw: " + kind + " for " + Text(button != nullptr ? button->text_price : nullptr));
        } else if (kind == "more") {
            // Found by name in the scene, not through the screen, so this kind does not ask for
            // the gacha screen to be open.
            target = engine::Engine::Current().Find("OneMore");
            if (target == nullptr || !target->ActiveInHierarchy())
                return Outcome::Failed("the presentation shows no one-more button");
        } else {
            Gacha_Character* tab = screen.gacha_character.Get();
            if (!screen.IsOpen() || tab == nullptr || !tab->IsOpen())
                return Outcome::Failed("the character tab is not open");
            target = tab->GetGameObject().Find("Button_AD");
        }
        if (target == nullptr || !TapObject(*target)) return Outcome::Failed("nothing to tap for draw " + kind);
        // Done means tapped; the reply is left to Watch.
        return Outcome::Done();
    }

    engine::Ref<UIPanel_Gacha> gacha_;
    // The player's goods before the latest draw action, until a report uses them up.
    std::unique_ptr<PlayerSnapshot> before_;
    // The draw total already reported, or taken as the starting point by Perform.
    int seenDraws_ = 0;
    // 0 before the opening tap or link, 1 while waiting for the screen.
    int step_ = 0;
    int waited_ = 0;
    static constexpr int kMaxWaitFrames = 120;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeGachaActions() { return std::make_unique<GachaActions>(); }

}  // namespace plumvale::client
