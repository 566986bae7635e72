// The video updater against the loopback server: checksums, info records, checked downloads.
#include "startup/VideoUpdater.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/startup/VideoUpdateFixture.h"

namespace plumvale::test {
namespace {

using Info = VideoUpdater::InfoData;

// Runs the video updater against scripted HTTP replies, from single checksums up to a whole check
// and download. Most tests put files in the data folder, script an info record for each video and
// write the list that points to those records. Check then gives the videos whose local file is
// absent or has another hash, and its list is what Download takes. The server, the data folder and
// the log belong to the fixture and are shared by the steps of a test, so request and warning
// counts add up within it. Expected errors are announced before the call that raises them.
TEST_F(VideoUpdateTest, GenerateMD5GivesUpperCaseHexOrEmptyForNoFile) {
    WriteAll(Local("a.bin"), "abc");
    WriteAll(Local("empty.bin"), "");
    EXPECT_EQ(VideoUpdater::GenerateMD5(Local("a.bin")), "900150983CD24FB0D6963F7D28E17F72");
    // Zero bytes still have a real digest, so an empty file stays distinct from a missing one,
    // which gives the empty string.
    EXPECT_EQ(VideoUpdater::GenerateMD5(Local("empty.bin")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(VideoUpdater::GenerateMD5(Local("missing.bin")), "");
    EXPECT_EQ(VideoUpdater::GenerateMD5(DataDir()), "");  // a folder is no file

    // Larger than one read buffer.
    const std::string big(200000, 'x');
    WriteAll(Local("big.bin"), big);
    const std::string md5 = VideoUpdater::GenerateMD5(Local("big.bin"));
    // Compared with the digest of the same text in memory, so a read loop that dropped or repeated
    // a block would show here.
    EXPECT_EQ(md5, Md5Hex(big));
    EXPECT_EQ(md5.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(VideoUpdateTest, InfoRecordsMatchMembersByNameAndRefuseWrongTypes) {
    // The member "other" belongs to no field, and its array value does not spoil the record.
    auto info = VideoUpdater::ReadInfoData(
        R"({"content_link":"http://x/v.mp4","content_hash":"ab","content_size":12,"other":[1]})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->content_link, "http://x/v.mp4");
    EXPECT_EQ(info->content_hash, "ab");
    EXPECT_EQ(info->content_size, 12);

    // Absent members do not refuse a record: the link stays empty and the size stays 0.
    auto partial = VideoUpdater::ReadInfoData(R"({"content_hash":"ab"})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->content_link, "");
    EXPECT_EQ(partial->content_size, 0);

    // This size is 2^53 + 1, the first whole number a double cannot hold. Only its acceptance is
    // checked here, not the value that was read.
    EXPECT_TRUE(VideoUpdater::ReadInfoData(R"({"content_size":9007199254740993})").has_value());
    EXPECT_TRUE(VideoUpdater::ReadInfoData(R"({"content_link":null})").has_value());
    // Three kinds of refusal: text that is not JSON, JSON that is not an object, and members of
    // the wrong type. A size must be a whole number, not negative and within range, so 1.5, -1 and
    // 1e30 fail as surely as a string or a boolean.
    for (const char* bad :
         {"", "garbage", "[]", "\"text\"", "{\"content_size\":\"12\"}", "{\"content_size\":1.5}",
          "{\"content_size\":-1}", "{\"content_hash\":5}", "{\"content_size\":true}", "{\"content_size\":1e30}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VideoUpdater::ReadInfoData(bad).has_value());
    }
}

TEST_F(VideoUpdateTest, OnlyMissingOrDifferentFilesAreListed) {
    const std::string same = "same video bytes";
    const std::string fresh = "fresh video bytes, twenty-nine";
    WriteAll(Local("Videos/Same.mp4"), same);
    WriteAll(Local("Videos/Upper.mp4"), same);
    WriteAll(Local("Videos/Old.mp4"), "old bytes");
    // Published hashes in lower case and in upper case both match the local file.
    server.Script("/info/same.json", ScriptedReply::Bytes(InfoJson("same", same, false)));
    server.Script("/info/upper.json", ScriptedReply::Bytes(InfoJson("upper", same, true)));
    server.Script("/info/old.json", ScriptedReply::Bytes(InfoJson("old", fresh)));
    server.Script("/info/missing.json", ScriptedReply::Bytes(InfoJson("missing", fresh)));
    server.Script("/info/broken.json", ScriptedReply::Bytes("{not json"));
    // Nothing scripts the record for "gone", so that row meets the server's default reply, while
    // the record for "broken" arrives but does not parse.
    WriteList({{"Videos/Same.mp4", InfoUrl("same")},
               {"Videos/Upper.mp4", InfoUrl("upper")},
               {"Videos/Gone.mp4", InfoUrl("gone")},  // 404
               {"Videos/Old.mp4", InfoUrl("old")},
               {"Videos/Broken.mp4", InfoUrl("broken")},
               {"Gacha/Character/English/hero_a.mp4", InfoUrl("missing")}});

    auto result = Check();
    ASSERT_TRUE(result.has_value());
    // Same and Upper drop out because their hashes match. Gone and Broken have no local file
    // either, yet they are left out as well: without a readable record there is nothing to
    // download, and one bad row does not fail the check.
    ASSERT_EQ(result->list.size(), 2u);
    EXPECT_EQ(result->list[0].rowdata.Path(), "Videos/Old.mp4");
    EXPECT_EQ(result->list[1].rowdata.Path(), "Gacha/Character/English/hero_a.mp4");
    EXPECT_EQ(result->list[1].rowdata.URL(), InfoUrl("missing"));
    // The text in fresh is 30 characters long, so the total is 60. Old.mp4 counts with its full
    // new size; the 9 bytes already on disk are not subtracted.
    EXPECT_EQ(result->total, static_cast<std::int64_t>(2 * fresh.size()));
    // One request per row, in order, none for the videos themselves.
    EXPECT_EQ(server.RequestCount(), 6u);
    EXPECT_EQ(server.RequestCount("/videos/same.mp4"), 0u);
}

TEST_F(VideoUpdateTest, NoListOrAnEmptyListHasNothingToDownload) {
    WriteList({});
    auto empty = Check();
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->total, 0);
    EXPECT_TRUE(empty->list.empty());

    ExpectError("No asset for key");
    AddressablesManager::SetCatalogueFolder(DataDir() / "nowhere");
    ExpectError("nowhere");
    auto none = Check();
    // A catalogue that cannot be read is logged as an error, but the check still gives a value,
    // with the same zero total and empty list as a list without rows.
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->total, 0);
    EXPECT_TRUE(none->list.empty());
}

TEST_F(VideoUpdateTest, PathsOutsideTheDataFolderAreRefused) {
    ExpectError("Refused video path outside the data folder");
    const std::string payload = "escape";
    std::vector<Row> rows;
    // Four ways out: straight up, up after first going down, an absolute path and no path at all.
    // The second goes one folder down and two up, so it ends in the same place as the first
    // although it does not begin with dots.
    for (const char* path : {"../outside.mp4", "Videos/../../outside.mp4", "/tmp/outside.mp4", ""}) {
        rows.push_back(Publish("escape", path, payload));
    }
    WriteList(rows);
    auto result = Check();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->list.empty());
    // No request at all means the path is judged before the info record is asked for.
    EXPECT_EQ(server.RequestCount(), 0u);

    // A list handed to Download directly is held to the same rule.
    Info info = *VideoUpdater::ReadInfoData(InfoJson("escape", payload));
    // The info JSON carries no row, so the test adds one by hand, which also skips the path rule
    // applied in Check.
    info.rowdata = nlohmann::json{{"path", "../outside.mp4"}, {"url", ""}}.get<SD_VideoList::RowData>();
    auto done = Download({info});
    ASSERT_TRUE(done.done);
    // A refused entry counts as failed and the run still finishes, rather than stopping without an
    // answer.
    EXPECT_EQ(done.failed.size(), 1u);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "outside.mp4"));
}

TEST_F(VideoUpdateTest, MissingFilesAreDownloadedIntoNewNestedFolders) {
    const std::string payload(150000, 'v');
    const std::string second = "second clip";
    WriteList({Publish("hero", "Gacha/Character/English/hero_a.mp4", payload),
               Publish("boss", "Videos/Boss_Intro.mp4", second)});
    auto check = Check();
    ASSERT_TRUE(check.has_value());
    ASSERT_EQ(check->list.size(), 2u);
    // 150000 + 11 = 150011 bytes.
    EXPECT_EQ(check->total, static_cast<std::int64_t>(payload.size() + second.size()));

    auto done = Download(check->list);
    ASSERT_TRUE(done.done);
    EXPECT_TRUE(done.failed.empty());
    EXPECT_EQ(ReadAll(Local("Gacha/Character/English/hero_a.mp4")), payload);
    EXPECT_EQ(ReadAll(Local("Videos/Boss_Intro.mp4")), second);
    EXPECT_FALSE(std::filesystem::exists(Local("Gacha/Character/English/hero_a.mp4.download")));
    // Per file from 0 to 1: the bar restarts at 0 right after the first file's 1.
    ASSERT_GE(done.progress.size(), 4u);
    // Four values are the least two files can report, a 0 and a 1 each. The assertion above also
    // keeps front and back from reading an empty vector.
    EXPECT_EQ(done.progress.front(), 0.0f);
    EXPECT_EQ(done.progress.back(), 1.0f);
    EXPECT_EQ(std::count(done.progress.begin(), done.progress.end(), 1.0f), 2);
    auto firstEnd = std::find(done.progress.begin(), done.progress.end(), 1.0f);
    // Guards the dereference below: if the first 1 were the last value, there would be nothing
    // after it to read.
    ASSERT_NE(firstEnd + 1, done.progress.end());
    EXPECT_EQ(*(firstEnd + 1), 0.0f);
    // The range stops before the first file's 1. Run over the whole vector, the check would fail
    // at the restart for the second file.
    EXPECT_TRUE(std::is_sorted(done.progress.begin(), firstEnd));

    // Now current: the next check lists nothing.
    auto again = Check();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->list.empty());
}

TEST_F(VideoUpdateTest, APayloadThatIsNotThePublishedFileIsRejectedAndTheOldFileKept) {
    struct Case {
        const char* name;
        std::string served;
        std::string published;
    };
    // The first case has the published length, so only the hash can tell it apart. The other two
    // differ in length as well.
    const std::vector<Case> cases = {
        {"wrong bytes of the right size", "BBBBBBBB", "AAAAAAAA"},
        {"too short", "AAAA", "AAAAAAAA"},
        {"too long", "AAAAAAAAAAAA", "AAAAAAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again in each round, so every case starts from an old file whose hash differs
        // from the record. Without that difference Check would list nothing to download.
        WriteAll(Local("Videos/Clip.mp4"), "old clip");
        // Scripting a path again replaces its earlier reply, so the rounds can share the same two
        // paths.
        server.Script("/videos/clip.mp4", ScriptedReply::Bytes(c.served));
        server.Script("/info/clip.json", ScriptedReply::Bytes(InfoJson("clip", c.published)));
        WriteList({{"Videos/Clip.mp4", InfoUrl("clip")}});
        auto check = Check();
        ASSERT_TRUE(check.has_value());
        ASSERT_EQ(check->list.size(), 1u);

        auto done = Download(check->list);
        ASSERT_TRUE(done.done);
        ASSERT_EQ(done.failed.size(), 1u);
        EXPECT_EQ(done.failed[0].rowdata.Path(), "Videos/Clip.mp4");
        EXPECT_EQ(ReadAll(Local("Videos/Clip.mp4")), "old clip");
        EXPECT_FALSE(std::filesystem::exists(Local("Videos/Clip.mp4.download")));
        EXPECT_EQ(done.progress.front(), 0.0f);
        // A rejected file must not report 1, since a full bar stands for a file that was accepted.
        EXPECT_NE(done.progress.back(), 1.0f);
        // The log is not cleared between rounds, so the count grows. The pointer difference is the
        // index of the case, which works because c refers into the vector: 1, 2 and 3 warnings are
        // expected in turn.
        EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "refused, the old file kept"), 1u + (&c - &cases[0]));
    }
}

TEST_F(VideoUpdateTest, AStalledOrFailedDownloadFailsAndTheNextFileStillComes) {
    const std::string payload = "next video";
    WriteAll(Local("Videos/Stall.mp4"), "old stall");
    server.Script("/info/stall.json", ScriptedReply::Bytes(InfoJson("stall", "new stall")));
    // Nothing releases this held reply, so the updater has to give up by itself, which the
    // TimedOut warning below confirms.
    server.Script("/videos/stall.mp4", ScriptedReply::Held("new stall"));
    server.Script("/info/gone.json", ScriptedReply::Bytes(InfoJson("gone", "gone bytes")));
    WriteList({{"Videos/Stall.mp4", InfoUrl("stall")},
               {"Videos/Gone.mp4", InfoUrl("gone")},  // its video answers 404
               Publish("next", "Videos/Next.mp4", payload)});
    auto check = Check();
    ASSERT_TRUE(check.has_value());
    ASSERT_EQ(check->list.size(), 3u);

    auto done = Download(check->list);
    ASSERT_TRUE(done.done);
    // Both failing files stand before the good one in the list, so Next.mp4 can only arrive if the
    // run goes on after a timeout and after an error status. Failures keep the order of the list.
    ASSERT_EQ(done.failed.size(), 2u);
    EXPECT_EQ(done.failed[0].rowdata.Path(), "Videos/Stall.mp4");
    EXPECT_EQ(done.failed[1].rowdata.Path(), "Videos/Gone.mp4");
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "Videos/Stall.mp4 failed: TimedOut"), 1u);
    EXPECT_EQ(ReadAll(Local("Videos/Stall.mp4")), "old stall");
    EXPECT_FALSE(std::filesystem::exists(Local("Videos/Gone.mp4")));
    EXPECT_EQ(ReadAll(Local("Videos/Next.mp4")), payload);
    // Only the file that arrived reports 1.
    EXPECT_EQ(std::count(done.progress.begin(), done.progress.end(), 1.0f), 1);
}

// The sample list and the published sample videos, served from the loopback server in place of
// their content server.
TEST_F(VideoUpdateTest, TheSampleVideosAreDownloadedAndThenCurrent) {
    const std::filesystem::path published = std::string(PLUMVALE_SOURCE_DIR) + "/data/videos";
    const std::string cdn = "https://cdn.plumvale.invalid/";
    auto toLoopback = [&](std::string url) {
        // Both prefixes end in a slash, so swapping them leaves the rest of the path intact. A URL
        // with another beginning passes through unchanged.
        return url.starts_with(cdn) ? server.BaseUrl() + url.substr(cdn.size()) : url;
    };

    auto list = nlohmann::json::parse(
        ReadAll(std::string(PLUMVALE_SOURCE_DIR) + "/data/catalogue/GameDatas/SD_VideoList.json"));
    std::vector<Row> rows;
    for (const auto& row : list.at("datas")) {
        rows.push_back({row.at("path").get<std::string>(), toLoopback(row.at("url").get<std::string>())});
    }
    ASSERT_EQ(rows.size(), list.at("datas").size());
    std::vector<std::string> publishedFiles;
    for (const auto& row : list.at("datas")) {
        const std::string url = row.at("url").get<std::string>();
        // Takes what follows the last slash: "videos/a.json" gives "a.json". Without a slash, npos
        // + 1 wraps to 0 and the whole string is kept.
        const std::string name = url.substr(url.rfind('/') + 1);
        auto info = nlohmann::json::parse(ReadAll(published / name));
        const std::string link = info.at("content_link").get<std::string>();
        const std::string file = link.substr(link.rfind('/') + 1);
        const std::string bytes = ReadAll(published / file);
        // Each record describes its stand-in.
        EXPECT_EQ(info.at("content_size").get<std::size_t>(), bytes.size()) << name;
        EXPECT_EQ(info.at("content_hash").get<std::string>(), Md5Hex(bytes, false)) << name;
        // The link inside the record has to be redirected too, or the updater would ask the
        // content server for the video itself. Hash and size describe the bytes and stay as they
        // are.
        info["content_link"] = toLoopback(link);
        server.Script("/videos/" + name, ScriptedReply::Bytes(info.dump()));
        server.Script("/videos/" + file, ScriptedReply::Bytes(bytes));
        publishedFiles.push_back(file);
    }
    WriteList(rows);

    auto check = Check();
    ASSERT_TRUE(check.has_value());
    // Holds only while the data folder starts without these videos, as a current file would be
    // left out.
    ASSERT_EQ(check->list.size(), rows.size());
    auto done = Download(check->list);
    ASSERT_TRUE(done.done);
    EXPECT_TRUE(done.failed.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Index i pairs the two vectors because both were filled in the order of the list's rows.
        EXPECT_EQ(ReadAll(Local(rows[i].path)), ReadAll(published / publishedFiles[i])) << rows[i].path;
    }
    auto again = Check();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->total, 0);
}

}  // namespace
}  // namespace plumvale::test
