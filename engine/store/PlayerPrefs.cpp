// The preferences store on SQLite: one table of (key, kind, value), one transaction per write.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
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
    char* error = nullptr;
    if (sqlite3_exec(db_->handle, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_->handle);
        sqlite3_free(error);
        throw PlayerPrefsError("cannot set up preferences \"" + path + "\": " + message);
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
        throw PlayerPrefsError("cannot prepare preferences \"" + path + "\": " + sqlite3_errmsg(db_->handle));
    }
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
        shared.store = std::make_unique<PlayerPrefs>(path);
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
