// ILobbyDepths: the lobby panels a result strategy opens after the return from a battle.
#pragma once

#include "protocol/Messages.h"

namespace plumvale {

/// Implemented by the lobby (registered through `BattleResultHooks`); the headless default only
/// logs each call and counts villages from 1. Every call runs after the lobby scene has loaded.
class ILobbyDepths {
public:
    virtual ~ILobbyDepths() = default;
    /// The dungeon panel opened at once.
    virtual void OpenDungeon() = 0;
    /// The dungeon panel's set-up.
    virtual void SetDungeon() = 0;
    /// The dungeon panel's maze button: opens the maze panel.
    virtual void OpenMaze() = 0;
    /// The theme theatre set up (`fromResult` true after a battle).
    virtual void SetThemeTheater(bool fromResult) = 0;
    /// The stage selection opened on the map of `stageType`.
    virtual void SetStageSelection(pt::PtStageType stageType) = 0;
    /// The number (from 1) of the village the stage selection shows.
    virtual int CurrentVillageNumber() const = 0;
    /// The stage selection moves to the next village.
    virtual void NextVillage() = 0;
    /// Selects the stage at `index` of the current village.
    virtual void ChangeStageByIndex(int index) = 0;
    /// Opens the lobby's character list.
    virtual void OpenCharacterList() = 0;
};

/// Implemented by the maze entrance (registered through `BattleResultHooks`).
class IMazeValidator {
public:
    virtual ~IMazeValidator() = default;
    /// True when the maze's day has ended since its last start (the trusted clock's start of
    /// today lies after the maze's `timestamp`); the local maze state is then reset (chance 1,
    /// consumption 0, no floor).
    virtual bool CheckValidate() = 0;
};

}  // namespace plumvale
