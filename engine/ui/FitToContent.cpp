// FitToContent: preferred sizes from the layout group beside it.
#include "engine/ui/FitToContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FitToContent::ApplyLayout() {
    const auto* group = GetGameObject().GetComponent<LayoutGroup>();
    if (group == nullptr || !group->Enabled()) return;
    Vector2 preferred = group->PreferredSize();
    RectTransform& rect = OwnRect();
    if (horizontalFit == FitMode::Preferred) rect.SetWidth(preferred.x);
    if (verticalFit == FitMode::Preferred) rect.SetHeight(preferred.y);
}

}  // namespace engine
