// The vocabulary and the rules of effect sequences.
#include "battle_view/EffectSequence.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"

namespace plumvale {
namespace {

using engine::SequenceClock;
using engine::SequenceParam;
using engine::SequenceValue;

// The kLast constants are the inclusive upper ends of the code ranges declared below. Each mirrors
// an enumeration by hand, so when an enumeration gains a code, its constant must be raised too, or
// a sequence using the new code falls outside the declared range.
constexpr std::int64_t kLastAnimation = 10;  // eSpineCharacterAni::None
constexpr std::int64_t kLastVoice = 4;       // eIngameVoice::Affinity1_1
constexpr std::int64_t kLastShake = 2;       // eShakeType::High
constexpr std::int64_t kLastEase = 35;

// Declares the operations offered by all four kinds; DeclareOperations adds those of the kind on
// top. The names and parameters have to agree with what EffectRoot binds, since this table holds
// declarations only.
void DeclareRootOperations(engine::SequenceOperations& operations) {
    operations.Declare("PlaySFX", {SequenceParam::Integer(0), SequenceParam::Bool()}, {false});
    operations.Declare("PlayCasterVoice", {SequenceParam::Integer(0, kLastVoice)});
    // The {true} here agrees with the default of returnToPreState in
    // EffectRoot::PlayCasterAnimation; change both together.
    operations.Declare("PlayCasterAnimation", {SequenceParam::Integer(0, kLastAnimation), SequenceParam::Bool()},
                       {true});
    operations.Declare("ProcessAction", {SequenceParam::Number()});
    operations.Declare("DestroySelf", {});
    operations.Declare("RealizeDamageThrow", {SequenceParam::Number()});
    operations.Declare("Follow", {});
    operations.Declare("UnFollow", {});
}

bool IsSynergy(eEffectSequenceKind kind) {
    return kind == eEffectSequenceKind::Synergy || kind == eEffectSequenceKind::KnightSynergy;
}

// Gives an empty string for exactly one call, otherwise a fault without its subject, which the
// caller puts in front. Two calls of ProcessAction give "must call ProcessAction exactly once,
// calls it 2 times".
std::string ExactlyOnce(const engine::SequenceScript& script, const char* operation) {
    const int calls = script.CountCalls(operation);
    if (calls == 1) return {};
    return std::string("must call ") + operation + " exactly once, calls it " + std::to_string(calls) + " times";
}

engine::SequenceOperations DeclareOperations(eEffectSequenceKind kind) {
    engine::SequenceOperations operations;
    DeclareRootOperations(operations);
    switch (kind) {
        case eEffectSequenceKind::BasicAttack:
            operations.Declare("PlayEffect", {SequenceParam::Integer(0)});
            break;
        case eEffectSequenceKind::Skill:
            operations.Declare("PlayEffect", {SequenceParam::Integer(0), SequenceParam::Bool()}, {false});
            operations.Declare("OnEffectEnd", {});
            operations.Declare("SetBackgroundBlackOut", {SequenceParam::Bool()});
            operations.Declare("ShakeCamera", {SequenceParam::Integer(0, kLastShake)});
            // The values follow the parameter order of SkillRoot::ZoomInOutCamera: ratio, in
            // duration, out duration, delay, in ease, out ease. The ease codes are written as
            // 64-bit integers because their parameters are integers, unlike the four numbers
            // before them.
            operations.Declare(
                "ZoomInOutCamera",
                {SequenceParam::Number(), SequenceParam::Number(), SequenceParam::Number(), SequenceParam::Number(),
                 SequenceParam::Integer(0, kLastEase), SequenceParam::Integer(0, kLastEase)},
                {0.5, 0.0, 0.0, 0.0, std::int64_t{8}, std::int64_t{9}});
            operations.Declare("FlashCamera", {SequenceParam::Number()});
            operations.Declare("OpenSkillPanel", {});
            operations.Declare("CloseSkillPanel", {});
            break;
        case eEffectSequenceKind::Synergy:
        case eEffectSequenceKind::KnightSynergy:
            operations.Declare("PlayEffect", {SequenceParam::Integer(0)});
            operations.Declare("PlaySynergyEffect", {SequenceParam::Integer(0), SequenceParam::Bool()});
            operations.Declare("OnDirectingEnd", {});
            // Both synergy kinds share this branch, so the knight's table is the synergy table
            // plus this one operation.
            if (kind == eEffectSequenceKind::KnightSynergy) operations.Declare("ProcessExtraAction", {});
            break;
    }
    return operations;
}

/// The declarations of each kind, made once: every root's table is a copy that shares them.
const engine::SequenceOperations& Declared(eEffectSequenceKind kind) {
    // The order must follow eEffectSequenceKind, because the enumerator's value is the index:
    // BasicAttack 0, Skill 1, Synergy 2, KnightSynergy 3. A new kind needs an entry here and a
    // larger size, also in the two PerKind arrays below.
    static const std::array<engine::SequenceOperations, 4> tables{
        DeclareOperations(eEffectSequenceKind::BasicAttack), DeclareOperations(eEffectSequenceKind::Skill),
        DeclareOperations(eEffectSequenceKind::Synergy), DeclareOperations(eEffectSequenceKind::KnightSynergy)};
    return tables[static_cast<std::size_t>(kind)];
}

}  // namespace

engine::SequenceOperations EffectSequenceOperations(eEffectSequenceKind kind) { return Declared(kind); }

// Reports only the first fault found. The general fit against the declared operations comes first,
// then the clock rule of the kind, then the calls it must contain.
std::string CheckEffectSequence(const engine::SequenceScript& script, eEffectSequenceKind kind) {
    if (std::string fault = Declared(kind).Check(script); !fault.empty()) return fault;
    if (kind == eEffectSequenceKind::Skill) {
        // Only the scaled clock is refused, so waits counted in frames pass for a skill as they do
        // for the other kinds.
        if (script.UsesClock(SequenceClock::Scaled)) {
            return "a skill sequence waits on real time (\"real\" or \"skill\"): world time is frozen during its "
                   "cut-in";
        }
        // At least one call is asked for, not exactly one, so a skill script with several
        // OnEffectEnd calls is accepted.
        if (script.CountCalls("OnEffectEnd") == 0) return "a skill sequence must call OnEffectEnd";
        return {};
    }
    if (script.UsesClock(SequenceClock::Real) || script.UsesClock(SequenceClock::Skill)) {
        return "a basic-attack or synergy sequence waits on game time (\"scaled\")";
    }
    // Basic attacks leave here with their verdict; the checks below apply to the two synergy kinds
    // alone.
    if (kind == eEffectSequenceKind::BasicAttack) {
        return script.CountCalls("DestroySelf") == 0 ? "a basic-attack sequence must call DestroySelf" : std::string();
    }
    // SynergyRoot ignores the ratio and applies the whole cast, so the action cannot be split into
    // shares over several calls as an attack's can.
    if (std::string fault = ExactlyOnce(script, "ProcessAction"); !fault.empty()) return "a synergy sequence " + fault;
    if (kind == eEffectSequenceKind::KnightSynergy) {
        if (std::string fault = ExactlyOnce(script, "ProcessExtraAction"); !fault.empty())
            return "a knight synergy sequence " + fault;
    }
    if (IsSynergy(kind) && script.CountCalls("OnDirectingEnd") == 0)
        return "a synergy sequence must call OnDirectingEnd";
    return {};
}

// On success `error` ends up empty, because the check's verdict is assigned to it. Only a format
// error is turned into text; other exceptions pass through to the caller.
std::shared_ptr<const engine::SequenceScript> ReadEffectSequence(std::string_view text, eEffectSequenceKind kind,
                                                                 std::string& error) {
    try {
        auto script = std::make_shared<const engine::SequenceScript>(engine::SequenceScript::FromJson(text));
        error = CheckEffectSequence(*script, kind);
        if (error.empty()) return script;
    } catch (const engine::SequenceFormatError& e) {
        error = e.what();
    }
    return nullptr;
}

// Looks the text up first and parses only when the slot for this kind is still empty. The same
// text used for two kinds is read and checked once for each, since their rules differ.
std::shared_ptr<const engine::SequenceScript> SharedEffectSequence(std::string_view text, eEffectSequenceKind kind,
                                                                   std::string& error) {
    // Keyed by the text itself, so content that changes under an address (a content update, a
    // catalogue switched) is read afresh while every battle after the first reads nothing.
    using PerKind = std::array<std::shared_ptr<const engine::SequenceScript>, 4>;
    // The transparent hash, together with std::equal_to<>, lets find take the string_view
    // directly, so a hit builds no std::string. It relies on a string and a view of equal text
    // having equal hashes, which the standard guarantees.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Filled without a lock and not emptied here, so calls must not overlap on different threads.
    static std::unordered_map<std::string, PerKind, TextHash, std::equal_to<>> cache;
    const auto index = static_cast<std::size_t>(kind);
    auto it = cache.find(text);
    if (it != cache.end() && it->second[index]) {
        // Clears what an earlier failed read may have left in the caller's string.
        error.clear();
        return it->second[index];
    }
    auto script = ReadEffectSequence(text, kind, error);
    if (!script) return nullptr;
    // The text may already have an entry made for another kind; then only its empty slot is
    // filled. Inserting after a successful read keeps refused texts out of the cache.
    if (it == cache.end()) it = cache.emplace(std::string(text), PerKind{}).first;
    it->second[index] = script;
    return script;
}

// Two caches work in turn: the content key finds a script without loading the asset, and after a
// load SharedEffectSequence finds it by its text.
std::shared_ptr<const engine::SequenceScript> LoadEffectSequence(const std::string& address, eEffectSequenceKind kind) {
    // By what the catalogue says the address holds: a battle after the first reads no file.
    using PerKind = std::array<std::shared_ptr<const engine::SequenceScript>, 4>;
    static std::unordered_map<std::string, PerKind> byContent;
    const auto index = static_cast<std::size_t>(kind);
    AddressablesManager* assets = AddressablesManager::Instance();
    std::optional<std::string> content;
    // Without a content key `content` stays empty and byContent is neither searched nor filled.
    // The asset is then loaded on every call, though its text is still parsed only once per kind.
    if (assets->CheckVaildKey(address)) content = engine::Assets::ContentKey(address);
    if (content) {
        // An entry can exist with an empty slot when the same content was so far read only for
        // another kind, hence the second test.
        if (auto known = byContent.find(*content); known != byContent.end() && known->second[index]) {
            return known->second[index];
        }
    }
    auto text = assets->LoadAsset<engine::TextAsset>(address);
    if (!text) return nullptr;  // the loader has logged the missing address
    std::string error;
    auto script = SharedEffectSequence(text->Text(), kind, error);
    if (!script) {
        PrintLog::LogError("Effect sequence " + address + " refused: " + error);
        return nullptr;
    }
    // Reached only with an accepted script, so a refused file is loaded, and its fault logged, on
    // each attempt.
    if (content) byContent[*content][index] = script;
    return script;
}

}  // namespace plumvale
