// Character definitions: typed views, texts, asset addresses and the stored form.
#include "gamedata/definitions/CharacterInfo.h"

#include <nlohmann/json.hpp>

#include "core/PrintLog.h"
#include "core/RecordJson.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterInfoComparer.h"

namespace plumvale::CharacterDatas {
namespace {

// Turns the texts and numbers of a character definition into typed enumeration values, translated
// names and asset addresses, and gives definitions a list order and a JSON form. The record's text
// fields are the only state: typed getters parse them on each call, and setters write the member
// name back. Names and most addresses are plain concatenations of the raw fields, so they do not
// pass through the typed getters. The three effect addresses share one folder lookup with a
// fallback. Nothing here checks that a term or an asset exists.
std::string Translate(const std::string& term) { return engine::Localization::GetTranslation(term); }

}  // namespace

CharacterType CharacterInfo::CharacterType() const {
    // Inside the class the bare name `CharacterType` finds this method, so the enumeration has to
    // be written with its namespace here and in the other members.
    return ParseMember(charactertype, CharacterDatas::CharacterType::None);
}
void CharacterInfo::SetCharacterType(CharacterDatas::CharacterType value) { charactertype = MemberName(value); }
TribeType CharacterInfo::Tribe() const { return ParseMember(tribe, TribeType::None); }
void CharacterInfo::SetTribe(TribeType value) { tribe = MemberName(value); }
JobType CharacterInfo::Job() const { return ParseMember(job, JobType::None); }
void CharacterInfo::SetJob(JobType value) { job = MemberName(value); }
AttackType CharacterInfo::AtkType() const { return ParseMember(atktype, AttackType::None); }
void CharacterInfo::SetAtkType(AttackType value) { atktype = MemberName(value); }

std::string CharacterInfo::Get_Name() const { return Translate("CharacterName/" + id); }
std::string CharacterInfo::Get_GradeName() const { return Translate("Grade_Rank/Grade_" + std::to_string(grade)); }
// Job and tribe terms share the prefix "Job_Tribe/", so a job and a tribe with the same text would
// get the same translation.
std::string CharacterInfo::Get_JobName() const { return Translate("Job_Tribe/" + job); }
std::string CharacterInfo::Get_TribeName() const { return Translate("Job_Tribe/" + tribe); }

// Uses the stored `job` text as it is, not `Job()`, so an unknown text ends up in the address
// instead of becoming `None`.
std::string CharacterInfo::Get_JobIconPath(bool small) const {
    return "GUI/Icons/Job/" + job + (small ? "_small.png" : ".png");
}

std::string CharacterInfo::Get_TribeIconPath(bool small) const {
    return "GUI/Icons/Tribe/" + tribe + (small ? "_small.png" : ".png");
}

std::string CharacterInfo::Get_AffinityIcon(int level) const {
    return "GUI/Icons/Affinity/" + tribe + "_" + std::to_string(level) + "step_icon.png";
}

std::string CharacterInfo::Get_PathPiece() const { return "GUI/Characters/CharacterPuzzle/" + resource_key + ".png"; }

std::string CharacterInfo::Get_PathPuzzleBoardPiece(int index) const {
    return "GUI/Characters/PuzzleBoard/" + resource_key + "_" + std::to_string(index) + ".png";
}

std::string CharacterInfo::Get_PathCardBig(std::string_view costume) const {
    return "GUI/Characters/Card_Big/" + resource_key + "_" + std::string(costume) + ".png";
}

std::string CharacterInfo::Get_PathCardMini(int rank, std::string_view costume) const {
    // This test comes first, so a monster or rank 0 ignores the costume as well as the rank.
    if (rank == 0 || CharacterType() == CharacterDatas::CharacterType::Monster) {
        return "GUI/Characters/Card_Mini/" + resource_key + ".png";
    }
    // A costume other than "Basic" has one card for all ranks. With key "abc" and rank 2, costume
    // "c1" gives "abc_c1.png", while "Basic" gives "abc_Basic_2.png".
    if (costume != "Basic") return "GUI/Characters/Card_Mini/" + resource_key + "_" + std::string(costume) + ".png";
    return "GUI/Characters/Card_Mini/" + resource_key + "_Basic_" + std::to_string(rank) + ".png";
}

std::string CharacterInfo::Get_PathCardInGame(int rank) const {
    return "GUI/Characters/Card_Ingame/" + resource_key + "_" + std::to_string(rank) + ".png";
}

std::string CharacterInfo::Get_PathIllust(int rank) const {
    // Only the monster kind drops the rank here. Unlike the mini card, rank 0 is not special and
    // gives a name ending in "_0.png".
    if (CharacterType() == CharacterDatas::CharacterType::Monster)
        return "GUI/Characters/Illust/" + resource_key + ".png";
    return "GUI/Characters/Illust/" + resource_key + "_" + std::to_string(rank) + ".png";
}

std::string CharacterInfo::Get_PathSpine() const { return "SpineCharacter/Ingame/" + spine_key + ".asset"; }

std::string CharacterInfo::Get_PathUISpine() const { return "SpineCharacter/NovelCharacters/" + spine_key + ".asset"; }

std::string CharacterInfo::Get_PathIngameVoiceClip(eIngameVoice voice) const {
    return "AudioFiles/Voice/" + resource_key + "/" + MemberName(voice) + ".wav";
}

std::string CharacterInfo::EffectPath(const std::string& key, bool useKey, std::string_view prefix,
                                      std::string_view suffix, const std::string& missingLog) const {
    // Points into `dic_effectpath` rather than copying the folder name; null means no folder
    // chosen yet.
    const std::string* folder = nullptr;
    if (useKey) {
        if (auto found = dic_effectpath.find(key); found != dic_effectpath.end()) folder = &found->second;
    }
    // Reached both when the key was not to be used and when it was not found, so a wrong costume
    // id silently gives the first entry's folder. The log appears only when the dictionary is
    // empty.
    if (folder == nullptr && !dic_effectpath.empty()) folder = &dic_effectpath.begin()->second;
    if (folder == nullptr) {
        PrintLog::Log(missingLog);
        return {};
    }
    return std::string(prefix) + *folder + std::string(suffix);
}

std::string CharacterInfo::Get_PathSpotSOData(std::string_view costumeID) const {
    const std::string key(costumeID);
    return EffectPath(key, !costumeID.empty(), "Ingame_Resources/Characters/", "/SpotSO.asset",
                      "Not exist PathSpot : " + key);
}

std::string CharacterInfo::Get_PathSkillEffect(std::string_view costumeID) const {
    // An empty costume id would leave a key ending in "_", but the lookup is then skipped and the
    // key serves only the log text.
    const std::string key = id + "_" + std::string(costumeID);
    return EffectPath(key, !costumeID.empty(), "Ingame_Resources/Characters/", "/SkillRoot.prefab",
                      "Not exist skill effect : " + key);
}

std::string CharacterInfo::Get_PathBasicAttackEffect(std::string_view costumeID) const {
    const std::string key(costumeID);
    return EffectPath(key, !costumeID.empty(), "Ingame_Resources/Characters/", "/BasicAttackRoot.prefab",
                      "Not exist basic attack effect : " + key);
}

std::int32_t CharacterInfo::Get_SpawnCost(int rank) const {
    // The lower bound is tested first, so `rank - 1` is never negative when cast to an unsigned
    // index. With three costs, rank 3 reads index 2 and rank 4 gives -1.
    if (rank < 1 || static_cast<std::size_t>(rank - 1) >= spawncost.size()) return -1;
    return spawncost[static_cast<std::size_t>(rank - 1)];
}

const ArtifactInfo* CharacterInfo::Get_ArtifactInfo(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= artifactinfo.size()) return nullptr;
    // The pointer refers into the definition's own vector, so it is valid only while the
    // definition lives and that list is not changed.
    return &artifactinfo[static_cast<std::size_t>(index)];
}

int CharacterInfoComparer::Compare(const CharacterInfo& a, const CharacterInfo& b) {
    if (a.grade != b.grade) return a.grade > b.grade ? -1 : 1;
    // `compare` promises only a sign, so the result is reduced to -1, 0 or 1. Zero needs both
    // grade and id to be equal.
    const int order = a.id.compare(b.id);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The JSON library finds this function and `from_json` by argument-dependent lookup, so both must
// stay in the namespace of `CharacterInfo`.
void to_json(nlohmann::json& j, const CharacterInfo& info) { record::WriteJson(j, info); }

void from_json(const nlohmann::json& j, CharacterInfo& info) { record::ReadJson(j, info); }

}  // namespace plumvale::CharacterDatas
