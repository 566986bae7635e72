// The job and tribe filter: single toggles, their groups and the filter popup.
#include <algorithm>
#include <utility>

#include "characters/JobTribeToggle.h"
#include "characters/JobTribeToggleGroup.h"
#include "characters/Popup_Filtering.h"
#include "engine/core/CloneMap.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Keeps a job filter and a tribe filter and turns them into a list of matching characters. A
// pressed JobTribeToggle flips itself and reports to its JobTribeToggleGroup, which keeps the
// checked names in checkedtypes and the all toggle in step. Those names are a draft:
// Popup_Filtering copies them to jobs and tribes on confirm and passes the filtered list to its
// callback. Popup_Filtering::Set has to run first, since it connects the toggles and checks them
// all.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void JobTribeToggle::ShowState() {
    // An unchecked highlight is made fully transparent; its object stays active.
    if (engine::Image* highlight = image_highlight.Get()) {
        highlight->SetColor(isOn ? engine::Color::White() : engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void JobTribeToggle::Set(Callback callback) {
    onCheck = std::move(callback);
    CheckWithoutNotify(false);
}

void JobTribeToggle::Check() {
    isOn = !isOn;
    ShowState();
    if (onCheck) {
        // Calls a copy, so a callback that replaces onCheck through Set does not destroy the
        // function while it runs.
        Callback call = onCheck;
        call(*this);
    }
}

// Changes the state without reporting it. The group relies on this to set many toggles without
// being called back for each.
void JobTribeToggle::CheckWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void JobTribeToggle::OnCloned(const engine::CloneMap& map) { image_highlight = map.Remap(image_highlight); }

std::string JobTribeToggleGroup::NameOf(const JobTribeToggle& toggle) const {
    return type == TJ::Job ? MemberName(toggle.job) : MemberName(toggle.tribe);
}

// Starts with everything checked, so nothing is filtered out at first. Set on a toggle leaves it
// unchecked, hence the CheckWithoutNotify(true) after it.
void JobTribeToggleGroup::Initialize() {
    checkedtypes.clear();
    engine::Ref<JobTribeToggleGroup> self(this);
    auto report = [self](JobTribeToggle& toggle) {
        if (JobTribeToggleGroup* group = self.Get()) group->OnCheckToggle(toggle);
    };
    if (JobTribeToggle* all = toggle_all.Get()) {
        all->Set(report);
        all->CheckWithoutNotify(true);
    }
    if (type != TJ::Job && type != TJ::Tribe) return;
    for (const auto& ref : toggles) {
        JobTribeToggle* toggle = ref.Get();
        if (toggle == nullptr) continue;
        toggle->Set(report);
        toggle->CheckWithoutNotify(true);
        checkedtypes.push_back(NameOf(*toggle));
    }
}

void JobTribeToggleGroup::Set(const std::vector<std::string>& names) {
    for (const auto& ref : toggles) {
        if (JobTribeToggle* toggle = ref.Get()) toggle->CheckWithoutNotify(Contains(names, NameOf(*toggle)));
    }
    // Compares counts, not names: 4 names for 4 toggles check the all toggle, 3 leave it off. This
    // relies on names holding no duplicates.
    if (JobTribeToggle* all = toggle_all.Get()) all->CheckWithoutNotify(names.size() == toggles.size());
    checkedtypes = names;
}

void JobTribeToggleGroup::CheckAll(bool on) {
    checkedtypes.clear();
    if (JobTribeToggle* all = toggle_all.Get()) all->CheckWithoutNotify(on);
    for (const auto& ref : toggles) {
        JobTribeToggle* toggle = ref.Get();
        if (toggle == nullptr) continue;
        toggle->CheckWithoutNotify(on);
        if (on) checkedtypes.push_back(NameOf(*toggle));
    }
}

void JobTribeToggleGroup::CheckAllToggleByCount() {
    if (JobTribeToggle* all = toggle_all.Get()) all->CheckWithoutNotify(checkedtypes.size() == toggles.size());
}

// Pressing the all toggle carries its new state to the whole group; pressing another adds or
// removes one name. With 4 toggles checked, unchecking one leaves 3 names, so the all toggle goes
// off while the other three stay on.
void JobTribeToggleGroup::OnCheckToggle(JobTribeToggle& toggle) {
    if (&toggle == toggle_all.Get()) {
        CheckAll(toggle.isOn);
    } else if (type == TJ::Job || type == TJ::Tribe) {
        const std::string name = NameOf(toggle);
        if (toggle.isOn) {
            if (!Contains(checkedtypes, name)) checkedtypes.push_back(name);
        } else {
            checkedtypes.erase(std::remove(checkedtypes.begin(), checkedtypes.end(), name), checkedtypes.end());
        }
    }
    CheckAllToggleByCount();
}

void JobTribeToggleGroup::OnCloned(const engine::CloneMap& map) {
    toggle_all = map.Remap(toggle_all);
    for (auto& toggle : toggles) toggle = map.Remap(toggle);
}

void Popup_Filtering::Set(Callback callback) {
    if (JobTribeToggleGroup* group = jobfilter.Get()) {
        group->Initialize();
        jobs = group->checkedtypes;
    }
    if (JobTribeToggleGroup* group = tribefilter.Get()) {
        group->Initialize();
        tribes = group->checkedtypes;
    }
    onFilterChanged = std::move(callback);
}

// Puts the toggles back to the last confirmed choice, which drops changes left unconfirmed
// earlier.
void Popup_Filtering::Open() {
    CanvasGroupControl::Open();
    if (JobTribeToggleGroup* group = jobfilter.Get()) group->Set(jobs);
    if (JobTribeToggleGroup* group = tribefilter.Get()) group->Set(tribes);
}

void Popup_Filtering::OnClickConfirm() {
    auto apply = [](JobTribeToggleGroup* group, std::vector<std::string>& applied) {
        if (group == nullptr) return;
        applied = group->checkedtypes;
        // An empty choice would match no character, so it is taken as everything: the group is
        // checked again and the full list applied.
        if (!applied.empty()) return;
        group->CheckAll(true);
        applied = group->checkedtypes;
    };
    // Both groups are applied before the callback, because Get_FilteredList reads jobs and tribes
    // together.
    apply(jobfilter.Get(), jobs);
    apply(tribefilter.Get(), tribes);
    if (onFilterChanged) {
        Callback call = onFilterChanged;
        call(Get_FilteredList());
    }
    Close();
}

Popup_Filtering::CharacterList Popup_Filtering::Get_FilteredList() const {
    CharacterList list = UserDataManager::Instance().SortCharacterDatas(sortType);
    // A character stays when its job and its tribe are both chosen; one without info is dropped.
    // The order from SortCharacterDatas is kept.
    std::erase_if(list, [this](const std::shared_ptr<CharacterSettingData>& character) {
        const CharacterDatas::CharacterInfo* info = character != nullptr ? character->infodata() : nullptr;
        return info == nullptr || !Contains(jobs, info->job) || !Contains(tribes, info->tribe);
    });
    return list;
}

void Popup_Filtering::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    jobfilter = map.Remap(jobfilter);
    tribefilter = map.Remap(tribefilter);
}

}  // namespace plumvale
