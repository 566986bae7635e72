// The settable label and colours of a button.
#include "ui/CustomButton.h"

#include <string>

#include "engine/core/CloneMap.h"

namespace plumvale {

// Writes a label and two colours into whichever parts of the button are set, testing each
// reference first. The references go through the clone map when the object is copied.
void CustomButton::Set_Label(std::string_view text) {
    if (engine::Text* label = txt_label.Get()) label->text = std::string(text);
}

void CustomButton::Set_Color(engine::Color bg, engine::Color line) {
    if (engine::Image* image = img_bg.Get()) image->SetColor(bg);
    if (engine::Image* image = img_line.Get()) image->SetColor(line);
}

// A part reference added to the class needs its own line here, or a clone would keep the reference
// it was copied with.
void CustomButton::OnCloned(const engine::CloneMap& map) {
    button = map.Remap(button);
    img_bg = map.Remap(img_bg);
    img_line = map.Remap(img_line);
    txt_label = map.Remap(txt_label);
}

}  // namespace plumvale
