// FighterHudPiece: the HUD's view of a fighter piece (InGameCharacter on the same object).
#pragma once

#include <functional>
#include <string>

#include "battle_scene/IHudPiece.h"
#include "battle_view/InGameCharacter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plumvale {

/// Forwards the bar notices to the fighter's callbacks and places the arrow at its anchors; once
/// the fighter is gone it reads as a dead piece and adds nothing. The fighter raises no stats
/// notice of its own, so the stats listener is kept and never told. Main thread only.
class FighterHudPiece final : public engine::Component, public IHudPiece {
public:
    explicit FighterHudPiece(InGameCharacter& fighter) : fighter_(fighter) {}

    ListenerId AddHpListener(std::function<void(int, int, bool)> listener) override;
    void RemoveHpListener(ListenerId id) override;
    ListenerId AddMpListener(std::function<void(float, int, bool)> listener) override;
    void RemoveMpListener(ListenerId id) override;
    ListenerId AddVisibleListener(std::function<void(bool)> listener) override;
    void RemoveVisibleListener(ListenerId id) override;
    void SetStatsListener(std::function<void(const BattleMode_Character&)> listener) override;
    /// The fighter shows its status icons on the card's icon row.
    void SetStatusProfileCard(StatusProfileCard* card) override;
    bool IsAlive() const override;
    engine::Vector3 SpotPosition(int index) const override;
    int SortingOrder() const override;
    std::string SortingLayer() const override;

private:
    engine::Ref<InGameCharacter> fighter_;
    std::function<void(const BattleMode_Character&)> stats_;
};

}  // namespace plumvale
