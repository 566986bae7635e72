// FitToContent: preferred sizes from the layout group or the text beside it.
#include "engine/ui/FitToContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Reads one preferred size from the object's enabled LayoutGroup, or failing that from its enabled
// Text, and writes it to the rectangle on the axes set to Preferred.
void FitToContent::ApplyLayout() {
    Vector2 preferred;
    if (const auto* group = GetGameObject().GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
        preferred = group->PreferredSize();
    } else if (const auto* text = GetGameObject().GetComponent<Text>(); text != nullptr && text->Enabled()) {
        preferred = text->PreferredSize();
    } else {
        return;
    }
    // Both axes were measured before either is set, so the new width does not alter the height
    // used here.
    RectTransform& rect = OwnRect();
    if (horizontalFit == FitMode::Preferred) rect.SetWidth(preferred.x);
    if (verticalFit == FitMode::Preferred) rect.SetHeight(preferred.y);
}

}  // namespace engine
