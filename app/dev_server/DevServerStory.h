// The development server's story episodes: played as stages through the stage endpoints, read
// into the player's story progress, their first reading rewarded with diamonds.
#pragma once

#include <cstdint>

#include "app/dev_server/DevServerRewardFiles.h"
#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerState.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// Whether a stage start of `type` opens a story episode (`MainEpisode` or `SubEpisode`) rather
/// than a battle.
bool IsStoryEpisode(pt::PtStageType type);

/// The episode row of the story table a start names: an `Episode` row of the category of
/// `stage.stageType` (11 main, 21 side), chapter `stage.id` and episode `stage.episode`; none
/// when the table has no such row.
const SD_StoryModeInfo::RowData* StoryEpisodeRow(const DevServerTables& tables, const pt::PtStage& stage);

/// Whether the player has read that episode: a main one at or before the furthest one read
/// (`gameMeta.mainEpisode`), a side one in `gameMeta.subEpisode.clear`.
bool IsEpisodeRead(const pt::PtUserResp& player, const SD_StoryModeInfo::RowData& episode);

/// Completes a reading of `episode`: on the first one the reply's `firstClearReward` holds the
/// episode's diamonds of `rewards`, credited, and the progress moves on (the furthest main
/// episode read, or the side episode listed as read). A later reading answers nothing more.
Outcome CompleteStoryEpisode(PlayerState::Draft& draft, const SD_StoryModeInfo::RowData& episode,
                             const StoryRewards& rewards, pt::PtStageClearRewards& reply);

}  // namespace plumvale::devserver
