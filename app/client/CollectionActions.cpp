// The collection screens' actions: opening the character list, the account page, the profile
// pictures and the encyclopedia, tapping a card of the open grid, and closing the level-up popup;
// each reported with what the screen shows.
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "assets/AddressablesManager.h"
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
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "lobby/LobbyComponentTypes.h"
#include "net/RestAPIRequest.h"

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

/// Lives for one run of the client. The sample lobby holds no screens of its own: the collection
/// screens are made from their templates on a canvas of their own whenever the lobby loads.
class CollectionActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override {
        return {{"open", 1, &CheckOpen}, {"card", 1, &CheckCard}, {"levelup", 0, nullptr}};
    }

    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        pending_.clear();
        if (scene.Name() != "Lobby") return;
        RegisterLobbyComponentTypes();
        auto& canvasObject = engine::RectTransform::Create("CollectionCanvas").GetGameObject();
        canvasObject.AddComponent<engine::Canvas>().sortingOrder = 15;
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvasObject.GetComponent<engine::Canvas>()->SyncToScreen();
        AddressablesManager& assets = *AddressablesManager::Instance();
        auto make = [&](const char* address) { return assets.Instantiate(address, &canvasObject); };
        engine::GameObject* list = make("GUI/Prefabs/Character/UIPanel_CharacterList.prefab");
        engine::GameObject* account = make("GUI/Prefabs/Lobby/Menu_UserInfo.prefab");
        engine::GameObject* profile = make("GUI/Prefabs/Profile/UIPanel_Profile.prefab");
        engine::GameObject* encyclopedia = make("GUI/Prefabs/Encyclopedia/UIPanel_Encyclopedia.prefab");
        list_ = list != nullptr ? list->GetComponent<UIPanel_CharacterList>() : nullptr;
        account_ = account != nullptr ? account->GetComponent<Menu_UserInfo>() : nullptr;
        profile_ = profile != nullptr ? profile->GetComponent<UIPanel_Profile>() : nullptr;
        encyclopedia_ = encyclopedia != nullptr ? encyclopedia->GetComponent<UIPanel_Encyclopedia>() : nullptr;
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        if (action.verb == "levelup") return LevelUp(context);
        if (!pending_.empty()) {
            if (!Idle()) return Outcome::NotYet();
            context.print(pending_);
            pending_.clear();
            return Outcome::Done();
        }
        if (!Idle()) return Outcome::NotYet();
        if (action.verb == "open") return Open(Word(action, 0));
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

    Outcome Open(const std::string& what) {
        engine::Engine& engine = engine::Engine::Current();
        if (what == "characters") {
            UIPanel_CharacterList* list = list_.Get();
            if (list == nullptr) return Outcome::Failed("the character list is missing");
            if (list->ui_characterManagement.Get() == nullptr) {
                list->ui_characterManagement = engine.FindObjectOfType<UIPanel_CharacterManagement>();
            }
            if (list->uIPanel_Party.Get() == nullptr) list->uIPanel_Party = engine.FindObjectOfType<UIPanel_Party>();
            list->Open();
            pending_ = "collection: the character list shows " + Text(list->txt_qty) + ", sorted by " +
                       Text(list->txt_sort) + ": " + Ids(list->sortlist);
        } else if (what == "account") {
            Menu_UserInfo* page = account_.Get();
            if (page == nullptr) return Outcome::Failed("the account page is missing");
            page->Open();
            pending_ = "collection: the account page shows " + Text(page->txt_nickname) + ", level " +
                       Text(page->txt_level) + ", characters " + Text(page->txt_characterqty) + ", power " +
                       Text(page->txt_overall) + ", " + Text(page->txt_accounttype);
        } else if (what == "profile") {
            UIPanel_Profile* panel = profile_.Get();
            if (panel == nullptr) return Outcome::Failed("the profile picture panel is missing");
            panel->Open();
            pending_ = "collection: the profile picture panel previews " +
                       (panel->profile.Get() != nullptr ? panel->profile->GetCurrentID() : std::string("nothing"));
        } else {
            UIPanel_Encyclopedia* panel = encyclopedia_.Get();
            if (panel == nullptr) return Outcome::Failed("the encyclopedia is missing");
            panel->Open();
            pending_ = "collection: the encyclopedia shows " +
                       (panel->lobby.Get() != nullptr ? Text(panel->lobby->text_ownQty) : std::string());
        }
        return Outcome::NotYet();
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
    /// The line of an action whose screen is still on its way.
    std::string pending_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeCollectionActions() { return std::make_unique<CollectionActions>(); }

}  // namespace plumvale::client
