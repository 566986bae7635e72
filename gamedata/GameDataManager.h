// The only access point to the static game tables: loads them once at start-up.
#pragma once

#include <memory>

#include "core/MonoSingleton.h"
#include "gamedata/AllSheetData.h"

namespace plumvale {

/// The static data manager, a component singleton reached through `Instance()`.
/// `LoadAllDatas` fills `sheetdata` once; it is never replaced or cleared afterwards, and
/// every row it holds is shared and read-only. Main thread only.
class GameDataManager : public MonoSingleton<GameDataManager> {
public:
    static constexpr const char* kExternalLocalizationAddress = "GameDatas/ExternalLocalizationData.asset";

    GameDataManager() = default;

    /// Loads, in this order and blocking: the character constants, the battle priority table,
    /// the external localization source (added to engine::Localization once) and the 24
    /// tables. Does nothing when the tables are already set, also after a load that failed
    /// while decoding them (the fatal dialog was shown then). A configuration asset that does
    /// not load is logged, shows the same fatal dialog and leaves the tables unset.
    void LoadAllDatas();

    /// The decoded tables; none until `LoadAllDatas` has run.
    const AllSheetData* Sheetdata() const { return sheetdata.get(); }

private:
    std::unique_ptr<AllSheetData> sheetdata;
    bool externalSourceAdded = false;
};

}  // namespace plumvale
