// The character-constants asset: weight lookups, row bonuses, step values and stored form.
#include "gamedata/definitions/ConstValueSO.h"

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"
#include "engine/assets/AssetRegistry.h"

namespace plumvale {
namespace {

using nlohmann::json;

// Shared lookup behind every Get_Const weight getter, generic over the key type so that ability,
// range and buff tables follow one rule. A stored weight of 0 is returned as 0; only an absent key
// gives 1.
template <typename Dictionary, typename Key>
float WeightOr1(const Dictionary& dictionary, Key key) {
    // The result of TryGetValue is ignored, so the fallback depends on this starting value
    // surviving a miss.
    float weight = 1.0f;
    dictionary.TryGetValue(key, weight);
    return weight;
}

// One formula for both step-table types, which are separate structs of the same shape. With the
// default tables, step 2 and overall 500 give 2 + 0.002 x 500 = 3.
float StepValue(const std::array<float, 3>& baseValue, const std::array<float, 3>& constValue, int step, int overall) {
    // This must come before the index is computed: for step 0 the unsigned subtraction below would
    // wrap to a huge index.
    if (step <= 0) return 0.0f;
    // Steps count from 1 and the arrays from 0, so step 1 reads entry 0; step 5 is capped to 3 and
    // reads entry 2, the last one.
    const std::size_t index = static_cast<std::size_t>(step > 3 ? 3 : step) - 1;
    // overall becomes a float before the multiplication; above 16,777,216 not every integer has an
    // exact float, so low digits can be lost.
    const float scaled = constValue[index] * static_cast<float>(overall);
    return baseValue[index] + scaled;
}

// Reads one table through FromAssetJson, which takes the keyData and valueData form. Both the
// absent key and a malformed table raise inside the try, so the error is passed on with the
// table's name. Only json exceptions are caught; other types pass through unchanged.
template <typename Dictionary>
void ReadAssetDictionary(const json& owner, const char* name, Dictionary& dictionary) {
    try {
        dictionary.FromAssetJson(owner.at(name));
    } catch (const json::exception& e) {
        strict_json::Rethrow(name, e);
    }
}

// A template so that the base action info and the structs derived from it share the reading of
// abilities; the Healer and Summoner readers then add their own extra field.
template <typename Info>
void ReadActionFields(const json& j, Info& info) {
    strict_json::ReadField(j, "abilities", info.abilities);
}

}  // namespace

void ConstValueSO::RegisterAssetType() { engine::AssetRegistry::RegisterJsonType<ConstValueSO>(kAssetTypeName); }

float ConstValueSO::SynergyStatIncrease::CalculateStepValue(int step, int overall) const {
    return StepValue(BaseValue, ConstValue, step, overall);
}

float ConstValueSO::SynergyAbility::ConstValues::CalculateStepValue(int step, int overall) const {
    return StepValue(BaseValue, ConstValue, step, overall);
}

// The ability getters differ only in the table they consult, so one ability type can have separate
// base, effect and duration weights, and each falls back to 1 on its own.
float ConstValueSO::Get_ConstBase(CharacterDatas::EnumAbilityType type) const {
    return WeightOr1(dic_const_base, type);
}
float ConstValueSO::Get_ConstEffect(CharacterDatas::EnumAbilityType type) const {
    return WeightOr1(dic_const_effect, type);
}
float ConstValueSO::Get_ConstDuration(CharacterDatas::EnumAbilityType type) const {
    return WeightOr1(dic_const_duration, type);
}
float ConstValueSO::Get_ConstRange(CharacterDatas::RangeType type) const { return WeightOr1(dic_const_range, type); }

// The flag picks between two tables with the same key type, so a stat present only among the buffs
// still weighs 1 as a debuff. Both operands are members of one type, so the choice binds by
// reference and copies no table.
float ConstValueSO::Get_ConstBuffEffect(bool buff, CharacterDatas::BuffStats stats) const {
    return WeightOr1(buff ? const_buff_effect : const_debuff_effect, stats);
}

float ConstValueSO::Get_ConstBuffDuration(bool buff, CharacterDatas::BuffStats stats) const {
    return WeightOr1(buff ? const_buff_duration : const_debuff_duration, stats);
}

// Rows count from 0 while the fields count from 1, so cell 7 is row 7 / 3 = 2 and reads pos_3_dmg.
// An unknown row gives 0, meaning no bonus, unlike the weight getters, whose fallback is 1.
float ConstValueSO::Get_PositionEffect_Dmg(int pos) const {
    switch (pos) {
        case 0:
            return pos_1_dmg;
        case 1:
            return pos_2_dmg;
        case 2:
            return pos_3_dmg;
        case 3:
            return pos_4_dmg;
        default:
            return 0.0f;
    }
}

// Uses the same row numbering as Get_PositionEffect_Dmg; a change to the rows has to be made in
// both switches.
float ConstValueSO::Get_PositionEffect_Res(int pos) const {
    switch (pos) {
        case 0:
            return pos_1_res;
        case 1:
            return pos_2_res;
        case 2:
            return pos_3_res;
        case 3:
            return pos_4_res;
        default:
            return 0.0f;
    }
}

void to_json(json& j, const ConstValueSO::SynergyStatIncrease& value) {
    j = json{{"BaseValue", value.BaseValue}, {"ConstValue", value.ConstValue}};
}

// ConstValue and BaseValue are fixed arrays of three, which is what lets StepValue index them
// without checking a size.
void from_json(const json& j, ConstValueSO::SynergyStatIncrease& value) {
    strict_json::ReadField(j, "BaseValue", value.BaseValue);
    strict_json::ReadField(j, "ConstValue", value.ConstValue);
}

void to_json(json& j, const ConstValueSO::SynergyAbility::ConstValues& value) {
    j = json{{"BaseValue", value.BaseValue}, {"ConstValue", value.ConstValue}};
}

void from_json(const json& j, ConstValueSO::SynergyAbility::ConstValues& value) {
    strict_json::ReadField(j, "BaseValue", value.BaseValue);
    strict_json::ReadField(j, "ConstValue", value.ConstValue);
}

// The key baseValue holds a whole step table, whose own first key is BaseValue; the two differ
// only in the case of the first letter, and JSON keys are case-sensitive.
void to_json(json& j, const ConstValueSO::SynergyAbility& value) {
    j = json{{"AbilityType", value.AbilityType},
             {"baseValue", value.baseValue},
             {"effectvalue", strict_json::OptionalToJson(value.effectvalue)}};
}

void from_json(const json& j, ConstValueSO::SynergyAbility& value) {
    strict_json::ReadField(j, "AbilityType", value.AbilityType);
    strict_json::ReadField(j, "baseValue", value.baseValue);
    // The one field here that may be null or left out, hence the separate reader; the other two
    // are required.
    strict_json::ReadOptionalField(j, "effectvalue", value.effectvalue);
}

void to_json(json& j, const ConstValueSO::ActiveSynergyActionInfo& value) { j = json{{"abilities", value.abilities}}; }

void from_json(const json& j, ConstValueSO::ActiveSynergyActionInfo& value) { ReadActionFields(j, value); }

// The derived type needs its own pair of overloads: without them the base-class versions would
// accept it and hitCount would be dropped silently.
void to_json(json& j, const ConstValueSO::ActiveSynergyActionInfo_Healer& value) {
    j = json{{"abilities", value.abilities}, {"hitCount", value.hitCount}};
}

void from_json(const json& j, ConstValueSO::ActiveSynergyActionInfo_Healer& value) {
    ReadActionFields(j, value);
    strict_json::ReadField(j, "hitCount", value.hitCount);
}

void to_json(json& j, const ConstValueSO::ActiveSynergyActionInfo_Summoner& value) {
    j = json{{"abilities", value.abilities}, {"attackDelay", value.attackDelay}};
}

void from_json(const json& j, ConstValueSO::ActiveSynergyActionInfo_Summoner& value) {
    ReadActionFields(j, value);
    strict_json::ReadField(j, "attackDelay", value.attackDelay);
}

// The keys must match those in from_json exactly, so a new field has to be added in both
// functions. Their order here is free, because nlohmann::json keeps object keys sorted by default.
// The dictionaries go through ToAssetJson to get the keyData and valueData form that
// ReadAssetDictionary expects.
void to_json(json& j, const ConstValueSO& value) {
    j = json{{"const_atk", value.const_atk},
             {"const_hp", value.const_hp},
             {"const_pdef", value.const_pdef},
             {"const_mdef", value.const_mdef},
             {"dic_const_base", value.dic_const_base.ToAssetJson()},
             {"dic_const_effect", value.dic_const_effect.ToAssetJson()},
             {"dic_const_duration", value.dic_const_duration.ToAssetJson()},
             {"dic_const_range", value.dic_const_range.ToAssetJson()},
             {"const_buff_effect", value.const_buff_effect.ToAssetJson()},
             {"const_buff_duration", value.const_buff_duration.ToAssetJson()},
             {"const_debuff_effect", value.const_debuff_effect.ToAssetJson()},
             {"const_debuff_duration", value.const_debuff_duration.ToAssetJson()},
             {"pos_1_dmg", value.pos_1_dmg},
             {"pos_1_res", value.pos_1_res},
             {"pos_2_dmg", value.pos_2_dmg},
             {"pos_2_res", value.pos_2_res},
             {"pos_3_dmg", value.pos_3_dmg},
             {"pos_3_res", value.pos_3_res},
             {"pos_4_dmg", value.pos_4_dmg},
             {"pos_4_res", value.pos_4_res},
             {"KnightAttackInfo", value.KnightAttackInfo},
             {"KnightHPIncreaseInfo", value.KnightHPIncreaseInfo},
             {"KnightCritDecreaseInfo", value.KnightCritDecreaseInfo},
             {"WizardInfo", value.WizardInfo},
             {"ThiefInfo", value.ThiefInfo},
             {"HealerInfo", value.HealerInfo},
             {"SummonerInfo", value.SummonerInfo},
             {"ArcherInfo", value.ArcherInfo}};
}

void from_json(const json& j, ConstValueSO& value) {
    using strict_json::ReadField;
    // Reading goes into a fresh object, so an exception at any field leaves the caller's constants
    // whole, never a mix of old and new values.
    ConstValueSO read;
    ReadField(j, "const_atk", read.const_atk);
    ReadField(j, "const_hp", read.const_hp);
    ReadField(j, "const_pdef", read.const_pdef);
    ReadField(j, "const_mdef", read.const_mdef);
    // Dictionaries take this helper instead of ReadField because they are stored as parallel key
    // and value lists.
    ReadAssetDictionary(j, "dic_const_base", read.dic_const_base);
    ReadAssetDictionary(j, "dic_const_effect", read.dic_const_effect);
    ReadAssetDictionary(j, "dic_const_duration", read.dic_const_duration);
    ReadAssetDictionary(j, "dic_const_range", read.dic_const_range);
    ReadAssetDictionary(j, "const_buff_effect", read.const_buff_effect);
    ReadAssetDictionary(j, "const_buff_duration", read.const_buff_duration);
    ReadAssetDictionary(j, "const_debuff_effect", read.const_debuff_effect);
    ReadAssetDictionary(j, "const_debuff_duration", read.const_debuff_duration);
    ReadField(j, "pos_1_dmg", read.pos_1_dmg);
    ReadField(j, "pos_1_res", read.pos_1_res);
    ReadField(j, "pos_2_dmg", read.pos_2_dmg);
    ReadField(j, "pos_2_res", read.pos_2_res);
    ReadField(j, "pos_3_dmg", read.pos_3_dmg);
    ReadField(j, "pos_3_res", read.pos_3_res);
    ReadField(j, "pos_4_dmg", read.pos_4_dmg);
    ReadField(j, "pos_4_res", read.pos_4_res);
    // From here on the fields are nested objects, converted by the from_json overloads defined
    // above for each synergy type.
    ReadField(j, "KnightAttackInfo", read.KnightAttackInfo);
    ReadField(j, "KnightHPIncreaseInfo", read.KnightHPIncreaseInfo);
    ReadField(j, "KnightCritDecreaseInfo", read.KnightCritDecreaseInfo);
    ReadField(j, "WizardInfo", read.WizardInfo);
    ReadField(j, "ThiefInfo", read.ThiefInfo);
    ReadField(j, "HealerInfo", read.HealerInfo);
    ReadField(j, "SummonerInfo", read.SummonerInfo);
    ReadField(j, "ArcherInfo", read.ArcherInfo);
    // Reached only after every read has succeeded; this is the single point where the target
    // changes.
    value = std::move(read);
}

}  // namespace plumvale
