// The preferences store on SQLite: one table of (key, kind, value), one transaction per write.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The kind column keeps what each getter may read; SQLite's own storage class would let an
// integer be read back as text.
enum class Kind : int { String = 0, Int = 1, Float = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL)";

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets and clears a cached statement on every way out.
class Use {
public:
    explicit Use(const Statement& statement) : stmt_(statement.Get()) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* operator*() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

constexpr const char* kSharedFileName = "PlayerPrefs.sqlite3";

// Whether a failure comes from what the file holds ("file is not a database", "database disk
// image is malformed", "unsupported file format", a schema SQLite cannot read) rather than from
// where it lives (no access, locked, no space, no memory, the disk): only the first is damage.
bool IsDamage(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

// Renames the damaged file (and its side files) to the first free "<path>[.<n>].damaged";
// returns that name. Throws PlayerPrefsError when it cannot be moved.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string aside;
    for (int n = 1; aside.empty(); ++n) {
        if (n > 1000) throw PlayerPrefsError("no free name to keep the damaged preferences \"" + path + "\" beside");
        std::string candidate = path + (n == 1 ? "" : "." + std::to_string(n)) + ".damaged";
        bool taken = fs::exists(candidate, error) || error;
        for (const char* side : kSideFiles) taken = taken || fs::exists(candidate + side, error) || error;
        if (!taken) aside = std::move(candidate);
    }
    fs::rename(path, aside, error);
    if (error) {
        throw PlayerPrefsError("cannot move the damaged preferences \"" + path + "\" aside: " + error.message());
    }
    for (const char* side : kSideFiles) {
        // A journal left behind would be rolled back into the fresh store.
        if (!fs::exists(path + side, error)) continue;
        fs::rename(path + side, aside + side, error);
        if (error) {
            throw PlayerPrefsError("cannot move \"" + path + side + "\" aside: " + error.message());
        }
    }
    return aside;
}

struct SharedStore {
    std::string path;  // empty: the file in the persistent-data folder
    std::unique_ptr<PlayerPrefs> store;
};

SharedStore& SharedSlot() {
    static SharedStore shared;
    return shared;
}

// Tests reset through the engine's hooks; they start from an empty store in memory so that no
// test reads or writes the real preferences.
const bool kResetRegistered = [] {
    ResetHooks::Register("engine.PlayerPrefs", [] { PlayerPrefs::SetSharedPath(":memory:"); });
    return true;
}();

}  // namespace

struct PlayerPrefs::Db {
    // Declared first so that it closes after every statement has been finalized.
    struct Connection {
        sqlite3* handle = nullptr;
        ~Connection() { sqlite3_close(handle); }
    } connection;
    sqlite3*& handle = connection.handle;
    Statement upsert;
    Statement select;
    Statement exists;
    Statement remove;
    Statement removeAll;

    void LogFailure(const char* what) const {
        Log::Error(std::string("[PlayerPrefs] ") + what + " failed: " + sqlite3_errmsg(handle));
    }

    // Runs a statement without result rows; logs and returns false on failure.
    bool Step(sqlite3_stmt* stmt, const char* what) const {
        if (sqlite3_step(stmt) == SQLITE_DONE) return true;
        LogFailure(what);
        return false;
    }
};

PlayerPrefs::PlayerPrefs(const std::string& path) : path_(path), db_(std::make_unique<Db>()) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_->handle, flags, nullptr) != SQLITE_OK) {
        std::string message = db_->handle ? sqlite3_errmsg(db_->handle) : "out of memory";
        throw PlayerPrefsError("cannot open preferences \"" + path + "\": " + message);
    }
    sqlite3_busy_timeout(db_->handle, 2000);
    auto fail = [&](bool damaged, const std::string& what, const std::string& message) {
        if (damaged) throw PlayerPrefsDamagedError("preferences \"" + path + "\" are damaged: " + message);
        throw PlayerPrefsError("cannot " + what + " preferences \"" + path + "\": " + message);
    };
    // Checked before anything is written into the file.
    {
        Statement check;
        if (!check.Prepare(db_->handle, "PRAGMA integrity_check")) {
            fail(IsDamage(sqlite3_errcode(db_->handle)), "check", sqlite3_errmsg(db_->handle));
        }
        const int rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW) fail(IsDamage(rc), "check", sqlite3_errmsg(db_->handle));
        const unsigned char* verdict = sqlite3_column_text(check.Get(), 0);
        std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
        if (text != "ok") {
            // One log line, however many problems the report lists.
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
                text.replace(at, 1, "; ");
            }
            fail(true, "check", "the integrity check says \"" + text + "\"");
        }
    }
    char* error = nullptr;
    if (int rc = sqlite3_exec(db_->handle, kSchema, nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_->handle);
        sqlite3_free(error);
        fail(IsDamage(rc), "set up", message);
    }
    bool prepared =
        db_->upsert.Prepare(db_->handle,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
        db_->select.Prepare(db_->handle, "SELECT kind, value FROM prefs WHERE key = ?1") &&
        db_->exists.Prepare(db_->handle, "SELECT 1 FROM prefs WHERE key = ?1") &&
        db_->remove.Prepare(db_->handle, "DELETE FROM prefs WHERE key = ?1") &&
        db_->removeAll.Prepare(db_->handle, "DELETE FROM prefs");
    if (!prepared) {
        // A sound database whose "prefs" table has another shape is not ours either.
        fail(IsDamage(sqlite3_errcode(db_->handle)), "prepare",
             std::string("not a preferences table: ") + sqlite3_errmsg(db_->handle));
    }
}

std::unique_ptr<PlayerPrefs> PlayerPrefs::OpenReplacingDamaged(const std::string& path) {
    try {
        return std::make_unique<PlayerPrefs>(path);
    } catch (const PlayerPrefsDamagedError& damage) {
        // The connection is closed by now (the object was never made), so the file can move.
        const std::string aside = MoveAside(path);
        Log::Error(std::string("[PlayerPrefs] ") + damage.what() + "; kept as \"" + aside +
                   "\", starting afresh with the defaults");
    }
    return std::make_unique<PlayerPrefs>(path);
}

PlayerPrefs::~PlayerPrefs() = default;

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Use stmt(db_->upsert);
    BindKey(*stmt, 1, key);
    sqlite3_bind_int(*stmt, 2, static_cast<int>(Kind::String));
    sqlite3_bind_text(*stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return db_->Step(*stmt, "SetString");
}

bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Use stmt(db_->upsert);
    BindKey(*stmt, 1, key);
    sqlite3_bind_int(*stmt, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int(*stmt, 3, value);
    return db_->Step(*stmt, "SetInt");
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    Use stmt(db_->upsert);
    BindKey(*stmt, 1, key);
    sqlite3_bind_int(*stmt, 2, static_cast<int>(Kind::Float));
    if (std::isfinite(value)) {
        sqlite3_bind_double(*stmt, 3, static_cast<double>(value));
    } else {
        // SQLite has no NaN (it binds as NULL): non-finite floats keep their bit pattern instead.
        sqlite3_bind_int64(*stmt, 3, static_cast<sqlite3_int64>(std::bit_cast<std::uint32_t>(value)));
    }
    return db_->Step(*stmt, "SetFloat");
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    Use stmt(db_->select);
    BindKey(*stmt, 1, key);
    int rc = sqlite3_step(*stmt);
    if (rc == SQLITE_ROW && sqlite3_column_int(*stmt, 0) == static_cast<int>(Kind::String)) {
        const unsigned char* text = sqlite3_column_text(*stmt, 1);
        int size = sqlite3_column_bytes(*stmt, 1);
        return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->LogFailure("GetString");
    return std::string(defaultValue);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    Use stmt(db_->select);
    BindKey(*stmt, 1, key);
    int rc = sqlite3_step(*stmt);
    if (rc == SQLITE_ROW && sqlite3_column_int(*stmt, 0) == static_cast<int>(Kind::Int)) {
        return sqlite3_column_int(*stmt, 1);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->LogFailure("GetInt");
    return defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    Use stmt(db_->select);
    BindKey(*stmt, 1, key);
    int rc = sqlite3_step(*stmt);
    if (rc == SQLITE_ROW && sqlite3_column_int(*stmt, 0) == static_cast<int>(Kind::Float)) {
        if (sqlite3_column_type(*stmt, 1) == SQLITE_INTEGER) {
            return std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(*stmt, 1)));
        }
        return static_cast<float>(sqlite3_column_double(*stmt, 1));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->LogFailure("GetFloat");
    return defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    Use stmt(db_->exists);
    BindKey(*stmt, 1, key);
    int rc = sqlite3_step(*stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->LogFailure("HasKey");
    return rc == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Use stmt(db_->remove);
    BindKey(*stmt, 1, key);
    return db_->Step(*stmt, "DeleteKey");
}

bool PlayerPrefs::DeleteAll() {
    Use stmt(db_->removeAll);
    return db_->Step(*stmt, "DeleteAll");
}

PlayerPrefs& PlayerPrefs::Shared() {
    (void)kResetRegistered;
    SharedStore& shared = SharedSlot();
    if (!shared.store) {
        std::string path = shared.path;
        if (path.empty()) path = Application::PersistentDataPath() + "/" + kSharedFileName;
        shared.store = OpenReplacingDamaged(path);
    }
    return *shared.store;
}

void PlayerPrefs::SetSharedPath(std::string path) {
    SharedStore& shared = SharedSlot();
    shared.store.reset();
    shared.path = std::move(path);
}

void PlayerPrefs::CloseShared() { SharedSlot().store.reset(); }

}  // namespace engine
