// The enumerations of the character definitions, with their member names.
//
// Every enumeration ends with `None`, the value a text that names no member reads as. In
// stored records an enumeration-typed field holds its number; text fields that name members
// are parsed with `ParseMember` (see EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "gamedata/definitions/EnumText.h"

namespace plumvale::CharacterDatas {

/// What a definition stands for.
enum class CharacterType : std::int32_t {
    // These numbers are what stored records hold, so changing one alters the meaning of existing
    // data. Zero is a real member here: a value-initialised field reads as Hero, not as None.
    Hero = 0,
    Monster = 1,
    Friend = 2,
    EnemyHero = 3,
    None = 4,
};

/// Which attack stat a character hits with.
enum class AttackType : std::int32_t {
    Physic = 0,
    Magic = 1,
    // None directly follows the real members, so its number differs between enumerations: 2 here,
    // 4 in `CharacterType`. Compare with the enumeration's own None, never with a shared number.
    None = 2,
};

/// A character's tribe.
enum class TribeType : std::int32_t {
    Fairy = 0,
    Witch = 1,
    Furry = 2,
    Elf = 3,
    Ghost = 4,
    Spirit = 5,
    Dragon = 6,
    None = 7,
};

/// A character's class; each has a synergy.
enum class JobType : std::int32_t {
    Knight = 0,
    Wizard = 1,
    Archer = 2,
    Thief = 3,
    Healer = 4,
    Summoner = 5,
    None = 6,
};

/// Whom a skill is cast on.
enum class SkillTarget : std::int32_t {
    Enemy = 0,
    // Friend is 1 here but 2 in `CharacterType`, so the two cannot be converted by number.
    Friend = 1,
    Self = 2,
    None = 3,
};

/// Which friend a friendly skill picks.
enum class SkillTargetPriority : std::int32_t {
    Low_HP = 0,
    Low_MP = 1,
    Random = 2,
    None = 3,
};

/// The ten stats; value i is index i of every stat array.
enum class Stats : std::int32_t {
    HP = 0,
    MP = 1,
    MpRecovery = 2,
    P_ATK = 3,
    M_ATK = 4,
    P_DEF = 5,
    M_DEF = 6,
    CRIT = 7,
    CDI = 8,
    AttackDelay = 9,
    // As the ten stats take indexes 0 to 9, None is one past the end of a ten-entry stat array and
    // must be ruled out before indexing.
    None = 10,
};

/// The stats a buff or debuff changes: the ten stats, then both attacks at once.
enum class BuffStats : std::int32_t {
    HP = 0,
    MP = 1,
    MpRecovery = 2,
    P_ATK = 3,
    M_ATK = 4,
    P_DEF = 5,
    M_DEF = 6,
    CRIT = 7,
    CDI = 8,
    AttackDelay = 9,
    // Values 0 to 9 match `Stats`, so a real stat can be cast across by number. From 10 on they
    // part: `Stats::None` cast to this type would become All_ATK, and this None is 11.
    All_ATK = 10,
    None = 11,
};

/// The effect kinds of a skill ability.
enum class EnumAbilityType : std::int32_t {
    // Values 0 to 5 are the ATK kinds and 6 to 14 the Special kinds. A new kind inserted in
    // between would shift the stored numbers after it.
    ATK_Normal = 0,
    ATK_True = 1,
    ATK_Percent = 2,
    ATK_Dot = 3,
    ATK_Drainlife = 4,
    ATK_Burnlife = 5,
    Special_IncreaseMP = 6,
    Special_DecreaseMP = 7,
    Special_Heal = 8,
    Special_Shield = 9,
    Special_Stun = 10,
    Special_Silent = 11,
    Special_Aggro = 12,
    Special_Buff = 13,
    Special_Debuff = 14,
    None = 15,
};

/// The area an ability hits: that many targets, or one of five shapes; no member is 0.
enum class RangeType : std::int32_t {
    // For the Target members the number is the target count itself, so Target_7 is 7. A
    // zero-initialised field names no member and matches no entry of the name table.
    Target_1 = 1,
    Target_2 = 2,
    Target_3 = 3,
    Target_4 = 4,
    Target_5 = 5,
    Target_6 = 6,
    Target_7 = 7,
    Target_8 = 8,
    Target_9 = 9,
    Target_10 = 10,
    Target_11 = 11,
    Target_12 = 12,
    // The shapes carry on after the twelve counts, so Range_n is 12 + n, as with Range_3 at 15. A
    // value above 12 must not be used as a target count.
    Range_1 = 13,
    Range_2 = 14,
    Range_3 = 15,
    Range_4 = 16,
    Range_5 = 17,
    None = 18,
};

/// The kind of a damage over time.
enum class eDotType : std::int32_t {
    Poison = 0,
    Burn = 1,
    None = 2,
};

using enum_text::operator<<;

}  // namespace plumvale::CharacterDatas

namespace plumvale {

// The specialisations sit in `plumvale`, outside `CharacterDatas`, because a template is
// specialised in a namespace that encloses its primary. Each must be declared before code that
// would instantiate it for its enumeration.
template <>
struct EnumMembers<CharacterDatas::CharacterType> {
    using E = CharacterDatas::CharacterType;
    // The size is written by hand and must grow with the list. Too many entries fail to compile,
    // but a size left too large compiles and fills the tail with value-initialised pairs: zero,
    // here Hero, with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 5> kMembers = {{
        {E::Hero, "Hero"},
        {E::Monster, "Monster"},
        {E::Friend, "Friend"},
        {E::EnemyHero, "EnemyHero"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::AttackType> {
    using E = CharacterDatas::AttackType;
    static constexpr std::array<std::pair<E, std::string_view>, 3> kMembers = {{
        {E::Physic, "Physic"},
        {E::Magic, "Magic"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::TribeType> {
    using E = CharacterDatas::TribeType;
    // Seven tribes plus None make 8 entries.
    static constexpr std::array<std::pair<E, std::string_view>, 8> kMembers = {{
        {E::Fairy, "Fairy"},
        {E::Witch, "Witch"},
        {E::Furry, "Furry"},
        {E::Elf, "Elf"},
        {E::Ghost, "Ghost"},
        {E::Spirit, "Spirit"},
        {E::Dragon, "Dragon"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::JobType> {
    using E = CharacterDatas::JobType;
    // The names are string literals, so the views stay valid for the whole program.
    static constexpr std::array<std::pair<E, std::string_view>, 7> kMembers = {{
        {E::Knight, "Knight"},
        {E::Wizard, "Wizard"},
        {E::Archer, "Archer"},
        {E::Thief, "Thief"},
        {E::Healer, "Healer"},
        {E::Summoner, "Summoner"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::SkillTarget> {
    using E = CharacterDatas::SkillTarget;
    // The text is separate from the enumerator: renaming a member leaves its string as it was, and
    // changing the string changes which text names the member.
    static constexpr std::array<std::pair<E, std::string_view>, 4> kMembers = {{
        {E::Enemy, "Enemy"},
        {E::Friend, "Friend"},
        {E::Self, "Self"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::SkillTargetPriority> {
    using E = CharacterDatas::SkillTargetPriority;
    static constexpr std::array<std::pair<E, std::string_view>, 4> kMembers = {{
        {E::Low_HP, "Low_HP"},
        {E::Low_MP, "Low_MP"},
        {E::Random, "Random"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::Stats> {
    using E = CharacterDatas::Stats;
    // Eleven entries, one more than there are stats, because None is listed too; a loop over this
    // table for stat array indexes has to leave it out.
    static constexpr std::array<std::pair<E, std::string_view>, 11> kMembers = {{
        {E::HP, "HP"},
        {E::MP, "MP"},
        {E::MpRecovery, "MpRecovery"},
        {E::P_ATK, "P_ATK"},
        {E::M_ATK, "M_ATK"},
        {E::P_DEF, "P_DEF"},
        {E::M_DEF, "M_DEF"},
        {E::CRIT, "CRIT"},
        {E::CDI, "CDI"},
        {E::AttackDelay, "AttackDelay"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::BuffStats> {
    using E = CharacterDatas::BuffStats;
    // All_ATK comes before None, in step with the numbering. Its name exists only in this table,
    // so it is not a member name of `Stats`.
    static constexpr std::array<std::pair<E, std::string_view>, 12> kMembers = {{
        {E::HP, "HP"},
        {E::MP, "MP"},
        {E::MpRecovery, "MpRecovery"},
        {E::P_ATK, "P_ATK"},
        {E::M_ATK, "M_ATK"},
        {E::P_DEF, "P_DEF"},
        {E::M_DEF, "M_DEF"},
        {E::CRIT, "CRIT"},
        {E::CDI, "CDI"},
        {E::AttackDelay, "AttackDelay"},
        {E::All_ATK, "All_ATK"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::EnumAbilityType> {
    using E = CharacterDatas::EnumAbilityType;
    // Six ATK kinds, nine Special kinds and None give 16. The prefix is part of each name:
    // "Special_Heal" is listed, plain "Heal" is not.
    static constexpr std::array<std::pair<E, std::string_view>, 16> kMembers = {{
        {E::ATK_Normal, "ATK_Normal"},
        {E::ATK_True, "ATK_True"},
        {E::ATK_Percent, "ATK_Percent"},
        {E::ATK_Dot, "ATK_Dot"},
        {E::ATK_Drainlife, "ATK_Drainlife"},
        {E::ATK_Burnlife, "ATK_Burnlife"},
        {E::Special_IncreaseMP, "Special_IncreaseMP"},
        {E::Special_DecreaseMP, "Special_DecreaseMP"},
        {E::Special_Heal, "Special_Heal"},
        {E::Special_Shield, "Special_Shield"},
        {E::Special_Stun, "Special_Stun"},
        {E::Special_Silent, "Special_Silent"},
        {E::Special_Aggro, "Special_Aggro"},
        {E::Special_Buff, "Special_Buff"},
        {E::Special_Debuff, "Special_Debuff"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::RangeType> {
    using E = CharacterDatas::RangeType;
    // Positions run one behind the values, since the enumeration starts at 1: Target_1 is entry 0
    // and None, value 18, is entry 17. Indexing this table by value would give the wrong name.
    static constexpr std::array<std::pair<E, std::string_view>, 18> kMembers = {{
        {E::Target_1, "Target_1"},
        {E::Target_2, "Target_2"},
        {E::Target_3, "Target_3"},
        {E::Target_4, "Target_4"},
        {E::Target_5, "Target_5"},
        {E::Target_6, "Target_6"},
        {E::Target_7, "Target_7"},
        {E::Target_8, "Target_8"},
        {E::Target_9, "Target_9"},
        {E::Target_10, "Target_10"},
        {E::Target_11, "Target_11"},
        {E::Target_12, "Target_12"},
        {E::Range_1, "Range_1"},
        {E::Range_2, "Range_2"},
        {E::Range_3, "Range_3"},
        {E::Range_4, "Range_4"},
        {E::Range_5, "Range_5"},
        {E::None, "None"},
    }};
};

template <>
struct EnumMembers<CharacterDatas::eDotType> {
    using E = CharacterDatas::eDotType;
    // None is listed like the others, so the text "None" is a member name in its own right.
    static constexpr std::array<std::pair<E, std::string_view>, 3> kMembers = {{
        {E::Poison, "Poison"},
        {E::Burn, "Burn"},
        {E::None, "None"},
    }};
};

}  // namespace plumvale
