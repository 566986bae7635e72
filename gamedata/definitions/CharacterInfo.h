// The static definition of a character: kind, growth, skills, costs and asset addresses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/RecordFields.h"

#include "core/SerializedDictionary.h"
#include "gamedata/definitions/ArtifactInfo.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/definitions/GiftInfo.h"
#include "gamedata/definitions/SkillInfo.h"
#include "gamedata/definitions/StatsInfo.h"
#include "gamedata/definitions/eIngameVoice.h"

namespace plumvale::CharacterDatas {

/// One definition per character of every kind, enemies and monsters included. Shared and
/// read-only once loaded. Text fields that name enumeration members are read through the typed
/// views (`Job()`, ...), which give the enumeration's `None` for a missing or unknown text.
struct CharacterInfo {
    std::string id;                       ///< also the key of the terms "CharacterName/{0}"
    std::string charactertype;            ///< member name of CharacterType
    std::string resource_key;             ///< key of the pictures and voices
    std::string spine_key;                ///< key of the skeletons
    std::string spine_fixskin;            ///< when not empty the skin always shown; costumes do not apply
    std::int32_t grade = 0;               ///< 1 to 3
    std::string tribe;                    ///< member name of TribeType
    std::string job;                      ///< member name of JobType
    std::string atktype;                  ///< member name of AttackType
    std::vector<std::int32_t> spawncost;  ///< in-battle cost, index = rank - 1
    StatsInfo statsinfo;
    SkillInfo activeskillinfo;
    SkillInfo passiveskillinfo;              ///< carried, read by no operation
    std::vector<GiftInfo> giftinfo;          ///< entry L raises the affinity level from L to L+1
    std::vector<ArtifactInfo> artifactinfo;  ///< index 0 the stat artifact, 1 the skill artifact
    /// Effect folder names by costume id, or, for the skill effect, by "<id>_<costume id>".
    SerializedDictionary<std::string, std::string> dic_effectpath;

    CharacterDatas::CharacterType CharacterType() const;
    void SetCharacterType(CharacterDatas::CharacterType value);
    TribeType Tribe() const;
    void SetTribe(TribeType value);
    JobType Job() const;
    void SetJob(JobType value);
    AttackType AtkType() const;
    void SetAtkType(AttackType value);

    /// Translations of "CharacterName/{0}" (id), "Grade_Rank/Grade_{0}" (grade) and
    /// "Job_Tribe/{0}" (the job or tribe text).
    std::string Get_Name() const;
    std::string Get_GradeName() const;
    std::string Get_JobName() const;
    std::string Get_TribeName() const;
    std::int32_t Get_Grade() const { return grade; }

    // Asset addresses. The costume texts are costume ids; "Basic" is the basic costume.
    std::string Get_JobIconPath(bool small) const;
    std::string Get_TribeIconPath(bool small) const;
    std::string Get_AffinityIcon(int level) const;
    std::string Get_PathPiece() const;
    std::string Get_PathPuzzleBoardPiece(int index) const;
    std::string Get_PathCardBig(std::string_view costume) const;
    /// Rank 0 or a monster: the card without costume or rank; else the costume's card, or for
    /// "Basic" the basic card of that rank.
    std::string Get_PathCardMini(int rank, std::string_view costume) const;
    std::string Get_PathCardInGame(int rank) const;
    std::string Get_PathIllust(int rank) const;
    std::string Get_PathSpine() const;
    std::string Get_PathUISpine() const;
    std::string Get_PathIngameVoiceClip(eIngameVoice voice) const;

    /// The effect folder of the costume, else the first stored one, filled into the address
    /// pattern; with no effect folder at all it logs and gives the empty text.
    std::string Get_PathSpotSOData(std::string_view costumeID) const;
    /// As above, keyed by "<id>_<costumeID>".
    std::string Get_PathSkillEffect(std::string_view costumeID) const;
    std::string Get_PathBasicAttackEffect(std::string_view costumeID) const;

    /// The in-battle cost at `rank` (from 1); -1 outside the list.
    std::int32_t Get_SpawnCost(int rank) const;
    const SkillInfo& Get_ActiveSkillInfo() const { return activeskillinfo; }
    const SkillInfo& Get_PassiveSkillInfo() const { return passiveskillinfo; }
    /// The artifact of a slot; none outside the list.
    const ArtifactInfo* Get_ArtifactInfo(int index) const;

    friend bool operator==(const CharacterInfo&, const CharacterInfo&) = default;

private:
    std::string EffectPath(const std::string& key, bool useKey, std::string_view prefix, std::string_view suffix,
                           const std::string& missingLog) const;
};

/// The stored fields, in reading order (core/RecordFields.h).
constexpr auto RecordFields(const CharacterInfo*) {
    return std::tuple(
        record::Member("id", &CharacterInfo::id), record::Member("charactertype", &CharacterInfo::charactertype),
        record::Member("resource_key", &CharacterInfo::resource_key),
        record::Member("spine_key", &CharacterInfo::spine_key),
        record::Member("spine_fixskin", &CharacterInfo::spine_fixskin), record::Member("grade", &CharacterInfo::grade),
        record::Member("tribe", &CharacterInfo::tribe), record::Member("job", &CharacterInfo::job),
        record::Member("atktype", &CharacterInfo::atktype), record::Member("spawncost", &CharacterInfo::spawncost),
        record::Member("statsinfo", &CharacterInfo::statsinfo),
        record::Member("activeskillinfo", &CharacterInfo::activeskillinfo),
        record::Member("passiveskillinfo", &CharacterInfo::passiveskillinfo),
        record::Member("giftinfo", &CharacterInfo::giftinfo),
        record::Member("artifactinfo", &CharacterInfo::artifactinfo),
        record::Member("dic_effectpath", &CharacterInfo::dic_effectpath));
}

/// Stored form: an object with the fields above under their names; `statsinfo`, the skills,
/// gifts and artifacts as nested objects, `dic_effectpath` as {"Keys": [...], "Values": [...]}.
void to_json(nlohmann::json& j, const CharacterInfo& info);
void from_json(const nlohmann::json& j, CharacterInfo& info);

}  // namespace plumvale::CharacterDatas
