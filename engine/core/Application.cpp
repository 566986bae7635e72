// Process-wide application state.
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Keeps all process-wide settings and requests in one AppState that the static Application methods
// read and write. Quit and restart are only flags here; whoever runs the main loop has to poll
// them. The data path and the language are worked out on demand from the environment unless a
// setter has supplied a value. There is no locking, so calls must stay on one thread.
struct AppState {
    bool quitRequested = false;
    int exitCode = 0;
    bool restartRequested = false;
    std::string persistentPath;  // empty: the default
    std::string createdPath;
    std::optional<SystemLanguage> language;
    int targetFrameRate = 60;
};

// A function-local static is built at the first call, so code running during static initialisation
// elsewhere can already use it.
AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataPath() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as unset, here and for HOME; otherwise the result
    // would be a relative "plumvale" folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (fs::path(xdg) / "plumvale").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "plumvale").string();
    }
    return (fs::current_path() / "plumvale-data").string();
}

SystemLanguage LanguageFromEnvironment() {
    const char* value = std::getenv("LC_ALL");
    // LC_ALL overrides LANG, but an empty LC_ALL falls through to it.
    if (value == nullptr || *value == '\0') value = std::getenv("LANG");
    if (value == nullptr) return SystemLanguage::Unknown;
    std::string_view v(value);
    auto starts = [&](std::string_view prefix) { return v.substr(0, prefix.size()) == prefix; };
    // Must come before the plain "zh" test, which would also match zh_TW and zh_HK and report
    // Simplified.
    if (starts("zh_TW") || starts("zh_HK")) return SystemLanguage::ChineseTraditional;
    if (starts("zh")) return SystemLanguage::ChineseSimplified;
    struct Code {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Code kCodes[] = {
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},    {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},  {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& c : kCodes) {
        // The code must end after two letters or be followed by a separator: "en" and "en_GB"
        // match, "eng" does not. Testing the size first keeps v[2] in range.
        if (starts(c.code) && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '-')) return c.language;
    }
    return SystemLanguage::Unknown;
}

}  // namespace

void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}

bool Application::IsQuitRequested() { return State().quitRequested; }

int Application::ExitCode() { return State().exitCode; }

void Application::Restart() { State().restartRequested = true; }

bool Application::IsRestartRequested() { return State().restartRequested; }

std::string Application::PersistentDataPath() {
    AppState& s = State();
    std::string path = s.persistentPath.empty() ? DefaultDataPath() : s.persistentPath;
    // Remembers the last folder created, so repeated calls skip the file system until the path
    // changes. After a failure createdPath stays as it was, and the next call tries again.
    if (s.createdPath != path) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (!error) s.createdPath = path;
    }
    return path;
}

void Application::SetPersistentDataPath(std::string path) { State().persistentPath = std::move(path); }

SystemLanguage Application::GetSystemLanguage() {
    AppState& s = State();
    // The detected value is cached, even when it is Unknown, so later changes to the environment
    // have no effect.
    if (!s.language) s.language = LanguageFromEnvironment();
    return *s.language;
}

void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::ResetState() {
    // Replacing the whole struct also drops pending requests and the custom path. The language is
    // set afterwards, so it no longer depends on the environment.
    State() = AppState{};
    State().language = SystemLanguage::English;
}

}  // namespace engine
