// Decoding of the static data file: the 24 tables, the failure path and damaged files.
#include "gamedata/tables/AllSheetData.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "gamedata/tables/BoundedCbor.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataFatalBox.h"
#include "tests/gamedata/tables/StaticDataFiles.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using namespace plumvale;
using plumvale::test::EmptyEntries;
using plumvale::test::EntryFor;
using plumvale::test::SampleEntries;
using plumvale::test::SampleRows;

// Keeps each message instead of showing it and answers none, so a test can count the messages and
// call `onResult` itself.
class RecordingBox : public StaticDataFatalBox {
public:
    void AddMessage(StaticDataFatalMessage message) override { messages.push_back(std::move(message)); }
    std::vector<StaticDataFatalMessage> messages;
};

// Shared state is the registered box and the static quit flag of `engine::Application`.
// `ExpectFatalBoxThatQuits` wants exactly one message and a clear flag, and it leaves the flag
// set, so a test that loads several bad files has to clear `messages` and call `ResetState`
// between loads.
class StaticDataFileTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto source = std::make_shared<engine::LanguageSource>();
        source->SetTranslation("SystemAlert/Title", "English", "Notice");
        source->SetTranslation("SystemAlert/SDDataError", "English", "Data error");
        source->SetTranslation("SystemText/MsgBox_Confirm", "English", "OK");
        engine::Localization::AddSource(source);
        engine::Localization::SetCurrentLanguage("English");
        box = std::make_shared<RecordingBox>();
        StaticDataFatalBox::Register(box);
    }

    /// Decodes `bytes`, expecting the failure path.
    std::unique_ptr<AllSheetData> LoadFailing(const std::string& bytes) {
        // A failed load does not throw: `FromBytes` still returns the object, and `Failed()` tells
        // the outcome. Tests use the returned object to see how far the load got.
        auto data = AllSheetData::FromBytes(bytes);
        EXPECT_TRUE(data->Failed());
        return data;
    }

    // Returns void because gtest's ASSERT macros need a void function. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void ExpectFatalBoxThatQuits() {
        ASSERT_EQ(box->messages.size(), 1u);
        const auto& message = box->messages[0];
        EXPECT_EQ(message.title, "Notice");
        EXPECT_EQ(message.msg, "Data error");
        EXPECT_EQ(message.confirm_name, "OK");
        ASSERT_TRUE(message.onResult);
        // The flag must still be clear after the load, which shows that the answer quits and not
        // the failure itself. The callback gets false and has to quit all the same.
        EXPECT_FALSE(engine::Application::IsQuitRequested());
        message.onResult(false);
        EXPECT_TRUE(engine::Application::IsQuitRequested());
    }

    std::shared_ptr<RecordingBox> box;
};

TEST_F(StaticDataFileTest, TwentyFourEntriesLoadEveryTableInOrder) {
    auto data = AllSheetData::FromBytes(SDDataFormat::WriteOuter(SampleEntries()));
    ASSERT_FALSE(data->Failed()) << data->FailureText();
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        const SheetData* table = data->TableAtIndex(i);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->HasDatas());
        EXPECT_EQ(table->RowCount(), SampleRows(i).size()) << AllSheetData::kFieldNames[i];
    }
    // Counted again after the second `DecryptData` below: still 24 there means that no table was
    // loaded twice, where a full reload would give 48.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, " Load Complete"), 24u);
    EXPECT_TRUE(box->messages.empty());
    ASSERT_NE(data->sd_backgroundInfo(), nullptr);
    EXPECT_EQ(data->sd_gachpage()->Datas()->front().Btn_One(), "gacha_normal_1");

    // The tables are read once: decoding again changes nothing.
    const auto* villages = data->sd_villageinfo()->Datas();
    data->DecryptData();
    // Compares the address of the list and not its rows, since a reload could produce equal rows
    // in a new list.
    EXPECT_EQ(data->sd_villageinfo()->Datas(), villages);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, " Load Complete"), 24u);
}

TEST_F(StaticDataFileTest, EntriesAfterTheTwentyFourthAreIgnored) {
    auto entries = EmptyEntries();
    entries.push_back("not even Base64");
    entries.push_back(EntryFor(0, nlohmann::json::array()));
    auto data = AllSheetData::FromBytes(SDDataFormat::WriteOuter(entries));
    EXPECT_FALSE(data->Failed()) << data->FailureText();
    // An empty list still counts as data: this table has zero rows, yet `HasDatas()` is true. The
    // next test shows the other state, a table that was created but never filled.
    EXPECT_TRUE(data->sd_backgroundInfo()->HasDatas());
    EXPECT_TRUE(box->messages.empty());
}

TEST_F(StaticDataFileTest, TwentyThreeEntriesLeaveTheLastTableWithoutRows) {
    ExpectError("cannot be read");
    auto entries = EmptyEntries();
    // Leaves indexes 0 to 22, so the load fails when it reaches 23. The table object for 23 exists
    // by then, which is why its accessor gives a table whose `Datas()` is null and not a null
    // table.
    entries.pop_back();
    auto data = LoadFailing(SDDataFormat::WriteOuter(entries));
    EXPECT_EQ(data->FailedEntry(), 23);
    EXPECT_TRUE(data->sd_characterpieceinfo()->HasDatas());
    ASSERT_NE(data->sd_backgroundInfo(), nullptr);
    EXPECT_FALSE(data->sd_backgroundInfo()->HasDatas());
    EXPECT_EQ(data->sd_backgroundInfo()->Datas(), nullptr);
    ExpectFatalBoxThatQuits();
}

// The cases fail at different layers, from Base64 down to a single field. Entry 7 appears twice:
// first with gift rows under their own type name, refused for that name, then with the same rows
// under the name table 7 expects, so that the name passes and the fields are what fails.
TEST_F(StaticDataFileTest, ABadEntryStopsTheLoadAtThatEntry) {
    ExpectError("cannot be read");
    auto gift = SampleRows(6);
    gift[0]["name"] = 12;  // a number where a text belongs
    auto repeatedKey = SampleRows(4);
    // Two keys and two values, so the lengths match and the repeated "Basic" is the only thing
    // wrong.
    repeatedKey[0]["data"]["dic_effectpath"] = {{"Keys", {"Basic", "Basic"}}, {"Values", {"a", "b"}}};
    // The last case is six bytes of CBOR: 0xa2 opens a map of two pairs, 0x64 a text of four
    // characters, and the input ends after "type", before its value. It is scrambled with the
    // configured key, so the failure comes from reading the rows and not from unscrambling.
    struct Case {
        const char* what;
        std::size_t entry;
        std::string text;
    } cases[] = {
        {"not Base64 once unscrambled", 5, "@@@@"},
        {"rows of another table's row type", 7,
         SDDataFormat::WriteEntry("SD_GiftInfo.RowData", SampleRows(6), StaticDataSettings::Key())},
        {"rows of the right type name but the wrong shape", 7, EntryFor(7, SampleRows(6))},
        {"a field of the wrong type", 6, EntryFor(6, gift)},
        {"a repeated dictionary key", 4, EntryFor(4, repeatedKey)},
        {"scrambled with another key", 9,
         SDDataFormat::WriteEntry("SD_StaminaBuyInfo.RowData", SampleRows(9), "0000000000000000")},
        {"row bytes that do not deserialise", 10,
         SDDataFormat::ScrambleRowBytes(std::string("\xa2\x64type", 6), StaticDataSettings::Key())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->messages.clear();
        engine::Application::ResetState();
        auto entries = SampleEntries();
        entries[c.entry] = c.text;
        // `WriteOuter` runs after the swap, so the digests match the bad text and the load gets as
        // far as the entry itself.
        auto data = LoadFailing(SDDataFormat::WriteOuter(entries));
        EXPECT_EQ(data->FailedEntry(), static_cast<int>(c.entry));
        // For entry 4, tables 0 to 3 hold rows, table 4 exists without rows and tables 5 to 23 are
        // null. Code that looks at tables after a failed load must expect null pointers.
        for (std::size_t i = 0; i < c.entry; ++i) EXPECT_TRUE(data->TableAtIndex(i)->HasDatas());
        ASSERT_NE(data->TableAtIndex(c.entry), nullptr);
        EXPECT_FALSE(data->TableAtIndex(c.entry)->HasDatas());
        for (std::size_t i = c.entry + 1; i < AllSheetData::kTableCount; ++i) EXPECT_EQ(data->TableAtIndex(i), nullptr);
        ExpectFatalBoxThatQuits();
    }
}

// These failures lie in the outer record, before any table is created. That is why `FailedEntry()`
// is -1 here, while a bad entry gives its own index and leaves a table object behind.
TEST_F(StaticDataFileTest, AFileThatIsNotAListOfTextsCreatesNoTable) {
    ExpectError("cannot be read");
    const std::string file = SDDataFormat::WriteOuter(SampleEntries());
    std::string flippedDigest = file;
    // The XOR changes only the lowest bit of one character, so the outer record keeps its length
    // and can still be decoded. What fails is the check of entry 23 against its digest, hence 23
    // and not -1 below.
    flippedDigest[file.size() - 3] ^= 0x01;  // inside the last digest
    nlohmann::json numbers = {{"format", "SDData/1"}, {"entries", {1, 2}}, {"md5", {1, 2}}};
    const std::string cases[] = {
        std::string(),                                          // empty file
        file.substr(0, file.size() / 2),                        // truncated
        file.substr(0, file.size() - 1),                        // one byte short
        "plain text, not a serialised list",                    //
        BoundedCbor::Write(nlohmann::json::array({"a", "b"})),  // a bare list, not the file's record
        BoundedCbor::Write(numbers),                            // entries that are not texts
    };
    for (const auto& bytes : cases) {
        box->messages.clear();
        engine::Application::ResetState();
        auto data = LoadFailing(bytes);
        EXPECT_EQ(data->FailedEntry(), -1);
        for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) EXPECT_EQ(data->TableAtIndex(i), nullptr);
        ExpectFatalBoxThatQuits();
    }
    // A flipped digest is the failure of its own entry.
    box->messages.clear();
    engine::Application::ResetState();
    EXPECT_EQ(LoadFailing(flippedDigest)->FailedEntry(), 23);
    ExpectFatalBoxThatQuits();
}

TEST_F(StaticDataFileTest, EveryFlippedByteIsDetected) {
    ExpectError("cannot be read");
    engine::Log::SetStderrEnabled(false);
    // A small file, so that every byte position can be tried.
    auto entries = EmptyEntries();
    entries[13] = EntryFor(13, SampleRows(13));
    const std::string file = SDDataFormat::WriteOuter(entries);
    std::mt19937 random(7);
    for (std::size_t at = 0; at < file.size(); ++at) {
        std::string damaged = file;
        // Shifting 1 by 0 to 7 picks one bit, so the byte always changes: 0x41 with bit 1 flipped
        // becomes 0x43. Each position gets one random bit, not all eight.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        auto data = AllSheetData::FromBytes(damaged);
        ASSERT_TRUE(data->Failed()) << "byte " << at;
    }
    engine::Log::SetStderrEnabled(true);
}

TEST_F(StaticDataFileTest, RandomMutationsOfTheSampleFileNeverCrash) {
    ExpectError("cannot be read");
    engine::Log::SetStderrEnabled(false);
    const std::string file = test::ReadFileBytes(test::BuildCatalogue() / "GameDatas" / "SDData.txt");
    // A missing file reads as an empty string, and `random() % damaged.size()` below would then
    // divide by zero.
    ASSERT_GT(file.size(), 1000u);
    std::mt19937 random(20240611);
    // Every run parses the whole outer record, so the count is kept to what a sanitizer build
    // does in seconds; the row-level run below adds more.
    const int rounds = 1200;
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string damaged = file;
        switch (random() % 4) {
            case 0:  // flip a few bytes
                // One to four changes. The XOR value is 1 to 255 and never 0, so a single change
                // always alters its byte.
                for (int k = 0, n = 1 + random() % 4; k < n; ++k)
                    damaged[random() % damaged.size()] ^= static_cast<char>(1 + random() % 255);
                break;
            case 1:  // cut the file short
                damaged.resize(random() % damaged.size());
                break;
            case 2:  // insert random bytes
                damaged.insert(random() % damaged.size(), std::string(1 + random() % 8, static_cast<char>(random())));
                break;
            default:  // overwrite a run with one value
                damaged.replace(random() % damaged.size(), 1 + random() % 16,
                                std::string(16, static_cast<char>(random())));
                damaged.resize(std::min(damaged.size(), file.size() + 16));
                break;
        }
        failed += AllSheetData::FromBytes(damaged)->Failed() ? 1 : 0;
    }
    engine::Log::SetStderrEnabled(true);
    // Surviving the damage is not enough: every round must also be reported as failed, so damage
    // that loads unnoticed breaks the test.
    EXPECT_EQ(failed, rounds);
}

TEST_F(StaticDataFileTest, MutatedRowBytesWithValidDigestsNeverCrash) {
    // Damage behind the digest and scrambling layers reaches the row readers themselves.
    ExpectError("cannot be read");
    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> rowBytes;
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        rowBytes.push_back(SDDataFormat::WriteRowBytes(AllSheetData::MakeTable(i)->RowTypeName(), SampleRows(i)));
    }
    const std::vector<std::string> empty = EmptyEntries();  // cheap tables before the damaged one
    std::mt19937 random(99);
    for (int round = 0; round < 2000; ++round) {
        std::size_t table = random() % AllSheetData::kTableCount;
        std::string damaged = rowBytes[table];
        for (int k = 0, n = 1 + random() % 3; k < n; ++k)
            damaged[random() % damaged.size()] ^= static_cast<char>(1 + random() % 255);
        if (random() % 4 == 0) damaged.resize(random() % damaged.size());
        std::vector<std::string> entries(empty.begin(), empty.begin() + static_cast<std::ptrdiff_t>(table));
        // Scrambling follows the damage and `WriteOuter` follows the scrambling, so both outer
        // layers are valid and the row reader receives exactly the damaged bytes.
        entries.push_back(SDDataFormat::ScrambleRowBytes(damaged, StaticDataSettings::Key()));
        auto data = AllSheetData::FromBytes(SDDataFormat::WriteOuter(entries));
        // A mutation may leave valid rows (a changed letter of an id); anything else stops at
        // the damaged entry, and the short file at the first missing one.
        if (table + 1 < AllSheetData::kTableCount) {
            // With table 5 the list has six entries. The load fails at 5 if the damage is noticed,
            // or at 6, where no entry follows, if it is not. Only table 23 completes the list of
            // 24, so only there may the load succeed.
            ASSERT_TRUE(data->Failed());
        }
        if (data->Failed()) {
            EXPECT_GE(data->FailedEntry(), static_cast<int>(table));
        }
    }
    engine::Log::SetStderrEnabled(true);
}

TEST_F(StaticDataFileTest, HeadlessBoxLogsTheMessageAndQuits) {
    ExpectError("Data error");
    ExpectError("cannot be read");
    // Takes away the box that `SetUp` registered. No test code answers a message now, so the quit
    // flag checked below has to be set by the loading path itself.
    StaticDataFatalBox::Register(nullptr);
    auto data = AllSheetData::FromBytes("");
    EXPECT_TRUE(data->Failed());
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
