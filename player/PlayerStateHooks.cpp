// The player state's registrations into the server client and the stage rules.
#include "player/PlayerStateHooks.h"

#include <memory>

#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIHooks.h"
#include "player/UserDataManager.h"

namespace plumvale {

namespace {

// Two stateless adapters carry calls from the libraries below up into the player state, and
// `Register` hands one of each to its library as a shared object. Each call looks up
// `UserDataManager::Instance()` afresh instead of keeping a reference, so an adapter outlives any
// single copy of the player.
class CopyRefresher final : public IAuthRefresher {
public:
    void RefreshAuth() override { UserDataManager::Instance().RefreshAuth(); }
};

class CopyProgress final : public IPlayerProgress {
public:
    std::int32_t NormalStageId() const override { return UserDataManager::Instance().normalStageId; }
    std::int32_t ThemeNormalStageId() const override { return UserDataManager::Instance().themeNormalStageId; }
    std::int32_t MainChapter() const override { return UserDataManager::Instance().mainChapter; }
    std::int32_t MainEpisode() const override { return UserDataManager::Instance().mainEpisode; }
    const SubEpisodeMap* SubEpisodeOpen() const override {
        const auto& open = UserDataManager::Instance().subEpisodeOpen;
        // Points into the copy itself, so it must not be kept across a progress reply or a logout;
        // null means no side-story record yet.
        return open ? &*open : nullptr;
    }
};

}  // namespace

void PlayerStateHooks::Register() {
    RestAPIHooks::SetAuthRefresher(std::make_shared<CopyRefresher>());
    GameDataManager::SetPlayerProgress(std::make_shared<CopyProgress>());
}

}  // namespace plumvale
