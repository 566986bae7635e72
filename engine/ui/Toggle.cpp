// Toggle and ToggleGroup: on/off state, notification and group exclusivity.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Keeps a toggle's flag, its check mark and the other toggles of its group in step. Switches by
// tap or by code go through Toggle::Set, which asks the group whether switching off is allowed,
// stores the state, has the group switch the others off and then calls the listeners. Toggles join
// their group when enabled and leave it when disabled; the group holds them in joining order and
// restores its rule after a join and at its start.
ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    // Stored even while the toggle is inactive; OnEnable then does the joining.
    group_ = group;
    if (group != nullptr && IsActiveAndEnabled()) group->Join(*this);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    bool grouped = group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (!on && grouped && !group->allowSwitchOff && isOn_) {
        // The last one on stays on.
        auto others = group->ActiveToggles();
        if (std::none_of(others.begin(), others.end(), [this](Toggle* t) { return t != this; })) return;
    }
    // Also ends the loop when a listener sets the state the toggle already has.
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    // isOn_ is already stored here, so listeners of the others find this toggle on; their off
    // calls come before its own on call.
    if (on && grouped) group->OthersOff(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* mark = checkmark.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerEvent(PointerEvent& event) {
    if (event.type != PointerEventType::Click || !IsInteractable()) return;
    SetIsOn(!isOn_);
    event.used = true;
}

void Toggle::OnEnable() {
    ShowState();
    if (ToggleGroup* group = group_.Get()) group->Join(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->Leave(*this);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& member : members_) {
        if (Toggle* t = member.Get()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllOff() {
    // With all-off forbidden, Set would refuse the last toggle anyway and leave an
    // arbitrary-looking one on, so nothing is touched.
    if (!allowSwitchOff) return;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::OnCloned(const CloneMap& /*map*/) { members_.clear(); }

void ToggleGroup::Start() { EnsureValid(); }

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(members_, [](const Ref<Toggle>& r) { return !r; });
    // A toggle may join twice, through SetGroup and again through OnEnable, but is listed once and
    // keeps its place.
    if (std::none_of(members_.begin(), members_.end(), [&](const Ref<Toggle>& r) { return r.Is(&toggle); })) {
        members_.emplace_back(toggle);
    }
    // An inactive group records the member but switches nothing.
    if (!IsActiveAndEnabled()) return;
    // The newcomer wins, so this comes before EnsureValid, which would keep the earliest member
    // that is on and switch the newcomer off.
    if (toggle.IsOn()) OthersOff(toggle, true);
    EnsureValid();
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(members_, [&](const Ref<Toggle>& r) { return !r || r.Is(&toggle); });
}

void ToggleGroup::OthersOff(const Toggle& on, bool notify) {
    // Toggles returns a separate list, so a listener that makes members join or leave does not
    // disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t != &on && t->IsOn()) {
            // Written directly rather than through Set, which would check the group's rule again
            // for each member.
            t->isOn_ = false;
            t->ShowState();
            if (notify) t->onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::EnsureValid() {
    auto members = Toggles();
    if (members.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff) members.front()->SetIsOn(true);
        return;
    }
    // The earliest joined toggle that is on stays on.
    if (on.size() > 1) OthersOff(*on.front(), true);
}

}  // namespace engine
