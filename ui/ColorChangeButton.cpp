// The two-state colour button.
#include "ui/ColorChangeButton.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace plumvale {

// Switches a button between two looks, each made of image, label and outline colours plus a label
// term. Awake hooks ChangeColor to the button's click, and each call flips `click` and passes the
// chosen set to Apply. ChangeToNormal and ChangeToHighlight use Apply too but leave `click` alone,
// so the next ChangeColor goes by the flag and not by the look on screen. AddListener replaces
// this wiring altogether.
void ColorChangeButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<ColorChangeButton> self(this);
        // The listener holds a Ref and not a bare this, so a click that comes after the component
        // is gone finds null and does nothing.
        listener_ = button->onClick.Add([self] {
            if (ColorChangeButton* b = self.Get()) b->ChangeColor();
        });
    }
}

void ColorChangeButton::OnDestroy() {
    // An id of 0 means that no registration of its own is left to remove.
    if (listener_ == 0) return;
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(listener_);
    listener_ = 0;
}

void ColorChangeButton::Apply(engine::Color img, engine::Color text, const std::string& term,
                              const engine::Color* outline) {
    if (engine::Image* image = image_btn.Get()) image->SetColor(img);
    if (auto* label = GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        label->SetColor(text);
        if (!term.empty()) label->text = engine::Localization::GetTranslation(term);
    }
    // A null outline leaves the outline colour as it is; only ChangeColor passes one.
    if (outline != nullptr) {
        if (engine::Image* image = image_outline.Get()) image->SetColor(*outline);
    }
}

void ColorChangeButton::ChangeColor() {
    const bool wasHighlighted = click;
    click = !click;
    if (wasHighlighted) {
        Apply(normalColor_img, normalColor_text, normal_text, &normalColor_outline);
    } else {
        Apply(highlightColor_img, highlightColor_text, highlight_text, &highlightColor_outline);
    }
}

void ColorChangeButton::ChangeToNormal() { Apply(normalColor_img, normalColor_text, normal_text, nullptr); }

void ColorChangeButton::ChangeToHighlight() { Apply(highlightColor_img, highlightColor_text, highlight_text, nullptr); }

void ColorChangeButton::SetText(const std::string& term) {
    if (auto* label = GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        label->text = engine::Localization::GetTranslation(term);
    }
}

void ColorChangeButton::AddListener(std::function<void()> action) {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) return;
    button->onClick.RemoveAll();
    // RemoveAll has dropped the listener from Awake as well, so its id is forgotten and OnDestroy
    // will not use it.
    listener_ = 0;
    if (action) button->onClick.Add(std::move(action));
}

void ColorChangeButton::OnCloned(const engine::CloneMap& map) {
    image_btn = map.Remap(image_btn);
    image_outline = map.Remap(image_outline);
    // The source's id stands for the source's registration, not one of the clone's.
    listener_ = 0;
}

}  // namespace plumvale
