// IHudPiece: what the battle HUD follows of a board piece: its bar notices, its stats notice, its
// portrait card and where its focus arrow points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Vector3.h"

namespace plumvale {

class BattleMode_Character;
class IBoardPiece;
class StatusProfileCard;

/// Implemented by the component that is the piece (next to IBoardPiece). Listeners run in the
/// order they were added and are removed by the id they got. Main thread only.
class IHudPiece {
public:
    using ListenerId = std::uint64_t;
    /// The anchor the focus arrow of the bottom run panel points at.
    static constexpr int kArrowSpot = 2;

    virtual ~IHudPiece() = default;

    /// (current HP, maximum HP, show the trailing bar): at every HP change and at round start.
    virtual ListenerId AddHpListener(std::function<void(int, int, bool)> listener) = 0;
    virtual void RemoveHpListener(ListenerId id) = 0;
    /// (current MP, maximum MP, show the trailing bar): at every MP change.
    virtual ListenerId AddMpListener(std::function<void(float, int, bool)> listener) = 0;
    virtual void RemoveMpListener(ListenerId id) = 0;
    /// Whether the piece's bars show.
    virtual ListenerId AddVisibleListener(std::function<void(bool)> listener) = 0;
    virtual void RemoveVisibleListener(ListenerId id) = 0;
    /// The one stats listener (replaced, not chained; empty clears it), told the logic character
    /// after a stat change.
    virtual void SetStatsListener(std::function<void(const BattleMode_Character&)> listener) = 0;
    /// The piece keeps the card (null: none).
    virtual void SetStatusProfileCard(StatusProfileCard* card) = 0;

    virtual bool IsAlive() const = 0;
    /// World position of anchor `index`.
    virtual engine::Vector3 SpotPosition(int index) const = 0;
    virtual int SortingOrder() const = 0;
    virtual std::string SortingLayer() const = 0;
};

/// The HUD side of a board piece: the same component seen as IHudPiece, or null.
IHudPiece* HudPieceOf(IBoardPiece& piece);

}  // namespace plumvale
