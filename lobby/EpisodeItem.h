// EpisodeItem: one episode cell of the story screen; it also plays the episode: a first reading
// framed by the stage start and completion, a replay that sends nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/EpisodeState.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "protocol/Messages.h"
#include "ui/FadeGroup.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// Main thread only. While an episode plays, its reading (row, state, token and the list's
/// refresh) is held by the runtime's listeners, so recycling the cell does not change it.
class EpisodeItem final : public engine::Copyable<EpisodeItem> {
public:
    static constexpr const char* kComponentName = "EpisodeItem";
    using EpisodeState = plumvale::EpisodeState;

    engine::Ref<engine::Image> image_thumb;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_chapter;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> newMark;
    engine::Ref<ItemIcon> reward;
    engine::Ref<engine::Text> text_lockcon;
    EpisodeState curState = EpisodeState::Locked;
    /// The stage token of the current first reading.
    std::string datavalue;
    engine::Ref<FadeGroup> fadegroup;
    /// Refreshes the whole list.
    std::function<void()> action;
    const SD_StoryModeInfo::RowData* curData = nullptr;

    /// Fills the cell; with `fade` it starts invisible (a fade group added when it has none),
    /// without it shows at once.
    void Set(const SD_StoryModeInfo::RowData& row, std::function<void()> refresh, bool fade);
    /// The state from the progress, and the overlays, new mark, reward and lock text that go with it.
    void SetEpisodeState();
    /// The cell's button: the confirmation box.
    void OnClickEnterButton();
    void OnClickResult(bool result);
    /// Stops the lobby music and starts the script; a start that fails gives the overlay back,
    /// destroys the runtime and brings the music back, and nothing is sent.
    void StartStory();
    void Player_OnPlay(const std::string& script);
    void Player_OnStop(const std::string& script);
    void Resp_EpisodeStart(const pt::PtStringResp& reply);
    void Resp_EpisodeComplete(const pt::PtStageClearRewards& reply);
    void PlayFadeIn(float fadeTime, float delay);

    /// The start-up of the last StartStory (an empty task before one).
    const engine::Task<void>& StartUp() const { return startUp_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    struct Reading;
    static engine::Task<void> StartUpAsync(std::shared_ptr<Reading> reading);
    static void ApplySoundSettings();
    static void Finish(const std::shared_ptr<Reading>& reading);
    static void Complete(const std::shared_ptr<Reading>& reading, const pt::PtStageClearRewards& reply);
    std::shared_ptr<Reading> NewReading() const;
    engine::Task<void> startUp_;
};

}  // namespace plumvale
