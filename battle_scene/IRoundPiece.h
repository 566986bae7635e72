// IRoundPiece: what the round flow and the drag and drop ask of a battle piece's fighter visual
// beyond the board state (IBoardPiece).
#pragma once

namespace plumvale {

/// A component on the piece's object (the fighter visual), looked up there; a piece without one
/// (a headless piece) simply skips these. Main thread only.
class IRoundPiece {
public:
    virtual ~IRoundPiece() = default;
    /// Joins skill events and time control, shows the status bar and health.
    virtual void OnRoundStart() = 0;
    virtual void ShowStatus(bool on) = 0;
    /// Clears buff effects, icons and every state list.
    virtual void ReleaseAllBuffItems() = 0;
    /// Gets ready for the preparation phase before it is shown.
    virtual void SetPrePareRound() = 0;
    /// The "Victory" animation once, without looping or going back, and the status bar hidden.
    virtual void PlayVictory() = 0;
    /// Loops "Groggy" while lifted by a drag, "Idle" when put down.
    virtual void PlayLifted(bool lifted) = 0;
    /// The character's "Spawn" voice.
    virtual void PlaySpawnVoice() = 0;
};

}  // namespace plumvale
