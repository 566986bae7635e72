// Press scaling and the greyed look of a button.
#include "ui/ButtonDirecting.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"

namespace plumvale {

// Shrinks the "Content" child while the button is held and greys the button's images when it is
// disabled. Awake records the child and its resting scale, and the pointer handlers scale from
// that record, doing nothing if there is no such child. The button and its images are looked up on
// first use and cached.
void ButtonDirecting::Awake() {
    if (engine::GameObject* content = GetGameObject().FindChild("Content")) {
        tr_scale = content;
        originalsize = content->GetTransform().LocalScale();
    }
}

// Points the cached references at the clone's own objects; otherwise pressing or greying the clone
// would act on the original. originalsize is a plain value and needs no remapping.
void ButtonDirecting::OnCloned(const engine::CloneMap& map) {
    b = map.Remap(b);
    tr_scale = map.Remap(tr_scale);
    for (auto& image : ci) image = map.Remap(image);
}

engine::Button* ButtonDirecting::btn() {
    if (!b.IsAlive()) b = GetComponent<engine::Button>();
    return b.Get();
}

const std::vector<engine::Ref<engine::Image>>& ButtonDirecting::childimages() {
    // Once filled, the list is not refreshed, so images added later keep their material. An empty
    // result is searched for again at the next call.
    if (ci.empty()) {
        for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true))
            ci.emplace_back(image);
    }
    return ci;
}

void ButtonDirecting::AddListener(std::function<void()> action) {
    engine::Button* button = btn();
    if (button == nullptr) return;
    // Done even for an empty action, which therefore leaves the button without a code-added
    // listener.
    button->onClick.RemoveAll();
    if (action) button->onClick.Add(std::move(action));
}

void ButtonDirecting::SetInteractable(bool on) {
    if (engine::Button* button = btn()) button->interactable = on;
    for (const auto& ref : childimages()) {
        if (engine::Image* image = ref.Get()) image->material = on ? std::string() : grayscale;
    }
}

void ButtonDirecting::OnPointerDown(engine::PointerEvent&) {
    engine::Button* button = btn();
    engine::GameObject* content = tr_scale.Get();
    if (button == nullptr || content == nullptr || !button->IsInteractable()) return;
    // Computed from originalsize, not the current scale, so repeated presses do not add up: with
    // size 0.9, a scale of 1 becomes 0.9 each time.
    content->GetTransform().SetLocalScale({originalsize.x * size, originalsize.y * size, originalsize.z * size});
}

void ButtonDirecting::OnPointerUp(engine::PointerEvent&) {
    engine::Button* button = btn();
    engine::GameObject* content = tr_scale.Get();
    if (button == nullptr || content == nullptr || !button->IsInteractable()) return;
    content->GetTransform().SetLocalScale(originalsize);
}

bool ButtonDirecting::ReceivesPointer(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up;
}

void ButtonDirecting::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) OnPointerDown(event);
    if (event.type == engine::PointerEventType::Up) OnPointerUp(event);
}

}  // namespace plumvale
