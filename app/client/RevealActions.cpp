// The reveal actions on the open draw presentation: the tap it waits for (the curtain, the cards,
// each large view, the star-candy drop), its skip and its close, each reported with what it shows.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gamedata/definitions/EnumText.h"
#include "shop/UIPanel_GachaDirecting.h"
#include "shop/UIPanel_GachaDirtingCandy.h"

namespace plumvale::client {
namespace {

/// About 40 s at the client's 60 frames a second: past a grade-3 video and the whole intro.
constexpr int kMaxWaitFrames = 2400;

// Exactly one word is accepted and it must be one of the three, which is why the later methods
// compare against "close" and "skip" and treat what remains as a tap. An empty string means the
// arguments are fine; other text is the complaint.
std::string CheckReveal(const ScriptAction& action) {
    if (action.words.size() == 1 && IsOneOf(Word(action, 0), {"tap", "skip", "close"})) return "";
    return "reveal takes tap, skip or close";
}

// A null object counts as inactive, so callers can pass a lookup result without checking it first.
bool Active(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
template <class T>
bool Active(const engine::Ref<T>& component) {
    // The null test has to come first, because the arrow on the next call needs a component to
    // reach its game object.
    return component.Get() != nullptr && component->GetGameObject().ActiveInHierarchy();
}
// For a reference to a game object this plain overload wins over the template, so no step through
// a component is taken.
bool Active(const engine::Ref<engine::GameObject>& object) { return Active(object.Get()); }
std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : ""; }

/// What the character presentation waits for.
enum class Waiting { Nothing, Curtain, Cards, View, Summary };

// An action runs in two phases across frames. Perform calls Begin until a tap lands, then Settled
// until the screen that follows is up, and each phase answers NotYet while it waits. The fields
// carry what the second phase needs from the first: the goods before the tap, the screen that was
// tapped and the card index at that time.
class RevealActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override { return {{"reveal", 1, &CheckReveal}}; }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        // Until a tap lands, each call tries Begin afresh. Done from Begin means only that the tap
        // was taken, so Perform still answers NotYet and leaves the result to Settled.
        if (!pressed_) {
            Outcome begun = Begin(Word(action, 0));
            if (begun.kind != Outcome::Kind::Done) return Waited(begun);
            pressed_ = true;
            // The count restarts here, so waiting for the next screen gets the full allowance
            // however long the tap had to wait.
            waited_ = 0;
            return Outcome::NotYet();
        }
        const Outcome settled = Settled(Word(action, 0), context);
        // Done and Failed both go through Reset, because a pressed_ left true would make the next
        // reveal action skip its tap.
        return settled.kind == Outcome::Kind::NotYet ? Waited(settled) : Reset(settled);
    }

private:
    Outcome Waited(const Outcome& outcome) {
        if (outcome.kind != Outcome::Kind::NotYet) return Reset(outcome);
        // The count goes up before the comparison: calls 1 to 2399 pass NotYet on, and call 2400
        // fails the action and clears its state.
        if (++waited_ < kMaxWaitFrames) return outcome;
        return Reset(Outcome::Failed("the presentation did not get there"));
    }
    Outcome Reset(const Outcome& outcome) {
        pressed_ = false;
        waited_ = 0;
        return outcome;
    }

    // A panel that exists but is closed counts as none, so a null result means there is no
    // character presentation to act on.
    UIPanel_GachaDirecting* Characters() {
        auto* panel = objects_.Find<UIPanel_GachaDirecting>(true);
        return panel != nullptr && panel->IsOpen() ? panel : nullptr;
    }
    UIPanel_GachaDirtingCandy* Candy() {
        auto* panel = objects_.Find<UIPanel_GachaDirtingCandy>(true);
        return panel != nullptr && panel->IsOpen() ? panel : nullptr;
    }

    // The order of the tests decides the answer. The summary's buttons win over everything, then
    // an open large view that shows its touch object. Only after those does the shared touch
    // button count, and only with a runtime listener attached; the touch circle then tells the
    // curtain from the cards.
    static Waiting WaitingFor(UIPanel_GachaDirecting& panel) {
        if (Active(panel.btns)) return Waiting::Summary;
        GachaDirection* view = panel.directing.Get();
        if (view != nullptr && view->isOpen && Active(view->obj_touch)) return Waiting::View;
        engine::Button* touch = panel.btn_touch.Get();
        if (touch == nullptr || !Active(panel.btn_touch) || touch->onClick.RuntimeCount() == 0) return Waiting::Nothing;
        return Active(panel.touchcircle) ? Waiting::Curtain : Waiting::Cards;
    }

    Outcome Begin(const std::string& what) {
        // The snapshot is retaken on every try, so the one that stays is from the frame of the
        // tap, just before it, and changes made while waiting are not reported.
        before_ = PlayerSnapshot::Take();
        if (UIPanel_GachaDirecting* panel = Characters()) return BeginCharacters(what, *panel);
        if (UIPanel_GachaDirtingCandy* panel = Candy()) return BeginCandy(what, *panel);
        return Outcome::NotYet();
    }

    Outcome BeginCharacters(const std::string& what, UIPanel_GachaDirecting& panel) {
        const Waiting waiting = WaitingFor(panel);
        // Remembers the screen the tap acts on, since SettledCharacters judges the next screen by
        // where the action started.
        from_ = waiting;
        if (what == "close") {
            if (waiting != Waiting::Summary) return Outcome::NotYet();
            return Tap(panel.btns->Find("Close"));
        }
        if (what == "skip") {
            if (!Active(panel.btn_skip)) return Outcome::NotYet();
            // A skip replaces the screen noted above: View when a large view is open, Nothing for
            // a skip during the intro. A skip made at the curtain is therefore not reported as the
            // curtain opening.
            from_ = panel.directing.Get() != nullptr && panel.directing->isOpen ? Waiting::View : Waiting::Nothing;
            return Tap(&panel.btn_skip->GetGameObject());
        }
        // Notes the index before the tap, so that Advanced can tell the next view from the one
        // still on screen.
        if (waiting == Waiting::View) lastIndex_ = panel.index;
        switch (waiting) {
            case Waiting::Curtain:
            case Waiting::Cards:
                return Tap(&panel.btn_touch->GetGameObject());
            case Waiting::View:
                return Tap(panel.directing->obj_touch.Get());
            case Waiting::Summary:
                return Outcome::Failed("the presentation shows its summary: close it");
            case Waiting::Nothing:
                break;
        }
        return Outcome::NotYet();
    }

    Outcome BeginCandy(const std::string& what, UIPanel_GachaDirtingCandy& panel) {
        if (what == "skip") return Outcome::Failed("the star-candy presentation has no skip");
        if (what == "close") {
            // Once the items have opened; a close before that still credits the tickets.
            if (Active(panel.obj_touch) || panel.PendingTickets() > 0) return Outcome::NotYet();
            return Tap(panel.GetGameObject().Find("Buttons/Close"));
        }
        // The drop can be tapped only while its touch object is active; until then the action
        // keeps waiting.
        if (!Active(panel.obj_touch)) return Outcome::NotYet();
        return Tap(panel.obj_touch.Get());
    }

    // A missing object and a tap that does not land both give NotYet, so the caller tries again
    // next frame until Waited runs out.
    static Outcome Tap(engine::GameObject* object) {
        if (object == nullptr || !TapObject(*object)) return Outcome::NotYet();
        return Outcome::Done();
    }

    Outcome Settled(const std::string& what, ActionContext& context) {
        if (what == "close") {
            // A close is finished when neither presentation is open. The goods are compared after
            // that, so whatever the closing itself credits is in the report.
            if (Characters() != nullptr || Candy() != nullptr) return Outcome::NotYet();
            context.print("reveal: closed; " + before_.ChangesTo(PlayerSnapshot::Take()));
            return Outcome::Done();
        }
        if (UIPanel_GachaDirecting* panel = Characters()) return SettledCharacters(what, *panel, context);
        if (UIPanel_GachaDirtingCandy* panel = Candy()) return SettledCandy(*panel, context);
        // Reached by a tap or a skip whose presentation went away before the expected screen came
        // up.
        return Outcome::Failed("the presentation closed");
    }

    Outcome SettledCharacters(const std::string& what, UIPanel_GachaDirecting& panel, ActionContext& context) {
        const Waiting now = WaitingFor(panel);
        // For a tap on the curtain, any other state will do, even Nothing, because the intro that
        // follows may not be waiting for a tap yet.
        if (from_ == Waiting::Curtain) {
            // The curtain opens onto the intro.
            if (now == Waiting::Curtain) return Outcome::NotYet();
            context.print("reveal: the curtain opens, highest grade " + std::to_string(panel.highestgrade) + ", " +
                          Video(panel));
            return Outcome::Done();
        }
        // A skipped intro ends at the cards, so Nothing and Curtain are both waited out here.
        if (what == "skip" && from_ == Waiting::Nothing) {
            if (now != Waiting::Cards) return Outcome::NotYet();
            context.print("reveal: intro skipped; cards " + Cards(panel));
            return Outcome::Done();
        }
        // Tested before the view, since a tap on the last view or a skip can lead straight to the
        // summary.
        if (now == Waiting::Summary) {
            context.print("reveal: summary " + Summary(panel));
            return Outcome::Done();
        }
        if (now != Waiting::View) return Outcome::NotYet();
        // A new view: the one shown is the card before `index`.
        if (from_ == Waiting::View && !Advanced(panel)) return Outcome::NotYet();
        context.print("reveal: view " + View(panel));
        return Outcome::Done();
    }

    // With index 3 at the tap, a view that still has index 3 is the old one and gives false; index
    // 4 gives true and is stored as the new mark.
    bool Advanced(UIPanel_GachaDirecting& panel) {
        if (lastIndex_ == panel.index) return false;
        lastIndex_ = panel.index;
        return true;
    }

    Outcome SettledCandy(UIPanel_GachaDirtingCandy& panel, ActionContext& context) {
        // Both conditions must hold before the items are read: no tickets pending and the content
        // on screen.
        if (panel.PendingTickets() > 0 || !Active(panel.content)) return Outcome::NotYet();
        std::vector<std::string> items;
        for (const auto& slot : panel.items) {
            if (!Active(slot)) continue;
            const GoodsInfo::Item& item = slot->curitem;
            std::string one =
                MemberName(item.type) + (item.id.empty() ? "" : " " + item.id) + " x" + std::to_string(item.qty);
            // For a slot turned into tickets the line holds both amounts: an item of quantity 1
            // whose slot holds 5 ends in "x1 -> 5 costume tickets".
            if (slot->ticket) one += " -> " + std::to_string(slot->qty) + " costume tickets";
            items.push_back(one);
        }
        context.print("reveal: items " + Joined(items) + "; " + before_.ChangesTo(PlayerSnapshot::Take()));
        return Outcome::Done();
    }

    static std::string Video(UIPanel_GachaDirecting& panel) {
        const std::string& url = panel.videolooper_bg->Player()->Url();
        // Keeps the part from the folder on, so "files/Gacha/a.mp4" is printed as "Gacha/a.mp4".
        // An address without that folder is printed whole.
        const auto cut = url.find("Gacha/");
        return "video " + (cut == std::string::npos ? url : url.substr(cut));
    }
    static std::string Cards(UIPanel_GachaDirecting& panel) {
        std::vector<std::string> cards;
        // The two lists run in parallel: own must have an entry for every entry of infos.
        for (std::size_t i = 0; i < panel.infos.size(); ++i) {
            cards.push_back(panel.infos[i]->id + " grade " + std::to_string(panel.infos[i]->grade) +
                            (panel.own[i] ? " owned" : " new"));
        }
        return Joined(cards);
    }
    std::string View(UIPanel_GachaDirecting& panel) {
        // Reading a view also marks its index, so the view just reported is not taken for a new
        // one later.
        lastIndex_ = panel.index;
        GachaDirection& view = *panel.directing;
        std::string line = Text(view.text_name) + " (" + Text(view.text_tribe_job) + ")";
        if (Active(view.starcandy)) line += ", " + Text(view.text_starcandy);
        return line;
    }
    static std::string Summary(UIPanel_GachaDirecting& panel) {
        std::vector<std::string> cards;
        for (std::size_t i = 0; i < panel.infos.size(); ++i) {
            // The item at each position belongs to the info at the same position, and it is
            // dereferenced unchecked, so items must be filled at least as far as infos.
            GachaCharacterItem& card = *panel.items[i];
            std::string one = panel.infos[i]->id;
            if (Active(card.starcandy)) one += " " + Text(card.starcandy->txt_qty);
            cards.push_back(one);
        }
        std::string line = Joined(cards);
        if (Active(panel.btn_onemore)) line += "; one more " + Text(panel.text_qty);
        return line;
    }

    SceneObjects objects_;
    PlayerSnapshot before_;
    Waiting from_ = Waiting::Nothing;
    // The panel's index at the last tapped or reported view; -1 until there has been one.
    std::int32_t lastIndex_ = -1;
    bool pressed_ = false;
    // Frames spent in the current phase, cleared when the phase changes and when the action ends.
    int waited_ = 0;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeRevealActions() { return std::make_unique<RevealActions>(); }

}  // namespace plumvale::client
