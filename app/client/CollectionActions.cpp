// The collection screens' actions: opening the character list, the account page, the profile
// pictures and the encyclopedia, tapping a card of the open grid, and closing the level-up popup;
// each reported with what the screen shows.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "battle_scene/SceneLoadScreen.h"
#include "characters/CharacterListItem.h"
#include "characters/Menu_UserInfo.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPanel_Encyclopedia.h"
#include "characters/UIPanel_Party.h"
#include "characters/UIPanel_Profile.h"
#include "characters/UIPopup_LevelUp.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "lobby/Lobby.h"
#include "net/RestAPIRequest.h"
#include "ui/MessageBox.h"

namespace plumvale::client {
namespace {

std::string CheckOpen(const ScriptAction& action) {
    return IsOneOf(Word(action, 0), {"characters", "account", "profile", "encyclopedia"})
               ? ""
               : "open takes characters, account, profile or encyclopedia";
}

std::string CheckCard(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, 999) ? "" : "card takes a card number from 1";
}

bool Showing(CanvasGroupControl* screen) {
    engine::CanvasGroup* group = screen != nullptr ? screen->canvasGroup() : nullptr;
    return group != nullptr && screen->GetGameObject().ActiveInHierarchy() && group->blocksRaycasts;
}

std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : ""; }

/// The lobby's button that opens `what` (one CheckOpen accepts): the character and encyclopedia
/// buttons, the menu (which opens on the account page) and the top bar's profile.
engine::GameObject* OpenButton(const std::string& what) {
    Lobby* lobby = engine::Engine::Current().FindObjectOfType<Lobby>(true);
    if (lobby == nullptr) return nullptr;
    if (what == "account") return lobby->menu.Get();
    if (what == "profile") return lobby->profile.Get();
    engine::GameObject& hub = lobby->GetGameObject();
    return hub.Find(what == "characters" ? "Buttons/Button_Character" : "Buttons/Button_Encyclopedia");
}

/// Lives for one run of the client. The screens are the lobby's own, made with it; each `open`
/// taps the lobby's button for it.
class CollectionActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override {
        return {{"open", 1, &CheckOpen}, {"card", 1, &CheckCard}, {"levelup", 0, nullptr}};
    }

    void OnSceneLoaded(engine::Scene&, ActionContext&) override {
        pending_.clear();
        opening_.clear();
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        if (action.verb == "levelup") return LevelUp(context);
        if (!opening_.empty()) {
            const std::string line = Idle() ? Opened() : std::string();
            if (line.empty()) return Outcome::NotYet();
            context.print(line);
            opening_.clear();
            return Outcome::Done();
        }
        if (!pending_.empty()) {
            if (!Idle()) return Outcome::NotYet();
            context.print(pending_);
            pending_.clear();
            return Outcome::Done();
        }
        if (!Idle()) return Outcome::NotYet();
        if (action.verb == "open") return Open(Word(action, 0), context);
        return Card(Whole(Word(action, 0)));
    }

private:
    /// The lobby loaded, no request on its way and no dialog open.
    static bool Idle() {
        engine::Engine& engine = engine::Engine::Current();
        auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
        return engine.ActiveScene().Name() == "Lobby" && (loader == nullptr || !loader->IsLoading()) &&
               RestAPIRequest::Instance()->PendingCount() == 0 && OpenDialog() == nullptr;
    }

    Outcome Open(const std::string& what, ActionContext& context) {
        list_ = context.objects.Find<UIPanel_CharacterList>(true);
        account_ = context.objects.Find<Menu_UserInfo>(true);
        profile_ = context.objects.Find<UIPanel_Profile>(true);
        encyclopedia_ = context.objects.Find<UIPanel_Encyclopedia>(true);
        // The management screen and the party panel are the character and party actions' own.
        if (UIPanel_CharacterList* list = list_.Get()) {
            engine::Engine& engine = engine::Engine::Current();
            if (list->ui_characterManagement.Get() == nullptr) {
                list->ui_characterManagement = engine.FindObjectOfType<UIPanel_CharacterManagement>();
            }
            if (list->uIPanel_Party.Get() == nullptr) list->uIPanel_Party = engine.FindObjectOfType<UIPanel_Party>();
        }
        engine::GameObject* button = OpenButton(what);
        if (button == nullptr) return Outcome::Failed("the lobby has no button for " + what);
        if (!button->ActiveInHierarchy()) return Outcome::Failed("the lobby's button for " + what + " is hidden");
        // Covered for now: a screen still fading out takes the touch.
        if (!TapObject(*button)) return Outcome::NotYet();
        opening_ = what;
        return Outcome::NotYet();
    }

    /// What the screen being opened shows once it is up; empty until then.
    std::string Opened() {
        if (opening_ == "characters") {
            UIPanel_CharacterList* list = list_.Get();
            if (!Showing(list)) return {};
            return "collection: the character list shows " + Text(list->txt_qty) + ", sorted by " +
                   Text(list->txt_sort) + ": " + Ids(list->sortlist);
        }
        if (opening_ == "account") {
            Menu_UserInfo* page = account_.Get();
            if (!Showing(page)) return {};
            engine::Image* face = page->img_profileface.Get();
            return "collection: the account page shows " + Text(page->txt_nickname) + ", level " +
                   Text(page->txt_level) + ", characters " + Text(page->txt_characterqty) + ", power " +
                   Text(page->txt_overall) + ", " + Text(page->txt_accounttype) + ", picture " +
                   (face != nullptr && !face->SpriteId().empty() ? face->SpriteId() : std::string("none")) +
                   "; google " + LinkState(page->btn_google) + ", facebook " + LinkState(page->btn_facebook);
        }
        if (opening_ == "profile") {
            UIPanel_Profile* panel = profile_.Get();
            if (!Showing(panel)) return {};
            return "collection: the profile picture panel previews " +
                   (panel->profile.Get() != nullptr ? panel->profile->GetCurrentID() : std::string("nothing"));
        }
        UIPanel_Encyclopedia* panel = encyclopedia_.Get();
        if (panel == nullptr || !Showing(panel->lobby.Get())) return {};
        return "collection: the encyclopedia shows " + Text(panel->lobby->text_ownQty);
    }

    /// A provider's button is locked once the account is linked to it.
    static std::string LinkState(const engine::Ref<ImageChangeButton>& button) {
        auto* pressable = button.Get() != nullptr ? button->GetComponent<engine::Button>() : nullptr;
        if (pressable == nullptr) return "missing";
        return pressable->interactable ? "open" : "linked";
    }

    static std::string Ids(const UIPanel_CharacterList::CharacterList& list) {
        std::vector<std::string> ids;
        for (const auto& record : list) ids.push_back(record->id);
        return ids.empty() ? std::string("nobody") : Joined(ids);
    }

    /// The grid of the screen on top: the list, the encyclopedia's lobby or the profile slots.
    engine::RecyclingGridView* OpenGrid() {
        if (UIPanel_Encyclopedia* panel = encyclopedia_.Get(); panel != nullptr && Showing(panel->lobby.Get())) {
            return panel->lobby->gridView.Get();
        }
        if (UIPanel_Profile* panel = profile_.Get(); panel != nullptr && Showing(panel)) return panel->gridView.Get();
        if (UIPanel_CharacterList* list = list_.Get(); list != nullptr && Showing(list))
            return list->loopGridView.Get();
        return nullptr;
    }

    Outcome Card(int number) {
        engine::RecyclingGridView* grid = OpenGrid();
        if (grid == nullptr) return Outcome::Failed("no card grid is open");
        engine::GameObject* card = grid->ShownItem(number - 1);
        if (card == nullptr || !card->ActiveInHierarchy()) {
            return Outcome::Failed("card " + std::to_string(number) + " is not shown");
        }
        std::string what;
        if (auto* item = card->GetComponent<CharacterListItem>()) what = "character " + item->id;
        if (auto* item = card->GetComponent<ProfileCardItem>(); item != nullptr && item->curData != nullptr) {
            what = "hero " + item->curData->id;
        }
        if (auto* item = card->GetComponent<ProfileSlotItem>()) what = "picture " + item->curId;
        if (!TapObject(*card)) return Outcome::NotYet();
        pending_ = "collection: card " + std::to_string(number) + " tapped: " + what;
        return Outcome::NotYet();
    }

    /// Fills the input field of the open dialog; the answer is the script's next line.
    Outcome LevelUp(ActionContext& context) {
        UIPopup_LevelUp* popup = nullptr;
        for (UIPopup_LevelUp* found : engine::Engine::Current().FindObjectsOfType<UIPopup_LevelUp>()) {
            if (!found->IsPendingDestroy()) popup = found;
        }
        if (popup == nullptr || !popup->ableClose) return Outcome::NotYet();
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < popup->text_prevValues.size() && i < popup->text_nextVales.size(); ++i) {
            rows.push_back(Text(popup->text_prevValues[i]) + " -> " + Text(popup->text_nextVales[i]));
        }
        if (!TapObject(popup->GetGameObject())) return Outcome::NotYet();
        context.print("levelup: level " + Text(popup->text_nextLevel) + ": " + Joined(rows));
        return Outcome::Done();
    }

    engine::Ref<UIPanel_CharacterList> list_;
    engine::Ref<Menu_UserInfo> account_;
    engine::Ref<UIPanel_Profile> profile_;
    engine::Ref<UIPanel_Encyclopedia> encyclopedia_;
    /// The line of a tap whose screen is still on its way.
    std::string pending_;
    /// The screen an `open` tapped for, until it shows.
    std::string opening_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeCollectionActions() { return std::make_unique<CollectionActions>(); }

}  // namespace plumvale::client
