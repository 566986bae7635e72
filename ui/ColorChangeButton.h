// ColorChangeButton: a button with a normal and a highlighted look (colours and label term)
// that each click switches.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace plumvale {

/// Starts normal; the first click highlights. Missing images or label are skipped. Main thread.
class ColorChangeButton : public engine::Copyable<ColorChangeButton> {
public:
    engine::Ref<engine::Image> image_btn;
    engine::Ref<engine::Image> image_outline;
    engine::Color normalColor_img = engine::Color::White();
    engine::Color highlightColor_img = engine::Color::White();
    engine::Color normalColor_outline = engine::Color::White();
    engine::Color highlightColor_outline = engine::Color::White();
    engine::Color normalColor_text = engine::Color::White();
    engine::Color highlightColor_text = engine::Color::White();
    /// Label terms; empty leaves the label as it is.
    std::string normal_text;
    std::string highlight_text;
    /// Highlighted.
    bool click = false;

    /// Flips `click` and applies the state it leaves: normal after a highlight, else highlight.
    void ChangeColor();
    /// The state's button colour, label colour and label term, without touching `click` or the
    /// outline.
    void ChangeToNormal();
    void ChangeToHighlight();
    /// Label = translation of `term`.
    void SetText(const std::string& term);
    /// Removes every click listener code added (its own `ChangeColor` too), then adds `action`
    /// when given: clicks no longer change the look.
    void AddListener(std::function<void()> action);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(engine::Color img, engine::Color text, const std::string& term, const engine::Color* outline);

    engine::ListenerId listener_ = 0;
};

}  // namespace plumvale
