// The owned-character record's description texts: skill, artifact, piece and affinity lines.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/PrintLog.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "gamedata/definitions/SkillInfo.h"
#include "gamedata/definitions/StatsInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

using CharacterDatas::BuffEffect;
using CharacterDatas::EnumAbilityType;
using CharacterDatas::GrowthValue;
using CharacterDatas::SkillInfo;
using CharacterDatas::Stats;
using CharacterDatas::StatsInfo;
using Ability = SkillInfo::Ability;

namespace {

// Must be swapped for a real level before any growth is computed. It differs from -1, which
// already means an artifact that was not made. Only the two artifact methods test for it.
constexpr int kOwnLevel = -10;
constexpr std::string_view kStatLine = "UI_Lobby/ArtifactStatDesc";
constexpr std::string_view kSkillLine1 = "UI_Lobby/ArtifactSkillDesc1";
constexpr std::string_view kSkillLine2 = "UI_Lobby/ArtifactSkillDesc2";
constexpr std::string_view kSkillLine3 = "UI_Lobby/ArtifactSkillDesc3";
constexpr std::string_view kDurationTerm = "UI_Lobby/Duration";
// Holds no percent sign, so callers multiply a fraction by 100 before formatting it.
constexpr std::string_view kPercentFormat = "###0.##";
// Used for token values, which are scaled by the multiplier written in the token instead of a
// fixed 100.
constexpr std::string_view kTokenFormat = "##########0.#";

// Sets the line order of the artifact, piece and affinity stat texts. A stat missing here gets no
// line, and each entry needs a row from GetStatsValue because the loops dereference the result.
constexpr std::array<Stats, 10> kStats = {Stats::HP,    Stats::MP,         Stats::MpRecovery, Stats::P_ATK,
                                          Stats::M_ATK, Stats::P_DEF,      Stats::M_DEF,      Stats::CRIT,
                                          Stats::CDI,   Stats::AttackDelay};

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }
// The enum member's name is part of the localization term, so renaming a member also changes the
// term looked up here.
std::string StatName(Stats stat) { return Tr("Stats/" + MemberName(stat)); }
std::string AbilityName(EnumAbilityType kind) { return Tr("Ability/" + MemberName(kind)); }
std::string Percent(float value) { return engine::NumberFormat::Format(value, kPercentFormat); }

/// How a growth line turns a growth field into its shown percentage: the skill artifact at a
/// level, or the character-piece level.
struct GrowthShown {
    // True selects linear piece growth, false the skill artifact's curve. AbilityLine also picks
    // some of its line templates by it.
    bool piece = false;
    int level = 0;

    // Only one of the two growth fields counts, depending on the mode. In piece mode a pieceAdd of
    // 0.05 at level 3 gives 0.15 and is shown as 15.
    float Of(float artifact2Add, float pieceAdd) const {
        if (piece) return (pieceAdd * static_cast<float>(level)) * 100.0f;
        return SkillInfo::GetGrowthCurveCalculator(artifact2Add, level) * 100.0f;
    }
    // A sub-record that the data left out shows as 0 rather than failing the screen.
    std::string Text(const std::optional<GrowthValue>& value) const {
        return Percent(value ? Of(value->artifact2_add, value->piece_add) : 0.0f);
    }
    std::string Text(const BuffEffect* effect) const {
        return Percent(effect ? Of(effect->artifact2_add, effect->piece_add) : 0.0f);
    }
};

std::string_view EffectTerm(EnumAbilityType kind) {
    switch (kind) {
        case EnumAbilityType::ATK_Percent:
            return "UI_Lobby/HPProportionalQuantity";
        case EnumAbilityType::ATK_Drainlife:
            return "UI_Lobby/Drain";
        // AbilityLine asks only for the percent, drain and burn kinds, so in practice this branch
        // serves ATK_Burnlife.
        default:
            return "UI_Lobby/TrueDamage";
    }
}

/// The growth line of one ability; none for a kind outside 0 to 14.
std::optional<std::string> AbilityLine(const Ability& ability, const GrowthShown& shown) {
    const EnumAbilityType kind = ability.AbilityType();
    switch (kind) {
        case EnumAbilityType::ATK_Percent:
        case EnumAbilityType::ATK_Drainlife:
        case EnumAbilityType::ATK_Burnlife: {
            // Stays empty when the ability has no effect record. The line is still built then,
            // with 0 as its second number.
            std::optional<GrowthValue> effect;
            if (ability.effectvalue) effect = ability.effectvalue->effect;
            return engine::Format(Tr(kSkillLine1), AbilityName(kind), shown.Text(ability.value), Tr(EffectTerm(kind)),
                                  shown.Text(effect));
        }
        case EnumAbilityType::Special_Shield:
        case EnumAbilityType::Special_Stun:
        case EnumAbilityType::Special_Silent:
        case EnumAbilityType::Special_Aggro:
            // Both templates receive the same two arguments, the ability name and the growth of
            // its duration. These kinds show no value.
            return engine::Format(Tr(shown.piece ? kStatLine : kSkillLine3), AbilityName(kind),
                                  shown.Text(ability.duration));
        case EnumAbilityType::Special_Buff:
        case EnumAbilityType::Special_Debuff: {
            // Only the first buff effect is described, even when the ability has several. The
            // pointer refers into the ability and stays null for a missing or empty list, which
            // Text prints as 0.
            const BuffEffect* first = nullptr;
            if (ability.buffeffectvalue && !ability.buffeffectvalue->effect.empty()) {
                first = &ability.buffeffectvalue->effect.front();
            }
            // In piece mode this shares the template of the percent, drain and burn kinds, so the
            // argument order of name, number, label, number has to match theirs.
            return engine::Format(Tr(shown.piece ? kSkillLine1 : kSkillLine2), AbilityName(kind), shown.Text(first),
                                  Tr(kDurationTerm), shown.Text(ability.duration));
        }
        case EnumAbilityType::ATK_Normal:
        case EnumAbilityType::ATK_True:
        case EnumAbilityType::ATK_Dot:
        case EnumAbilityType::Special_IncreaseMP:
        case EnumAbilityType::Special_DecreaseMP:
        case EnumAbilityType::Special_Heal:
            return engine::Format(Tr(kStatLine), AbilityName(kind), shown.Text(ability.value));
        default:
            return std::nullopt;
    }
}

/// The multiplier of a description token; none when it is not a decimal number.
std::optional<float> ParseMultiplier(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so the end check is what rejects text
    // such as "1.5x". Empty text or a leading space or plus sign fails through the error code.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Each character of `separators` splits on its own. The parts are views into `text`, so its
// storage must outlive them and stay unchanged. Without dropEmpty, "a||b" split at "|" gives three
// parts, the middle one empty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators, bool dropEmpty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find_first_of(separators, start);
        const std::string_view part =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!dropEmpty || !part.empty()) parts.push_back(part);
        // Tested after the push so that the tail behind the last separator is kept too.
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// The token must not be empty, since an empty one matches at every position. The caller's tokens
// contain at least the braces and two bars.
void ReplaceAll(std::string& text, const std::string& token, const std::string& replacement) {
    std::size_t at = 0;
    while ((at = text.find(token, at)) != std::string::npos) {
        text.replace(at, token.size(), replacement);
        // Continues behind the inserted text, so a replacement that contained the token would not
        // be replaced again without end.
        at += replacement.size();
    }
}

}  // namespace

std::string CharacterSettingData::GetCharacterActiveSkillDesc(int level) const {
    const CharacterInfo* info = infodata();
    if (info == nullptr) return std::string();
    const SkillInfo& skill = info->activeskillinfo;
    // The artifact factor comes from the record's own skill artifact level, and the piece level
    // below is the record's own as well. Only the skill level is chosen by the caller.
    const float a = SkillInfo::GetGrowthCurveCalculator(1.0f, ArtifactLevel(1));
    // Kept apart from `text` because the split parts are views into it, while `text` is rewritten
    // during the loop.
    const std::string original = skill.Get_Description();
    std::string text = original;
    const auto& abilities = skill.GetAbilities(1);

    // Splitting at both braces yields the plain text between tokens as well. "Deals {X|Base|2}
    // damage" gives "Deals ", "X|Base|2" and " damage", and only the middle piece has three parts.
    for (std::string_view piece : Split(original, "{}", true)) {
        const auto parts = Split(piece, "|", false);
        if (parts.size() != 3) continue;
        const std::string_view tag = parts[0], valueTag = parts[1], multiplier = parts[2];
        const std::string token =
            "{" + std::string(tag) + "|" + std::string(valueTag) + "|" + std::string(multiplier) + "}";

        // The tag's position is compared with the ability type's number, so the tag array must
        // keep the enum's order. An unknown tag leaves -1, which matches none of the kinds 0 to
        // 14.
        int kind = -1;
        for (std::size_t i = 0; i < activeskill_skilltags.size(); ++i) {
            if (activeskill_skilltags[i] == tag) kind = static_cast<int>(i);
        }
        const bool isDot = kind == static_cast<int>(EnumAbilityType::ATK_Dot);
        const bool isBuffStat =
            std::find(buff_valuetags.begin(), buff_valuetags.end(), valueTag) != buff_valuetags.end();

        // Gathers the values of all rank-1 abilities of this kind, since several of them turn the
        // token into a range.
        std::vector<float> values;
        for (const Ability& ability : abilities) {
            if (static_cast<int>(ability.AbilityType()) != kind) continue;
            if (valueTag == "Base") {
                if (ability.value) values.push_back(ability.value->Get_Value(level, a, characterpiece_level));
            } else if (valueTag == "Effect") {
                if (isDot) {
                    // For a dot, "Effect" means the number of entries, not a grown value. A
                    // missing record counts as 0 and is still pushed, whereas the other cases push
                    // nothing.
                    const std::size_t ticks = ability.doteffectvalue ? ability.doteffectvalue->effect.size() : 0;
                    values.push_back(static_cast<float>(ticks));
                } else if (ability.effectvalue) {
                    values.push_back(ability.effectvalue->effect.Get_Value(level, a, characterpiece_level));
                }
            } else if (valueTag == "Duration") {
                if (isDot) {
                    if (ability.doteffectvalue && !ability.doteffectvalue->effect.empty()) {
                        // A dot's duration is the time of its last entry, so the result depends on
                        // the order of the list.
                        values.push_back(ability.doteffectvalue->effect.back().time);
                    }
                } else if (ability.duration) {
                    values.push_back(ability.duration->Get_Value(level, a, characterpiece_level));
                }
            } else if (isBuffStat && ability.buffeffectvalue) {
                // One ability can add several values here, one for each effect on the named stat.
                for (const BuffEffect& effect : ability.buffeffectvalue->effect) {
                    if (MemberName(effect.targetstats) == valueTag) {
                        values.push_back(effect.Get_Value(level, a, characterpiece_level));
                    }
                }
            }
        }

        // Stays empty when no ability supplied a value or the multiplier can't be read, which
        // removes the token from the text.
        std::string replacement;
        if (!values.empty()) {
            const auto f = ParseMultiplier(multiplier);
            if (!f) {
                PrintLog::LogWarning("Skill description token " + token + " has no numeric multiplier");
            } else {
                // Sorting puts the smallest value in front and the largest at the back. Values 3
                // and 2 with multiplier 10 give "20~30", while 2 and 2 give just "20".
                std::sort(values.begin(), values.end());
                const float low = *f * values.front();
                const float high = *f * values.back();
                if (values.size() >= 2 && values.front() != values.back()) {
                    replacement = engine::Format("{0}~{1}", engine::NumberFormat::Format(low, kTokenFormat),
                                                 engine::NumberFormat::Format(high, kTokenFormat));
                } else {
                    replacement = engine::Format("{0}", engine::NumberFormat::Format(low, kTokenFormat));
                }
            }
        }
        // Replaces every occurrence at once. A token that appears twice is worked out again on its
        // second turn but finds nothing left to replace.
        ReplaceAll(text, token, replacement);
    }
    return text;
}

std::vector<std::string> CharacterSettingData::Get_ArtifactStatDesc(int level) const {
    std::vector<std::string> lines;
    const CharacterInfo* info = infodata();
    if (info == nullptr) return lines;
    if (level == kOwnLevel) level = ArtifactLevel(0);
    for (Stats stat : kStats) {
        const StatsInfo::Value* v = info->statsinfo.GetStatsValue(stat);
        const float grown = StatsInfo::GetGrowthCurveCalculator(v->artifact1_add, level);
        // Only exact zero is skipped, so a stat that the artifact lowers still gets a line.
        if (grown == 0.0f) continue;
        lines.push_back(engine::Format(Tr(kStatLine), StatName(stat), Percent(grown * 100.0f)));
    }
    return lines;
}

std::vector<std::string> CharacterSettingData::Get_ArtifactSkillDesc(int level) const {
    std::vector<std::string> lines;
    const CharacterInfo* info = infodata();
    if (info == nullptr) return lines;
    // Has to come before the negative check, otherwise -10 would return no lines. An artifact that
    // was not made turns into -1 here and ends at that check.
    if (level == kOwnLevel) level = ArtifactLevel(1);
    if (level < 0) return lines;
    const GrowthShown shown{false, level};
    for (const Ability& ability : info->activeskillinfo.GetAbilities(1)) {
        if (auto line = AbilityLine(ability, shown)) lines.push_back(std::move(*line));
    }
    return lines;
}

std::string CharacterSettingData::Get_CharacterPieceStatDesc(int level) const {
    std::string text;
    const CharacterInfo* info = infodata();
    if (info == nullptr) return text;
    for (Stats stat : kStats) {
        const StatsInfo::Value* v = info->statsinfo.GetStatsValue(stat);
        // Zero, negative and NaN growth are all skipped. The level plays no part in this test, so
        // level 0 still lists each growing stat with 0.
        if (!(v->piece_add > 0.0f)) continue;
        const float shown = (v->piece_add * static_cast<float>(level)) * 100.0f;
        text += engine::Format(Tr(kStatLine), StatName(stat), Percent(shown)) + "\n";
    }
    return text;
}

std::string CharacterSettingData::Get_CharacterPieceSkillDesc(int level) const {
    std::string text;
    const CharacterInfo* info = infodata();
    if (info == nullptr || level < 0) return text;
    const GrowthShown shown{true, level};
    const auto& abilities = info->activeskillinfo.GetAbilities(1);
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        // Only the last ability of each kind is described.
        const EnumAbilityType kind = abilities[i].AbilityType();
        // Searches the abilities behind this one. For the last ability the range is empty, so it
        // is never skipped.
        const bool followed = std::any_of(abilities.begin() + static_cast<std::ptrdiff_t>(i) + 1, abilities.end(),
                                          [kind](const Ability& later) { return later.AbilityType() == kind; });
        if (followed) continue;
        if (auto line = AbilityLine(abilities[i], shown)) text += *line;
        // Separates lines without ending the text in a break. With kinds A, B, A the first A is
        // skipped, B is followed by a break and the last A closes the text.
        if (i + 1 < abilities.size()) text += "\n";
    }
    return text;
}

std::string CharacterSettingData::Get_CharacterAffinityDesc(int level) const {
    std::string text;
    const CharacterInfo* info = infodata();
    if (info == nullptr) return text;
    // Each listed stat shows the same number, three per level, so level 4 shows 12. affinity_add
    // only decides which stats appear. Widening before the multiplication keeps a large level from
    // overflowing.
    const std::int64_t shown = static_cast<std::int64_t>(level) * 3;
    for (Stats stat : kStats) {
        const StatsInfo::Value* v = info->statsinfo.GetStatsValue(stat);
        if (!(v->affinity_add > 0.0f)) continue;
        text +=
            engine::Format(Tr(kStatLine), StatName(stat), engine::NumberFormat::Format(shown, kPercentFormat)) + "\n";
    }
    return text;
}

}  // namespace plumvale
