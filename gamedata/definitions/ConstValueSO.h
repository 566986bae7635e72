// The character-constants asset: combat-power weights, board-row bonuses and synergy steps.
//
// Loaded from the catalogue address "GameDatas/CharacterConstValue.asset" as a "json" data
// asset of type "ConstValueSO" (see engine/assets/AssetCatalogue.h). The file is one JSON
// object holding every field below under its own name:
//
//   { "const_atk": 1.0, "const_hp": 1.0, "const_pdef": 1.0, "const_mdef": 1.0,
//     "dic_const_base":     {"keyData": [0, 1, 3], "valueData": [1.0, 1.2, 0.8]},
//     "dic_const_effect":   {...}, "dic_const_duration": {...},
//     "dic_const_range":    {"keyData": [1, 13], "valueData": [1.0, 2.5]},
//     "const_buff_effect":  {"keyData": [3, 10], "valueData": [1.0, 1.5]},
//     "const_buff_duration": {...}, "const_debuff_effect": {...}, "const_debuff_duration": {...},
//     "pos_1_dmg": 0.1, "pos_1_res": 0.0, ... "pos_4_dmg": 0.0, "pos_4_res": 0.1,
//     "KnightAttackInfo": {"abilities": [
//         {"AbilityType": 0,
//          "baseValue": {"BaseValue": [10, 20, 30], "ConstValue": [0.01, 0.02, 0.03]},
//          "effectvalue": null}]},
//     "KnightHPIncreaseInfo": {"BaseValue": [...3], "ConstValue": [...3]},
//     "KnightCritDecreaseInfo": {...}, "WizardInfo": {"abilities": [...]},
//     "ThiefInfo": {...}, "ArcherInfo": {...},
//     "HealerInfo": {"abilities": [...], "hitCount": 3},
//     "SummonerInfo": {"abilities": [...], "attackDelay": 2.5} }
//
// Dictionaries are in the engine-asset form: "keyData" and "valueData" lists, the keys as the
// numbers of EnumAbilityType, RangeType or BuffStats; a repeated key takes its last value and
// the surplus of the longer list is ignored. Synergy step tables hold exactly three numbers.
// `effectvalue` may be null or left out (it is used by the kinds 2, 4 and 5 only). Every
// other field must be present with its JSON type; a wrong type fails the load.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SerializedDictionary.h"
#include "gamedata/definitions/CharacterEnums.h"

namespace plumvale {

class ConstValueSO {
public:
    /// The catalogue type name of this data asset.
    static constexpr const char* kAssetTypeName = "ConstValueSO";
    /// Registers the type with the asset registry; harmless to repeat.
    static void RegisterAssetType();

    /// The synergy step table of one amount: entry step-1 of each array for steps 1 to 3.
    struct SynergyStatIncrease {
        std::array<float, 3> BaseValue{1.0f, 2.0f, 3.0f};
        std::array<float, 3> ConstValue{0.001f, 0.002f, 0.003f};

        /// 0 for step 0 (or below); for steps 1 to 3, BaseValue[step-1] + ConstValue[step-1] x
        /// overall in 32-bit floats. A step above 3 counts as step 3.
        float CalculateStepValue(int step, int overall) const;

        friend bool operator==(const SynergyStatIncrease&, const SynergyStatIncrease&) = default;
    };

    /// One effect of a synergy action.
    struct SynergyAbility {
        /// Same shape and rule as SynergyStatIncrease.
        struct ConstValues {
            std::array<float, 3> BaseValue{1.0f, 2.0f, 3.0f};
            std::array<float, 3> ConstValue{0.001f, 0.002f, 0.003f};

            float CalculateStepValue(int step, int overall) const;

            friend bool operator==(const ConstValues&, const ConstValues&) = default;
        };

        CharacterDatas::EnumAbilityType AbilityType =
            CharacterDatas::EnumAbilityType::ATK_Normal;  ///< stored as its number
        ConstValues baseValue;                            ///< the main amount per step
        std::optional<ConstValues> effectvalue;           ///< the second amount, for kinds 2, 4 and 5

        friend bool operator==(const SynergyAbility&, const SynergyAbility&) = default;
    };

    struct ActiveSynergyActionInfo {
        std::vector<SynergyAbility> abilities;  ///< the effects of the synergy's action, in order

        friend bool operator==(const ActiveSynergyActionInfo&, const ActiveSynergyActionInfo&) = default;
    };

    struct ActiveSynergyActionInfo_Healer : ActiveSynergyActionInfo {
        std::int32_t hitCount = 0;  ///< first hits on the healers' side that trigger the synergy

        friend bool operator==(const ActiveSynergyActionInfo_Healer&, const ActiveSynergyActionInfo_Healer&) = default;
    };

    struct ActiveSynergyActionInfo_Summoner : ActiveSynergyActionInfo {
        float attackDelay = 0;  ///< seconds between the synergy's attacks

        friend bool operator==(const ActiveSynergyActionInfo_Summoner&,
                               const ActiveSynergyActionInfo_Summoner&) = default;
    };

    using AbilityWeights = SerializedDictionary<CharacterDatas::EnumAbilityType, float>;
    using RangeWeights = SerializedDictionary<CharacterDatas::RangeType, float>;
    using BuffWeights = SerializedDictionary<CharacterDatas::BuffStats, float>;

    float const_atk = 0;  ///< weight of the attack part of the stat rating
    float const_hp = 0;
    float const_pdef = 0;
    float const_mdef = 0;
    AbilityWeights dic_const_base;
    AbilityWeights dic_const_effect;
    AbilityWeights dic_const_duration;
    RangeWeights dic_const_range;
    BuffWeights const_buff_effect;
    BuffWeights const_buff_duration;
    BuffWeights const_debuff_effect;
    BuffWeights const_debuff_duration;
    float pos_1_dmg = 0, pos_1_res = 0;
    float pos_2_dmg = 0, pos_2_res = 0;
    float pos_3_dmg = 0, pos_3_res = 0;
    float pos_4_dmg = 0, pos_4_res = 0;
    ActiveSynergyActionInfo KnightAttackInfo;
    SynergyStatIncrease KnightHPIncreaseInfo;
    SynergyStatIncrease KnightCritDecreaseInfo;
    ActiveSynergyActionInfo WizardInfo;
    ActiveSynergyActionInfo ThiefInfo;
    ActiveSynergyActionInfo_Healer HealerInfo;
    ActiveSynergyActionInfo_Summoner SummonerInfo;
    ActiveSynergyActionInfo ArcherInfo;

    // Weights of the combat-power rating: the stored weight, or 1 when there is none.
    float Get_ConstBase(CharacterDatas::EnumAbilityType type) const;
    float Get_ConstEffect(CharacterDatas::EnumAbilityType type) const;
    float Get_ConstDuration(CharacterDatas::EnumAbilityType type) const;
    float Get_ConstRange(CharacterDatas::RangeType type) const;
    /// From the buff table when `buff`, else from the debuff table.
    float Get_ConstBuffEffect(bool buff, CharacterDatas::BuffStats stats) const;
    float Get_ConstBuffDuration(bool buff, CharacterDatas::BuffStats stats) const;

    /// Damage bonus and resistance (fractions) of board row `pos` 0 to 3 (cell index / 3);
    /// 0 for any other row.
    float Get_PositionEffect_Dmg(int pos) const;
    float Get_PositionEffect_Res(int pos) const;

    friend bool operator==(const ConstValueSO&, const ConstValueSO&) = default;
};

void to_json(nlohmann::json& j, const ConstValueSO::SynergyStatIncrease& value);
void from_json(const nlohmann::json& j, ConstValueSO::SynergyStatIncrease& value);
void to_json(nlohmann::json& j, const ConstValueSO::SynergyAbility::ConstValues& value);
void from_json(const nlohmann::json& j, ConstValueSO::SynergyAbility::ConstValues& value);
void to_json(nlohmann::json& j, const ConstValueSO::SynergyAbility& value);
void from_json(const nlohmann::json& j, ConstValueSO::SynergyAbility& value);
void to_json(nlohmann::json& j, const ConstValueSO::ActiveSynergyActionInfo& value);
void from_json(const nlohmann::json& j, ConstValueSO::ActiveSynergyActionInfo& value);
void to_json(nlohmann::json& j, const ConstValueSO::ActiveSynergyActionInfo_Healer& value);
void from_json(const nlohmann::json& j, ConstValueSO::ActiveSynergyActionInfo_Healer& value);
void to_json(nlohmann::json& j, const ConstValueSO::ActiveSynergyActionInfo_Summoner& value);
void from_json(const nlohmann::json& j, ConstValueSO::ActiveSynergyActionInfo_Summoner& value);
void to_json(nlohmann::json& j, const ConstValueSO& value);
void from_json(const nlohmann::json& j, ConstValueSO& value);

}  // namespace plumvale
