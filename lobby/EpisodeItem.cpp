// The episode cell: its display and the playing of its episode.
#include "lobby/EpisodeItem.h"

#include <charconv>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/StoryRuntime.h"
#include "net/LoadTicketCounter.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/MessageBox.h"
#include "ui/UINetworkLoadScreen.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {
namespace {

using Category = SD_StoryModeInfo::StoryInfo_Category;
using Lock = SD_StoryModeInfo::LockType;
using engine::StoryEngine;

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// Names a row in log messages: chapter 3, episode 2 of the main story gives "main episode 3-2".
// Every category other than Main reads as "side".
std::string Describe(const SD_StoryModeInfo::RowData& row) {
    return std::string(row.Category() == Category::Main ? "main" : "side") + " episode " +
           std::to_string(row.Chapter()) + "-" + std::to_string(row.Episode());
}

/// Gives the overlay ticket back however the start-up ends (a cancelled task included).
struct TicketGuard {
    std::string ticket;
    // Runs when the coroutine's frame unwinds or is destroyed, so no exit path has to return the
    // ticket itself.
    ~TicketGuard() { LoadTicketCounter::Instance().ReturnTicket(ticket); }
};

}  // namespace

/// One reading of one episode, from the confirmation to the completion reply.
struct EpisodeItem::Reading {
    // Not owned: the row must outlive the reading, which may last until the completion reply
    // arrives.
    const SD_StoryModeInfo::RowData* row = nullptr;
    EpisodeState state = EpisodeState::Locked;
    // Empty for a replay; only a first reading has a token to send back.
    std::string token;
    std::function<void()> refresh;
    // Resolved again at completion, since the cell may be gone or show another row by then.
    engine::Ref<EpisodeItem> cell;
    StoryEngine::ListenerId playListener = 0;
    StoryEngine::ListenerId stopListener = 0;
};

// ---- Display -----------------------------------------------------------------------------------

void EpisodeItem::Set(const SD_StoryModeInfo::RowData& row, std::function<void()> refresh, bool fade) {
    // Only the address is kept, so the row has to outlive its display here. The address also
    // serves as identity when a late reply checks whether the cell was recycled.
    curData = &row;
    action = std::move(refresh);
    if (engine::Text* text = text_title.Get()) text->text = Tr(row.Title());
    if (ItemIcon* icon = reward.Get()) icon->Set(GoodsInfo::Item(GoodsInfo::GoodsType::Diamond, row.Reward()));
    if (engine::Image* image = image_thumb.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row.Thumbnail(), *image, false);
    }
    if (fade) {
        if (!fadegroup) {
            // A group already on the object is preferred to adding a second one, and the reference
            // is kept so that a recycled cell skips the search.
            FadeGroup* own = GetComponent<FadeGroup>();
            fadegroup = own != nullptr ? own : &GetGameObject().AddComponent<FadeGroup>();
        }
        // The cell stays invisible until PlayFadeIn is called on it.
        fadegroup->SetVisible(false);
    } else if (FadeGroup* group = fadegroup.Get()) {
        // A recycled cell that last faded in shows at once.
        group->SetVisible(true);
    }
    if (engine::Text* text = text_chapter.Get()) {
        // Both formats receive chapter and episode, but the side one uses only the second: chapter
        // 3, episode 2 gives "Episode 2." for a side row and "Chapter3 - 2." for a main one.
        text->text = row.Category() == Category::Sub
                         ? engine::Format("Episode {1}.", row.Chapter(), row.Episode())
                         : engine::Format("Chapter{0} - {1}.", row.Chapter(), row.Episode());
    }
    SetEpisodeState();
}

void EpisodeItem::SetEpisodeState() {
    if (curData == nullptr) return;
    const SD_StoryModeInfo::RowData& row = *curData;
    GameDataManager* data = GameDataManager::Instance();
    // Without the game data the episode counts as locked, so it cannot be started by mistake.
    curState = data != nullptr ? data->Get_EpisodeState(row) : EpisodeState::Locked;
    // Sets all three marks together, so each state overwrites whatever a recycled cell showed
    // before. The reward icon is hidden only for an episode already read.
    auto show = [this](bool lockShown, bool newShown, bool rewardShown) {
        if (engine::GameObject* overlay = locked.Get()) overlay->SetActive(lockShown);
        if (engine::GameObject* mark = newMark.Get()) mark->SetActive(newShown);
        if (ItemIcon* icon = reward.Get()) icon->GetGameObject().SetActive(rewardShown);
    };
    engine::Text* lockText = text_lockcon.Get();
    switch (curState) {
        case EpisodeState::New:
            show(false, true, true);
            return;
        case EpisodeState::Read:
            show(false, false, false);
            return;
        case EpisodeState::NeedPrev:
            if (lockText != nullptr) lockText->text = Tr("UI_Lobby/StoryPrevEpisodeRead");
            show(true, false, true);
            return;
        case EpisodeState::Locked:
            // Only Locked goes on below, where the lock type picks the text; the other states have
            // returned.
            break;
    }
    if (row.LockType() == Lock::Achievement) {
        if (lockText != nullptr) {
            lockText->text = engine::Format(Tr("UI_Lobby/StoryOpenCondition_Achievement"), row.LockValue());
        }
    } else if (row.LockType() == Lock::Stage) {
        const std::string& value = row.LockValue();
        int stage = 0;
        // The whole value must be a number: "12" is looked up, while "12a" stops before the letter
        // and an empty value fails, so both end in the warning below.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), stage);
        // Filled in by the lookup and counted from zero, hence the + 1 in the text: village 2 with
        // index 4 passes 2 and 5 to the format.
        int index = -1;
        const SD_VillageInfo::RowData* village =
            ec == std::errc() && end == value.data() + value.size() && data != nullptr
                ? data->Get_VillageInfoFindStage(stage, index)
                : nullptr;
        if (village == nullptr) {
            PrintLog::LogWarning("[Story] " + Describe(row) + ": the lock stage \"" + value +
                                 "\" is no stage of a village; the lock text is kept");
        } else if (lockText != nullptr) {
            std::string text = engine::Format(Tr("UI_Lobby/StoryOpenCondition_Stage"), village->Number(), index + 1);
            if (row.Category() == Category::Sub) text = Tr("UI_Lobby/ButtonThemaTheater") + " " + text;
            lockText->text = std::move(text);
        }
    }
    // Reached for every lock type, also when no text was written, so the overlay appears even if
    // the condition could not be described.
    show(true, false, true);
}

void EpisodeItem::PlayFadeIn(float fadeTime, float delay) {
    if (FadeGroup* group = fadegroup.Get()) group->PlayFadeIn(fadeTime, delay);
}

// ---- Entering ----------------------------------------------------------------------------------

void EpisodeItem::OnClickEnterButton() {
    MessageBox::MessageData box;
    box.type = eMessageBoxType::YesNo;
    box.title = Tr("UI_Lobby/TitleOpenStory");
    box.msg = Tr("UI_Lobby/DesOpenStory");
    box.positive_name = Tr("UI_Lobby/Confirm");
    box.negative_name = Tr("UI_Ingame/UI_Cancel");
    // The box can outlast the cell, so its callback holds a reference and checks it rather than
    // capturing `this`.
    engine::Ref<EpisodeItem> self(*this);
    box.onResult = [self](bool result) {
        if (EpisodeItem* live = self.Get()) live->OnClickResult(result);
    };
    MessageBox::Instance()->AddMessage(std::move(box));
}

void EpisodeItem::OnClickResult(bool result) {
    if (!result || curData == nullptr) return;
    // The state is read when the answer comes, not when the box was opened. A first reading asks
    // the server for a token before it plays; a replay starts directly.
    switch (curState) {
        case EpisodeState::New: {
            pt::PtStage request;
            request.set_stagetype(curData->Category() == Category::Main ? pt::MainEpisode : pt::SubEpisode);
            request.set_id(curData->Chapter());
            request.set_episode(curData->Episode());
            engine::Ref<EpisodeItem> self(*this);
            // Remembered for comparison with the cell's row when the reply arrives.
            const SD_StoryModeInfo::RowData* asked = curData;
            RestAPIRequest::Instance()->Req_StageStart(request, [self, asked](const pt::PtStringResp& reply) {
                EpisodeItem* live = self.Get();
                // A cell recycled for another row meanwhile does not start this one.
                if (live != nullptr && live->curData == asked) live->Resp_EpisodeStart(reply);
            });
            return;
        }
        case EpisodeState::Read:
            StartStory();
            return;
        case EpisodeState::Locked:
        case EpisodeState::NeedPrev:
            return;
    }
}

void EpisodeItem::Resp_EpisodeStart(const pt::PtStringResp& reply) {
    // A refused start plays nothing and leaves the state as it was, so the player can try again.
    if (reply.code() != pt::SUCCEED) return;
    // Stored before StartStory, because NewReading copies the token from here.
    datavalue = reply.value();
    StartStory();
}

// ---- Playing -----------------------------------------------------------------------------------

std::shared_ptr<EpisodeItem::Reading> EpisodeItem::NewReading() const {
    auto reading = std::make_shared<Reading>();
    // Everything the end of the episode needs is copied now, while the cell still shows this row.
    reading->row = curData;
    reading->state = curState;
    // A token left over from an earlier first reading is not carried into a replay.
    reading->token = curState == EpisodeState::New ? datavalue : std::string();
    reading->refresh = action;
    reading->cell = engine::Ref<EpisodeItem>(const_cast<EpisodeItem&>(*this));
    return reading;
}

void EpisodeItem::StartStory() {
    if (curData == nullptr) return;
    // Every StartStory that gets past the check silences the lobby; Finish and the failed start
    // each bring the music back.
    if (BGMManager* music = BGMManager::Instance()) music->Stop();
    // The reading is taken before the coroutine first suspends, so changes to the cell during
    // loading do not reach it.
    startUp_ = StartUpAsync(NewReading());
}

engine::Task<void> EpisodeItem::StartUpAsync(std::shared_ptr<Reading> reading) {
    // A lambda's coroutine rather than a static one: the function sanitizer of the fuzz builds
    // cannot place its check before a free coroutine.
    return engine::LambdaTask(
        [](std::shared_ptr<Reading> reading) -> engine::Task<void> {
            // Held until the coroutine ends, which keeps the ticket out through initialization,
            // preloading and the start of the script.
            TicketGuard guard{UINetworkLoadScreen::Instance()->IssueTicket()};
            const std::string script = reading->row->NaniScript();
            std::string failure;
            try {
                PrepareStoryRuntime();
                co_await StoryEngine::InitializeAsync();
                // Set after the runtime is initialized and before the script plays, so the script
                // can use the player's name from its first line.
                StoryEngine::SetStringVariable(kStoryUserNameVariable,
                                               UserDataManager::Instance().nickname.ValueOrEmpty());
                // Both listeners are registered before playback is requested; added afterwards
                // they could miss the script's own start or stop.
                reading->playListener = StoryEngine::AddPlayListener([](const std::string&) { ApplySoundSettings(); });
                // The runtime is shared: only this episode's own script ends the reading.
                reading->stopListener = StoryEngine::AddStopListener([reading, script](const std::string& stopped) {
                    if (stopped == script) Finish(reading);
                });
                co_await StoryEngine::PreloadAndPlayAsync(script);
            } catch (const engine::TaskCanceled&) {
                // Cancellation is not a failed start: it skips the warning and the cleanup below
                // and passes on to whoever awaits the task.
                throw;
            } catch (const std::exception& error) {
                failure = error.what();
            }
            // On success the listeners stay registered; the stop listener keeps the reading alive
            // until the script ends.
            if (failure.empty()) co_return;
            // Nothing plays: the runtime goes, nothing is sent and the cell keeps its state.
            PrintLog::LogWarning("[Story] " + Describe(*reading->row) + " (\"" + script +
                                 "\") did not start: " + failure);
            // If preparation or initialization failed, no listener was added yet and both ids are
            // still 0.
            StoryEngine::RemoveListener(reading->playListener);
            StoryEngine::RemoveListener(reading->stopListener);
            StoryEngine::Destroy();
            PlayLobbyMusic();
        },
        std::move(reading));
}

void EpisodeItem::Player_OnPlay(const std::string&) { ApplySoundSettings(); }

void EpisodeItem::ApplySoundSettings() { ApplyStorySoundSettings(); }

void EpisodeItem::Player_OnStop(const std::string&) {
    // The cell's own stop goes through its reading (EpisodeItem::Finish); this form serves a
    // caller that holds the cell alone.
    Finish(NewReading());
}

// Ends a reading in a fixed order: the runtime is torn down first, then a first reading reports
// its token or a replay shows a confirmation box, and the lobby music returns. The music does not
// wait for the completion reply. The state comes from the reading, so a cell recycled meanwhile
// has no influence.
void EpisodeItem::Finish(const std::shared_ptr<Reading>& reading) {
    if (!reading) return;
    StoryEngine::Stop();
    StoryEngine::Destroy();
    if (reading->state == EpisodeState::New) {
        pt::PtString request;
        request.set_value(reading->token);
        RestAPIRequest::Instance()->Req_StageComplete(
            request, [reading](const pt::PtStageClearRewards& reply) { Complete(reading, reply); });
    } else if (reading->state == EpisodeState::Read) {
        MessageBox::MessageData box;
        box.type = eMessageBoxType::Confirm;
        box.title = Tr("MessageBox/Title_StoryComplete");
        box.msg = Tr("MessageBox/Desc_StoryComplete");
        MessageBox::Instance()->AddMessage(std::move(box));
    }
    PlayLobbyMusic();
}

void EpisodeItem::Resp_EpisodeComplete(const pt::PtStageClearRewards& reply) { Complete(NewReading(), reply); }

void EpisodeItem::Complete(const std::shared_ptr<Reading>& reading, const pt::PtStageClearRewards& reply) {
    // A refused completion changes nothing: no progress, no diamonds and no refresh, and the
    // episode stays as it was.
    if (reply.code() != pt::SUCCEED || reading->row == nullptr) return;
    UserDataManager& user = UserDataManager::Instance();
    // Recorded before the refresh at the end, so that a list rebuilt from the progress already
    // counts this episode.
    user.Set_StoryModeProgress(*reading->row);
    const std::int64_t diamonds = reply.firstclearreward().diamond();
    user.Add_CurrencyValue(GoodsInfo::GoodsType::Diamond, diamonds);
    // The balance is updated in any case; only the popup depends on a positive amount. With 50
    // diamonds it shows 50, with 0 it stays closed.
    if (diamonds > 0) {
        if (UIPopup_Reward* popup = engine::Engine::Current().FindObjectOfType<UIPopup_Reward>(true)) {
            GoodsInfo::GoodsData goods;
            goods.Diamond = diamonds;
            popup->Set(goods, 1);
        } else {
            PrintLog::LogWarning("[Story] no reward popup in the scene for the episode's diamonds");
        }
    }
    // A cell now showing another row keeps that row's state.
    if (EpisodeItem* live = reading->cell.Get(); live != nullptr && live->curData == reading->row) {
        // Only the state changes here; the overlays and marks follow when SetEpisodeState runs
        // again.
        live->curState = EpisodeState::Read;
    }
    // The callback belongs to the reading, so the list is refreshed even if the cell that started
    // the episode is gone.
    if (reading->refresh) reading->refresh();
}

void EpisodeItem::OnCloned(const engine::CloneMap&) {
    // A copy starts unbound: it must not call the original's list or own its start-up. Until Set
    // gives it a row, SetEpisodeState, OnClickResult and StartStory return at once.
    action = nullptr;
    curData = nullptr;
    startUp_ = {};
}

}  // namespace plumvale
