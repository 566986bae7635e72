// The preferences store: text, integer and float values under text keys, kept across runs.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Raised when a preferences database cannot be opened or set up.
class PlayerPrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised when the file opens but what it holds is damaged: not an SQLite database, one that
/// SQLite cannot read or that fails its integrity check, or one without the preferences table's
/// shape. (A file that cannot be reached, locked or out of space raises PlayerPrefsError.)
class PlayerPrefsDamagedError : public PlayerPrefsError {
public:
    using PlayerPrefsError::PlayerPrefsError;
};

/// One preferences store over one SQLite database file (":memory:" for a store that lives
/// only as long as the object). Every key holds one value of one kind; writing a key
/// replaces its value and its kind. Each write is its own committed transaction, so a crash
/// leaves every earlier write and never half of one. Keys are bound as parameters and may
/// hold any text.
///
/// Reading a key with a getter of another kind (an integer key through `GetString`, say)
/// gives the getter's default, as if the key were absent; `HasKey` still reports it.
/// Storage errors after opening are logged at error level: a failed write returns false and
/// changes nothing, a failed read gives the default. Not thread-safe: main thread only.
class PlayerPrefs {
public:
    /// Opens (creating when needed) the database at `path`. Throws PlayerPrefsDamagedError
    /// when the file is damaged (see there), PlayerPrefsError when it cannot be opened at all.
    explicit PlayerPrefs(const std::string& path);

    /// Opens the store at `path` as the game does: a damaged file is moved aside, renamed
    /// "<path>.damaged" ("<path>.<n>.damaged" when that name is taken; never deleted) together
    /// with its journal, the event is logged once at error level, and a fresh, empty store is
    /// made in its place. Throws PlayerPrefsError only when no store can be made there.
    static std::unique_ptr<PlayerPrefs> OpenReplacingDamaged(const std::string& path);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    const std::string& Path() const { return path_; }

    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, std::int32_t value);
    /// Stored exactly: a float read back equals the float written, bit for bit, infinities
    /// and NaN included.
    bool SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    /// True when the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    /// Removes the key; absent keys are ignored. Returns false only on a storage error.
    bool DeleteKey(std::string_view key);
    /// Removes every key. Returns false only on a storage error.
    bool DeleteAll();
    /// Writes are committed as they happen; kept for callers that save explicitly.
    void Save() {}

    /// The process-wide store the game uses, opened on first use (`OpenReplacingDamaged`): at
    /// the path given to `SetSharedPath`, else "PlayerPrefs.sqlite3" in
    /// `Application::PersistentDataPath()`.
    /// `engine::ResetHooks::RunAll` (tests) switches it to a fresh in-memory store.
    /// Throws PlayerPrefsError when the file cannot be opened.
    static PlayerPrefs& Shared();
    /// Where the shared store lives (empty: the persistent-data folder); closes an open shared
    /// store so that the next use reopens it there.
    static void SetSharedPath(std::string path);
    /// Closes the shared store (tests use it to simulate a new run of the program).
    static void CloseShared();

private:
    struct Db;

    std::string path_;
    std::unique_ptr<Db> db_;
};

}  // namespace engine
