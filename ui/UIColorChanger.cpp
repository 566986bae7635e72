// Sets a UI graphic's colour from a palette.
#include "ui/UIColorChanger.h"

#include <cstddef>

namespace plumvale {

engine::Graphic* UIColorChanger::uiTarget() {
    if (target.Get() == nullptr) target = GetComponent<engine::Graphic>();
    return target.Get();
}

void UIColorChanger::Change(int index) {
    engine::Graphic* graphic = uiTarget();
    if (graphic == nullptr || index < 0 || static_cast<std::size_t>(index) >= colors.size()) return;
    graphic->SetColor(colors[static_cast<std::size_t>(index)]);
}

}  // namespace plumvale
