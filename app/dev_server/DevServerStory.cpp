// The development server's story episodes and their readings.
#include "app/dev_server/DevServerStory.h"

#include <algorithm>

#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

using Category = SD_StoryModeInfo::StoryInfo_Category;

}  // namespace

bool IsStoryEpisode(pt::PtStageType type) { return type == pt::MainEpisode || type == pt::SubEpisode; }

const SD_StoryModeInfo::RowData* StoryEpisodeRow(const DevServerTables& tables, const pt::PtStage& stage) {
    if (!IsStoryEpisode(stage.stagetype())) return nullptr;
    // The category comes from the stage type once, so a main and a side episode with the same
    // chapter and episode numbers find different rows.
    const Category category = stage.stagetype() == pt::MainEpisode ? Category::Main : Category::Sub;
    for (const auto& row : tables.Rows<SD_StoryModeInfo>()) {
        if (row.Type() == SD_StoryModeInfo::StoryInfo_Type::Episode && row.Category() == category &&
            row.Chapter() == stage.id() && row.Episode() == stage.episode()) {
            return &row;
        }
    }
    return nullptr;
}

bool IsEpisodeRead(const pt::PtUserResp& player, const SD_StoryModeInfo::RowData& episode) {
    const pt::PtUserGameMeta& meta = player.gamemeta();
    if (episode.Category() == Category::Main) {
        const pt::PtMainEpisodeMeta& furthest = meta.mainepisode();
        // Main progress is one furthest point, compared by chapter first and episode second. With
        // chapter 3 episode 5 as the furthest, 2-9 and 3-5 count as read and 3-6 does not.
        return episode.Chapter() < furthest.chapter() ||
               (episode.Chapter() == furthest.chapter() && episode.Episode() <= furthest.episode());
    }
    // Side episodes have no reading order, so each chapter keeps its own list of episodes read. A
    // chapter without an entry has none read.
    const pt::PtIntList* read = OrderedMap(meta.subepisode().clear()).Find(episode.Chapter());
    return read != nullptr &&
           std::find(read->values().begin(), read->values().end(), episode.Episode()) != read->values().end();
}

Outcome CompleteStoryEpisode(PlayerState::Draft& draft, const SD_StoryModeInfo::RowData& episode,
                             const StoryRewards& rewards, pt::PtStageClearRewards& reply) {
    // A repeated reading succeeds but leaves the reply and the draft untouched, so the diamonds
    // are paid once.
    if (IsEpisodeRead(draft.Player(), episode)) return {};
    reply.mutable_firstclearreward()->set_diamond(
        rewards.Diamonds(episode.Category(), episode.Chapter(), episode.Episode()));
    // Credited before the progress moves: a refusal returns with the episode still unread. The
    // reply already holds the reward by then, so callers must look at the outcome first.
    if (Outcome credited = draft.Credit(reply.firstclearreward()); !credited) return credited;
    pt::PtUserGameMeta& meta = *draft.Player().mutable_gamemeta();
    if (episode.Category() == Category::Main) {
        // Not read, so it lies after the furthest one read.
        meta.mutable_mainepisode()->set_chapter(episode.Chapter());
        meta.mutable_mainepisode()->set_episode(episode.Episode());
    } else {
        // The read check at the top keeps an episode from being listed twice in its chapter.
        OrderedMap(meta.mutable_subepisode()->mutable_clear()).Mutable(episode.Chapter()).add_values(episode.Episode());
    }
    return {};
}

}  // namespace plumvale::devserver
