// The gacha tabs' common part and its widgets.
#include "shop/GachaPanel.h"

#include <algorithm>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetHooks.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Runs the part that the gacha tabs share: paging through banners, showing prices and asking
// before a draw. LoadRows fills the page and item lists and has to come before Set, which picks a
// page, builds the dots, binds the banner arrows and reports prices through `action`. An arrow
// leads to OnItemValueChanged, which moves the lit dot, looks up the new prices and refreshes the
// banner. A draw stores its item id and price, checks the wallet and asks the player, and the
// answer arrives in Request_Draw. The dots live in one static list shared by the tabs, so a tab's
// Close removes whatever dots are there.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

// Switches the whole game object, so anything beneath it appears or vanishes with it. A null
// component is accepted, which lets callers pass an unset reference's Get() directly.
void SetShown(engine::Component* component, bool on) {
    if (component != nullptr) component->GetGameObject().SetActive(on);
}

engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, float seconds) {
    return engine::Tweens::To(graphic, &engine::Graphic::Alpha, &engine::Graphic::SetAlpha, alpha, seconds);
}

// White with alpha 0, so a later fade that changes alpha alone brings the picture back untinted. A
// tint set earlier is lost.
void MakeClear(engine::Graphic& graphic) { graphic.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f)); }

}  // namespace

// ---- GachaBanner ----

void GachaBanner::Set(const std::vector<const Page*>& pagedatas, int index, std::function<void(int)> onClick) {
    const int n = static_cast<int>(pagedatas.size());
    // Checked before anything is touched, so a bad index leaves the banner showing its earlier
    // page with its listeners intact.
    if (index < 0 || index >= n || pagedatas[static_cast<std::size_t>(index)] == nullptr) {
        PrintLog::LogError("[GachaBanner] no page " + std::to_string(index) + " among " + std::to_string(n));
        return;
    }
    // Paging passes no callback on purpose: it runs from inside an arrow's own listener, and
    // RemoveAll there would discard the listener that is still executing.
    if (onClick) {
        if (engine::Button* left = btn_left.Get()) {
            left->onClick.RemoveAll();
            left->onClick.Add([onClick] { onClick(-1); });
        }
        if (engine::Button* right = btn_right.Get()) {
            right->onClick.RemoveAll();
            right->onClick.Add([onClick] { onClick(+1); });
        }
    }
    const Page& page = *pagedatas[static_cast<std::size_t>(index)];
    if (engine::Image* picture = image_AD.Get())
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(page.Banner(), *picture, true);
    SetText(text_title, Tr(page.Title()));
    SetText(text_desc, Tr(page.Desc()));

    // Does no range check of its own. It is called for index - 1 when `left` holds and for index +
    // 1 when `right` holds, which keeps both inside the list.
    auto title = [&](int i) { return Tr(pagedatas[static_cast<std::size_t>(i)]->Title()); };
    // Below two pages there is no neighbour on either side.
    const bool left = n >= 2 && index > 0;
    // With three pages, index 0 shows the right arrow alone, index 1 shows both and index 2 the
    // left alone.
    const bool right = n >= 2 && index < n - 1;
    SetShown(btn_left.Get(), left);
    SetShown(btn_right.Get(), right);
    if (left) SetText(text_left, title(index - 1));
    if (right) SetText(text_right, title(index + 1));
}

// ---- GachaButton ----

std::string GachaButton::GetIconPath(GoodsInfo::GoodsType type) {
    // The enum member's name becomes the file name, so renaming a goods type also means renaming
    // its icon.
    return "GUI/Icons/Gacha/" + MemberName(type) + ".png";
}

void GachaButton::Set(GoodsInfo::GoodsType pricetype, std::int64_t price, std::function<void()> action) {
    if (engine::Image* icon = iamge_icon.Get()) {
        if (pricetype == GoodsInfo::GoodsType::None) {
            icon->sprite = nullptr;  // a page without a draw
        } else {
            AddressablesManager::Instance()->LoadAsset_NativeSizeImage(GetIconPath(pricetype), *icon, true);
        }
    }
    // A price of 12500 reads "12,500", while 0 gives an empty text, which is how a page without
    // prices ends up showing none.
    SetText(text_price, engine::Format("{0:#,###}", price));
    if (engine::Button* button = btn.Get()) {
        // Cleared even when `action` is empty, so the button cannot go on running the action of
        // the tab shown before.
        button->onClick.RemoveAll();
        if (action) button->onClick.Add(std::move(action));
    }
}

// ---- GachaSampleCharacter ----

void GachaSampleCharacter::Start() {
    if (engine::Image* picture = img_highGacha.Get()) MakeClear(*picture);
}

void GachaSampleCharacter::Set(const std::string& id) {
    engine::Image* picture = img_highGacha.Get();
    engine::SkeletonGraphic* figure = spine.Get() != nullptr ? spine->skeleton.Get() : nullptr;
    // Tested before the table lookup because this id names the special picture and not a
    // character.
    if (id == kHighGacha) {
        if (picture != nullptr) {
            // Ends a fade that is still running, so that two tweens do not write the same alpha.
            engine::Tweens::Kill(*picture);
            FadeGraphic(*picture, 1.0f, speed);
        }
        if (figure != nullptr) {
            engine::Tweens::Kill(*figure);
            MakeClear(*figure);
        }
        if (engine::GameObject* names = parent_text.Get()) names->SetActive(false);
        return;
    }
    const GameDataManager* tables = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* info = tables != nullptr ? tables->Get_CharacterInfo(id) : nullptr;
    if (info == nullptr) {
        PrintLog::LogError("[GachaSampleCharacter] the featured character " + id + " is not in the table");
        return;
    }
    if (picture != nullptr) {
        // The tween is killed before the picture is cleared. In the other order, a fade-in still
        // under way would raise the alpha again over the character.
        engine::Tweens::Kill(*picture);
        MakeClear(*picture);
    }
    if (engine::GameObject* names = parent_text.Get()) names->SetActive(true);
    if (DynamicLoadSpineUI* loader = spine.Get()) {
        // The key has to be in place before the loader's Set, which is not given the character
        // itself.
        loader->resourcekey = tables->GetCharacterStoryModeSpineKey(id);
        loader->Set(0.0f, true);
    }
    SetCharacterNameRank(*info);
}

void GachaSampleCharacter::SetCharacterNameRank(const CharacterDatas::CharacterInfo& info) {
    SetText(text_name, info.Get_Name());
    SetText(text_rank, info.Get_GradeName());
}

// ---- GachaPanel ----

std::vector<engine::Ref<Spot>>& GachaPanel::spots() {
    // The inner lambda runs once, on first use, so the reset hook is registered a single time. The
    // hook empties the list without destroying the dots' objects.
    static std::vector<engine::Ref<Spot>>& dots = []() -> std::vector<engine::Ref<Spot>>& {
        static std::vector<engine::Ref<Spot>> created;
        engine::ResetHooks::Register("game_shop.GachaPanel.spots", [] { created.clear(); });
        return created;
    }();
    return dots;
}

void GachaPanel::LoadRows(GachaType type) {
    // Emptied first, so without the tables both lists stay empty and Set takes its path for a tab
    // with no pages. The entries are plain pointers to table rows, which this panel does not own.
    pagedatas.clear();
    iteminfos.clear();
    if (const GameDataManager* tables = GameDataManager::Instance()) {
        pagedatas = tables->Get_GachaPageDatas(type);
        iteminfos = tables->Get_GachaItemInfos(type);
    }
}

const GachaPanel::Page* GachaPanel::CurrentPage() const {
    // With no pages `curIndex` is 0, which is not below a size of 0, so the result is null and
    // callers must check for it.
    if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= pagedatas.size()) return nullptr;
    return pagedatas[static_cast<std::size_t>(curIndex)];
}

void GachaPanel::Set(PriceAction priceAction, int index) {
    CanvasGroupControl::Open();
    action = std::move(priceAction);
    const int n = static_cast<int>(pagedatas.size());
    // With 3 pages an index of 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound
    // at 0 when there are no pages, because std::clamp is undefined if the upper bound is below
    // the lower.
    curIndex = std::clamp(index, 0, std::max(n - 1, 0));
    CreatSpots(n);
    // Forgets the items of the earlier page, so HasPrices is false if Set leaves early below and
    // the draw methods then refuse.
    oneItem_ = tenItem_ = nullptr;
    // No page: no banner either, rather than whatever page it last showed.
    SetShown(banner.Get(), n > 0);
    if (n == 0) {
        PrintLog::LogError(std::string("[") + LogName() + "] no banner page; nothing can be drawn");
        price1 = price10 = 0;
        curgoodstype = GoodsInfo::GoodsType::None;
        // The listener is told even without a page, so the buttons lose their old currency and
        // prices.
        if (action) action(curgoodstype, 0, 0);
        return;
    }
    LightSpot(curIndex, true);
    // The arrows keep this callback after Set returns, so it holds a Ref and does nothing once the
    // panel is gone.
    engine::Ref<GachaPanel> self(this);
    if (GachaBanner* shown = banner.Get()) {
        shown->Set(pagedatas, curIndex, [self](int move) {
            if (GachaPanel* panel = self.Get()) panel->OnItemValueChanged(move);
        });
    }
    SetPrice();
}

const GachaPanel::ItemInfo* GachaPanel::FindItem(const std::string& id) const {
    // Takes the first match in table order and steps over null rows. An unknown id gives null,
    // which SetPrice treats as a page that cannot be drawn.
    for (const ItemInfo* item : iteminfos) {
        if (item != nullptr && item->Id() == id) return item;
    }
    return nullptr;
}

void GachaPanel::SetPrice() {
    const Page* page = CurrentPage();
    oneItem_ = page != nullptr ? FindItem(page->Btn_One()) : nullptr;
    tenItem_ = page != nullptr ? FindItem(page->Btn_Ten()) : nullptr;
    // Both items are required: a page whose ten-draw is missing offers no one-draw either.
    if (!HasPrices()) {
        price1 = price10 = 0;
        curgoodstype = GoodsInfo::GoodsType::None;
        PrintLog::LogError(std::string("[") + LogName() + "] page " + std::to_string(curIndex) +
                           " names a draw the item table lacks; it cannot be drawn");
        // The buttons show no price rather than the last page's.
        if (action) action(curgoodstype, 0, 0);
        return;
    }
    price1 = oneItem_->Price();
    price10 = tenItem_->Price();
    // The currency comes from the one-draw item and also serves the ten-draw's wallet check, so
    // both items of a page have to be priced in the same one.
    curgoodstype = oneItem_->PriceType();
    if (action) action(curgoodstype, price1, price10);
}

void GachaPanel::DrawGachaOnce() {
    const Page* page = CurrentPage();
    if (page == nullptr || !HasPrices()) {
        PrintLog::LogError(std::string("[") + LogName() + "] no draw on this page");
        return;
    }
    // The id and price are stored before DrawGacha, which takes no arguments and reads them from
    // these members.
    curGachaID = page->Btn_One();
    curPrice = price1;
    DrawGacha();
}

void GachaPanel::DrawGachaTenth() {
    const Page* page = CurrentPage();
    if (page == nullptr || !HasPrices()) {
        PrintLog::LogError(std::string("[") + LogName() + "] no draw on this page");
        return;
    }
    curGachaID = page->Btn_Ten();
    // This is the ten-draw item's own price from the table, not ten times `price1`, so a page can
    // offer a discount.
    curPrice = price10;
    DrawGacha();
}

void GachaPanel::DrawGacha() {
    if (curGachaID.empty()) return;
    // A wallet holding exactly the price passes: 500 against a price of 500 goes on to the
    // question, 499 gets the message.
    if (UserDataManager::Instance().Get_CurrenyValue(curgoodstype) < curPrice) {
        MessageBox::Instance()->AddSystemMessage(pt::NotEnoughWealth, nullptr);
        return;
    }
    MessageBox::MessageData question;
    question.type = eMessageBoxType::YesNo;
    question.title = Tr("MessageBox/Title_Gacha");
    question.msg = Tr("MessageBox/Desc_Gacha");
    // The answer comes whenever the player responds, perhaps after the panel was destroyed, so the
    // callback goes through a Ref. Both yes and no are passed on to Request_Draw.
    engine::Ref<GachaPanel> self(this);
    question.onResult = [self](bool yes) {
        if (GachaPanel* panel = self.Get()) panel->Request_Draw(yes);
    };
    MessageBox::Instance()->AddMessage(std::move(question));
}

// The base sends nothing. A tab overrides this and must test the flag, since a refusal arrives
// here as well.
void GachaPanel::Request_Draw(bool) {}

void GachaPanel::OnItemValueChanged(int move) {
    const int n = static_cast<int>(spots().size());
    // With three pages and dots, moving +1 from page 1 gives target 2 and takes the middle branch.
    // Another +1 gives 3 and lands in the last branch, which sets the index to 2 again. At either
    // end the dots, prices and banner are left as they are.
    const int target = curIndex + move;
    if (target < 0) {
        curIndex = 0;
    } else if (target < n && static_cast<std::size_t>(target) < pagedatas.size()) {
        // The old dot is switched off while `curIndex` still names it, and SetPrice comes after
        // the change because it reads the current page from that index.
        LightSpot(curIndex, false);
        curIndex = target;
        LightSpot(curIndex, true);
        SetPrice();
        if (GachaBanner* shown = banner.Get()) shown->Set(pagedatas, curIndex, nullptr);
    } else {
        curIndex = std::max(std::min(n, static_cast<int>(pagedatas.size())) - 1, 0);
    }
}

void GachaPanel::Close() {
    // Since the list is shared, a tab being left should be closed before the next one is set, or
    // the new tab's dots would go with it.
    DestroySpots();
    CanvasGroupControl::Close();
}

void GachaPanel::LightSpot(int index, bool on) {
    auto& dots = spots();
    // An index without a dot is ignored, so a tab without a dot template can still call this for
    // its pages.
    if (index < 0 || static_cast<std::size_t>(index) >= dots.size()) return;
    if (Spot* dot = dots[static_cast<std::size_t>(index)].Get()) dot->Set(on);
}

void GachaPanel::CreatSpots(int count) {
    // Old dots go first, even when the template or parent is missing, so the list then ends up
    // empty instead of keeping another tab's dots.
    DestroySpots();
    const engine::GameObject* original = spot.Get();
    engine::GameObject* parent = tr_spot.Get();
    if (original == nullptr || parent == nullptr) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Engine::Current().Instantiate(*original, parent);
        copy.SetActive(true);
        Spot* dot = copy.GetComponent<Spot>();
        if (dot != nullptr) dot->Set(false);
        // Added even if the copy has no Spot, so that entry i still belongs to page i. LightSpot
        // and DestroySpots skip such an empty entry.
        spots().push_back(engine::Ref<Spot>(dot));
    }
}

void GachaPanel::DestroySpots() {
    auto& dots = spots();
    for (auto& dot : dots) {
        // A dot may already have been destroyed, in which case its Ref gives null and there is
        // nothing left to remove.
        if (Spot* alive = dot.Get()) engine::Engine::Current().Destroy(alive->GetGameObject());
    }
    dots.clear();
}

void GachaPanel::OnCloned(const engine::CloneMap& map) {
    CanvasGroupControl::OnCloned(map);
    // The source's callback would report the clone's prices to the wrong listener. With the item
    // pointers cleared too, the clone refuses draws until its own prices have been looked up.
    action = nullptr;
    oneItem_ = tenItem_ = nullptr;
}

}  // namespace plumvale
