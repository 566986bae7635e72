// The background menu and its cells.
#include <algorithm>
#include <string>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/BackgroundItem.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyShowing.h"
#include "lobby/Menu_Background.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Lists the backgrounds in a recycling grid and lets the player switch to an owned one. Opening
// collects pointers to the static rows; the grid then asks for cells by index, and each is filled
// from its row and the user's data. A click leads through a question and a server request to the
// stored choice, then to the cell's check mark, and last to the menu, which unchecks the cell used
// before. Cells are reused, so late replies compare the row id before touching one.
const char* LockTypeName(SD_BackgroundInfo::LockType type) {
    switch (type) {
        case SD_BackgroundInfo::LockType::Event:
            return "Event";
        case SD_BackgroundInfo::LockType::Achievement:
            return "Achievement";
        case SD_BackgroundInfo::LockType::Shop:
            return "Shop";
        default:
            return "None";
    }
}

}  // namespace

// ---- BackgroundItem -----------------------------------------------------------------------------

void BackgroundItem::Set(const SD_BackgroundInfo::RowData& row, Changed changed, bool check, bool lock) {
    // Must come before SetLock, which reads the kind of lock from this row.
    data = &row;
    onChanged = std::move(changed);
    if (engine::Image* thumbnail = image_background.Get(); thumbnail != nullptr && !row.Thumbnail().empty()) {
        AddressablesManager::Instance()->LoadAsset_Image(row.Thumbnail(), *thumbnail, false);
    }
    SetCheck(check);
    SetLock(lock);
    // SetCheck has just combined the new check with the lock of the row shown before, and SetLock
    // leaves the layer alone, so this call settles it from both new values.
    SetBlackBG(check || lock);
}

void BackgroundItem::SetCheck(bool on) {
    isCheck = on;
    if (engine::GameObject* mark = icon_check.Get()) mark->SetActive(on);
    // A locked cell stays dark when its check is removed.
    SetBlackBG(on || isLock);
}

void BackgroundItem::SetLock(bool on) {
    isLock = on;
    if (engine::GameObject* mark = icon_lock.Get()) mark->SetActive(on);
    if (engine::Text* text = text_LockType.Get()) {
        text->GetGameObject().SetActive(on);
        // A locked row of kind Shop shows the translation of "Background/LockType_Shop"; an
        // unlocked one gets empty text.
        text->text = on && data != nullptr
                         ? lobby::Tr(std::string("Background/LockType_") + LockTypeName(data->LockType()))
                         : std::string();
    }
}

void BackgroundItem::SetBlackBG(bool on) {
    if (engine::Image* layer = image_black.Get()) layer->GetGameObject().SetActive(on);
}

void BackgroundItem::OnClickItem() {
    if (isLock || isCheck || data == nullptr) return;
    // The answer and the reply come later, when the cell may be gone or show another row, so the
    // callbacks hold a Ref and a copy of the id.
    engine::Ref<BackgroundItem> self(this);
    const std::string id = data->Id();
    lobby::QueueYesNo("MessageBox/Title_ChangeBackground", "MessageBox/Desc_ChangeBackground", [self, id](bool yes) {
        if (!yes) return;
        pt::PtString request;
        request.set_value(id);
        RestAPIRequest::Instance()->Req_ChangeBackground(request, [self, id](const pt::PtResponse& reply) {
            if (reply.code() != pt::SUCCEED) return;
            lobby::QueueConfirm("MessageBox/Title_SuccessChangeBackground", "MessageBox/Desc_SuccessChangeBackground");
            // Set before the cell is examined, so the choice is kept even if the cell is gone or
            // reused.
            UserDataManager::Instance().current_background.value(id);
            BackgroundItem* cell = self.Get();
            // A recycled cell shows another row by now: the grid redraws the check when it next asks.
            if (cell == nullptr || cell->data == nullptr || cell->data->Id() != id) return;
            cell->SetCheck(true);
            if (cell->onChanged) {
                // A copy is called because the callback could lead to Set on this cell, which
                // would replace the function while it runs.
                Changed changed = cell->onChanged;
                changed(*cell);
            }
        });
    });
}

void BackgroundItem::OnCloned(const engine::CloneMap& map) {
    image_background = map.Remap(image_background);
    image_black = map.Remap(image_black);
    icon_lock = map.Remap(icon_lock);
    text_LockType = map.Remap(text_LockType);
    icon_check = map.Remap(icon_check);
}

// ---- Menu_Background ----------------------------------------------------------------------------

void Menu_Background::Prepare() {
    if (prepared_) return;
    engine::RecyclingGridView* grid = gridView.Get();
    // Returns with prepared_ still false, so the next Open tries again.
    if (grid == nullptr) return;
    prepared_ = true;
    engine::Ref<Menu_Background> self(this);
    grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int row, int column) -> engine::GameObject* {
        Menu_Background* menu = self.Get();
        return menu != nullptr ? menu->onGetItemByRowColumn(view, index, row, column) : nullptr;
    });
}

void Menu_Background::Open() {
    Prepare();
    CanvasGroupControl::Open();
    datas.clear();
    if (const GameDataManager* data = GameDataManager::Instance()) {
        if (const auto* rows = data->Get_BackgroundInfos()) {
            for (const auto& row : *rows) datas.push_back(&row);
        }
    }
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(static_cast<int>(datas.size()));
        grid->RefreshAll();
    }
}

void Menu_Background::Close() {
    if (engine::RecyclingGridView* grid = gridView.Get()) {
        grid->SetItemCount(0);
        grid->EmptyPool(kCellTemplate);
    }
    CanvasGroupControl::Close();
}

engine::GameObject* Menu_Background::onGetItemByRowColumn(engine::RecyclingGridView& grid, int index, int, int) {
    if (!lobby::Showing(*this) || datas.empty() || index < 0 || index >= static_cast<int>(datas.size())) return nullptr;
    engine::GameObject* object = grid.TakeItem(kCellTemplate);
    BackgroundItem* cell = object != nullptr ? object->GetComponent<BackgroundItem>() : nullptr;
    if (cell == nullptr) return object;
    const SD_BackgroundInfo::RowData& row = *datas[static_cast<std::size_t>(index)];
    const UserDataManager& user = UserDataManager::Instance();
    const bool owned = std::find(user.backgrounds.begin(), user.backgrounds.end(), row.Id()) != user.backgrounds.end();
    const bool check = user.current_background.ValueOrEmpty() == row.Id();
    // Remembered while filling, so that OnChangedItem knows which cell to uncheck when the choice
    // moves.
    if (check) curItem = cell;
    engine::Ref<Menu_Background> self(this);
    cell->Set(
        row,
        [self](BackgroundItem& item) {
            if (Menu_Background* menu = self.Get()) menu->OnChangedItem(item);
        },
        check, !owned);
    return object;
}

void Menu_Background::OnChangedItem(BackgroundItem& item) {
    // The item is already checked when this runs; if it is also the remembered cell, unchecking it
    // would undo that.
    if (BackgroundItem* previous = curItem.Get(); previous != nullptr && previous != &item) previous->SetCheck(false);
    curItem = &item;
}

void Menu_Background::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    gridView = map.Remap(gridView);
    curItem = nullptr;
    // The copy has a grid of its own, whose callback must lead to the copy, so Prepare has to run
    // again.
    prepared_ = false;
}

}  // namespace plumvale
