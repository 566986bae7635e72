// The profile picture panel: the slot grid in all or owned mode, the preview card, the change.
#include <algorithm>

#include "assets/AddressablesManager.h"
#include "characters/GridCardTemplate.h"
#include "characters/UIPanel_Profile.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Fills a recycled grid with profile pictures, either the whole table or the owned ids, and shows
// the chosen one on a card whose button asks the server to make it the player's picture. Open
// raises isOn_ before Set sizes the grid, because FillGrid hands out nothing while it is down. The
// card's current id decides which slot is drawn as selected, and curProfile remembers that slot so
// that the next tap can unmark it. A tap runs from the slot's stored callback to OnClickProfile,
// which fills the card.
std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

const SD_ProfilePictureInfo::RowData* Row(const std::string& id) {
    GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? data->Get_ProfilePictureInfo(id) : nullptr;
}

// A linear search, so the answer does not depend on the sorting done in Awake.
bool Owned(const std::string& id) {
    const auto& owned = UserDataManager::Instance().owned_profilepictures;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(on);
}

}  // namespace

// Ranks count from 1: rank 3 lights marks[2] and darkens the others, while rank 0 or one beyond
// the list leaves every mark dark.
void ShowRankMark(const std::vector<engine::Ref<engine::GameObject>>& marks, int rank) {
    for (std::size_t k = 0; k < marks.size(); ++k) Show(marks[k], static_cast<int>(k) + 1 == rank);
}

// ---- The preview card ------------------------------------------------------------------------

void Profile::Set(const std::string& pictureId, bool lock) {
    // The id and the button state are set before the row lookup; an id without a row is logged and
    // leaves the earlier picture, texts and rank on the card.
    id = pictureId;
    if (ButtonDirecting* change = button_change.Get()) change->SetInteractable(!lock);
    const auto* row = Row(id);
    if (row == nullptr) {
        PrintLog::Log("[Profile] no profile picture data for " + id);
        return;
    }
    if (engine::Image* image = image_profile.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row->ImgHexagon(), *image, true);
    }
    if (engine::Text* text = text_name.Get()) text->text = Tr(row->Name());
    if (engine::Text* text = text_costume.Get()) text->text = Tr(row->SubName());
    if (engine::Text* text = text_desc.Get()) text->text = Tr(row->Desc());
    SetRank(row->Rank());
}

void Profile::OnClickChangeButton() {
    pt::PtString request;
    request.set_value(id);
    // The reply may come after the card has moved on to another picture. The copy makes sure that
    // the id recorded is the one requested, and the handler needs nothing from the card itself.
    const std::string sent = id;
    RestAPIRequest::Instance()->Req_ChangeProfilePicture(request, [sent](const pt::PtResponse& reply) {
        if (reply.code() != pt::SUCCEED) return;
        UserDataManager::Instance().profile_picture.value(sent);
        MessageBox::MessageData data;
        data.type = eMessageBoxType::Confirm;
        data.title = Tr("MessageBox/Title_SuccessChangeProfile");
        data.msg = Tr("MessageBox/Desc_SuccessChangeProfile");
        MessageBox::Instance()->AddMessage(std::move(data));
    });
}

// Passes each reference through the clone map so that the copy drives its own children and not
// those of its source.
void Profile::OnCloned(const engine::CloneMap& map) {
    image_profile = map.Remap(image_profile);
    text_name = map.Remap(text_name);
    text_costume = map.Remap(text_costume);
    text_desc = map.Remap(text_desc);
    button_change = map.Remap(button_change);
    for (auto& mark : image_Ranks) mark = map.Remap(mark);
}

// ---- A slot ----------------------------------------------------------------------------------

void ProfileSlotItem::Set(const std::string& pictureId, bool locked, bool select, Callback onClick) {
    action = std::move(onClick);
    curId = pictureId;
    // Must be stored before SelectProfile, which draws the shade and the lock icon from it.
    lock = locked;
    if (select) {
        SelectProfile(true);
        // SelectProfile(true) does not touch the lock icon, so a reused slot could still show the
        // one from its previous picture.
        Show(image_lock, false);
    } else {
        SelectProfile(false);
    }
    const auto* row = Row(curId);
    if (row == nullptr) {
        PrintLog::Log("[ProfileSlotItem] no profile picture data for " + curId);
        return;
    }
    if (engine::Image* image = image_character.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row->ImgItem(), *image, true);
    }
    SetRank(row->Rank());
}

// Selecting leaves the lock icon as it is, so a locked slot keeps it when tapped. Deselecting
// redraws shade and icon from `lock`: both on for a locked picture, both off for an owned one.
void ProfileSlotItem::SelectProfile(bool on) {
    if (on) {
        Show(image_black, true);
        Show(image_select, true);
        return;
    }
    Show(image_select, false);
    Show(image_black, lock);
    Show(image_lock, lock);
}

void ProfileSlotItem::OnClick() {
    if (!action) return;
    // The copy keeps the callable alive while it runs, even if the handler sets this slot again
    // and replaces `action`.
    Callback call = action;
    call(*this);
}

void ProfileSlotItem::OnDestroy() {
    // Ends tweens on the picture so that none goes on working on it after the slot is destroyed.
    if (engine::Image* image = image_character.Get()) engine::Tweens::Kill(*image);
}

void ProfileSlotItem::OnCloned(const engine::CloneMap& map) {
    image_black = map.Remap(image_black);
    image_lock = map.Remap(image_lock);
    image_select = map.Remap(image_select);
    image_character = map.Remap(image_character);
    for (auto& mark : image_Ranks) mark = map.Remap(mark);
}

// ---- The panel -------------------------------------------------------------------------------

void UIPanel_Profile::Awake() {
    // Sorts the player state's own list in place. Ids compare as text, so "10" comes before "9".
    auto& owned = UserDataManager::Instance().owned_profilepictures;
    std::sort(owned.begin(), owned.end());
}

void UIPanel_Profile::OnEnable() {
    if (gridReady_) return;
    engine::RecyclingGridView* grid = gridView.Get();
    if (grid == nullptr) return;
    // Raised only once a grid is found, so a panel enabled without one tries again next time, and
    // later enables do not initialize the grid twice.
    gridReady_ = true;
    EnsureGridTemplate(*grid, prefab_slot.get(), kSlotTemplate);
    engine::Ref<UIPanel_Profile> self(this);
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int, int) -> engine::GameObject* {
        UIPanel_Profile* panel = self.Get();
        return panel != nullptr ? panel->FillGrid(view, index) : nullptr;
    });
}

// Must pick its source by showOwn just as FillGrid does. With no table it gives 0, so an index
// that passes FillGrid's check in all mode also proves that the table exists.
int UIPanel_Profile::ItemCount() const {
    if (showOwn) return static_cast<int>(UserDataManager::Instance().owned_profilepictures.size());
    GameDataManager* data = GameDataManager::Instance();
    const auto* rows = data != nullptr ? data->Get_ProfilePictureInfos() : nullptr;
    return rows != nullptr ? static_cast<int>(rows->size()) : 0;
}

void UIPanel_Profile::Open() {
    isOn_ = true;
    Set();
    UIPanel::Open();
}

void UIPanel_Profile::Close() {
    // Lowered first, so a fill request made while the grid is being emptied gets no slot.
    isOn_ = false;
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kSlotTemplate);
    }
    UIPanel::Close();
}

void UIPanel_Profile::Set() {
    if (engine::Text* label = text_button.Get()) label->text = Tr("UI_Lobby/OwnQty");
    // The card is set before the grid refresh because FillGrid looks for the card's id. The
    // current picture is passed as unlocked, which leaves the change button usable.
    if (Profile* card = profile.Get())
        card->Set(UserDataManager::Instance().profile_picture.value().value_or(""), false);
    // Reset before ItemCount is read below, since the count depends on it.
    showOwn = false;
    curProfile = nullptr;
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(ItemCount());
        grid->RefreshAll();
    }
}

engine::GameObject* UIPanel_Profile::FillGrid(engine::RecyclingGridView& view, int index) {
    if (!isOn_ || index < 0 || index >= ItemCount()) return nullptr;
    std::string id;
    bool locked = false;
    if (showOwn) {
        id = UserDataManager::Instance().owned_profilepictures[static_cast<std::size_t>(index)];
    } else {
        id = (*GameDataManager::Instance()->Get_ProfilePictureInfos())[static_cast<std::size_t>(index)].Id();
        locked = !Owned(id);
    }
    engine::GameObject* object = view.TakeItem(kSlotTemplate);
    ProfileSlotItem* slot = object != nullptr ? object->GetComponent<ProfileSlotItem>() : nullptr;
    if (slot == nullptr) return object;
    Profile* card = profile.Get();
    const bool selected = card != nullptr && card->GetCurrentID() == id;
    // Slots are reused, so the selected one is found again by id whenever it is filled.
    if (selected) curProfile = slot;
    engine::Ref<UIPanel_Profile> self(this);
    slot->Set(id, locked, selected, [self](ProfileSlotItem& clicked) {
        if (UIPanel_Profile* panel = self.Get()) panel->OnClickProfile(clicked);
    });
    return object;
}

void UIPanel_Profile::OnClickProfile(ProfileSlotItem& slot) {
    if (ProfileSlotItem* previous = curProfile.Get(); previous != nullptr && previous != &slot) {
        previous->SelectProfile(false);
    }
    curProfile = &slot;
    if (Profile* card = profile.Get()) card->Set(slot.curId, slot.lock);
    slot.SelectProfile(true);
}

void UIPanel_Profile::OnClickOwnProfiles() {
    showOwn = !showOwn;
    // The card keeps its picture, and the refill marks that picture's slot again if the new mode
    // lists it. A locked picture under preview is not in the owned list, so curProfile then stays
    // null.
    if (ProfileSlotItem* selected = curProfile.Get()) selected->SelectProfile(false);
    curProfile = nullptr;
    // Chosen after the flip, so the label names the mode that the next press brings.
    if (engine::Text* label = text_button.Get()) label->text = Tr(showOwn ? "UI_Lobby/ShowAll" : "UI_Lobby/OwnCard");
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(ItemCount());
        grid->RefreshAll();
    }
}

void UIPanel_Profile::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    profile = map.Remap(profile);
    gridView = map.Remap(gridView);
    text_button = map.Remap(text_button);
    curProfile = map.Remap(curProfile);
}

}  // namespace plumvale
