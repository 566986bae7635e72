// Remote content by label, against the loopback server: the id rewrite on the wire, download
// sizes, monotonic progress, whole files only, clearing, and refused ids.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/assets/AudioClip.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/EngineModules.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using engine::Assets;
using nlohmann::json;
using plumvale::test::LoopbackServer;
using plumvale::test::PumpUntil;
using plumvale::test::ScriptedReply;

// Follows remote assets from their manifest entries to files in the cache folder and on to
// loading. The fixture starts the server, opens a catalogue of one local and three remote entries,
// and installs a transform that turns each internal id into the path used both on the wire and in
// the cache. A test scripts the replies, starts a download by label and pumps frames until it is
// done, then looks at the requests, the cached files and what can be loaded. A cached file counts
// only when its size and hash agree with the entry; otherwise it is reported as still to download
// and does not load.
const std::string kVoice = R"({"length": 1.5, "channels": 1})";
const std::string kSpawn = R"({"length": 0.75, "channels": 2})";
const std::string kNotes = "remote notes";

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which then fails the comparison with
    // the expected content.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReplaceBadge(std::string id) {
    // 7 is the length of the marker itself. The replacement contains no marker, so the search
    // ends: "^BADGE^/voice/^BADGE^_spawn.wav" becomes "release/voice/release_spawn.wav" in two
    // rounds.
    for (auto at = id.find("^BADGE^"); at != std::string::npos; at = id.find("^BADGE^")) id.replace(at, 7, "release");
    return id;
}

json Remote(const std::string& address, const std::string& kind, const std::string& path, const std::string& content,
            const std::vector<std::string>& labels) {
    // Size and hash are taken from the true content, so a test that serves other bytes gets a
    // mismatch without touching the manifest.
    return {{"address", address},
            {"kind", kind},
            {"labels", labels},
            {"size", content.size()},
            {"path", path},
            {"remote", true},
            {"sha256", engine::ContentHash::Of(content)}};
}

class AssetDownloadTest : public AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        // The server must be running before its base address is handed to SetRemote below.
        ASSERT_TRUE(server_.Start());
        Write("local.txt", "local");
        // Voice/Spawn.wav carries two labels, which lets the tests check that overlapping labels
        // count and clear a file properly.
        Open(json::array({
            Entry("Local.txt", "text", "local.txt"),
            Remote("Voice/A.wav", "audio", "^BADGE^/voice/a.wav", kVoice, {"Voice"}),
            Remote("Voice/Spawn.wav", "audio", "^BADGE^/voice/^BADGE^_spawn.wav", kSpawn, {"Voice", "Battle"}),
            Remote("Notes/Remote.txt", "text", "notes/remote notes.txt", kNotes, {"Notes"}),
        }));
        cache_ = DataDir() / "cache";
        Assets::SetRemote(server_.BaseUrl() + "remote", cache_);
        Assets::SetInternalIdTransform(
            [](const engine::ResourceLocation& location) { return ReplaceBadge(location.internalId); });
    }

    void Serve(const std::string& id, const std::string& body) {
        // The id is the rewritten one, and the prefix matches the "remote" that SetUp appends to
        // the server's address.
        server_.Script("/remote/" + id, ScriptedReply::Bytes(body, 200));
    }
    // Pumps until `op` is done, recording its progress every frame.
    std::vector<float> Run(const std::shared_ptr<engine::DownloadOperation>& op) {
        std::vector<float> progress;
        EXPECT_TRUE(PumpUntil(400, [&] {
            // Sampled before the check for the end, so the last value recorded belongs to the
            // frame in which the operation was found done.
            progress.push_back(op->Progress());
            return op->IsDone();
        }));
        return progress;
    }
    // Every file under the cache folder, relative to it.
    std::vector<std::string> CachedFiles() const {
        std::vector<std::string> files;
        std::error_code error;
        // Until something has been stored the folder may not exist, and the directory iterator
        // would throw on it.
        if (!fs::exists(cache_, error)) return files;
        for (const auto& item : fs::recursive_directory_iterator(cache_)) {
            // Files are listed whatever their name, so an empty result also rules out temporary
            // files left behind.
            if (item.is_regular_file()) files.push_back(fs::relative(item.path(), cache_).generic_string());
        }
        // Directory iteration has no fixed order; sorting makes the list comparable.
        std::sort(files.begin(), files.end());
        return files;
    }

    LoopbackServer server_;
    fs::path cache_;
};

TEST_F(AssetDownloadTest, ALabelDownloadRewritesIdsOnTheWireAndEndsAtOneWithEveryFileInPlace) {
    Serve("release/voice/a.wav", kVoice);
    Serve("release/voice/release_spawn.wav", kSpawn);
    const auto voiceBytes = static_cast<std::int64_t>(kVoice.size() + kSpawn.size());
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), voiceBytes);
    EXPECT_EQ(Assets::GetDownloadSize({"Voice", "Battle"}), voiceBytes);  // each file once
    // Battle brings in the spawn sound alone and Notes the text file, so the sum is that of two
    // different files.
    EXPECT_EQ(Assets::GetDownloadSize({"Battle", "Notes"}), static_cast<std::int64_t>(kSpawn.size() + kNotes.size()));
    EXPECT_EQ(Assets::GetDownloadSize({"default"}), 0);  // local entries download nothing

    ExpectError("Cannot load Voice/A.wav");
    EXPECT_FALSE(Assets::Load("Voice/A.wav").IsValid());  // not downloaded yet

    auto op = Assets::DownloadDependenciesAsync("Voice");
    EXPECT_EQ(op->TotalBytes(), voiceBytes);
    std::vector<float> progress = Run(op);
    EXPECT_TRUE(op->Succeeded()) << op->Error();
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Compared exactly: the end must be a true 1, not a sum of fractions that comes close.
    EXPECT_EQ(progress.back(), 1.0f);

    std::vector<std::string> paths;
    for (const auto& request : server_.Requests()) paths.push_back(request.path);
    // The requests follow the order of the catalogue's entries and carry the rewritten ids, with
    // the marker replaced in both places of the second.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/remote/release/voice/a.wav", "/remote/release/voice/release_spawn.wav"}));
    EXPECT_EQ(CachedFiles(), (std::vector<std::string>{"release/voice/a.wav", "release/voice/release_spawn.wav"}));
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), 0);

    engine::AssetHandle clip = Assets::Load<engine::AudioClip>("Voice/Spawn.wav");
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(clip.Get<engine::AudioClip>()->channels, 2);

    // A second download finds everything in place and asks the server nothing.
    server_.ClearRequests();
    auto again = Assets::DownloadDependenciesAsync("Voice");
    EXPECT_EQ(again->TotalBytes(), 0);
    // Even with nothing to fetch the operation is not done on return; it finishes once frames are
    // pumped, so callers can treat both cases alike.
    EXPECT_FALSE(again->IsDone());
    Run(again);
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(server_.RequestCount(), 0u);

    // Clearing removes the label's files; a file shared with another label goes too.
    EXPECT_EQ(Assets::ClearDependencyCache("Battle"), 1u);
    EXPECT_EQ(CachedFiles(), (std::vector<std::string>{"release/voice/a.wav"}));
    // Clearing Battle took the spawn file from Voice as well, so exactly that file is to be
    // downloaded again.
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), static_cast<std::int64_t>(kSpawn.size()));
}

TEST_F(AssetDownloadTest, AnIdWithABlankIsEscapedOnTheWire) {
    Serve("notes/remote notes.txt", kNotes);  // the server sees the path decoded
    auto op = Assets::DownloadDependenciesAsync("Notes");
    Run(op);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Notes/Remote.txt").Get<engine::TextAsset>()->Text(), kNotes);
}

TEST_F(AssetDownloadTest, ATruncatedOrMissingFileFailsAndLeavesNothingUnderItsFinalName) {
    ExpectError("Download of Voice/A.wav failed");
    ExpectError("Download of Voice/Spawn.wav failed");
    // The reply has status 200 and is three bytes short, so it can be told from a good one only by
    // comparing it with the entry.
    Serve("release/voice/a.wav", kVoice.substr(0, kVoice.size() - 3));  // short of the manifest's size
    // Voice/Spawn.wav is not served: 404.
    auto op = Assets::DownloadDependenciesAsync("Voice");
    std::vector<float> progress = Run(op);
    EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::Failed);
    // The first failure does not end the download: the second file is tried too, and both
    // addresses are listed.
    EXPECT_EQ(op->FailedAddresses(), (std::vector<std::string>{"Voice/A.wav", "Voice/Spawn.wav"}));
    EXPECT_NE(op->Error().find("Voice/A.wav"), std::string::npos);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(CachedFiles().empty());
    // Nothing was kept, so the full size is still to be downloaded.
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), static_cast<std::int64_t>(kVoice.size() + kSpawn.size()));

    // A stale copy of the wrong size does not count as downloaded, and a failed download
    // does not leave it under the final name either.
    fs::create_directories(cache_ / "release" / "voice");
    std::ofstream(cache_ / "release" / "voice" / "a.wav") << "stale";
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), static_cast<std::int64_t>(kVoice.size() + kSpawn.size()));
    ExpectError("Cannot load Voice/A.wav");
    EXPECT_FALSE(Assets::Load("Voice/A.wav").IsValid());
    auto retry = Assets::DownloadDependenciesAsync("Voice");
    Run(retry);
    EXPECT_FALSE(retry->Succeeded());
    // The old copy is gone as well, not merely left unreplaced.
    EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(AssetDownloadTest, AFileOfTheRightSizeButNotTheCataloguesHashIsNeitherTakenNorKept) {
    std::string damaged = kVoice;
    // Index 3 is the "e" of "length", which becomes "E". The text is still valid json of the same
    // size, so the hash is what gives it away.
    damaged[3] ^= 0x20;  // same size, one byte off
    const fs::path cached = cache_ / "release" / "voice" / "a.wav";

    // Damaged on the way: refused, nothing under the final name.
    ExpectError("Download of Voice/A.wav failed: arrived damaged");
    Serve("release/voice/a.wav", damaged);
    Serve("release/voice/release_spawn.wav", kSpawn);
    auto op = Assets::DownloadDependenciesAsync("Voice");
    Run(op);
    EXPECT_EQ(op->FailedAddresses(), (std::vector<std::string>{"Voice/A.wav"}));
    // The sound file beside the damaged one is kept.
    EXPECT_EQ(CachedFiles(), (std::vector<std::string>{"release/voice/release_spawn.wav"}));

    // Damaged in place, as an earlier run left it: counted as missing, not loaded, fetched again.
    std::ofstream(cached, std::ios::binary) << damaged;
    // Only the damaged file is counted; the spawn sound already matches its entry.
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), static_cast<std::int64_t>(kVoice.size()));
    ExpectError("Cannot load Voice/A.wav");
    EXPECT_FALSE(Assets::Load("Voice/A.wav").IsValid());
    Serve("release/voice/a.wav", kVoice);
    server_.ClearRequests();
    auto again = Assets::DownloadDependenciesAsync("Voice");
    EXPECT_EQ(again->TotalBytes(), static_cast<std::int64_t>(kVoice.size()));
    Run(again);
    EXPECT_TRUE(again->Succeeded()) << again->Error();
    // A single request shows that the intact file was not fetched again.
    EXPECT_EQ(server_.RequestCount(), 1u);
    EXPECT_EQ(ReadFileBytes(cached), kVoice);
    EXPECT_TRUE(Assets::Load<engine::AudioClip>("Voice/A.wav").IsValid());
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), 0);
}

TEST_F(AssetDownloadTest, ACachedFileIsHashedOncePerRunWhileItsSizeAndTimeStay) {
    Serve("release/voice/a.wav", kVoice);
    Serve("release/voice/release_spawn.wav", kSpawn);
    auto op = Assets::DownloadDependenciesAsync("Voice");
    Run(op);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    const fs::path cached = cache_ / "release" / "voice" / "a.wav";
    // Taken after the download, so it is the time under which the run knows the file's hash.
    const fs::file_time_type written = fs::last_write_time(cached);
    // Changed behind the run's back with its size and time kept: the run's hash stands.
    std::string other = kVoice;
    other[3] ^= 0x20;
    // The stream closes at the end of this statement. The time is put back only then, since a
    // later write would change it again.
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << other;
    fs::last_write_time(cached, written);
    // Hashing the file again would have found the damage and reported its size.
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), 0);
    // A new time is a new file: hashed again, and found damaged.
    fs::last_write_time(cached, written + std::chrono::seconds(1));
    EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), static_cast<std::int64_t>(kVoice.size()));
}

TEST_F(AssetDownloadTest, ALabelWithPartialSuccessKeepsTheFilesThatArrived) {
    ExpectError("Download of Voice/Spawn.wav failed");
    Serve("release/voice/a.wav", kVoice);
    // The body is complete and correct; the status of 500 alone makes the file fail.
    server_.Script("/remote/release/voice/release_spawn.wav", ScriptedReply::Bytes(kSpawn, 500));
    auto op = Assets::DownloadDependenciesAsync("Voice");
    Run(op);
    EXPECT_EQ(op->FailedAddresses(), (std::vector<std::string>{"Voice/Spawn.wav"}));
    // Progress reaches 1 although a file failed: it tells that the work is over, and Succeeded or
    // FailedAddresses tell how it went.
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(CachedFiles(), (std::vector<std::string>{"release/voice/a.wav"}));
    EXPECT_TRUE(Assets::Load<engine::AudioClip>("Voice/A.wav").IsValid());
}

TEST_F(AssetDownloadTest, UnsafeIdsInTheManifestOrFromTheTransformAreRefusedWithoutARequest) {
    ExpectError("Refused entry \"Escape.wav\"");
    ExpectError("Refused entry \"Absolute.wav\"");
    // Replaces the catalogue from SetUp. The first two ids break the path rules as written, so
    // they fall when the manifest is read.
    Open(json::array({
        Remote("Escape.wav", "audio", "voice/../../escape.wav", kVoice, {"Voice"}),
        Remote("Absolute.wav", "audio", "/etc/escape.wav", kVoice, {"Voice"}),
        Remote("Voice/A.wav", "audio", "^BADGE^/voice/a.wav", kVoice, {"Voice"}),
    }));
    // The remaining entry passed the manifest check, so in the loop below a refusal can only come
    // from what the transform returns.
    EXPECT_EQ(Assets::Catalogue()->Entries().size(), 1u);

    ExpectError("is refused");
    for (const std::string bad : {"../a.wav", "/tmp/a.wav", "release/../../a.wav"}) {
        // Captured by value because the transform stays installed after the loop variable is gone.
        Assets::SetInternalIdTransform([bad](const engine::ResourceLocation&) { return bad; });
        // A refused id counts as no bytes, so the size alone does not tell it from a file already
        // in place.
        EXPECT_EQ(Assets::GetDownloadSize({"Voice"}), 0) << bad;
        auto op = Assets::DownloadDependenciesAsync("Voice");
        EXPECT_EQ(op->TotalBytes(), 0) << bad;
        Run(op);
        EXPECT_EQ(server_.RequestCount(), 0u) << bad;
    }
    EXPECT_TRUE(CachedFiles().empty());
    // Where "../a.wav" would land when joined to the cache folder; the next line looks for a
    // partial file beside the absolute path.
    EXPECT_FALSE(fs::exists(DataDir() / "a.wav"));
    EXPECT_FALSE(fs::exists("/tmp/a.wav.download"));
}

TEST_F(AssetDownloadTest, AnEngineThatStopsMidDownloadFailsTheOperationAndLeavesNoTemporaryFile) {
    // The server keeps this reply back, which holds the download in flight for as long as the test
    // needs.
    server_.Script("/remote/release/voice/a.wav", ScriptedReply::Held(kVoice));
    auto op = Assets::DownloadDependenciesAsync("Voice");
    // Waits until the request has reached the server, so that the reset below interrupts a
    // transfer and not one still to begin.
    ASSERT_TRUE(PumpUntil(400, [&] { return server_.HeldCount() == 1; }));
    engine::EngineModules::ResetAll();
    // No frame is pumped after the reset: stopping the engine must itself finish the operation, or
    // code holding it would wait forever.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Status(), engine::AsyncOperationStatus::Failed);
    // The reply is let go only after the reset, and the cache must stay empty even then.
    server_.Release("/remote/release/voice/a.wav");
    EXPECT_TRUE(CachedFiles().empty());
}

}  // namespace
}  // namespace assets_test
