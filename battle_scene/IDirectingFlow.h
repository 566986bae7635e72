// IDirectingFlow: what the stage directing reads of the battle scene's round flow and asks of it.
#pragma once

#include <vector>

#include "gamedata/tables/StageRoundResources.h"

namespace plumvale {

/// Implemented by the round flow (a scene component, found by type).
class IDirectingFlow {
public:
    virtual ~IDirectingFlow() = default;
    /// The index of the current round, from 0.
    virtual int Round() const = 0;
    /// The stage map's round-resources entries; empty while no battle is set.
    virtual std::vector<StageDatas::RoundResources> RoundResourcesList() const = 0;
    /// Applies a round's music and map.
    virtual void SetBackgroundResources(const StageDatas::RoundResources& roundResources) = 0;
};

/// Implemented by the pieces' appearance on the "Chesses" object.
class ICharacterDirecting {
public:
    virtual ~ICharacterDirecting() = default;
    /// Every enemy piece, then every player piece, prepared and shown at once.
    virtual void ShowAllRoundCharacters() = 0;
    /// Seconds the staggered appearance of a round change lasts.
    virtual float GetDuration() const = 0;
};

}  // namespace plumvale
