// The development server's maze run: its floors from a file, each floor's rewards from the
// maze-stage table's rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerTables.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The one maze run the development server plays out, floor after floor.
///
/// The floors, in order, are "dev_server/maze.json" under the data folder, read at each request:
/// {"floors": [{"stage": <maze stage number>, "isSpecial": <bool>}, ...]}. A floor's rewards are
/// the row of its `stage` in the maze-stage table (`SD_MazeStageInfo`): `reward`, and
/// `specialreward` as well on a special floor. The run stands at its first floor when the object
/// is made and is over after its last; it knows no day boundary and no new run, and keeps apart
/// from the player state (the rewards are not credited). The callers check the server token.
/// Thread-safe.
class DevServerMaze {
public:
    /// `startedAtMs`: the run's start, Unix milliseconds, reported as the maze's `timestamp`.
    /// `tables` must outlive the run.
    DevServerMaze(std::filesystem::path dataFolder, const DevServerTables& tables, std::int64_t startedAtMs);

    /// The reply to "api/game/maze/stage/start" (no body): `PtStringResp` {0, a new stage token
    /// for the current floor}. `PtError` {InvalidRequest} when the run is over, {InvalidData}
    /// when the floor has no table row, {InternalServerError} when the floors do not read.
    std::string StageStart();

    /// The reply to "api/game/maze/stage/finish" with `body` an encoded `PtString` {stage token}:
    /// `PtMazeResult` {0, the floor's `reward`, its `special` only on a special floor, the next
    /// floor as `stage` (absent after the last)}; the run moves on and every token of the floor
    /// is spent. A token that was never given, is spent or belongs to a passed floor gets
    /// `PtError` {InvalidData} and changes nothing.
    std::string StageFinish(std::string_view body);

    /// The run as the player state's maze section: the start as `timestamp`, one entry given
    /// and used (`chance` 1, `consumption` 1), the current floor as `stage` while the run goes on.
    pt::PtMazeMeta Meta() const;

private:
    std::filesystem::path data_;
    const DevServerTables& tables_;
    std::int64_t startedAtMs_;
    mutable std::mutex mutex_;
    /// The index of the current floor in the floors file. Guarded by `mutex_`.
    std::size_t floor_ = 0;
    /// Stage tokens given and not spent -> the index of their floor. Guarded by `mutex_`.
    std::map<std::string, std::size_t> tokens_;
};

}  // namespace plumvale::devserver
