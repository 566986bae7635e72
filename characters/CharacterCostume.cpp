// The Closet tab: its card grid, the cards' flips, the purchase popup, buying and wearing.
#include "characters/CharacterCostume.h"

#include <algorithm>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/GridCardTemplate.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/PriceTag.h"

namespace plumvale {
namespace {

using GoodsInfo::GoodsType;

// Lists one character's costumes as cards, previews the picked one on the figure, and buys or
// wears it through server requests. Set loads the rows and fills the grid, and FillGrid gives a
// card its click callback, so a click runs from CostumeItem to CharacterCostume::OnClickCard,
// which lets ShowAction choose what the button does. A purchase goes through UIPopup_Costume to
// ResultBuy, a change of costume through OnChangeCostume, and both alter local data after a reply
// of SUCCEED. These paths share curitem (the selected card), wearitem (the worn one) and
// curCharacter. Callbacks hold a Ref, since the closet or card may be gone when they run.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// For a Ref to a component this switches the whole object the component sits on, not just the
// component. A Ref to a GameObject picks the plain overload above, and an empty Ref is skipped in
// both.
template <class T>
void SetActive(const engine::Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(on);
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// ---- CostumeItem --------------------------------------------------------------------------------

void CostumeItem::Awake() {
    if (engine::Text* label = text_wear.Get()) label->text = CharacterGrowthTab::Tr("UI_Lobby/Costume_OnWear");
}

// Finds the card's TweenKill on first use, adding one if the object has none, and keeps it in
// tweenkill. If the kept Ref goes empty, the next call looks it up again.
TweenKill& CostumeItem::Tweens() {
    if (TweenKill* kept = tweenkill.Get()) return *kept;
    TweenKill* found = GetGameObject().GetComponent<TweenKill>();
    tweenkill = found != nullptr ? *found : GetGameObject().AddComponent<TweenKill>();
    return *tweenkill;
}

// Cards come out of the grid's pool, so whatever an earlier row left behind has to be overwritten
// here. The wear flag is the exception: FillGrid settles it with Wear right after this call.
void CostumeItem::Set(const SD_CostumeInfo::RowData& row, std::function<void(CostumeItem&)> click, bool owned) {
    // The card points at the caller's row and does not own it, so the row has to outlive the
    // card's use of it.
    data = &row;
    onClick = std::move(click);
    front = true;
    // A flip still running from the card's last use would go on writing the scales set below, so
    // it is stopped first.
    Tweens().Kill();
    if (engine::Image* f = image_front.Get()) f->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // A side is hidden by an x scale of 0, not by switching it off. Front 1 and back 0 is also
    // where TurnCard(false) ends.
    if (engine::Image* b = image_back.Get()) b->GetGameObject().GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    SetActive(image_lock, !owned);
    SetActive(priceTag, !owned);
    SetActive(priceTag1, !owned);
    if (!owned) {
        if (PriceTag* tag = priceTag.Get()) tag->Set(row.PriceType(), row.Price());
        if (PriceTag* tag = priceTag1.Get()) tag->Set(row.PriceType(), row.Price());
        // An unowned card cannot be worn, so its mark goes off at once; for an owned card the mark
        // is left to Wear.
        SetActive(obj_wear, false);
    }
    SetActive(image_new, false);
    if (engine::Image* f = image_front.Get()) AddressablesManager::Instance()->LoadAsset_Image(row.Icon(), *f, true);
    if (engine::Text* t = text_title.Get()) t->text = CharacterGrowthTab::Tr(row.Name());
    if (engine::Text* t = text_desc.Get()) t->text = CharacterGrowthTab::Tr(row.Desc());
}

// The card turns itself before it reports, so the closet has just the previously selected card to
// turn back. Clicking a selected card again heads for the same end state, back side showing.
void CostumeItem::OnClickCard() {
    TurnCard(true);
    if (onClick) onClick(*this);
}

// Squeezes the visible side to x scale 0, then widens the other to 1. The steps are appended, so
// they run one after the other and a whole flip takes twice kFlipSeconds.
void CostumeItem::TurnCard(bool frontAway) {
    TweenKill& tweens = Tweens();
    tweens.Kill();
    engine::Image* from = frontAway ? image_front.Get() : image_back.Get();
    engine::Image* to = frontAway ? image_back.Get() : image_front.Get();
    if (from == nullptr || to == nullptr) return;
    // The worn mark belongs to the front: it goes off as the front turns away and returns with it.
    // The switch happens at once, ahead of the animation.
    if (wear) SetActive(obj_wear, !frontAway);
    engine::Sequence flip = engine::Tweens::NewSequence();
    flip.Append(engine::Tweens::ScaleAxis(from->GetGameObject(), engine::Axis::X, 0.0f, kFlipSeconds)
                    .SetEase(engine::Ease::Linear));
    flip.Append(engine::Tweens::ScaleAxis(to->GetGameObject(), engine::Axis::X, 1.0f, kFlipSeconds)
                    .SetEase(engine::Ease::Linear));
    tweens.Add(flip);
}

// The flag is stored as well as shown, because TurnCard needs it to know whether the mark should
// come back with the front.
void CostumeItem::Wear(bool on) {
    wear = on;
    SetActive(obj_wear, on);
}

void CostumeItem::Own() {
    SetActive(text_wear, true);
    SetActive(image_lock, false);
    SetActive(priceTag, false);
    SetActive(priceTag1, false);
}

// Points a clone at its own child objects. Without the remap of tweenkill, for example, flipping
// the clone would stop the original's flips. The row and click callback are dropped, so a clone
// does nothing for the closet until Set is called.
void CostumeItem::OnCloned(const engine::CloneMap& map) {
    image_front = map.Remap(image_front);
    image_back = map.Remap(image_back);
    image_lock = map.Remap(image_lock);
    image_new = map.Remap(image_new);
    text_wear = map.Remap(text_wear);
    text_title = map.Remap(text_title);
    text_desc = map.Remap(text_desc);
    priceTag = map.Remap(priceTag);
    priceTag1 = map.Remap(priceTag1);
    obj_wear = map.Remap(obj_wear);
    tweenkill = map.Remap(tweenkill);
    data = nullptr;
    onClick = nullptr;
}

// ---- UIPopup_Costume ----------------------------------------------------------------------------

void UIPopup_Costume::Set(const SD_CostumeInfo::RowData& row, std::function<void(bool)> result) {
    // Stored before the popup opens, so a press finds its callback. An unanswered callback from an
    // earlier Set is replaced.
    onResualt = std::move(result);
    AddressablesManager& assets = *AddressablesManager::Instance();
    if (engine::Image* icon = image_icon.Get()) assets.LoadAsset_Image(row.Icon(), *icon, true);
    if (engine::Text* t = text_name.Get()) t->text = CharacterGrowthTab::Tr(row.Name());
    if (engine::Image* currency = image_currency.Get()) {
        assets.LoadAsset_NativeSizeImage(PriceTag::IconPath(row.PriceType(), false), *currency, true);
    }
    if (engine::Text* t = text_currency.Get()) {
        t->text = CharacterGrowthTab::Tr("WealthInfo/Name_" + MemberName(row.PriceType()));
    }
    if (engine::Text* t = text_count.Get()) {
        const std::int64_t held = UserDataManager::Instance().Get_CurrenyValue(row.PriceType());
        // Shows balance against price with the balance coloured: 1500 held and a price of 300 read
        // as 1,500/300.
        t->text = "<color=#FFBE46>" + engine::NumberFormat::Format(held, "N0") + "</color>/" +
                  engine::NumberFormat::Format(static_cast<std::int64_t>(row.Price()), "N0");
    }
    Open();
}

void UIPopup_Costume::OnButtonBuy() {
    // The callback is taken out and the member cleared before the call, so a second press finds
    // nothing to call and one confirmation sends one request. The explicit null is needed because
    // a moved-from std::function has no specified content.
    std::function<void(bool)> answer = std::move(onResualt);
    onResualt = nullptr;
    if (answer) answer(true);
    Close();
}

void UIPopup_Costume::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    image_icon = map.Remap(image_icon);
    image_currency = map.Remap(image_currency);
    text_name = map.Remap(text_name);
    text_currency = map.Remap(text_currency);
    text_count = map.Remap(text_count);
    onResualt = nullptr;
}

// ---- CharacterCostume ---------------------------------------------------------------------------

void CharacterCostume::Awake() {
    UserDataManager& user = UserDataManager::Instance();
    engine::Ref<CharacterCostume> self(this);
    auto redraw = [self] {
        if (CharacterCostume* closet = self.Get()) closet->RefreshCounters();
    };
    candyWatch_.subscription = user.starcandy.Subscribe(redraw);
    ticketWatch_.subscription = user.costumeticket.Subscribe(redraw);
    // gridReady_ lets the grid be initialized once. The card template has to be in place first, as
    // FillGrid later takes items by that name. The count starts at 0 because no character is set
    // yet.
    if (engine::RecyclingGridView* grid = gridview.Get(); grid != nullptr && !gridReady_) {
        gridReady_ = true;
        EnsureGridTemplate(*grid, prefab_card.get(), CostumeItem::kTemplate);
        grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
            CharacterCostume* closet = self.Get();
            return closet != nullptr ? closet->FillGrid(view, index) : nullptr;
        });
    }
}

void CharacterCostume::OnDestroy() {
    candyWatch_.subscription.Reset();
    ticketWatch_.subscription.Reset();
}

// Skips a label that is not active in the scene, so balance changes can pass unseen while the tab
// is hidden. Set calls this again after Open to catch up.
void CharacterCostume::RefreshCounters() {
    UserDataManager& user = UserDataManager::Instance();
    engine::Text* candy = text_userCandyCount.Get();
    if (candy != nullptr && candy->GetGameObject().ActiveInHierarchy()) {
        candy->text = engine::NumberFormat::Format(user.starcandy.value(), "N0");
    }
    engine::Text* tickets = text_userTicketCount.Get();
    if (tickets != nullptr && tickets->GetGameObject().ActiveInHierarchy()) {
        tickets->text = engine::NumberFormat::Format(user.costumeticket.value(), "N0");
    }
}

// The order matters: isOpen, curCharacter, curOwnedCostume and curList must all be ready before
// the grid gets its new count, because FillGrid reads them and returns null while the closet is
// not open.
void CharacterCostume::Set(std::shared_ptr<CharacterSettingData> character, MaxBannerCallback, GrowthEffectCallback) {
    if (character == nullptr) return;
    if (isOpen && curCharacter == character) return;
    Open();
    isOpen = true;
    RefreshCounters();
    // The old cards are released before the list and character they were filled from are replaced.
    if (engine::RecyclingGridView* grid = gridview.Get()) grid->SetItemCount(0);
    curitem = nullptr;
    wearitem = nullptr;
    curCharacter = std::move(character);
    curData = curCharacter;
    curOwnedCostume = UserDataManager::Instance().FindOwnedCostumes(curCharacter->id);
    GameDataManager* data = GameDataManager::Instance();
    // Without game data the list is empty and the grid shows no cards.
    curList =
        data != nullptr ? data->Get_CharacterCostumes(curCharacter->id) : std::vector<const SD_CostumeInfo::RowData*>{};
    if (engine::Text* t = text_title.Get()) t->text = curCharacter->Get_CostumeName();
    // The closet's figure is its own, out of the hidden header: it starts on the worn skin.
    const CharacterDatas::CharacterInfo* info = curCharacter->infodata();
    if (SpineUI* figure = characterSpine.Get(); figure != nullptr && info != nullptr) {
        figure->Set(info->Get_PathSpine(), 1, curCharacter->Get_CostumeSkinname());
    }
    if (engine::RecyclingGridView* grid = gridview.Get()) {
        grid->SetItemCount(static_cast<int>(curList.size()), false);
        grid->RefreshAll();
    }
}

engine::GameObject* CharacterCostume::FillGrid(engine::RecyclingGridView& view, int index) {
    // An index outside curList, such as 5 with five costumes, gives null instead of a card.
    if (!isOpen || index < 0 || index >= static_cast<int>(curList.size()) || curCharacter == nullptr) return nullptr;
    engine::GameObject* object = view.TakeItem(CostumeItem::kTemplate);
    CostumeItem* card = object != nullptr ? object->GetComponent<CostumeItem>() : nullptr;
    if (card == nullptr) return object;
    const SD_CostumeInfo::RowData& row = *curList[static_cast<std::size_t>(index)];
    engine::Ref<CharacterCostume> self(this);
    card->Set(
        row,
        [self](CostumeItem& picked) {
            if (CharacterCostume* closet = self.Get()) closet->OnClickCard(picked);
        },
        Contains(curOwnedCostume, row.Id()));
    if (row.Id() == curCharacter->cur_costume) {
        // The worn costume selects itself as if clicked, which turns the card, previews its skin,
        // sets the button and plays the clip if there is one. This needs the data and callback
        // that card->Set has just stored.
        card->OnClickCard();
        wearitem = card;
        // Comes after the click on purpose: TurnCard(true) hides the mark of a card whose wear
        // flag is set, so the other order would leave the worn card unmarked.
        card->Wear(true);
    } else {
        card->Wear(false);
    }
    return object;
}

// Moves the selection to a card that has already turned itself. The skin changes on the figure
// alone; cur_costume stays as it is until the server accepts a change.
void CharacterCostume::OnClickCard(CostumeItem& card) {
    if (curitem.Is(&card)) return;
    if (CostumeItem* previous = curitem.Get()) previous->TurnCard(false);
    if (clip.data != nullptr) AudioFXManager::Instance()->PlayOneShot(clip, 0.0f);
    curitem = &card;
    if (card.data == nullptr) return;
    ShowAction(*card.data);
    if (SpineUI* figure = characterSpine.Get()) figure->ChangeSkin(card.data->SkinName());
    if (engine::Text* t = text_title.Get()) t->text = Tr(card.data->Name());
}

// Tests worn first, then owned, then price, because a worn costume needs no button at all. The
// worn mark and the button are switched as a pair, so one of them shows.
void CharacterCostume::ShowAction(const SD_CostumeInfo::RowData& row) {
    ButtonDirecting* action = button.Get();
    if (curCharacter != nullptr && row.Id() == curCharacter->cur_costume) {
        SetActive(button, false);
        SetActive(onwear, true);
        return;
    }
    SetActive(onwear, false);
    SetActive(button, true);
    if (action == nullptr) return;
    engine::Ref<CharacterCostume> self(this);
    // Ownership is read from the live user data, not from curOwnedCostume, which dates from the
    // opening. That is how the button turns from buying to wearing right after a purchase.
    if (Contains(UserDataManager::Instance().ownedcharactercostumes, row.Id())) {
        action->SetInteractable(true);
        action->AddListener([self] {
            if (CharacterCostume* closet = self.Get()) closet->OnChangeCostume();
        });
        if (engine::Text* label = text_btn.Get()) label->text = Tr("UI_Lobby/WearCostume_Btn");
        return;
    }
    if (engine::Text* label = text_btn.Get()) label->text = Tr("UI_Lobby/TitleBuySkin_Btn");
    // An exact balance is enough: with a price of 300, holding 300 enables the button and 299
    // disables it.
    const bool affordable = UserDataManager::Instance().Get_CurrenyValue(row.PriceType()) >= row.Price();
    if (affordable) {
        action->AddListener([self] {
            if (CharacterCostume* closet = self.Get()) closet->OnBuyCostume();
        });
    } else {
        // A disabled button keeps no action of another costume.
        action->AddListener([] {});
    }
    action->SetInteractable(affordable);
}

void CharacterCostume::SetButtonInteractable(bool on) {
    if (ButtonDirecting* action = button.Get()) action->SetInteractable(on);
}

void CharacterCostume::OnBuyCostume() {
    CostumeItem* card = curitem.Get();
    if (card == nullptr || card->data == nullptr) return;
    auto* popup = engine::Engine::Current().FindObjectOfType<UIPopup_Costume>(true);
    if (popup == nullptr) {
        PrintLog::LogError("[CharacterCostume] the scene has no costume popup");
        return;
    }
    engine::Ref<CharacterCostume> self(this);
    // The popup passes back just the answer; ResultBuy reads the card from curitem itself.
    popup->Set(*card->data, [self](bool yes) {
        if (CharacterCostume* closet = self.Get()) closet->ResultBuy(yes);
    });
}

void CharacterCostume::ResultBuy(bool yes) {
    CostumeItem* card = curitem.Get();
    if (!yes || card == nullptr || card->data == nullptr || curCharacter == nullptr) return;
    // The row is captured apart from the card, since the reply may come after the card is gone or
    // has been filled with another row.
    const SD_CostumeInfo::RowData* row = card->data;
    pt::PtCostumeReq request;
    request.set_character(curCharacter->id);
    request.set_costume(row->Id());
    engine::Ref<CharacterCostume> self(this);
    engine::Ref<CostumeItem> bought(card);
    RestAPIRequest::Instance()->Req_BuyCostume(request, [self, bought, row](const pt::PtResponse& reply) {
        // Any other code leaves ownership, balance and card as they were.
        if (reply.code() != pt::SUCCEED) return;
        UserDataManager& user = UserDataManager::Instance();
        // The id is added once, even if the list already holds it by the time the reply arrives.
        if (!Contains(user.ownedcharactercostumes, row->Id())) user.ownedcharactercostumes.push_back(row->Id());
        user.Pay_CurrencyValue(row->PriceType(), row->Price());
        GoodsInfo::GoodsData goods;
        goods.Costumes.push_back(row->Id());
        if (auto* reward = engine::Engine::Current().FindObjectOfType<UIPopup_Reward>(true)) {
            reward->Set(goods, 1);
        } else {
            PrintLog::LogError("[CharacterCostume] the scene has no reward popup");
        }
        // Checked this late because ownership, payment and the reward popup must go through even
        // when the closet was destroyed in the meantime.
        CharacterCostume* closet = self.Get();
        if (closet == nullptr) return;
        // If another card was selected while waiting, the button now belongs to that one and is
        // left alone.
        if (closet->curitem == bought) closet->ShowAction(*row);
        if (CostumeItem* card = bought.Get()) card->Own();
    });
}

void CharacterCostume::OnChangeCostume() {
    CostumeItem* card = curitem.Get();
    if (card == nullptr || card->data == nullptr || curCharacter == nullptr) return;
    const SD_CostumeInfo::RowData* row = card->data;
    pt::PtCostumeReq request;
    request.set_character(curCharacter->id);
    request.set_costume(row->Id());
    engine::Ref<CharacterCostume> self(this);
    engine::Ref<CostumeItem> worn(card);
    // The reply works on the character the request was sent for. Holding the shared_ptr keeps it
    // alive and lets the check below tell whether the closet has moved on to another.
    std::shared_ptr<CharacterSettingData> character = curCharacter;
    RestAPIRequest::Instance()->Req_ChangeCostume(request, [self, worn, row, character](const pt::PtResponse& reply) {
        if (reply.code() != pt::SUCCEED) return;
        // Set before ShowAction, which compares against cur_costume to show the worn mark, and
        // before the closet checks, so the change is kept even if the closet is gone.
        character->cur_costume = row->Id();
        CharacterCostume* closet = self.Get();
        if (closet == nullptr || closet->curCharacter != character) return;
        // The old mark goes off before the new one goes on, so the mark survives if both are the
        // same card.
        if (CostumeItem* previous = closet->wearitem.Get()) previous->Wear(false);
        closet->wearitem = worn;
        if (CostumeItem* card = worn.Get()) card->Wear(true);
        if (closet->curitem == worn) closet->ShowAction(*row);
    });
}

// Undoes an unconfirmed preview and releases the cards. curCharacter is kept, so isOpen must
// become false, or the next Set for the same character would return early and leave the grid
// empty.
void CharacterCostume::Close() {
    if (SpineUI* figure = characterSpine.Get(); figure != nullptr && curCharacter != nullptr) {
        figure->ChangeSkin(curCharacter->Get_CostumeSkinname());
    }
    curList.clear();
    curitem = nullptr;
    wearitem = nullptr;
    if (engine::RecyclingGridView* grid = gridview.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(CostumeItem::kTemplate);
    }
    isOpen = false;
    CanvasGroupControl::Close();
}

void CharacterCostume::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    button = map.Remap(button);
    text_btn = map.Remap(text_btn);
    onwear = map.Remap(onwear);
    text_title = map.Remap(text_title);
    text_userCandyCount = map.Remap(text_userCandyCount);
    text_userTicketCount = map.Remap(text_userTicketCount);
    characterSpine = map.Remap(characterSpine);
    gridview = map.Remap(gridview);
    cb = map.Remap(cb);
    // The copied flag would make the clone's Awake skip its grid, whose fill callback must lead to
    // the clone.
    gridReady_ = false;
}

}  // namespace plumvale
