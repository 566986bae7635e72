// One tab of the achievement panel.
#include "shop/AchievementToggle.h"

#include "engine/core/CloneMap.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"

namespace plumvale {

// Computes one category's achievements, lights a mark while one is complete, and hands the list to
// the shared manager when the toggle turns on. `Set` has to come first, since `OnValueChanged`
// does nothing without a stored manager. After a claim the manager's callback leads to `Refresh`,
// which recomputes the list and passes it back.
void AchievementToggle::Awake() {
    if (engine::Toggle* toggle = mytoggle.Get()) {
        engine::Ref<AchievementToggle> self(this);
        toggle->onValueChanged.Add([self](bool on) {
            if (AchievementToggle* tab = self.Get()) tab->OnValueChanged(on);
        });
    }
}

engine::GameObject* AchievementToggle::Mark() {
    if (image_Mark.Get() == nullptr) {
        image_Mark = GetGameObject().FindChild(kMarkName);
    }
    return image_Mark.Get();
}

void AchievementToggle::Set(AchievementSlot_Manager& manager) {
    achievementSlotMng = &manager;
    SetData();
}

void AchievementToggle::SetData() {
    const GameDataManager* data = GameDataManager::Instance();
    std::vector<const SD_AchievementInfo::RowData*> rows;
    if (data != nullptr) rows = data->Get_AchievementListWithCategory(category);
    // A new vector is made instead of refilling the old one, so a manager still holding the
    // previous list sees no change until it is given this one.
    dataList =
        std::make_shared<AchievementSlot_Manager::List>(UserDataManager::Instance().Get_AchievemnetDataList(rows));
    CheckAlramMark();
}

void AchievementToggle::CheckAlramMark() {
    markOn = UserDataManager::IsCompletedAchievementExist(*dataList);
    if (engine::GameObject* mark = Mark()) mark->SetActive(markOn);
}

void AchievementToggle::OnValueChanged(bool on) {
    AchievementSlot_Manager* manager = achievementSlotMng.Get();
    if (!on || manager == nullptr) return;
    engine::Ref<AchievementToggle> self(this);
    manager->Set(dataList, [self] {
        if (AchievementToggle* tab = self.Get()) tab->Refresh();
    });
}

void AchievementToggle::Refresh() {
    SetData();
    // Calling the manager's `Refresh` instead of its `Set` leaves the stored claim callback in
    // place.
    if (AchievementSlot_Manager* manager = achievementSlotMng.Get()) manager->Refresh(dataList);
}

bool AchievementToggle::CheckItemPrecedence(const SD_AchievementInfo::RowData& row) {
    return UserDataManager::Instance().CheckItemPrecedence(row);
}

// Copying a `shared_ptr` shares its vector, so without a new one, sorting for one tab would
// reorder the other's list too.
void AchievementToggle::OnCloned(const engine::CloneMap&) {
    // A copy computes its own list.
    dataList = std::make_shared<AchievementSlot_Manager::List>();
}

}  // namespace plumvale
