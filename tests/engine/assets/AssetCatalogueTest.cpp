// The asset catalogue: manifest checks, address resolution, typed loading and handles.
#include "engine/assets/AssetCatalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/StrictJson.h"
#include "tests/support/main/TestRules.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Exercises the way from a manifest to a loaded asset: entries are checked one by one when the
// catalogue is built, an address is then looked up among them, and its file is read into the type
// the entry asks for. The fixture gives each test a folder to fill with files and a manifest for
// Open, while tests of the entry checks alone hand json straight to FromManifest. A bad entry is
// logged and skipped and the others stay usable, but a document that is no manifest gives no
// catalogue. Probe is the sample type that json assets are read into.
struct Probe {
    int count = 0;
    std::string name;
};

void from_json(const json& j, Probe& probe) {
    // get<int> would quietly turn 3.5 into 3, so the number's kind is checked first. A missing
    // field makes at() throw, so no Probe comes out half filled without an error.
    if (!j.at("count").is_number_integer()) throw std::runtime_error("count must be an integer");
    probe.count = j.at("count").get<int>();
    probe.name = j.at("name").get<std::string>();
}

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Json entries refer to a type by this name, so it must be registered before a test loads
        // one.
        engine::AssetRegistry::RegisterJsonType<Probe>("Probe");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("plumvale_assets_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same name and id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& relative, const std::string& content) {
        fs::path file = folder_ / relative;
        fs::create_directories(file.parent_path());
        // The unnamed stream is flushed and closed at the end of the statement, so the file is
        // complete when the catalogue reads it. Binary mode keeps the bytes exactly as given.
        std::ofstream(file, std::ios::binary) << content;
    }
    void WriteManifest(const json& entries) {
        Write(engine::AssetCatalogue::kManifestName, json{{"format", 1}, {"entries", entries}}.dump());
    }

    fs::path folder_;
};

TEST(AssetCataloguePathTest, OnlyRelativePathsInsideTheFolderAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A whole ".." component refuses the path even where it would stay inside, as in "a/b/..",
    // while "..b" is an ordinary name. Backslashes count as separators too, so "a\..\b" is refused
    // on every platform.
    const Case cases[] = {
        {"GameDatas/SDData.txt", true}, {"a/./b.json", true}, {"a/..b/c", true},   {"..", false},
        {"../outside.txt", false},      {"a/../../b", false}, {"a\\..\\b", false}, {"/etc/passwd", false},
        {"\\share\\x", false},          {"", false},          {"a/b/..", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::AssetCatalogue::IsSafeRelativePath(c.path), c.safe) << c.path;
    }
}

TEST_F(AssetCatalogueTest, RefusesUnsafeAndMalformedEntriesAndKeepsTheRest) {
    Write("outside.txt", "secret");
    Write("files/ok.txt", "fine");
    // The absolute path points at a file that exists within the folder, so its refusal comes from
    // its form and not from where it leads. The last entry is sound by itself and is refused only
    // because its address is taken.
    WriteManifest(json::array({
        {{"address", "Escape.txt"}, {"kind", "text"}, {"size", 6}, {"path", "files/../../outside.txt"}},
        {{"address", "Absolute.txt"}, {"kind", "text"}, {"size", 6}, {"path", (folder_ / "outside.txt").string()}},
        {{"address", "NoSize.txt"}, {"kind", "text"}, {"path", "files/ok.txt"}},
        {{"address", "Untyped.asset"}, {"kind", "json"}, {"size", 2}, {"path", "files/ok.txt"}},
        {{"address", "Ok.txt"}, {"kind", "text"}, {"labels", {"default"}}, {"size", 4}, {"path", "files/ok.txt"}},
        {{"address", "Ok.txt"}, {"kind", "text"}, {"size", 6}, {"path", "outside.txt"}},
    }));
    for (const char* refusal :
         {"\"Escape.txt\"", "\"Absolute.txt\"", "\"NoSize.txt\"", "\"Untyped.asset\"", "\"Ok.txt\" in"}) {
        engine::test::ExpectError(std::string("Refused entry ") + refusal);
    }
    // The capture has to exist before Open, because the entries are judged and logged there.
    engine::LogCapture log;
    auto catalogue = engine::AssetCatalogue::Open(folder_);
    ASSERT_TRUE(catalogue.has_value());
    // Six entries go in, five are refused and one stays.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Refused entry"), 5u);
    EXPECT_TRUE(log.Contains("leaves the catalogue folder"));
    ASSERT_EQ(catalogue->Entries().size(), 1u);
    EXPECT_FALSE(catalogue->Contains("Escape.txt"));
    engine::test::ExpectError("No asset at address Escape.txt");
    EXPECT_FALSE(catalogue->Load("Escape.txt").IsValid());
    auto ok = catalogue->Load("Ok.txt").Get<engine::TextAsset>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Text(), "fine");  // the first of a repeated address wins
    EXPECT_EQ(catalogue->EntriesWithLabel("default").size(), 1u);
}

TEST_F(AssetCatalogueTest, AFieldOfTheWrongTypeRefusesItsEntryNamingTheField) {
    const json valid = {
        {"address", "A.txt"}, {"kind", "text"}, {"labels", {"default"}}, {"size", 4}, {"path", "a.txt"}};
    struct Case {
        const char* field;
        json value;
        const char* expected;
    };
    // A text asset needs no "type", yet the field is checked when it is present. A fault inside a
    // list carries its own index: labels holding the number 1 is reported at labels[0].
    const Case cases[] = {
        {"address", 5, "entries[1].address: expected a text, got number"},
        {"kind", true, "entries[1].kind: expected a text, got boolean"},
        {"type", 3, "entries[1].type: expected a text, got number"},
        {"labels", "default", "entries[1].labels: expected a list, got string"},
        {"labels", {1}, "entries[1].labels[0]: expected a text, got number"},
        {"size", 1.5, "entries[1].size: expected a whole number, got number"},
        {"size", "4", "entries[1].size: expected a whole number, got string"},
        {"size", -1, "entries[1].size: a negative number of bytes"},
        {"path", json::array(), "entries[1].path: expected a text, got array"},
    };
    for (const auto& c : cases) {
        json changed = valid;
        // With the address still "A.txt" the entry would be refused as a repeat whatever the
        // changed field held. The row that tests the address itself overwrites this on the next
        // line.
        changed["address"] = "B.txt";
        changed[c.field] = c.value;
        engine::test::ExpectError(c.expected);
        engine::LogCapture log;
        // The valid entry comes first, which is why the expected messages speak of entries[1], and
        // it must survive its neighbour's refusal.
        auto catalogue = engine::AssetCatalogue::FromManifest(folder_, json{{"entries", {valid, changed}}});
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.expected), 1u) << c.expected;
        EXPECT_EQ(catalogue.Entries().size(), 1u) << c.expected;
        EXPECT_TRUE(catalogue.Contains("A.txt")) << c.expected;
    }

    // Not a manifest at all: thrown, naming the place.
    const std::pair<json, const char*> documents[] = {
        {json::array(), "expected an object, got array"},
        {json::object(), "entries: missing field"},
        {{{"entries", "all"}}, "entries: expected a list, got string"},
    };
    for (const auto& [document, expected] : documents) {
        try {
            engine::AssetCatalogue::FromManifest(folder_, document);
            ADD_FAILURE() << document << " was accepted";
        } catch (const engine::DataFormatError& e) {
            // The whole message is compared: a fault of the document itself has no path in front,
            // one of a field starts with the field's name.
            EXPECT_STREQ(e.what(), expected);
        }
    }
}

TEST(ContentHashTest, DigestsInLowerCaseHexadecimal) {
    EXPECT_EQ(engine::ContentHash::Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(engine::ContentHash::Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // An unreadable file gives no value, so it cannot be confused with an empty file, which has a
    // digest of its own.
    EXPECT_EQ(engine::ContentHash::OfFile("/nonexistent/file"), std::nullopt);
    EXPECT_EQ(engine::ContentHash::Md5OfFile("/nonexistent/file"), std::nullopt);
    EXPECT_EQ(engine::ContentHash::Parse(std::string(64, 'A')), std::string(64, 'a'));
    // One digit too few, one too many, the first letter past the hexadecimal ones, and nothing at
    // all.
    for (const std::string& bad : {std::string(63, 'a'), std::string(65, 'a'), std::string(64, 'g'), std::string()}) {
        EXPECT_EQ(engine::ContentHash::Parse(bad), std::nullopt) << bad;
    }
}

TEST_F(AssetCatalogueTest, ARemoteEntryNeedsItsSha256) {
    const std::string hash = engine::ContentHash::Of("voice");
    const json valid = {{"address", "A.wav"}, {"kind", "audio"}, {"size", 5},
                        {"path", "a.wav"},    {"remote", true},  {"sha256", hash}};
    // A null value stands for removing the field; the other rows replace it.
    const std::pair<json, const char*> refused[] = {
        {nullptr, "entries[1].sha256: missing field"},
        {7, "entries[1].sha256: expected a text, got number"},
        {"abc", "entries[1].sha256: not 64 hexadecimal digits"},
        {std::string(64, 'z'), "entries[1].sha256: not 64 hexadecimal digits"},
    };
    // Three messages cover four rows, because the short text and the one with wrong letters fail
    // alike.
    for (const char* expected : {"missing field", "expected a text, got number", "not 64 hexadecimal digits"}) {
        engine::test::ExpectError(std::string("entries[1].sha256: ") + expected);
    }
    for (const auto& [value, expected] : refused) {
        json changed = valid;
        changed["address"] = "B.wav";
        if (value.is_null()) {
            changed.erase("sha256");
        } else {
            changed["sha256"] = value;
        }
        engine::LogCapture log;
        auto catalogue = engine::AssetCatalogue::FromManifest(folder_, json{{"entries", {valid, changed}}});
        EXPECT_EQ(log.Count(engine::LogLevel::Error, expected), 1u) << expected;
        EXPECT_EQ(catalogue.Entries().size(), 1u) << expected;
    }
    // An upper-case hash is accepted but kept in lower case, the form ContentHash::Of returns, so
    // the two can be compared as plain strings.
    json upper = valid;
    for (char& c : upper["sha256"].get_ref<std::string&>()) c = static_cast<char>(std::toupper(c));
    auto catalogue = engine::AssetCatalogue::FromManifest(folder_, json{{"entries", {upper}}});
    ASSERT_EQ(catalogue.Entries().size(), 1u);
    EXPECT_EQ(catalogue.Entries()[0].sha256, hash);
}

TEST_F(AssetCatalogueTest, AnAddressResolvesOnlyThroughItsEntry) {
    Write("Listed.txt", "listed");
    Write("Unlisted.txt", "unlisted");
    // The explicit length of 3 is needed because a string built from the literal alone would end
    // at the zero byte.
    Write("data/real.bin", std::string("a\0b", 3));
    // A file named like the address also exists, with other content. Getting the bytes of
    // data/real.bin shows that the address is looked up and not used as a path.
    WriteManifest(json::array({{{"address", "Listed.txt"}, {"kind", "text"}, {"size", 3}, {"path", "data/real.bin"}}}));
    auto catalogue = engine::AssetCatalogue::Open(folder_);
    ASSERT_TRUE(catalogue.has_value());
    engine::test::ExpectError("No asset at address Unlisted.txt");
    engine::test::ExpectError("No asset at address ../Listed.txt");
    engine::LogCapture log;
    auto listed = catalogue->Load("Listed.txt").Get<engine::TextAsset>();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->Bytes(), std::string("a\0b", 3));
    // The file is there on disk, but without an entry it cannot be reached.
    EXPECT_FALSE(catalogue->Load("Unlisted.txt").IsValid());
    EXPECT_FALSE(catalogue->Load("../Listed.txt").IsValid());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(AssetCatalogueTest, JsonAssetsAreReadIntoTheirRegisteredType) {
    Write("probe.json", R"({"count": 3, "name": "three"})");
    Write("bad_field.json", R"({"count": "3", "name": "three"})");
    Write("broken.json", R"({"count": 3,)");
    // The sizes of 1 are smaller than the json files, and Probe.asset still loads: a local file is
    // not held to its entry's size.
    WriteManifest(json::array({
        {{"address", "Probe.asset"}, {"kind", "json"}, {"type", "Probe"}, {"size", 1}, {"path", "probe.json"}},
        {{"address", "BadField.asset"}, {"kind", "json"}, {"type", "Probe"}, {"size", 1}, {"path", "bad_field.json"}},
        {{"address", "Broken.asset"}, {"kind", "json"}, {"type", "Probe"}, {"size", 1}, {"path", "broken.json"}},
        {{"address", "Unknown.asset"}, {"kind", "json"}, {"type", "NoSuchType"}, {"size", 1}, {"path", "probe.json"}},
        {{"address", "Sprite.png"}, {"kind", "sprite-not-yet"}, {"size", 1}, {"path", "probe.json"}},
        {{"address", "Missing.asset"}, {"kind", "text"}, {"size", 1}, {"path", "missing.txt"}},
    }));
    auto catalogue = engine::AssetCatalogue::Open(folder_);
    ASSERT_TRUE(catalogue.has_value());

    engine::AssetHandle handle = catalogue->Load("Probe.asset");
    ASSERT_TRUE(handle.Holds<Probe>());
    EXPECT_EQ(handle.TypeName(), "Probe");
    // Asking for a type the handle does not hold gives null; the handle stays valid, as the next
    // line relies on.
    EXPECT_EQ(handle.Get<engine::TextAsset>(), nullptr);
    EXPECT_EQ(handle.Get<Probe>()->count, 3);

    engine::LogCapture log;
    for (const char* address : {"BadField.asset", "Broken.asset", "Unknown.asset", "Sprite.png", "Missing.asset"}) {
        engine::test::ExpectError(address);
        EXPECT_FALSE(catalogue->Load(address).IsValid()) << address;
        // Each failed load logs exactly one error, and that error names the address.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, address), 1u) << address;
    }
}

TEST_F(AssetCatalogueTest, ReleasingAHandleFreesTheAssetForWeakHolders) {
    Write("a.txt", "text");
    WriteManifest(json::array({{{"address", "A.txt"}, {"kind", "text"}, {"size", 4}, {"path", "a.txt"}}}));
    auto catalogue = engine::AssetCatalogue::Open(folder_);
    ASSERT_TRUE(catalogue.has_value());
    engine::AssetHandle handle = catalogue->Load("A.txt");
    // The shared pointer from Get lives only to the end of this statement, so afterwards the weak
    // pointer adds no owner.
    std::weak_ptr<engine::TextAsset> weak = handle.Get<engine::TextAsset>();
    EXPECT_FALSE(weak.expired());
    handle.Release();
    // The catalogue is still alive here, so the expiry also shows that it keeps no owning
    // reference to what it loaded.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(handle.IsValid());
    // The address outlives the asset, so a released handle can still say what it was for.
    EXPECT_EQ(handle.Address(), "A.txt");
}

TEST_F(AssetCatalogueTest, AMissingOrMalformedManifestOpensNothing) {
    engine::test::ExpectError("Cannot open");
    engine::test::ExpectError("is not a catalogue");
    engine::LogCapture log;
    EXPECT_FALSE(engine::AssetCatalogue::Open(folder_ / "nowhere").has_value());
    // Valid json, but "entries" is an object instead of a list. Open logs this and returns
    // nothing, where FromManifest throws.
    Write(engine::AssetCatalogue::kManifestName, R"({"format": 1, "entries": {}})");
    EXPECT_FALSE(engine::AssetCatalogue::Open(folder_).has_value());
    Write(engine::AssetCatalogue::kManifestName, "not json");
    EXPECT_FALSE(engine::AssetCatalogue::Open(folder_).has_value());
    // One error for each attempt: the absent folder, the wrong shape and the text that does not
    // parse.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
