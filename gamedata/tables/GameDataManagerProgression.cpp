// GameDataManager's stage and episode rules: open, cleared and locked stages, episode states.
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/SingletonRegistry.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {

namespace {

/// Nothing cleared, nothing read: the rules' view before the player state registers.
class NoProgress : public IPlayerProgress {
public:
    // Zero works as nothing cleared because the rules look the id up in the village lists, and an
    // id found in none of them counts as no progress.
    std::int32_t NormalStageId() const override { return 0; }
    std::int32_t ThemeNormalStageId() const override { return 0; }
    std::int32_t MainChapter() const override { return 0; }
    std::int32_t MainEpisode() const override { return 0; }
    // Get_EpisodeState tests this pointer for null before searching it, so null stands for no sub
    // chapter opened.
    const SubEpisodeMap* SubEpisodeOpen() const override { return nullptr; }
};

// The static lives inside the function, so it is built on first use whatever the start-up order of
// other files. Returning a reference lets the setter and the reset change the same pointer.
std::shared_ptr<const IPlayerProgress>& RegisteredProgress() {
    static std::shared_ptr<const IPlayerProgress> progress;
    return progress;
}

void ResetProgressForTests() { RegisteredProgress().reset(); }

/// A stage's village in one kind of list, with the stage's position there.
struct Placed {
    const SD_VillageInfo::RowData* village = nullptr;
    // Stays -1 together with the null village, so Get_StageIndex can return it directly for a
    // stage that was not found.
    int index = -1;
    explicit operator bool() const { return village != nullptr; }
    // Dereferences the village, so test the Placed object first.
    int Number() const { return village->Number(); }
};

int IndexOf(const std::vector<std::int32_t>& list, std::int32_t id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == id) return static_cast<int>(i);
    }
    return -1;
}

// Gives -1 for an empty list; the cast comes before the subtraction so that the unsigned size does
// not wrap.
int LastIndex(const std::vector<std::int32_t>& list) { return static_cast<int>(list.size()) - 1; }

/// The decimal stage id of a story row's lock value; none for anything else.
std::optional<std::int32_t> ParseStageId(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the end test rejects text such
    // as 12a. A number too large for 32 bits is refused through the error code.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// A loaded table without rows still counts as present; only a missing container, table or row list
// gives false.
bool HasVillageRows(const GameDataManager& data) {
    const AllSheetData* sheets = data.Sheetdata();
    return sheets != nullptr && sheets->sd_villageinfo() != nullptr && sheets->sd_villageinfo()->Datas() != nullptr;
}

bool HasStoryRows(const GameDataManager& data) {
    const AllSheetData* sheets = data.Sheetdata();
    return sheets != nullptr && sheets->sd_storymodeinfo() != nullptr && sheets->sd_storymodeinfo()->Datas() != nullptr;
}

// Finds the village first, then the stage's position in the list that matched. Any difficulty but
// Normal means the hard list, as in Get_VillageInfoByStageId.
Placed Place(const GameDataManager& data, int stageid, VillageDifficulty difficulty) {
    Placed placed;
    placed.village = data.Get_VillageInfoByStageId(stageid, difficulty);
    if (placed.village != nullptr) {
        const auto& list =
            difficulty == VillageDifficulty::Normal ? placed.village->NormalStage() : placed.village->HardStage();
        placed.index = IndexOf(list, stageid);
    }
    return placed;
}

}  // namespace

// Shares ownership of the progress object and replaces the earlier one. Passing null brings back
// the view in which nothing is cleared.
void GameDataManager::SetPlayerProgress(std::shared_ptr<const IPlayerProgress> progress) {
    SingletonRegistry::Register(&ResetProgressForTests);
    RegisteredProgress() = std::move(progress);
}

// The reference is not owning: do not keep it across a call to SetPlayerProgress, which may
// release the object behind it.
const IPlayerProgress& GameDataManager::PlayerProgress() {
    static const NoProgress none;
    const auto& registered = RegisteredProgress();
    return registered ? *registered : none;
}

// Judges curid against lastid, the furthest stage cleared. The normal rules need just these two
// ids, while the hard rules also read the registered player progress.
StageState GameDataManager::CheckClearStage(VillageDifficulty diff, int lastid, int curid) const {
    if (!HasVillageRows(*this)) return StageState::Lock;
    if (diff == VillageDifficulty::Normal) {
        const Placed last = Place(*this, lastid, VillageDifficulty::Normal);
        const Placed cur = Place(*this, curid, VillageDifficulty::Normal);
        // Without a known last stage, only the first stage of village 1 is open.
        if (!last) return cur && cur.Number() == 1 && cur.index == 0 ? StageState::Open : StageState::Lock;
        if (!cur) return StageState::Lock;
        if (cur.Number() == last.Number()) {
            // With the last clear at index 2, indexes 0 to 2 are Clear, index 3 is Open and index
            // 4 is Lock.
            if (cur.index <= last.index) return StageState::Clear;
            return cur.index == last.index + 1 ? StageState::Open : StageState::Lock;
        }
        if (cur.Number() < last.Number()) return StageState::Clear;
        const bool nextVillage = cur.Number() == last.Number() + 1;
        // Moving to the next village requires the last one to be finished. If village 1 has five
        // stages, the first stage of village 2 opens once the last clear is at index 4, and stays
        // locked at index 3.
        const bool lastWasFinal = last.index == LastIndex(last.village->NormalStage());
        return nextVillage && cur.index == 0 && lastWasFinal ? StageState::Open : StageState::Lock;
    }
    if (diff != VillageDifficulty::Hard) return StageState::Lock;

    const Placed last = Place(*this, lastid, VillageDifficulty::Hard);
    const Placed cur = Place(*this, curid, VillageDifficulty::Hard);
    int n = -1;
    // Passing an int selects the overload that reports the stage's position, not its difficulty.
    // It leaves n at -1 when the stage is unknown.
    const SD_VillageInfo::RowData* normalVillage = Get_VillageInfoFindStage(PlayerProgress().NormalStageId(), n);
    const bool normalAtVillageEnd = normalVillage != nullptr && n == LastIndex(normalVillage->NormalStage());

    if (!cur) return StageState::Lock;
    const int ch = cur.index;
    if (!last) {
        if (normalVillage == nullptr || ch != 0) return StageState::Lock;
        // With no hard stage cleared, only village 1 can open, and only at its first stage. Normal
        // progress in village 2 or later is enough; progress still in village 1 must be at its
        // last stage.
        if (cur.Number() < normalVillage->Number()) return cur.Number() == 1 ? StageState::Open : StageState::Lock;
        if (cur.Number() > normalVillage->Number()) return StageState::Lock;
        return cur.Number() == 1 && normalAtVillageEnd ? StageState::Open : StageState::Lock;
    }
    const int lh = last.index;
    if (cur.Number() < last.Number()) return StageState::Clear;
    if (cur.Number() == last.Number()) {
        if (ch <= lh) return StageState::Clear;
        return ch == lh + 1 ? StageState::Open : StageState::Lock;
    }
    if (cur.Number() != last.Number() + 1) return StageState::Lock;
    // The first hard stage of a village also needs that village's normal stages finished.
    if (normalVillage == nullptr) return StageState::Lock;
    // Say the stage asked for is in village 3. Normal progress in village 4 passes at index 0,
    // progress in village 3 passes only from its last stage, and progress in village 2 keeps it
    // locked.
    if (normalVillage->Number() > cur.Number()) {
        if (ch != 0) return StageState::Lock;
    } else if (normalVillage->Number() == cur.Number()) {
        if (ch != 0 || !normalAtVillageEnd) return StageState::Lock;
    } else {
        return StageState::Lock;
    }
    // The normal side is satisfied by now; what remains is that the previous village's hard list
    // was cleared to its end.
    return lh == LastIndex(last.village->HardStage()) ? StageState::Open : StageState::Lock;
}

// Once both stages are found, only their positions in the stage lists are compared; village
// numbers matter just for the opening case, where nothing is cleared yet.
StageState GameDataManager::CheckClearThemeStage(int lastid, int curid) const {
    if (!HasVillageRows(*this)) return StageState::Lock;
    const Placed last = Place(*this, lastid, VillageDifficulty::Normal);
    const Placed cur = Place(*this, curid, VillageDifficulty::Normal);
    if (!cur) return StageState::Lock;
    if (!last) return cur.Number() == 1 && cur.index == 0 ? StageState::Open : StageState::Lock;
    if (cur.index <= last.index) return StageState::Clear;
    return cur.index == last.index + 1 ? StageState::Open : StageState::Lock;
}

int GameDataManager::Get_StageIndex(int stageid, VillageDifficulty difficulty) const {
    const bool normal = difficulty == VillageDifficulty::Normal;
    return Place(*this, stageid, normal ? VillageDifficulty::Normal : VillageDifficulty::Hard).index;
}

// Searches both lists; if an id is in a normal and a hard list, the hard position wins. -1 means
// neither holds it.
int GameDataManager::Get_StageIndex(int stageid) const {
    int index = Place(*this, stageid, VillageDifficulty::Normal).index;
    if (const Placed hard = Place(*this, stageid, VillageDifficulty::Hard)) index = hard.index;
    return index;
}

const SD_VillageInfo::RowData* GameDataManager::Get_VillageInfoFindStage(int stageid,
                                                                         VillageDifficulty& difficulty) const {
    // Set before the search, so a failed lookup also leaves Normal here; the null return is what
    // tells a miss.
    difficulty = VillageDifficulty::Normal;
    if (const auto* village = Get_VillageInfoByStageId(stageid, VillageDifficulty::Normal)) return village;
    if (const auto* village = Get_VillageInfoByStageId(stageid, VillageDifficulty::Hard)) {
        difficulty = VillageDifficulty::Hard;
        return village;
    }
    return nullptr;
}

const SD_VillageInfo::RowData* GameDataManager::Get_VillageInfoFindStage(int stageid, int& stageindex) const {
    // Normal lists are tried before hard ones, so an id present in both is reported with its
    // normal position.
    for (VillageDifficulty difficulty : {VillageDifficulty::Normal, VillageDifficulty::Hard}) {
        if (const Placed placed = Place(*this, stageid, difficulty)) {
            stageindex = placed.index;
            return placed.village;
        }
    }
    stageindex = -1;
    return nullptr;
}

// Main episodes are judged from stage and reading progress. Sub episodes depend on their lock type
// and on the map of opened episodes.
EpisodeState GameDataManager::Get_EpisodeState(const SD_StoryModeInfo::RowData& rowdata) const {
    const IPlayerProgress& progress = PlayerProgress();
    const auto lockStage = ParseStageId(rowdata.LockValue());

    if (rowdata.Category() == SD_StoryModeInfo::StoryInfo_Category::Main) {
        if (!lockStage) return EpisodeState::Locked;
        const Placed lock = Place(*this, *lockStage, VillageDifficulty::Normal);
        const Placed reached = Place(*this, progress.NormalStageId(), VillageDifficulty::Normal);
        if (!reached || !lock) return EpisodeState::Locked;
        // Village number decides first and the position only within the same village: village 3 at
        // index 0 is past a lock at village 2, index 4.
        const bool isReached =
            reached.Number() > lock.Number() || (reached.Number() == lock.Number() && reached.index >= lock.index);
        if (!isReached) return EpisodeState::Locked;
        // The previous episode is checked before this one, so an unlocked episode gives NeedPrev
        // until its predecessor is read.
        if (!Get_IsPrevEpisodeRead(rowdata)) return EpisodeState::NeedPrev;
        return Get_IsEpisodeRead(rowdata) ? EpisodeState::Read : EpisodeState::New;
    }
    if (rowdata.Category() != SD_StoryModeInfo::StoryInfo_Category::Sub) return EpisodeState::Locked;

    // The chapter pointer stays null both when there is no map and when the map has no entry for
    // this chapter; the cases below treat the two alike.
    const auto* opened = progress.SubEpisodeOpen();
    const std::map<std::int32_t, EpisodeState>* chapter = nullptr;
    if (opened != nullptr) {
        if (auto it = opened->find(rowdata.Chapter()); it != opened->end()) chapter = &it->second;
    }
    const std::int32_t episode = rowdata.Episode();

    switch (rowdata.LockType()) {
        case SD_StoryModeInfo::LockType::Stage: {
            const int si = lockStage ? Get_StageIndex(*lockStage, VillageDifficulty::Normal) : -1;
            const int ti = Get_StageIndex(progress.ThemeNormalStageId(), VillageDifficulty::Normal);
            // Both ids must be found, since an index of -1 cannot be ordered meaningfully against
            // a real one.
            if (si == -1 || ti == -1 || ti < si) return EpisodeState::Locked;
            if (chapter == nullptr) return episode == 1 ? EpisodeState::New : EpisodeState::Locked;
            // Presence in the map is enough for Read here, whatever state is stored. With episodes
            // 1 and 2 present, 2 is Read, 3 is New and 4 is NeedPrev.
            if (chapter->count(episode) != 0) return EpisodeState::Read;
            if (episode == 1) return EpisodeState::New;
            if (episode < 1) return EpisodeState::NeedPrev;
            return chapter->count(episode - 1) != 0 ? EpisodeState::New : EpisodeState::NeedPrev;
        }
        case SD_StoryModeInfo::LockType::Achievement:
        case SD_StoryModeInfo::LockType::None: {
            if (chapter == nullptr) return EpisodeState::Locked;
            // These lock types have no stage test: the state stored in the progress map is
            // returned as it is, and an absent episode is Locked.
            auto it = chapter->find(episode);
            return it == chapter->end() ? EpisodeState::Locked : it->second;
        }
        default:
            return EpisodeState::Locked;
    }
}

bool GameDataManager::Get_IsPrevEpisodeRead(const SD_StoryModeInfo::RowData& curdata) const {
    if (!HasStoryRows(*this)) return false;
    // The first episode has no predecessor, so it passes in any category.
    if (curdata.Episode() == 1) return true;
    if (curdata.Category() != SD_StoryModeInfo::StoryInfo_Category::Main) return false;
    // Widened to 64 bits before subtracting, so the smallest 32-bit episode number cannot
    // overflow.
    const std::int64_t previous = static_cast<std::int64_t>(curdata.Episode()) - 1;
    for (const auto& row : *Sheetdata()->sd_storymodeinfo()->Datas()) {
        if (row.Category() == curdata.Category() && row.Chapter() == curdata.Chapter() && row.Episode() == previous) {
            return Get_IsEpisodeRead(row);
        }
    }
    // No row precedes this one, for example after a gap in the numbering; the episode then counts
    // as waiting for its predecessor.
    return false;
}

// Progress is one furthest point, compared by chapter and then by episode. At chapter 3, episode
// 2, all of chapter 2 is read, as is 3-2, but 3-3 is not.
bool GameDataManager::Get_IsEpisodeRead(const SD_StoryModeInfo::RowData& data) const {
    if (data.Category() != SD_StoryModeInfo::StoryInfo_Category::Main) return false;
    const IPlayerProgress& progress = PlayerProgress();
    if (data.Chapter() < progress.MainChapter()) return true;
    if (data.Chapter() != progress.MainChapter()) return false;
    return data.Episode() <= progress.MainEpisode();
}

}  // namespace plumvale
