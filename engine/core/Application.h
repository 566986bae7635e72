// engine::Application: process-wide application state: quit and restart requests, the
// persistent-data folder, the system language and the target frame rate.
#pragma once

#include <string>

#include "engine/core/SystemLanguage.h"

namespace engine {

/// Main thread only. Reset by ResetHooks::RunAll (tests).
class Application {
public:
    /// Records a quit request; Engine::RunRealtime stops after the current frame. Nothing exits.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    /// The code of the last Quit; 0 when none.
    static int ExitCode();
    /// Records a restart request (the app relaunches itself); RunRealtime stops as for Quit.
    static void Restart();
    static bool IsRestartRequested();

    /// Folder for files that survive runs: the setting, else $XDG_DATA_HOME/plumvale, else
    /// $HOME/.local/share/plumvale, else "plumvale-data" under the working directory. Created
    /// when read (a failure to create it is not reported here).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    /// The device language: the setting, else from $LC_ALL / $LANG at first use ("ko_KR.UTF-8"
    /// gives Korean), else Unknown. After a reset (tests): English.
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    /// Frames per second the real-time runner aims at; 60 by default, 0 or less: unthrottled.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// Engine use (ResetHooks): back to the start state with English as language.
    static void ResetState();
};

}  // namespace engine
