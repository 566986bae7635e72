// CustomButton: a button whose label and colours code can set (the message box's four buttons).
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// Any of the parts may be missing; setting a missing part does nothing.
class CustomButton : public engine::Copyable<CustomButton> {
public:
    engine::Ref<engine::Button> button;
    /// Background image.
    engine::Ref<engine::Image> img_bg;
    /// Outline image.
    engine::Ref<engine::Image> img_line;
    engine::Ref<engine::Text> txt_label;

    void Set_Label(std::string_view text);
    void Set_Color(engine::Color bg, engine::Color line);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
