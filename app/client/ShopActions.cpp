// The shop, mailbox, inventory and coupon actions: a page of the shop and its purchases through
// the buy button, the quantity box and accept; the mailbox and its claims; the inventory page and
// its sales; a coupon typed and used; each reported with what it changed in the player's goods.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "battle_scene/SceneLoadScreen.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "lobby/UIPanel_Menu.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/InventoryItem.h"
#include "shop/InventoryItemList.h"
#include "shop/MailContents.h"
#include "shop/MailListItem.h"
#include "shop/Menu_Coupon.h"
#include "shop/Menu_Inventory.h"
#include "shop/ShopContent.h"
#include "shop/ShopItem.h"
#include "shop/UIPanel_GachaDirecting.h"
#include "shop/UIPanel_Mail.h"
#include "shop/UIPanel_Shop.h"
#include "ui/ButtonDirecting.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"
#include "ui/SliderWithBtn.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::client {
namespace {

// The names must match exactly, because PlanPage compares the same word with the keys of the
// shop's buttons and with the key of the page shown.
bool IsPage(std::string_view key) {
    return IsOneOf(key, {"GrowthShop", "WealthShop", "MazeCoinShop", "StarCandyShop", "MileageShop"});
}

// ---- Argument checks ----------------------------------------------------------------------------

std::string CheckShop(const ScriptAction& action) {
    const std::size_t words = action.words.size();
    if (words == 1 && IsPage(Word(action, 0))) return "";
    // The quantity starts at 1 and ends at the largest 32-bit value, because the plan takes it as
    // an int. "buy" is not a page name, so Begin can tell the two forms apart by the first word.
    if (words == 3 && Word(action, 0) == "buy" && !Word(action, 1).empty() && IsWhole(Word(action, 2), 1, INT32_MAX)) {
        return "";
    }
    return "shop takes a page (GrowthShop, WealthShop, MazeCoinShop, StarCandyShop or MileageShop) or buy, a "
           "product id and a quantity";
}

std::string CheckMail(const ScriptAction& action) {
    const std::size_t words = action.words.size();
    if (words == 0) return "";
    // An id may be 0, unlike a quantity. "all" is kept as a word and is turned into ids only when
    // the claim runs.
    if (words == 2 && Word(action, 0) == "claim" &&
        (Word(action, 1) == "all" || IsWhole(Word(action, 1), 0, INT32_MAX))) {
        return "";
    }
    return "mail takes nothing, or claim with a mail id or all";
}

std::string CheckInventory(const ScriptAction& action) {
    const std::size_t words = action.words.size();
    if (words == 0) return "";
    // The second word is an item id or, for goods without an id, the name of their kind; PlanSale
    // matches both.
    if (words == 3 && Word(action, 0) == "sell" && !Word(action, 1).empty() && IsWhole(Word(action, 2), 1, INT32_MAX)) {
        return "";
    }
    return "inventory takes nothing, or sell with an item id and a quantity";
}

// ---- Screens ------------------------------------------------------------------------------------

bool Showing(CanvasGroupControl* screen) { return screen != nullptr && screen->IsOpen(); }
bool Active(engine::Component* component) {
    return component != nullptr && component->GetGameObject().ActiveInHierarchy();
}

/// The dialog's text while one shows; empty otherwise.
std::string DialogText() {
    MessageBox* box = OpenDialog();
    if (box == nullptr) return {};
    engine::Text* text = box->text_msg.Get();
    return text != nullptr ? text->text : std::string();
}

/// Taps the open dialog's accept button (or its price button).
bool Accept() {
    MessageBox* box = OpenDialog();
    if (box == nullptr) return false;
    // The plain accept button is preferred. The price button is used when that one is missing or
    // inactive, and false tells the caller to try again next frame.
    CustomButton* button = box->btn_accept.Get();
    if (button == nullptr || !button->GetGameObject().ActiveInHierarchy()) button = box->btn_acceptwealth.Get();
    return button != nullptr && TapObject(button->GetGameObject());
}

/// "EnhanceStone" or "Material mat_ore": a goods item's kind with its id.
std::string ItemName(const GoodsInfo::Item& item) {
    return item.id.empty() ? std::string(MemberName(item.type)) : MemberName(item.type) + " " + item.id;
}

/// A step of an action: done, not yet (asked again next frame) or failed.
using Step = std::function<Outcome()>;

/// The screens made when the lobby loads (the lobby's own when its scene holds them) and the
/// actions on them.
class ShopActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override {
        return {{"shop", 3, &CheckShop}, {"mail", 2, &CheckMail}, {"inventory", 3, &CheckInventory}, {"coupon", 1}};
    }

    // A plan left over from the scene before is dropped, because its steps act on that scene's
    // screens. The screens are looked up again for the lobby alone; in other scenes the old
    // references stay, and Begin keeps them unused by waiting for the lobby.
    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        plan_.reset();
        if (scene.Name() != "Lobby") return;
        engine::Engine& engine = engine::Engine::Current();
        shop_ = engine.FindObjectOfType<UIPanel_Shop>(true);
        mail_ = engine.FindObjectOfType<UIPanel_Mail>(true);
        inventory_ = engine.FindObjectOfType<Menu_Inventory>(true);
        coupon_ = engine.FindObjectOfType<Menu_Coupon>(true);
        menu_ = engine.FindObjectOfType<UIPanel_Menu>(true);
    }

    // Begin turns the action into a list of steps, and each call runs as many of them as it can. A
    // step that answers NotYet keeps its place and is asked again next frame; one that succeeds
    // hands over to the next in the same call, unless it tapped something.
    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        if (!plan_) {
            Outcome begun = Begin(action);
            // NotYet and Failed both come back without a plan, so a lobby that is still busy is
            // simply asked again.
            if (begun.kind != Outcome::Kind::Done) return begun;
        }
        Plan& plan = *plan_;
        while (plan.at < plan.steps.size()) {
            // A step may plan more steps: it runs from a copy.
            const Step current = plan.steps[plan.at];
            Outcome step = current();
            if (step.kind == Outcome::Kind::Failed) {
                // The lines collected so far go with the plan: a failed action reports its failure
                // and nothing else.
                plan_.reset();
                return step;
            }
            if (step.kind == Outcome::Kind::NotYet) return step;
            ++plan.at;
            // A tap's input is handled before the next step reads the screens.
            if (plan.at < plan.steps.size() && plan.tapped) {
                // The flag is cleared here so that a tap costs one frame. A tap in the last step
                // skips this wait, as no step follows that would read the screens.
                plan.tapped = false;
                return Outcome::NotYet();
            }
        }
        // The report is held back until the last step is done, so it appears once and in one
        // piece.
        for (const std::string& line : plan.lines) context.print(line);
        plan_.reset();
        return Outcome::Done();
    }

private:
    // What one running action needs: its steps, its position among them, its report and the goods
    // it started from. It lives from Begin until the last step, a failure or a scene load.
    struct Plan {
        std::vector<Step> steps;
        std::size_t at = 0;
        /// The last step tapped something: the next one waits a frame.
        bool tapped = false;
        /// Printed when the last step is done.
        std::vector<std::string> lines;
        // The goods that Changes compares with. PlanClaim replaces it after each mail.
        PlayerSnapshot before;
    };

    Outcome Begin(const ScriptAction& action) {
        engine::Engine& engine = engine::Engine::Current();
        auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
        // Everything that could get in the way of a new action is waited out: another scene, a
        // loading screen, an unanswered request, an open dialog or a reward popup. A popup left by
        // one action therefore holds back the next until it has been closed.
        if (engine.ActiveScene().Name() != "Lobby" || (loader != nullptr && loader->IsLoading()) ||
            RestAPIRequest::Instance()->PendingCount() > 0 || OpenDialog() != nullptr || RewardShowing()) {
            return Outcome::NotYet();
        }
        // All five screens are required whichever verb was given, so the steps can use these
        // references without testing each one again.
        if (shop_.Get() == nullptr || mail_.Get() == nullptr || inventory_.Get() == nullptr ||
            coupon_.Get() == nullptr || menu_.Get() == nullptr) {
            return Outcome::Failed("the lobby has no shop, mailbox, menu, inventory or coupon screen");
        }
        // The plan has to exist before the calls below, because Then, Print and Changes all work
        // through plan_.
        plan_ = std::make_unique<Plan>();
        plan_->before = PlayerSnapshot::Take();
        const std::string& verb = action.verb;
        if (verb == "shop" && Word(action, 0) == "buy") {
            // This call and its siblings only queue steps, though opening a screen also closes the
            // ones already open at once. The first step runs in the same Perform call, right after
            // Begin returns Done.
            PlanBuy(Word(action, 1), Whole(Word(action, 2)));
        } else if (verb == "shop") {
            PlanPage(Word(action, 0));
        } else if (verb == "mail" && action.words.empty()) {
            PlanMailbox();
        } else if (verb == "mail") {
            PlanClaims(Word(action, 1));
        } else if (verb == "inventory" && action.words.empty()) {
            PlanInventory();
        } else if (verb == "inventory") {
            PlanSale(Word(action, 1), Whole(Word(action, 2)));
        } else {
            PlanCoupon(Word(action, 0));
        }
        return Outcome::Done();
    }

    void Then(Step step) { plan_->steps.push_back(std::move(step)); }
    void Print(std::string line) { plan_->lines.push_back(std::move(line)); }
    /// A step that taps what `target` gives, once it can be tapped.
    void ThenTap(std::function<engine::GameObject*()> target) {
        // The target is looked up on every try and not at planning time, so it may be an object
        // that appears only after earlier steps.
        Then([this, target = std::move(target)] {
            engine::GameObject* object = target();
            if (object == nullptr || !TapObject(*object)) return Outcome::NotYet();
            // Makes Perform wait a frame, so that the next step sees the screens after the tap has
            // been handled.
            plan_->tapped = true;
            return Outcome::Done();
        });
    }
    // Compares the stored goods with a snapshot taken now, so it should be called after the answer
    // has arrived.
    std::string Changes() const { return plan_->before.ChangesTo(PlayerSnapshot::Take()); }

    UIPopup_Reward* Reward() {
        // The reference is kept between calls and searched for again only when the popup it names
        // is no longer alive.
        if (!reward_.IsAlive()) reward_ = engine::Engine::Current().FindObjectRefOfType<UIPopup_Reward>(true);
        return reward_.Get();
    }
    bool RewardShowing() {
        UIPopup_Reward* popup = Reward();
        return popup != nullptr && popup->isOpen;
    }
    /// A draw product's cards playing before its reward (the reveal actions go on from there).
    bool PresentationShowing() {
        if (!presentation_.IsAlive()) {
            presentation_ = engine::Engine::Current().FindObjectRefOfType<UIPanel_GachaDirecting>(true);
        }
        return presentation_.Get() != nullptr && presentation_->IsOpen();
    }
    /// Every request answered and the outcome on screen: the reward popup, the draw presentation or
    /// a dialog.
    bool Answered() {
        // Neither half is enough alone. With no request pending the outcome may not be on screen
        // yet, and a window may be up while a request is still running.
        return RestAPIRequest::Instance()->PendingCount() == 0 &&
               (RewardShowing() || PresentationShowing() || OpenDialog() != nullptr);
    }
    /// Closes whatever panel or page is open, so that the next one is the only one.
    void CloseScreens() {
        UIPanel::CloseAllOpenPanel();
        // The inventory and coupon pages are closed by name here, besides the panels that the call
        // above closes.
        if (Showing(inventory_.Get())) inventory_->Close();
        if (Showing(coupon_.Get())) coupon_->Close();
    }

    /// Taps the lobby's button `name` (once the lobby is back), then waits for `shown`.
    void ThenLobbyButton(const char* name, std::function<bool()> shown) {
        // Runs while the plan is being made, not as a step, so the screens are already closing
        // when the first tap is tried.
        CloseScreens();
        // The lambda keeps the bare pointer, so the name must outlive the plan; the callers pass
        // string literals.
        ThenTap([name] { return engine::Engine::Current().Find(name); });
        Then([shown = std::move(shown)] { return Outcome::DoneIf(shown()); });
    }

    /// The menu's tab `tab` ("Tab_Inventory") from the top bar's menu button, then waits for `page`.
    void ThenMenuTab(const char* tab, std::function<CanvasGroupControl*()> page) {
        // A page stays open behind a closed menu.
        if (Showing(menu_.Get()) && Showing(page())) return;
        // Two taps with a wait after each: first the menu button until the menu is open, then the
        // tab until its page is open. The tab name is kept as a bare pointer too and has to be a
        // literal.
        ThenLobbyButton("Button_Menu", [this] { return Showing(menu_.Get()); });
        ThenTap([this, tab] { return menu_->GetGameObject().Find(std::string("Tabs/") + tab); });
        Then([page = std::move(page)] { return Outcome::DoneIf(Showing(page())); });
    }

    // ---- Shop ----

    void OpenShop() {
        // With the shop open and its content made, no steps are added, and the page's button is
        // tapped straight away.
        if (Showing(shop_.Get()) && shop_->content.Get() != nullptr) return;
        // The lobby's shop button opens the first page.
        ThenLobbyButton("Button_Shop", [this] { return Showing(shop_.Get()) && shop_->content.Get() != nullptr; });
    }

    // Finds a product's card among those the grid shows at this moment. A product that the page
    // lists but the grid does not show gives null, so callers must be ready for that.
    ShopItem* Card(const std::string& id) {
        ShopContent* body = shop_->content.Get();
        engine::RecyclingGridView* grid = body != nullptr ? body->loopgridview.Get() : nullptr;
        if (grid == nullptr) return nullptr;
        for (int index : grid->ShownIndices()) {
            engine::GameObject* item = grid->ShownItem(index);
            auto* card = item != nullptr ? item->GetComponent<ShopItem>() : nullptr;
            // The product pointer is tested first, because an item can be there without a product
            // set on it.
            if (card != nullptr && card->curProduct != nullptr && card->curProduct->Id() == id) return card;
        }
        return nullptr;
    }
    static std::string CardLine(ShopItem& card) {
        // Starts with id, price text and price kind. The stock and owned texts are added only
        // while they are visible, and "off" only when the buy button exists but cannot be pressed.
        std::string line = card.curProduct->Id() + " " + (card.txt_price.Get() ? card.txt_price->text : "") + " " +
                           MemberName(static_cast<GoodsInfo::GoodsType>(card.curProduct->PriceType()));
        if (Active(card.txt_stock.Get()) && !card.txt_stock->text.empty()) line += ", " + card.txt_stock->text;
        if (Active(card.txt_own.Get())) line += ", " + card.txt_own->text;
        ButtonDirecting* buy = card.btn_buy.Get();
        engine::Button* button = buy != nullptr ? buy->btn() : nullptr;
        if (button != nullptr && !button->interactable) line += ", off";
        return line;
    }

    void PlanPage(const std::string& key) {
        OpenShop();
        // The buttons are searched when the step runs, because the content may not exist yet while
        // the plan is made. No match gives null, and the step goes on waiting.
        ThenTap([this, key]() -> engine::GameObject* {
            ShopContent* body = shop_->content.Get();
            if (body == nullptr) return nullptr;
            for (const auto& button : body->btns) {
                if (button.Get() != nullptr && button->key == key) return &button->GetGameObject();
            }
            return nullptr;
        });
        Then([this, key] {
            ShopContent* body = shop_->content.Get();
            // The tap only asks for the page; the list is read once the content reports this key
            // as its current one, or the former page's products would be printed.
            if (body == nullptr || body->curkey != key) return Outcome::NotYet();
            std::vector<std::string> cards;
            // Goes through the product list and not the grid, so products without a card on screen
            // are still reported, by id alone.
            for (const auto* product : body->listitemdatas) {
                ShopItem* card = Card(product->Id());
                cards.push_back(card != nullptr ? CardLine(*card) : product->Id());
            }
            std::string line = "shop: " + key + ": " + (cards.empty() ? std::string("no products") : Joined(cards));
            if (Active(body->txt_wealthqty.Get())) line += "; wallet " + body->txt_wealthqty->text;
            Print(line);
            return Outcome::Done();
        });
    }

    // Three steps: tap the card's buy button, set the quantity and accept, then report the answer.
    // A refusal by the game is printed and ends as done, while a request that cannot be carried
    // out, such as a quantity above the limit, fails.
    void PlanBuy(const std::string& id, int quantity) {
        // Buying does not open the shop itself. The page that sells the product must already be
        // showing, and its absence is a failure at once, not something to wait for.
        Then([this, id] {
            if (!Showing(shop_.Get()) || shop_->content.Get() == nullptr)
                return Outcome::Failed("the shop is not open");
            ShopItem* card = Card(id);
            if (card == nullptr) return Outcome::Failed("the shop's page shows no " + id);
            engine::Button* button = card->btn_buy.Get() != nullptr ? card->btn_buy->btn() : nullptr;
            // A button that is off fails here without a tap, since the quantity box would never
            // come and the next step would wait for it.
            if (button == nullptr || !button->interactable)
                return Outcome::Failed("the buy button of " + id + " is off");
            if (!TapObject(card->btn_buy->GetGameObject())) return Outcome::NotYet();
            plan_->tapped = true;
            return Outcome::Done();
        });
        // Shared by the two steps below through a pointer. Perform runs a copy of each step, so a
        // flag held by value would be set in one copy and never seen by the other.
        auto refused = std::make_shared<bool>(false);
        Then([this, id, quantity, refused] {
            MessageBox* box = OpenDialog();
            if (box == nullptr) return Outcome::NotYet();
            SliderWithBtn* slider = box->slider.Get();
            if (!Active(slider)) {
                // One unit is beyond the wallet: the box is an alert.
                Print("shop: " + id + " refused: " + DialogText());
                *refused = true;
                return Outcome::Done();
            }
            engine::Slider& bar = *slider->MySlider;
            // The limit is checked before the value is set, so too large a request is not quietly
            // cut down: with a maximum of 5, asking for 8 fails and names 5.
            if (bar.MaxValue() < static_cast<float>(quantity)) {
                return Outcome::Failed("the quantity box allows at most " +
                                       std::to_string(static_cast<long long>(bar.MaxValue())) + " of " + id);
            }
            bar.SetValue(static_cast<float>(quantity));
            // When accept cannot be tapped yet, the whole step runs again next frame and sets the
            // same value once more.
            if (!Accept()) return Outcome::NotYet();
            plan_->tapped = true;
            return Outcome::Done();
        });
        Then([this, id, quantity, refused] {
            // The alert was already reported by the step before and no purchase was sent, so there
            // is no answer to wait for.
            if (*refused) return Outcome::Done();
            if (!Answered()) return Outcome::NotYet();
            // Answered is true at this point, so with neither a reward nor a presentation showing,
            // what is open is a dialog, and its text is the refusal.
            if (!RewardShowing() && !PresentationShowing()) {
                Print("shop: buying " + id + " refused: " + DialogText());
                return Outcome::Done();
            }
            // The card is looked up again so that its line has the stock and owned count after the
            // purchase. It may no longer be shown, and then that part is left out.
            ShopItem* card = Card(id);
            Print("shop: bought " + std::to_string(quantity) + " x " + id + ": " + Changes() +
                  (card != nullptr ? "; card " + CardLine(*card) : std::string()));
            return Outcome::Done();
        });
    }

    // ---- Mail ----

    static std::string MailLine(const MailData& mail) {
        return std::to_string(mail.id) + " \"" + mail.title + "\" (expires " + MailListItem::ExpiryDate(mail.expireAt) +
               ")";
    }

    void OpenMailbox() {
        if (Showing(mail_.Get())) return;
        ThenLobbyButton("Button_Mail", [this] { return Showing(mail_.Get()); });
    }

    void PlanMailbox() {
        OpenMailbox();
        Then([this] {
            // The list is read only when no request is outstanding, so mail that is still being
            // fetched is not missed.
            if (RestAPIRequest::Instance()->PendingCount() > 0) return Outcome::NotYet();
            std::vector<std::string> mails;
            // The mails come from the player's data and not from the grid, so those without a row
            // on screen are listed as well.
            for (const auto& mail : UserDataManager::Instance().maildata.Datas()) mails.push_back(MailLine(*mail));
            Print("mail: " + std::to_string(mails.size()) + " mail(s)" + (mails.empty() ? "" : ": " + Joined(mails)));
            return Outcome::Done();
        });
    }

    // Searches only the rows the grid shows now; null for any other mail, which makes the claim's
    // first tap wait.
    MailListItem* Row(int id) {
        engine::RecyclingGridView* grid = mail_->loopGridView.Get();
        if (grid == nullptr) return nullptr;
        for (int index : grid->ShownIndices()) {
            engine::GameObject* item = grid->ShownItem(index);
            auto* row = item != nullptr ? item->GetComponent<MailListItem>() : nullptr;
            if (row != nullptr && row->curdata != nullptr && row->curdata->id == id) return row;
        }
        return nullptr;
    }

    // The mails are picked when the step runs, and it then adds the steps for each claim to the
    // plan that is already running. As it is the plan's only step, they follow it directly: 3
    // mails add 5 + 5 + 3 steps, since the last claim leaves its window open.
    void PlanClaims(const std::string& which) {
        Then([this, which] {
            if (!Showing(mail_.Get())) return Outcome::Failed("the mailbox is not open");
            // The ids are copied out before anything is claimed, because the list may change with
            // each claim.
            std::vector<int> ids;
            for (const auto& mail : UserDataManager::Instance().maildata.Datas()) {
                if (which == "all" || std::to_string(mail->id) == which) ids.push_back(mail->id);
            }
            if (ids.empty()) return Outcome::Failed(which == "all" ? "the mailbox is empty" : "no mail " + which);
            // One claim after another; the popup or the alert of each closes before the next.
            for (std::size_t i = 0; i < ids.size(); ++i) PlanClaim(ids[i], i + 1 < ids.size());
            return Outcome::Done();
        });
    }

    // Taps the mail's row, taps the claim button in its contents and reports the answer. With
    // closeAfter it also closes the resulting window and waits until it is gone; otherwise the
    // window stays up for a later action.
    void PlanClaim(int id, bool closeAfter) {
        ThenTap([this, id]() -> engine::GameObject* {
            MailListItem* row = Row(id);
            return row != nullptr ? &row->GetGameObject() : nullptr;
        });
        ThenTap([this]() -> engine::GameObject* {
            MailContents* contents = mail_->mailcontents.Get();
            // The contents must be open before their button is looked for, since the tap on the
            // row opens them.
            if (!Showing(contents)) return nullptr;
            engine::GameObject* button = contents->GetGameObject().Find("Button_Claim");
            return button;
        });
        Then([this, id] {
            if (!Answered()) return Outcome::NotYet();
            plan_->lines.push_back(RewardShowing()
                                       ? "mail: claimed " + std::to_string(id) + ": " + Changes()
                                       : "mail: claim of " + std::to_string(id) + " refused: " + DialogText());
            // Starts the next claim from the goods as they are now, so each mail's line has only
            // its own changes.
            plan_->before = PlayerSnapshot::Take();
            return Outcome::Done();
        });
        if (!closeAfter) return;
        ThenTap([this]() -> engine::GameObject* {
            // A granted claim leaves the reward popup, which is tapped itself; a refused one
            // leaves a dialog, closed by its confirm button.
            if (RewardShowing()) return &Reward()->GetGameObject();
            MessageBox* box = OpenDialog();
            return box != nullptr && box->btn_confirm.Get() != nullptr ? &box->btn_confirm->GetGameObject() : nullptr;
        });
        // Both kinds of window must be gone, or the next claim would take the old one for its own
        // answer.
        Then([this] { return Outcome::DoneIf(!RewardShowing() && OpenDialog() == nullptr); });
    }

    // ---- Inventory ----

    std::vector<InventoryItem*> Cells() {
        std::vector<InventoryItem*> cells;
        InventoryItemList* list = inventory_->itemList.Get();
        engine::RecyclingGridView* grid = list != nullptr ? list->gridView.Get() : nullptr;
        // Without a list or a grid there are simply no cells, which PlanInventory prints as "no
        // items".
        if (grid == nullptr) return cells;
        for (int index : grid->ShownIndices()) {
            engine::GameObject* item = grid->ShownItem(index);
            if (auto* cell = item != nullptr ? item->GetComponent<InventoryItem>() : nullptr) cells.push_back(cell);
        }
        return cells;
    }

    void PlanInventory() {
        ThenMenuTab("Tab_Inventory", [this] { return inventory_.Get(); });
        Then([this] {
            std::vector<std::string> cells;
            // Reads the grid's shown cells, so the report covers what is on screen.
            for (InventoryItem* cell : Cells()) {
                cells.push_back(ItemName(cell->curItem) + " " + std::to_string(cell->curItem.qty));
            }
            Print("inventory: " + (cells.empty() ? std::string("no items") : Joined(cells)));
            return Outcome::Done();
        });
    }

    void PlanSale(const std::string& id, int quantity) {
        ThenTap([this, id]() -> engine::GameObject* {
            for (InventoryItem* cell : Cells()) {
                const GoodsInfo::Item& item = cell->curItem;
                // Goods with an id match by that id only. The kind's name is accepted just for
                // goods without one, so "EnhanceStone" finds the stones but a kind name does not
                // pick some item that has its own id.
                if (item.id == id || (item.id.empty() && MemberName(item.type) == id)) return &cell->GetGameObject();
            }
            return nullptr;
        });
        Then([this, id] {
            if (!Showing(inventory_.Get())) return Outcome::Failed("the inventory is not open");
            InventoryItem* selected = inventory_->curItem.Get();
            // The selection follows the tap on the cell; until it is set there is no item for the
            // sell button to act on.
            if (selected == nullptr) return Outcome::NotYet();
            engine::Button* sell = inventory_->btn_sell.Get();
            // An item is taken as not for sale when the sell button is inactive while the item is
            // selected.
            if (!Active(sell)) return Outcome::Failed(id + " cannot be sold");
            if (!TapObject(sell->GetGameObject())) return Outcome::NotYet();
            plan_->tapped = true;
            return Outcome::Done();
        });
        Then([this, id, quantity] {
            MessageBox* box = OpenDialog();
            // Only a dialog with an active slider is the quantity box; any other is waited out.
            if (box == nullptr || !Active(box->slider.Get())) return Outcome::NotYet();
            engine::Slider& bar = *box->slider->MySlider;
            // The same rule as for buying: a quantity above the slider's maximum fails instead of
            // selling fewer.
            if (bar.MaxValue() < static_cast<float>(quantity)) {
                return Outcome::Failed("the quantity box allows at most " +
                                       std::to_string(static_cast<long long>(bar.MaxValue())) + " of " + id);
            }
            bar.SetValue(static_cast<float>(quantity));
            if (!Accept()) return Outcome::NotYet();
            plan_->tapped = true;
            return Outcome::Done();
        });
        Then([this, id, quantity] {
            MessageBox* box = OpenDialog();
            // Success and refusal both end in a dialog, so the wait is for a dialog with no
            // request left running.
            if (RestAPIRequest::Instance()->PendingCount() > 0 || box == nullptr) return Outcome::NotYet();
            // The success message holds the changes; an alert holds the refusal.
            const std::string text = DialogText();
            // The dialog does not say which case it is, so the goods decide: a comparison that
            // gives "nothing" is reported as a refusal, anything else as a sale.
            const std::string changes = Changes();
            Print(changes == "nothing" ? "inventory: selling " + id + " refused: " + text
                                       : "inventory: sold " + std::to_string(quantity) + " x " + id + ": " + changes +
                                             " (" + text + ")");
            return Outcome::Done();
        });
    }

    // ---- Coupon ----

    void PlanCoupon(const std::string& code) {
        ThenMenuTab("Tab_Coupon", [this] { return coupon_.Get(); });
        Then([this, code] {
            engine::InputField* input = coupon_->input.Get();
            if (input == nullptr) return Outcome::Failed("the coupon page has no input field");
            // Sets the text directly, without a tap, so the use button can be tried in the same
            // frame.
            input->SetText(code);
            return Outcome::Done();
        });
        ThenTap([this] { return coupon_->GetGameObject().Find("Button_Use"); });
        Then([this, code] {
            // The answer is either a reward popup or a dialog, and the popup is what marks the
            // coupon as redeemed.
            if (!Answered()) return Outcome::NotYet();
            Print(RewardShowing() ? "coupon: " + code + " redeemed: " + Changes()
                                  : "coupon: " + code + " refused: " + DialogText());
            return Outcome::Done();
        });
    }

    // Null while no action is running; Perform takes that as the sign to begin one.
    std::unique_ptr<Plan> plan_;
    engine::Ref<UIPanel_Shop> shop_;
    engine::Ref<UIPanel_Mail> mail_;
    engine::Ref<Menu_Inventory> inventory_;
    engine::Ref<Menu_Coupon> coupon_;
    engine::Ref<UIPanel_Menu> menu_;
    // Unlike the screens above, this and the presentation are looked up when first needed and
    // again whenever the one they name is no longer alive.
    engine::Ref<UIPopup_Reward> reward_;
    engine::Ref<UIPanel_GachaDirecting> presentation_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeShopActions() { return std::make_unique<ShopActions>(); }

}  // namespace plumvale::client
