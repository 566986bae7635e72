// Effect sequences: the step sequences that play an effect root (a basic attack, a skill, a
// synergy cast), the operations each kind of root offers them, and the rules a sequence of each
// kind must keep.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/story/SequenceOperations.h"
#include "engine/story/SequenceScript.h"

namespace plumvale {

/// Which root plays a sequence.
enum class eEffectSequenceKind { BasicAttack, Skill, Synergy, KnightSynergy };

/// The operations a root of `kind` offers its sequence, declared with their parameters and not
/// bound: the root binds each to itself. Enumeration codes are whole numbers within their range
/// (animations 0 to 10, voices 0 to 4, shakes 0 to 2, eases 0 to 35).
engine::SequenceOperations EffectSequenceOperations(eEffectSequenceKind kind);

/// Why `script` cannot play a root of `kind`, or empty. Beyond fitting the operations:
/// - a skill sequence waits only on real time ("real", "skill" or frames): world time is frozen
///   during its cut-in; it must call OnEffectEnd, which ends the cut-in;
/// - a basic-attack or synergy sequence waits only on game time ("scaled" or frames), so the
///   battle speed and a cut-in act on it; a basic attack must call DestroySelf;
/// - a synergy sequence calls ProcessAction exactly once and must call OnDirectingEnd; the
///   knight's also calls ProcessExtraAction exactly once.
std::string CheckEffectSequence(const engine::SequenceScript& script, eEffectSequenceKind kind);

/// Reads and checks a sequence file for `kind`. Returns none and sets `error` (naming the fault)
/// when it is malformed or breaks the rules of its kind.
std::shared_ptr<const engine::SequenceScript> ReadEffectSequence(std::string_view text, eEffectSequenceKind kind,
                                                                 std::string& error);

/// ReadEffectSequence through the process's cache of read sequences: the same text read for the
/// same kind gives the same script, read once and shared read-only by every root that plays
/// it. A refused text is not kept (it is read, and refused, again).
std::shared_ptr<const engine::SequenceScript> SharedEffectSequence(std::string_view text, eEffectSequenceKind kind,
                                                                   std::string& error);

/// Loads the sequence text asset at `address` through the asset loader and reads it for `kind`
/// (SharedEffectSequence); a missing asset or a refused sequence logs an error naming the address
/// and gives none. A script read for a file of the catalogue's own (engine::Assets::ContentKey)
/// is kept for the process by that file: loading the address again reads nothing.
std::shared_ptr<const engine::SequenceScript> LoadEffectSequence(const std::string& address, eEffectSequenceKind kind);

}  // namespace plumvale
