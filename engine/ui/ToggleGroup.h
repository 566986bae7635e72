// engine::ToggleGroup: keeps at most one of its toggles on (exactly one unless all-off is
// allowed).
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

/// Toggles join with Toggle::SetGroup and count while they are enabled on active objects. When
/// the group starts, or a toggle joins, and all-off is not allowed: with none on, the first
/// member is switched on (notified); with several on, all but the first are switched off.
class ToggleGroup final : public Copyable<ToggleGroup> {
public:
    static constexpr const char* kComponentName = "ToggleGroup";

    bool allowSwitchOff = false;

    /// The counted members in joining order.
    std::vector<Toggle*> Toggles() const;
    bool AnyOn() const;
    /// The members that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every member off (notified), when all-off is allowed.
    void SetAllOff();

    /// Members are not copied: the copies join again when their toggles are enabled.
    void OnCloned(const CloneMap& map) override;

protected:
    void Start() override;

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    /// Switches the members other than `on` off.
    void OthersOff(const Toggle& on, bool notify);
    void EnsureValid();

    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
