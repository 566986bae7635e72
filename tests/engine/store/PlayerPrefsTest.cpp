// The preferences store: kinds, keys as outside input, persistence in a real file.
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "tests/support/main/TestRules.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // The process id and the test name keep parallel runs and different tests apart, and whatever
    // an earlier run left under the same name is cleared first. It must be created inside a
    // running test, since current_test_info() is null outside one.
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("plumvale-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Tests declare the folder before their stores. Locals are destroyed in reverse order, so the
    // stores close their files before the folder goes.
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

TEST(PlayerPrefsTest, EachKindReadsBackAndOtherKindsGiveTheDefault) {
    // SQLite's name for a database held in memory: private to this connection and gone when it
    // closes.
    PlayerPrefs prefs(":memory:");
    EXPECT_TRUE(prefs.SetString("name", "Rin"));
    EXPECT_TRUE(prefs.SetInt("stage", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(prefs.SetFloat("volume", 0.1f));

    EXPECT_EQ(prefs.GetString("name"), "Rin");
    EXPECT_EQ(prefs.GetInt("stage"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);

    // Values are not converted between kinds: the integer under "stage" read as a string gives the
    // caller's "d". HasKey() looks at the key alone, whatever its kind.
    EXPECT_EQ(prefs.GetString("stage", "d"), "d");
    EXPECT_EQ(prefs.GetInt("name", 5), 5);
    EXPECT_EQ(prefs.GetFloat("stage", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetInt("volume"), 0);
    EXPECT_TRUE(prefs.HasKey("stage"));

    // Rewriting a key changes its kind.
    prefs.SetInt("name", 3);
    EXPECT_EQ(prefs.GetInt("name"), 3);
    EXPECT_EQ(prefs.GetString("name"), "");
}

TEST(PlayerPrefsTest, EveryFloatReadsBackBitForBitAcrossRuns) {
    TempFolder folder;
    const std::uint32_t bits[] = {
        0x7FC00000u,  // NaN
        0xFFC00000u,  // NaN with the sign set
        0x7FA00001u,  // signalling NaN with a payload
        0x7F800000u,  // +infinity
        0xFF800000u,  // -infinity
        0x80000000u,  // -0
        0x00000001u,  // the smallest subnormal
        0x7F7FFFFFu,  // the largest finite
        0x3DCCCCCDu,  // 0.1
    };
    {
        // The inner block ends the first run and closes the file, so the second store can only get
        // the values from disk. Each key is the bit pattern written as a decimal number.
        PlayerPrefs firstRun(folder.File("prefs.sqlite3"));
        for (std::uint32_t b : bits) EXPECT_TRUE(firstRun.SetFloat(std::to_string(b), std::bit_cast<float>(b))) << b;
    }
    PlayerPrefs secondRun(folder.File("prefs.sqlite3"));
    for (std::uint32_t b : bits) {
        // Bit patterns are compared because a NaN is unequal to itself and -0 equals 0. The
        // default 7.0f is not in the list, so a lost value can't pass for a stored one.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(secondRun.GetFloat(std::to_string(b), 7.0f)), b) << std::hex << b;
        EXPECT_EQ(secondRun.GetInt(std::to_string(b), 5), 5);  // still a float, not an integer
    }
}

TEST(PlayerPrefsTest, KeysAndValuesAreDataNeverSql) {
    PlayerPrefs prefs(":memory:");
    // Keys with quotes, an SQL statement, LIKE wildcards, a zero byte and non-ASCII text. The
    // explicit length 7 keeps what follows the zero byte: 3 + 1 + 3 characters.
    const std::string keys[] = {"",
                                "it's",
                                "a\"b",
                                "x'); DELETE FROM prefs; --",
                                "%_*",
                                std::string("nul\0key", 7),
                                "\xed\x95\x9c\xea\xb8\x80"};
    for (const auto& key : keys) {
        // Checked just before each write, so a key that wrongly matched one written earlier would
        // show up here.
        EXPECT_FALSE(prefs.HasKey(key));
        EXPECT_TRUE(prefs.SetString(key, key + "!"));
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(prefs.HasKey(key));
        EXPECT_EQ(prefs.GetString(key), key + "!");
    }
    // "nul" would be found if keys were cut at the zero byte, and "%" if they were compared as
    // patterns.
    EXPECT_FALSE(prefs.HasKey("nul"));
    EXPECT_FALSE(prefs.HasKey("%"));
}

TEST(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs prefs(":memory:");
    prefs.SetString("a", "1");
    prefs.SetInt("b", 2);
    EXPECT_TRUE(prefs.DeleteKey("a"));
    // Deleting a key that isn't there counts as success.
    EXPECT_TRUE(prefs.DeleteKey("absent"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("b", -1), -1);
}

TEST(PlayerPrefsTest, ValuesSurviveIntoTheNextRun) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite3");
    {
        // Each store stands for one run of the game and closes at the end of its block, so the
        // next one starts from the file alone. The third checks that deletions last as well.
        PlayerPrefs firstRun(file);
        firstRun.SetString("Localize", "English");
        firstRun.SetInt("LastStageId", 1203);
        firstRun.SetFloat("BGMVolume", 0.35f);
    }
    {
        PlayerPrefs secondRun(file);
        EXPECT_EQ(secondRun.GetString("Localize"), "English");
        EXPECT_EQ(secondRun.GetInt("LastStageId"), 1203);
        EXPECT_EQ(secondRun.GetFloat("BGMVolume"), 0.35f);
        secondRun.DeleteAll();
    }
    PlayerPrefs thirdRun(file);
    EXPECT_FALSE(thirdRun.HasKey("Localize"));
    EXPECT_FALSE(thirdRun.HasKey("LastStageId"));
}

TEST(PlayerPrefsTest, WritesAreVisibleToAnotherConnectionAtOnce) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite3");
    PlayerPrefs writer(file);
    PlayerPrefs reader(file);
    // The writer is still open when the other connection reads, so the value has to be committed
    // by the call itself and not on closing.
    writer.SetString("PushInit", "True");
    EXPECT_EQ(reader.GetString("PushInit"), "True");
}

TEST(PlayerPrefsTest, SharedStoreFollowsItsPath) {
    TempFolder folder;
    PlayerPrefs::SetSharedPath(folder.File("shared.sqlite3"));
    PlayerPrefs::Shared().SetInt("SpeedModeProbe", 2);
    // Closing keeps the path: the next Shared() opens the same file again and finds the value
    // there.
    PlayerPrefs::CloseShared();
    EXPECT_EQ(PlayerPrefs::Shared().GetInt("SpeedModeProbe"), 2);
    // A new path takes effect at the next Shared(), which now opens an empty store in memory.
    PlayerPrefs::SetSharedPath(":memory:");
    EXPECT_FALSE(PlayerPrefs::Shared().HasKey("SpeedModeProbe"));
    PlayerPrefs::CloseShared();
}

TEST(PlayerPrefsTest, SharedStoreDefaultsToThePersistentDataFolderAndResetsToMemory) {
    TempFolder folder;
    engine::Application::SetPersistentDataPath(folder.File("data"));
    // The folder has to exist first, because a store doesn't create missing folders.
    fs::create_directories(folder.File("data"));
    PlayerPrefs::SetSharedPath("");
    EXPECT_EQ(PlayerPrefs::Shared().Path(), folder.File("data") + "/PlayerPrefs.sqlite3");
    PlayerPrefs::Shared().SetString("Localize", "English");

    // The reset hooks point the shared store back to memory, so the value just written to the file
    // is no longer seen.
    engine::ResetHooks::RunAll();
    EXPECT_EQ(PlayerPrefs::Shared().Path(), ":memory:");
    EXPECT_FALSE(PlayerPrefs::Shared().HasKey("Localize"));
    PlayerPrefs::CloseShared();
}

TEST(PlayerPrefsTest, OpeningSomethingElseFails) {
    TempFolder folder;
    const std::string notADatabase = folder.File("garbage.sqlite3");
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the store tries to open it.
    std::ofstream(notADatabase) << "this is not a database file, just some text that is long enough";
    EXPECT_THROW(PlayerPrefs{notADatabase}, engine::PlayerPrefsError);
    EXPECT_THROW(PlayerPrefs{folder.File("missing/folder/prefs.sqlite3")}, engine::PlayerPrefsError);
}

// Binary mode keeps every byte as it is. A file that can't be opened gives an empty string, so
// comparing with the expected bytes fails.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and the temporary stream has closed the file by the time the
// function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// The bytes of a store as the game leaves it: a few settings, enough rows for several pages.
std::string RealStore(const TempFolder& folder) {
    // The store is closed before its bytes are read, so the copy is complete, and the file is then
    // removed to leave the folder as it was. The 48 values of 200 bytes alone make 9,600 bytes,
    // more than two pages of 4096.
    const std::string file = folder.File("real.sqlite3");
    {
        PlayerPrefs prefs(file);
        prefs.SetString("Localize", "English");
        prefs.SetFloat("BGMVolume", 0.5f);
        // Few writes (each is a committed transaction), long enough to fill several pages.
        for (int i = 0; i < 48; ++i) prefs.SetString("Tutorial_" + std::to_string(i), std::string(200, 'T'));
    }
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

/// The bytes of a sound SQLite database whose "prefs" table is not the store's.
std::string ForeignDatabase(const TempFolder& folder) {
    const std::string file = folder.File("foreign.sqlite3");
    sqlite3* db = nullptr;
    // Made with SQLite directly, because a PlayerPrefs would set up its own table under that name.
    // It must be closed before the bytes are read.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

/// Counts the error lines written while it lives.
class ErrorLines {
public:
    // The sink captures `this`, so the object must stay where it is while registered, and the
    // destructor takes the sink out again before the counter is gone.
    ErrorLines()
        : sink_(engine::Log::AddSink([this](const engine::LogRecord& record) {
              if (record.level == engine::LogLevel::Error) ++count_;
          })) {}
    ~ErrorLines() { engine::Log::RemoveSink(sink_); }
    int Count() const { return count_; }

private:
    // Declared before sink_ so that it is already zero when the sink is added; members are
    // initialised in order of declaration.
    int count_ = 0;
    engine::Log::SinkId sink_;
};

TEST(PlayerPrefsTest, ADamagedStoreIsKeptAsideAndAFreshOneTakesItsPlace) {
    engine::test::ExpectError("are damaged");
    TempFolder folder;
    const std::string real = RealStore(folder);
    // The damage below is placed by offset, so the file must be longer than three pages for the
    // cuts and changes to hit what they are meant to.
    ASSERT_GT(real.size(), 3u * 4096u);
    std::string pageTwoBroken = real;
    // With 4096-byte pages this is the first byte of page two, where a b-tree page keeps its type.
    pageTwoBroken[4096] = '\x7f';  // no b-tree page has this type
    std::string unknownFormat = real;
    // The schema format is a four-byte big-endian number at offsets 44 to 47, so this changes its
    // lowest byte.
    unknownFormat[47] = '\x09';  // the header's schema format: 1 to 4 exist
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"junk", "this is not a database file, just some text that is long enough to look like one"},
        {"cut inside the header", real.substr(0, 60)},
        {"cut after the first page", real.substr(0, 4096)},
        {"cut inside a page", real.substr(0, real.size() / 2 + 100)},
        {"a page that fails the integrity check", pageTwoBroken},
        {"a schema format SQLite does not know", unknownFormat},
        {"a database of something else", ForeignDatabase(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File("PlayerPrefs.sqlite3");
        WriteBytes(file, c.bytes);
        // Made anew for each case, after the file is written, so it counts only the lines of this
        // one opening.
        ErrorLines errors;
        std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::OpenReplacingDamaged(file);
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(errors.Count(), 1);  // one line, whatever the damage
        EXPECT_FALSE(prefs->HasKey("Localize"));
        EXPECT_TRUE(prefs->SetString("Localize", "Korean"));
        EXPECT_EQ(prefs->GetString("Localize"), "Korean");
        // The file moved aside must be the damaged one byte for byte, so that nothing of it is
        // lost.
        EXPECT_EQ(ReadBytes(file + ".damaged"), c.bytes);
        prefs.reset();
        // Reopened, the fresh store is sound and keeps what was written.
        EXPECT_EQ(PlayerPrefs(file).GetString("Localize"), "Korean");
        // Empties the folder between cases. With an older ".damaged" file still there, the next
        // one would be given a numbered name and the check above would read the wrong file.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
    }
}

TEST(PlayerPrefsTest, AnEarlierDamagedFileIsNeverOverwritten) {
    engine::test::ExpectError("are damaged");
    TempFolder folder;
    const std::string file = folder.File("PlayerPrefs.sqlite3");
    // Each pass writes junk over the fresh store the pass before it made. The first damaged file
    // takes the plain name, and later ones are numbered from 2.
    for (const char* junk : {"first junk, long enough to be taken for a database header", "second junk",
                             "third junk, once more long enough to be read as a header"}) {
        WriteBytes(file, junk);
        ASSERT_NE(PlayerPrefs::OpenReplacingDamaged(file), nullptr);
    }
    EXPECT_EQ(ReadBytes(file + ".damaged"), "first junk, long enough to be taken for a database header");
    EXPECT_EQ(ReadBytes(file + ".2.damaged"), "second junk");
    EXPECT_EQ(ReadBytes(file + ".3.damaged"), "third junk, once more long enough to be read as a header");
}

TEST(PlayerPrefsTest, ASoundStoreOpensAsItIsAndAMissingFolderIsNoDamage) {
    TempFolder folder;
    const std::string file = folder.File("PlayerPrefs.sqlite3");
    WriteBytes(file, RealStore(folder));
    {
        ErrorLines errors;
        auto prefs = PlayerPrefs::OpenReplacingDamaged(file);
        // The old values and the absence of an error line show together that the file was opened
        // and not replaced.
        EXPECT_EQ(prefs->GetString("Localize"), "English");
        EXPECT_EQ(prefs->GetFloat("BGMVolume"), 0.5f);
        EXPECT_EQ(errors.Count(), 0);
    }
    EXPECT_FALSE(fs::exists(file + ".damaged"));
    // Nothing can be made where the folder is missing: that is no damage to move aside.
    EXPECT_THROW(PlayerPrefs::OpenReplacingDamaged(folder.File("missing/PlayerPrefs.sqlite3")),
                 engine::PlayerPrefsError);
}

TEST(PlayerPrefsTest, TheSharedStoreReplacesADamagedFile) {
    engine::test::ExpectError("are damaged");
    TempFolder folder;
    const std::string file = folder.File("PlayerPrefs.sqlite3");
    WriteBytes(file, std::string(5000, '\xA5'));
    PlayerPrefs::SetSharedPath(file);
    // The first Shared() after the path is set opens the file and goes through the same
    // replacement, so the caller gets a working store straight away.
    EXPECT_TRUE(PlayerPrefs::Shared().SetInt("LastStageId", 1001));
    EXPECT_EQ(PlayerPrefs::Shared().GetInt("LastStageId"), 1001);
    EXPECT_EQ(ReadBytes(file + ".damaged"), std::string(5000, '\xA5'));
    // Points the shared store away from a folder that is removed as soon as this test ends.
    PlayerPrefs::SetSharedPath(":memory:");
}

}  // namespace
