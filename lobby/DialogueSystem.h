// DialogueSystem: the prototype dialogue player: lines typed out letter by letter under a
// speaker's name, illustrations that appear, change face, animate and leave, backgrounds and
// shakes, played entry after entry.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Text.h"
#include "lobby/DialogueEffect_Manager.h"
#include "lobby/DialogueInfo.h"
#include "ui/CharacterIllust.h"

namespace plumvale {

/// Plays `dialogue` when it starts, behind a fade of the effect layer (1 s), and on
/// LoadDialogues. A line is read once: on a press of the primary pointer after it is typed out,
/// or 0.5 s after a press that cuts its typing short (which shows it whole). Waits run on the
/// scaled clock. Main thread only.
class DialogueSystem final : public engine::Copyable<DialogueSystem> {
public:
    static constexpr const char* kComponentName = "DialogueSystem";
    /// Seconds after each entry but a Script one, and after a Script entry's last line.
    static constexpr float kEntryPause = 0.5f;
    /// Seconds between two typed characters (a blank follows at once).
    static constexpr float kLetterSeconds = 0.15f;

    engine::Ref<engine::Text> text_dialogue;
    engine::Ref<engine::Text> text_name;
    /// The scene's effect layer; looked up by type when left empty.
    engine::Ref<DialogueEffect_Manager> effectManager;
    Dialogue dialogue;
    std::deque<DialogueInfo> infos;
    std::deque<std::string> sentences;
    std::vector<engine::Ref<CharacterIllust>> characters;
    bool check_sentenceRead = false;

    /// Queues the dialogue's entries and plays them; nothing for an empty dialogue.
    void LoadDialogues();
    /// Goes on at once with the next entry (or ends).
    void ShowNext();
    void OnButtonSkip() { ShowNext(); }
    /// Every shown illustration of `from` becomes `to`, with its "Basic" face.
    void ChangeCharacter(const std::string& from, const std::string& to);
    /// The illustration shown for `name`, or none.
    CharacterIllust* FindCharacter(const std::string& name) const;
    /// Whether entries are being played.
    bool IsPlaying() const { return entry_.IsRunning(); }

    DialogueEffect_Manager* EffectManager();
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    engine::Routine PlayEntry();
    engine::Routine PlayOneEntry();
    engine::Routine TypeLine(std::string line);
    engine::Routine WaitTouch(std::string line);
    engine::Routine WaitNextTouch();
    engine::Routine MarkReadAfter(float seconds);
    void End();
    void MarkRead();
    void StopLineRoutines();

    engine::RoutineHandle entry_;
    engine::RoutineHandle typing_;
    engine::RoutineHandle touch_;
    engine::RoutineHandle nextTouch_;
    engine::RoutineHandle marking_;
};

}  // namespace plumvale
