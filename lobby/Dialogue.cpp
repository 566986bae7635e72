// The prototype dialogue player, its effect layer and the old story cell.
#include <utility>

#include "assets/AddressablesManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Wait.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"
#include "lobby/DialogueEffect_Manager.h"
#include "lobby/DialogueSystem.h"
#include "lobby/Slot_Story.h"

namespace plumvale {
namespace {

// Plays a scripted conversation. Start loads the entries, inside a fade if an effect layer is
// found, into a queue that PlayEntry works through one at a time before End removes the
// illustrations. For each sentence, TypeLine and WaitTouch run side by side; whichever finishes
// first stops the other, and check_sentenceRead later lets PlayOneEntry go on. Fades run as
// routines of the effect layer, beside the entry that started them. Slot_Story is separate and
// fills a story cell from a table row.
constexpr float kShakeStrength = 30.0f;
constexpr int kShakeVibrato = 300;
/// The half-time of the fade behind a background change.
constexpr float kBackgroundFade = 0.5f;
// Seconds from the start of a line before a press can cut it short; earlier presses are lost,
// since only the current frame's events are examined.
constexpr float kTouchDelay = 0.3f;
constexpr float kNextTouchDelay = 0.1f;
// Seconds a line cut short stays on screen in full; the next one then follows without another
// press.
constexpr float kCutShortRead = 0.5f;

/// Whether the primary pointer went down this frame.
bool PrimaryPressed() {
    for (const engine::InputEvent& event : engine::Input::FrameEvents()) {
        if (event.type == engine::InputEvent::Type::PointerDown && event.pointerId == 0) return true;
    }
    return false;
}

}  // namespace

// ---- DialogueEffect_Manager --------------------------------------------------------------------

engine::Image* DialogueEffect_Manager::image() {
    if (engine::Image* kept = image_.Get()) return kept;
    engine::Image* own = GetComponent<engine::Image>();
    image_ = own != nullptr ? engine::Ref<engine::Image>(*own) : engine::Ref<engine::Image>();
    return own;
}

engine::Routine DialogueEffect_Manager::FadeInOut(std::function<void()> action, float delay) {
    if (engine::Image* own = image()) {
        // Two loops, there and back: `delay` seconds up to full alpha and as many down again.
        engine::UiTweens::Fade(*own, 1.0f, delay).SetLoops(2, engine::LoopMode::BackAndForth);
    }
    if (engine::CanvasGroup* group = canvas.Get()) {
        engine::UiTweens::Fade(*group, 1.0f, delay).SetLoops(2, engine::LoopMode::BackAndForth);
    }
    // The action runs half a second before the fades end. A delay of 1.0 waits 1.5 of 2 seconds;
    // 0.5 waits 0.5 of 1 second, the peak of the fade; 0.25 or less does not wait at all.
    const float before = delay * 2.0f - 0.5f;
    if (before > 0.0f) co_await engine::WaitForSeconds(before);
    if (action) action();
    co_await engine::WaitForSeconds(0.1f);
}

engine::Tween DialogueEffect_Manager::Shake(float duration, float strength, int vibrato) {
    engine::GameObject* target = root.Get();
    if (target == nullptr) return {};
    return engine::Tweens::ShakePosition(*target, duration, strength, vibrato, kShakeRandomness, true);
}

void DialogueEffect_Manager::ChangeBackground(const std::string& name) {
    engine::Image* background = BG.Get();
    if (background == nullptr) return;
    // A name without a sprite keeps the present background.
    if (auto sprite = engine::Assets::LoadBuiltin<engine::Sprite>("Background/" + name)) {
        background->sprite = std::move(sprite);
    }
}

// Drops the remembered image so that the copy looks up its own.
void DialogueEffect_Manager::OnCloned(const engine::CloneMap&) { image_ = {}; }

// ---- DialogueSystem ----------------------------------------------------------------------------

DialogueEffect_Manager* DialogueSystem::EffectManager() {
    if (DialogueEffect_Manager* kept = effectManager.Get()) return kept;
    DialogueEffect_Manager* found = engine::Engine::Current().FindObjectOfType<DialogueEffect_Manager>(true);
    effectManager =
        found != nullptr ? engine::Ref<DialogueEffect_Manager>(*found) : engine::Ref<DialogueEffect_Manager>();
    return found;
}

void DialogueSystem::Start() {
    engine::Ref<DialogueSystem> self(*this);
    auto load = [self] {
        if (DialogueSystem* live = self.Get()) live->LoadDialogues();
    };
    if (DialogueEffect_Manager* effects = EffectManager()) {
        // The routine belongs to the layer and may outlast this object, which is why the action
        // goes through a Ref.
        effects->StartRoutine(effects->FadeInOut(load, 1.0f));
    } else {
        load();
    }
}

void DialogueSystem::LoadDialogues() {
    if (dialogue.infos.empty()) return;
    // Playing empties this copy, while dialogue.infos keeps the whole list.
    infos.assign(dialogue.infos.begin(), dialogue.infos.end());
    StopRoutine(entry_);
    entry_ = StartRoutine(PlayEntry());
}

engine::Routine DialogueSystem::PlayEntry() {
    // One routine plays the entries one after another: a routine that stopped itself to start
    // the next would take that one with it.
    while (!infos.empty()) {
        co_await PlayOneEntry();
        StopLineRoutines();
    }
    End();
}

engine::Routine DialogueSystem::PlayOneEntry() {
    // Copied, because pop_front destroys the element and the values are needed across the waits
    // below.
    const DialogueInfo info = infos.front();
    // Removed before it plays, so ShowNext, which restarts PlayEntry in mid-entry, moves on to the
    // next entry instead of repeating this one.
    infos.pop_front();
    DialogueEffect_Manager* effects = EffectManager();
    using Type = DialogueInfo::InfoType;
    switch (info.type) {
        case Type::Script: {
            if (engine::Text* name = text_name.Get()) name->text = info.name;
            sentences.assign(info.sentenceList.begin(), info.sentenceList.end());
            while (!sentences.empty()) {
                std::string line = std::move(sentences.front());
                sentences.pop_front();
                if (engine::Text* text = text_dialogue.Get()) text->text.clear();
                StopLineRoutines();
                // Cleared before the wait below, which would otherwise see the previous sentence's
                // true and pass at once.
                check_sentenceRead = false;
                typing_ = StartRoutine(TypeLine(line));
                touch_ = StartRoutine(WaitTouch(line));
                co_await engine::WaitUntil([this] { return check_sentenceRead; });
            }
            break;
        }
        case Type::Background:
            if (effects != nullptr) {
                engine::Ref<DialogueEffect_Manager> layer(*effects);
                const std::string background = info.effect;
                // Not awaited: the entry goes on to its closing pause while the fade runs and the
                // picture changes at its peak.
                effects->StartRoutine(effects->FadeInOut(
                    [layer, background] {
                        if (DialogueEffect_Manager* live = layer.Get()) live->ChangeBackground(background);
                    },
                    kBackgroundFade));
            }
            break;
        case Type::Appear: {
            // Illustrations hang under the object that Shake moves, so they shake with it; without
            // a layer they get no parent.
            engine::GameObject* parent = effects != nullptr ? effects->root.Get() : nullptr;
            engine::GameObject* made =
                engine::Assets::InstantiateBuiltin("CharacterIllust/" + info.name + "/" + info.name, parent);
            CharacterIllust* illust = made != nullptr ? made->GetComponentInChildren<CharacterIllust>(true) : nullptr;
            if (illust != nullptr) {
                illust->Set(info.name, info.posIndex);
                if (!info.effect.empty()) illust->PlayAnimation(info.effect);
                // Kept so that later entries can find the illustration by name and End can remove
                // it.
                characters.emplace_back(*illust);
            }
            break;
        }
        case Type::Disappear:
            for (auto it = characters.begin(); it != characters.end(); ++it) {
                CharacterIllust* illust = it->Get();
                if (illust == nullptr || illust->characterName != info.name) continue;
                if (!info.effect.empty()) illust->PlayAnimation(info.effect);
                // The erase invalidates the iterator, so the loop must end here; only the first
                // illustration of that name goes.
                characters.erase(it);
                engine::Destroy(illust->GetGameObject());
                break;
            }
            break;
        case Type::Emotion:
            if (CharacterIllust* illust = FindCharacter(info.name)) illust->ChangeFace(info.effect);
            break;
        case Type::Animation:
            if (CharacterIllust* illust = FindCharacter(info.name)) illust->PlayAnimation(info.effect);
            break;
        case Type::Shake:
            if (effects != nullptr) effects->Shake(info.duration, kShakeStrength, kShakeVibrato);
            break;
    }
    co_await engine::WaitForSeconds(kEntryPause);
}

// Types the line letter by letter, without a pause after a space. The line is taken by value
// because the routine lives on after the caller's string is gone.
engine::Routine DialogueSystem::TypeLine(std::string line) {
    for (char letter : line) {
        if (engine::Text* text = text_dialogue.Get()) text->text.push_back(letter);
        if (letter != ' ') co_await engine::WaitForSeconds(kLetterSeconds);
    }
    // From here a press means "next line", not "show the whole line", so WaitNextTouch takes over
    // from WaitTouch.
    StopRoutine(touch_);
    nextTouch_ = StartRoutine(WaitNextTouch());
}

engine::Routine DialogueSystem::WaitTouch(std::string line) {
    co_await engine::WaitForSeconds(kTouchDelay);
    // A press on a later frame.
    co_await engine::WaitForNextFrame();
    co_await engine::WaitUntil(&PrimaryPressed);
    // Typing must stop before the full text is set, or further letters would be added behind it.
    StopRoutine(typing_);
    if (engine::Text* text = text_dialogue.Get()) text->text = line;
    marking_ = StartRoutine(MarkReadAfter(kCutShortRead));
}

engine::Routine DialogueSystem::WaitNextTouch() {
    co_await engine::WaitForSeconds(kNextTouchDelay);
    co_await engine::WaitForNextFrame();
    co_await engine::WaitUntil(&PrimaryPressed);
    MarkRead();
}

engine::Routine DialogueSystem::MarkReadAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    MarkRead();
}

void DialogueSystem::MarkRead() { check_sentenceRead = true; }

void DialogueSystem::StopLineRoutines() {
    StopRoutine(typing_);
    StopRoutine(touch_);
    StopRoutine(nextTouch_);
    StopRoutine(marking_);
}

// Abandons the rest of the current entry, sentences included, and plays on from the queue; with
// nothing queued the dialogue ends.
void DialogueSystem::ShowNext() {
    StopLineRoutines();
    StopRoutine(entry_);
    if (!infos.empty()) {
        entry_ = StartRoutine(PlayEntry());
        return;
    }
    End();
}

void DialogueSystem::End() {
    dialogue.check_read = true;
    for (const engine::Ref<CharacterIllust>& shown : characters) {
        // Some illustrations may already be gone, so each is looked up through its Ref first.
        if (CharacterIllust* illust = shown.Get()) engine::Destroy(illust->GetGameObject());
    }
    characters.clear();
}

void DialogueSystem::ChangeCharacter(const std::string& from, const std::string& to) {
    for (const engine::Ref<CharacterIllust>& shown : characters) {
        CharacterIllust* illust = shown.Get();
        // Changes all illustrations with that name, whereas FindCharacter stops at the first.
        if (illust != nullptr && illust->characterName == from) illust->ChangeCharacter(to);
    }
}

CharacterIllust* DialogueSystem::FindCharacter(const std::string& name) const {
    for (const engine::Ref<CharacterIllust>& shown : characters) {
        CharacterIllust* illust = shown.Get();
        if (illust != nullptr && illust->characterName == name) return illust;
    }
    return nullptr;
}

// The list refers to the original's illustrations, which the copy's End would otherwise destroy.
void DialogueSystem::OnCloned(const engine::CloneMap&) { characters.clear(); }

// ---- Slot_Story --------------------------------------------------------------------------------

void Slot_Story::Load(const SD_StoryModeInfo::RowData& row) {
    using Category = SD_StoryModeInfo::StoryInfo_Category;
    using Type = SD_StoryModeInfo::StoryInfo_Type;
    if (engine::Image* image = image_thumb.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row.Thumbnail(), *image, true);
    }
    const bool episode = row.Type() == Type::Episode;
    if (engine::Text* text = text_chapter.Get()) {
        text->text = episode ? engine::Format("Chapter {0} - {1}.", row.Chapter(), row.Episode())
                             : engine::Format("Chapter {0}.", row.Chapter());
    }
    // Main chapter 3, episode 2 gives "MainEpisode_3_2"; a side story's chapter 3 gives
    // "SubChapter_3".
    std::string term = engine::Format("{0}{1}_{2}", row.Category() == Category::Main ? "Main" : "Sub",
                                      episode ? "Episode" : "Chapter", row.Chapter());
    if (episode) term += "_" + std::to_string(row.Episode());
    if (engine::Text* text = text_title.Get()) text->text = engine::Localization::GetTranslation(term);
}

void Slot_Story::Set(const SD_StoryModeInfo::RowData& row, bool isLock) {
    Load(row);
    if (engine::GameObject* overlay = locked.Get()) overlay->SetActive(isLock);
}

}  // namespace plumvale
