// engine::SkeletonHolder: loading and the per-frame advance; the UI form's colour.
#include "engine/media/SkeletonComponents.h"

#include "engine/core/Time.h"

namespace engine {

// Loads a skeleton into its holder, rebuilds it, and advances it by its clock's frame time.
// Initialize replaces the whole state, handlers included; Reinitialize carries over just the tint
// and time scale.
bool SkeletonHolder::Initialize(std::shared_ptr<const SkeletonData> data, std::string_view skinName,
                                std::string_view animation) {
    if (!data) return false;
    // Goes through a temporary string, because Reinitialize passes a view of this very member.
    initialSkin_ = skinName.empty() ? kDefaultSkin : std::string(skinName);
    startingAnimation_ = std::string(animation);
    state_ = SkeletonAnimation(std::move(data));
    // An unknown name is refused, which leaves the first skin chosen by the constructor.
    state_.SetSkin(initialSkin_);
    if (!startingAnimation_.empty()) state_.SetAnimation(startingAnimation_, true);
    return true;
}

bool SkeletonHolder::Reinitialize() {
    if (!state_.IsValid()) return false;
    const Color tint = state_.Tint();
    const float scale = state_.TimeScale();
    Initialize(state_.Data(), initialSkin_, startingAnimation_);
    state_.SetTint(tint);
    state_.SetTimeScale(scale);
    return true;
}

void SkeletonHolder::Clear() {
    state_ = SkeletonAnimation();
    initialSkin_.clear();
    startingAnimation_.clear();
}

void SkeletonHolder::Advance() {
    if (state_.IsValid()) state_.Update(Time::DeltaTime(clock_));
}

Color SkeletonGraphic::GetColor() const { return IsLoaded() ? State().Tint() : Graphic::GetColor(); }

void SkeletonGraphic::SetColor(Color color) {
    // The base keeps the colour too, so GetColor still has it once the skeleton is cleared.
    Graphic::SetColor(color);
    if (IsLoaded()) State().SetTint(color);
}

}  // namespace engine
