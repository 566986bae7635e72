// Typed access to the settings kept on the device: language, sound, battle speed, stages,
// push consent, tutorial flags and the image notice's hide-for-a-day moment.
#pragma once

#include "core/Singleton.h"

#include "engine/core/SystemLanguage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace plumvale {

/// Reads and writes the local settings in the shared preferences store
/// (`engine::PlayerPrefs::Shared()`); holds no state of its own apart from the clock.
/// Every getter gives the key's default when the key is absent, and also, with a warning in
/// the log, when the stored text cannot be read as the key's type. Every setter writes at
/// once. Truth values are stored as "True"/"False" and read in any letter case with blanks
/// around them. Main thread only.
class LocalSaveDataManager : public Singleton<LocalSaveDataManager> {
    friend class Singleton<LocalSaveDataManager>;

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::string_view Key_Localize = "Localize";
    static constexpr std::string_view Key_BGMState = "BGM";
    static constexpr std::string_view Key_AudioFXState = "AudioFX";
    static constexpr std::string_view Key_BGMVolume = "BGMVolume";
    static constexpr std::string_view Key_AudioFXVolume = "AudioFXVolume";
    static constexpr std::string_view Key_IngameSpeedMode = "SpeedMode";
    static constexpr std::string_view Key_LastStageId = "LastStageId";
    static constexpr std::string_view Key_ThemeLastStageId = "ThemeLastStageId";
    static constexpr std::string_view Key_PushInit = "PushInit";
    static constexpr std::string_view Key_ImageNoticeHide = "ImageNoticeHide";
    static constexpr std::string_view Key_ZoomEffect = "ZoomEffect";

    /// How the image-notice moment is stored: local wall-clock time, independent of the
    /// device culture.
    static constexpr std::string_view ImageNoticeTimeFormat = "%Y-%m-%d %H:%M:%S";

    /// The interface language: the stored member name or number; `Korean` when absent or
    /// when the text names no language.
    engine::SystemLanguage Get_Localize() const;
    /// Stores the member's name.
    void Set_Localize(engine::SystemLanguage value);

    bool Get_BGMState() const;  ///< default true
    void Set_BGMState(bool value);
    bool Get_AudioFXState() const;  ///< default true
    void Set_AudioFXState(bool value);
    bool Get_ZoomEffectState() const;  ///< default true
    void Set_ZoomEffectState(bool value);
    bool Get_PushInit() const;  ///< default false
    void Set_PushInit(bool value);

    /// Volumes 0 to 1; default 1.
    float Get_BGMVolume() const;
    void Set_BGMVolume(float value);
    float Get_AudioFXVolume() const;
    void Set_AudioFXVolume(float value);

    /// Index of the chosen battle speed, stored as decimal text; default 0.
    std::int32_t Get_SpeedModeState() const;
    void Set_SpeedModeState(std::int32_t timeIndex);

    /// Normal and theme stage last played on this device; default 0.
    std::int32_t Get_LastStageId() const;
    void Set_LastStageId(std::int32_t id);
    std::int32_t Get_ThemeLastStageId() const;
    void Set_ThemeLastStageId(std::int32_t id);

    /// Whether the tutorial is completed on this device; the id itself is the key. Default false.
    bool Get_TutorialState(std::string_view tutorialid) const;
    void Set_TutorialState(std::string_view tutorialid, bool value);

    /// Stores the current local date and time (`ImageNoticeTimeFormat`).
    void Set_ImageNoticeHide();
    /// True while the stored moment is at most one day before now (a moment in the future
    /// hides too); false when nothing is stored or the text is not a moment of that form.
    bool Get_ImageNoticeHide() const;

    /// The text stored under `key`, or "" when the key is absent or holds no text.
    std::string GetValue(std::string_view key) const;

    /// Replaces the clock that the image notice reads (null restores the system clock).
    void SetClock(Clock clock);

protected:
    LocalSaveDataManager() = default;

private:
    static engine::PlayerPrefs& Prefs();
    bool GetTruth(std::string_view key, bool defaultValue) const;
    void SetTruth(std::string_view key, bool value);
    std::chrono::system_clock::time_point Now() const;

    Clock clock_;
};

}  // namespace plumvale
