// The content-update panel: size texts, progress texts, the free-space question, the label and
// video downloads against the loopback server, failures with the retry question.
#include "startup/InternalUpdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentHash.h"
#include "engine/core/Application.h"
#include "engine/services/LocalServices.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "net/RestAPIRequest.h"
#include "tests/startup/VideoUpdateFixture.h"
#include "tests/support/dialog/DialogReader.h"

namespace plumvale::test {
namespace {

// A unit is used when the size is strictly above one of it, so 1024 stays "1024 Bytes" while 1025
// moves to KB: 1025 / 1024 = 1.00098, which rounds to "1 KB". By the same rule a single byte reads
// "0 Bytes", since 1 is not above 1, and zero and negative sizes end up there too. GB is the
// largest unit, so 2^40 bytes read "1024 GB".
TEST(InternalUpdateFormatBytes, ChoosesTheLargestUnitTheSizeIsStrictlyAbove) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {1048576, "1024 KB"},
        {1536, "1.5 KB"},
        {1610612736, "1.5 GB"},
        {1, "0 Bytes"},
        {0, "0 Bytes"},
        {-4096, "0 Bytes"},
        {2, "2 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1 KB"},
        {1152, "1.13 KB"},  // 1.125: half away from zero
        {1126, "1.1 KB"},   // 1.0996...: no trailing zero
        {1048575, "1024 KB"},
        {1048577, "1 MB"},
        {1073741824, "1024 MB"},
        {5368709120, "5 GB"},
        {std::int64_t{1} << 40, "1024 GB"},
        {INT64_MAX, "8589934592 GB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternalUpdate::FormatBytes(c.bytes), c.text) << c.bytes;
    }
}

// The status text is the fraction times 100, rounded to two decimals with trailing zeros dropped:
// 0.123456 gives 12.3456 and reads "12.35 %".
TEST(InternalUpdateProgressTexts, PercentAndPhaseBands) {
    EXPECT_EQ(InternalUpdate::StatusText(0.0f), "0 %");
    EXPECT_EQ(InternalUpdate::StatusText(0.5f), "50 %");
    EXPECT_EQ(InternalUpdate::StatusText(0.123456f), "12.35 %");
    EXPECT_EQ(InternalUpdate::StatusText(0.005f), "0.5 %");
    EXPECT_EQ(InternalUpdate::StatusText(1.0f), "100 %");

    struct Case {
        float percent;
        const char* term;
    };
    // Each band includes its upper limit, and std::nextafter supplies the very next float above
    // it, so a limit that moves or turns exclusive fails here. Values between 0.99 and 1 have no
    // term, and the last term needs exactly 1.
    const Case cases[] = {
        {0.0f, "SystemText/Update_Desc_001"},
        {0.24f, "SystemText/Update_Desc_001"},
        {std::nextafter(0.24f, 1.0f), "SystemText/Update_Desc_002"},
        {0.49f, "SystemText/Update_Desc_002"},
        {std::nextafter(0.49f, 1.0f), "SystemText/Update_Desc_003"},
        {0.74f, "SystemText/Update_Desc_003"},
        {std::nextafter(0.74f, 1.0f), "SystemText/Update_Desc_004"},
        {0.99f, "SystemText/Update_Desc_004"},
        {std::nextafter(0.99f, 1.0f), ""},
        {0.995f, ""},
        {std::nextafter(1.0f, 0.0f), ""},
        {1.0f, "SystemText/Update_Desc_005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternalUpdate::PhaseTerm(c.percent), c.term) << c.percent;
    }
}

// The lengths of these two texts are part of the expectations: this one has 30 bytes and kSpawn
// 31, which gives the "61 Bytes" of the question and the "31 Bytes missing" of the failed
// download. Editing either text means updating those numbers.
const std::string kVoice = R"({"length": 1.5, "channels": 1})";
const std::string kSpawn = R"({"length": 0.75, "channels": 2})";

// Runs a real panel against the loopback server of the base fixture, with local device services
// and translations that exist only for the tests. A test usually writes the content list, calls
// Start, answers the dialogs in the order they appear, and then checks requests, files and the
// completion count.
class InternalUpdateTest : public VideoUpdateTest {
protected:
    void SetUp() override {
        VideoUpdateTest::SetUp();
        auto source = std::make_shared<engine::LanguageSource>();
        // Each term translates to its own key in brackets, so an expected text shows which term
        // the panel looked up.
        for (const char* term :
             {"SystemAlert/Title", "SystemAlert/Error_RetryMsg", "SystemText/MsgBox_Confirm",
              "SystemText/MsgBox_Cancel", "SystemText/MsgBox_Retry", "SystemText/MsgBox_Quit",
              "SystemText/Update_Desc_001", "SystemText/Update_Desc_002", "SystemText/Update_Desc_003",
              "SystemText/Update_Desc_004", "SystemText/Update_Desc_005"}) {
            source->SetTranslation(term, "English", "[" + std::string(term) + "]");
        }
        // These two carry the {0} placeholder, so the tests can check the size that is filled in.
        source->SetTranslation("SystemAlert/InternalUpdate", "English", "Download {0}?");
        source->SetTranslation("SystemAlert/EnoughFreeSpace", "English", "Not enough space for {0}");
        engine::Localization::AddSource(source);
        engine::Localization::SetCurrentLanguage("English");

        engine::LocalServices::Settings settings;
        // Enough room for the small files used here; tests about free space lower it afterwards.
        settings.device.freeDiskSpaceMegabytes = 100;
        services = engine::LocalServices::Install(settings);
        // Kept below the hold limit of 4.0 that the stall tests set, so a held reply ends as a
        // timeout of the client and not by the server letting go.
        RestAPIRequest::Instance()->SetRequestTimeout(1.0);
        // The extra "remote" segment separates label files from videos on the one server: the
        // scripted paths of label files start with /remote/, those of videos with /videos/.
        engine::Assets::SetRemote(server.BaseUrl() + "remote", DataDir() / "cache");

        auto& object = engine::GameObject::Create("InternalUpdate");
        // The panel starts fully transparent.
        object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        panel = &object.AddComponent<InternalUpdate>();
        // The labels must match those given in VoiceEntries and ExpectRefusal, otherwise no remote
        // file would count towards the download size.
        panel->assetLabels = {"Voice", "Battle"};
        panel->slider = &engine::GameObject::Create("Slider").AddComponent<engine::Slider>();
        panel->text_status = &engine::GameObject::Create("Status").AddComponent<engine::Text>();
        panel->text_process = &engine::GameObject::Create("Process").AddComponent<engine::Text>();
    }

    // Builds one content-list entry for a remote file. Size and hash are both computed from the
    // content, so the entry agrees with the server as long as the same text is scripted as the
    // reply.
    static nlohmann::json Remote(const std::string& address, const std::string& path, const std::string& content,
                                 const std::vector<std::string>& labels) {
        return {{"address", address},
                {"kind", "audio"},
                {"labels", labels},
                {"size", content.size()},
                {"path", path},
                {"remote", true},
                {"sha256", engine::ContentHash::Of(content)}};
    }
    /// Two remote voice files under the labels "Voice" and "Battle", served unless told not to.
    nlohmann::json VoiceEntries(bool serveSpawn = true) {
        // The list path says ^BADGE^ where the server path says release, so these addresses also
        // check that the marker is replaced before the request.
        server.Script("/remote/release/voice/a.wav", ScriptedReply::Bytes(kVoice));
        if (serveSpawn) server.Script("/remote/release/voice/spawn.wav", ScriptedReply::Bytes(kSpawn));
        return nlohmann::json::array({Remote("Voice/A.wav", "^BADGE^/voice/a.wav", kVoice, {"Voice"}),
                                      Remote("Voice/Spawn.wav", "^BADGE^/voice/spawn.wav", kSpawn, {"Battle"})});
    }

    void Start() {
        // Counts instead of setting a flag, so a completion that is reported twice is noticed.
        panel->CheckUpdate([this] { ++completions; });
    }
    bool PanelOpen() { return panel->IsOpen(); }
    // Pumps until a dialog shows.
    std::optional<Dialog> AwaitDialog() {
        // An empty result means no dialog came within the limit; callers assert on it before they
        // read the dialog.
        if (!PumpUntil(2000, [] { return DialogReader::IsShowing(); })) return std::nullopt;
        return DialogReader::Read();
    }

    // Accepts the download question and waits for the retry question of the failed download.
    void AcceptAndAwaitRetry() {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, which stops the test as well.
        ASSERT_TRUE(AwaitDialog().has_value());
        ASSERT_TRUE(DialogReader::Answer(true));
        AwaitRetry();
    }
    void AwaitRetry() {
        auto retry = AwaitDialog();
        ASSERT_TRUE(retry.has_value());
        EXPECT_EQ(retry->title, "[SystemAlert/Title]");
        EXPECT_EQ(retry->text, "[SystemAlert/Error_RetryMsg]");
        // Retry or quit: a download that keeps failing can be given up.
        ASSERT_EQ(retry->buttons.size(), 2u);
        EXPECT_NE(retry->Button("[SystemText/MsgBox_Retry]"), nullptr);
        EXPECT_NE(retry->Button("[SystemText/MsgBox_Quit]"), nullptr);
    }

    // A label of `bytes` to download with `freeMegabytes` free: the refusal naming `size`, and
    // its answer quits without downloading.
    void ExpectRefusal(std::int64_t freeMegabytes, std::size_t bytes, const std::string& size) {
        // Set before Start, because the panel compares the size with the free space on its way to
        // the first dialog.
        services.device->Configure().freeDiskSpaceMegabytes = freeMegabytes;
        nlohmann::json big = Remote("Voice/Big.wav", "voice/big.wav", {}, {"Voice"});
        big["size"] = bytes;  // only announced, never downloaded
        WriteList({}, nlohmann::json::array({big}));
        Start();
        auto dialog = AwaitDialog();
        ASSERT_TRUE(dialog.has_value());
        // The panel may become visible slightly later than the dialog, so the check pumps for a
        // short while instead of looking once.
        EXPECT_TRUE(PumpUntil(8, [&] { return PanelOpen(); }));
        EXPECT_EQ(dialog->text, "Not enough space for " + size);
        // The refusal leaves no choice: one confirm button and no title, unlike the retry question
        // with its title and two buttons.
        ASSERT_EQ(dialog->buttons.size(), 1u);
        EXPECT_EQ(dialog->buttons[0].label, "[SystemText/MsgBox_Confirm]");
        EXPECT_EQ(dialog->title, "");
        // Showing the refusal must not quit by itself; the request to quit comes with the answer.
        EXPECT_FALSE(engine::Application::IsQuitRequested());
        ASSERT_TRUE(DialogReader::Answer(true));
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        // Gives a wrongly started download or completion a few frames to show up before the counts
        // are checked.
        PumpFrames(5);
        EXPECT_EQ(server.RequestCount(), 0u);
        EXPECT_EQ(completions, 0);
    }

    engine::LocalServices services;
    InternalUpdate* panel = nullptr;
    int completions = 0;
};

// The local video already has the content its info reply describes and the list has no label
// files, so neither step has anything to ask. The info request is still made, because the video
// step needs it to find out that the file is current.
TEST_F(InternalUpdateTest, NothingToDownloadShowsNoPanelAndGoesToTheVideos) {
    const std::string video = "current video";
    WriteAll(Local("Videos/Opening.mp4"), video);
    server.Script("/info/opening.json", ScriptedReply::Bytes(InfoJson("opening", video)));
    WriteList({{"Videos/Opening.mp4", InfoUrl("opening")}});

    Start();
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(PumpUntil(400, [&] { return completions == 1; }));
    EXPECT_EQ(server.RequestCount("/info/opening.json"), 1u);
    EXPECT_FALSE(DialogReader::IsShowing());
    EXPECT_EQ(panel->text_status->text, "0 %");
    EXPECT_EQ(panel->text_process->text, "");
    // Further frames would expose a second completion, which the wait above cannot see because it
    // stops at the first.
    PumpFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

// The comparison is strict: with 5 MB free, 5 * 1048576 bytes are refused, while 1024 bytes less
// are accepted. The setting counts whole megabytes of 1048576 bytes.
TEST_F(InternalUpdateTest, TheFreeSpaceQuestionNeedsMoreFreeSpaceThanTheSize) {
    struct Case {
        std::int64_t freeMegabytes;
        bool asks;
    };
    // The two remote files are 61 bytes: a required size of well under one megabyte.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.freeMegabytes);
        services.device->Configure().freeDiskSpaceMegabytes = c.freeMegabytes;
        EXPECT_EQ(InternalUpdate::CheckAvailableSpace(61), c.asks);
    }
    services.device->Configure().freeDiskSpaceMegabytes = 5;
    EXPECT_FALSE(InternalUpdate::CheckAvailableSpace(5 * 1048576));
    EXPECT_TRUE(InternalUpdate::CheckAvailableSpace(5 * 1048576 - 1024));
}

TEST_F(InternalUpdateTest, TooLittleSpaceShowsTheRefusalAndQuits) { ExpectRefusal(0, 61, "61 Bytes"); }

// One megabyte free against exactly 1048576 bytes. The refusal names it "1024 KB", since
// FormatBytes moves to MB only above that size.
TEST_F(InternalUpdateTest, FreeSpaceEqualToTheSizeIsNotEnough) { ExpectRefusal(1, 1048576, "1024 KB"); }

// Without label files the space check is reached in the video step, and it has to end the same
// way. "hero video" has 10 bytes, hence the size in the text. Only the path of the video itself
// must stay without requests.
TEST_F(InternalUpdateTest, TooLittleSpaceForTheVideosQuitsToo) {
    services.device->Configure().freeDiskSpaceMegabytes = 0;
    WriteList({Publish("hero", "Videos/Hero.mp4", "hero video")});
    Start();
    auto dialog = AwaitDialog();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, "Not enough space for 10 Bytes");
    ASSERT_TRUE(DialogReader::Answer(true));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(server.RequestCount("/videos/hero.mp4"), 0u);
}

// Declining counts as quitting: the content is required, so there is no way on without it. The 61
// bytes are the 30 and 31 of the two voice files, summed over both labels.
TEST_F(InternalUpdateTest, RefusingTheDownloadQuits) {
    WriteList({}, VoiceEntries());
    Start();
    auto dialog = AwaitDialog();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, "Download 61 Bytes?");
    EXPECT_EQ(dialog->buttons.size(), 2u);
    ASSERT_TRUE(DialogReader::Answer(false));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    PumpFrames(5);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Covers the whole path with both steps. The labels are asked for and fetched first, and the
// videos get a question of their own with their own total, so a player answers twice.
TEST_F(InternalUpdateTest, LabelsThenVideosDownloadAfterTheirQuestions) {
    const std::string video(3000, 'v');
    WriteList({Publish("hero", "Gacha/Character/English/hero_a.mp4", video)}, VoiceEntries());
    Start();
    ASSERT_TRUE(AwaitDialog().has_value());
    ASSERT_TRUE(DialogReader::Answer(true));

    // The second question announces the videos' total.
    ASSERT_TRUE(PumpUntil(2000, [&] { return DialogReader::IsShowing(); }));
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, "Download " + InternalUpdate::FormatBytes(3000) + "?");
    // By the time the second question shows, the label step must be finished: nothing left to
    // download, the final texts on the panel, but no completion yet.
    EXPECT_EQ(engine::Assets::GetDownloadSize({"Voice", "Battle"}), 0);
    EXPECT_EQ(panel->text_status->text, "100 %");
    EXPECT_EQ(panel->text_process->text, "[SystemText/Update_Desc_005]");
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(PanelOpen());
    ASSERT_TRUE(DialogReader::Answer(true));

    ASSERT_TRUE(PumpUntil(2000, [&] { return completions == 1; }));
    EXPECT_EQ(ReadAll(Local("Gacha/Character/English/hero_a.mp4")), video);
    EXPECT_FLOAT_EQ(panel->slider->Value(), 1.0f);
    // Completion is reported while the panel may still be closing, so the closed state is awaited
    // separately.
    ASSERT_TRUE(PumpUntil(64, [&] { return !PanelOpen(); }));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    PumpFrames(10);
    EXPECT_EQ(completions, 1);

    // Clear discards the downloaded label files, so the full 61 bytes are due again.
    panel->Clear();
    EXPECT_EQ(engine::Assets::GetDownloadSize({"Voice", "Battle"}), 61);
}

// The held reply is given once and outlasts the request timeout, so the first attempt fails. The
// retry then meets the lasting reply that VoiceEntries scripted for the same path and succeeds.
TEST_F(InternalUpdateTest, AStalledLabelDownloadTimesOutAndAsksToRetry) {
    ExpectError("Download of Voice/Spawn.wav failed: TimedOut");
    server.SetHoldLimit(4.0);
    nlohmann::json entries = VoiceEntries();
    server.ScriptOnce("/remote/release/voice/spawn.wav", ScriptedReply::Held(kSpawn));
    WriteList({}, entries);
    Start();
    ASSERT_NO_FATAL_FAILURE(AcceptAndAwaitRetry());
    ASSERT_TRUE(DialogReader::Answer(true));
    ASSERT_TRUE(PumpUntil(2000, [&] { return completions == 1; }));
    EXPECT_EQ(engine::Assets::GetDownloadSize({"Voice", "Battle"}), 0);
}

TEST_F(InternalUpdateTest, AFailedLabelDownloadAsksToRetryAndTheRetryFinishesIt) {
    ExpectError("Download of Voice/Spawn.wav failed");
    WriteList({}, VoiceEntries(false));  // Spawn.wav answers 404 at first
    Start();
    ASSERT_NO_FATAL_FAILURE(AcceptAndAwaitRetry());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(server.RequestCount("/info/opening.json"), 0u);  // the video step has not started
    // Only Spawn.wav is missing, so the warning names its 31 bytes and not the total of 61.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "Content download incomplete, 31 Bytes missing"), 1u);

    // The file has to be on the server before the answer, since accepting the question starts the
    // next attempt.
    server.Script("/remote/release/voice/spawn.wav", ScriptedReply::Bytes(kSpawn));
    ASSERT_TRUE(DialogReader::Answer(true));
    ASSERT_TRUE(PumpUntil(2000, [&] { return completions == 1; }));
    EXPECT_EQ(engine::Assets::GetDownloadSize({"Voice", "Battle"}), 0);
    // Only the missing file was fetched again.
    EXPECT_EQ(server.RequestCount("/remote/release/voice/a.wav"), 1u);
    // One request for the 404 and one for the retry.
    EXPECT_EQ(server.RequestCount("/remote/release/voice/spawn.wav"), 2u);
    EXPECT_FALSE(DialogReader::IsShowing());
}

// The file is never put on the server here, so each attempt fails. The first question is answered
// with a retry, the second with quit, which leaves two requests for the file and no completion.
TEST_F(InternalUpdateTest, QuittingAtTheRetryQuestionEndsTheUpdate) {
    ExpectError("Download of Voice/Spawn.wav failed");
    WriteList({}, VoiceEntries(false));  // Spawn.wav answers 404
    Start();
    ASSERT_NO_FATAL_FAILURE(AcceptAndAwaitRetry());
    ASSERT_TRUE(DialogReader::Answer(true));  // a retry that fails again asks again
    ASSERT_NO_FATAL_FAILURE(AwaitRetry());
    ASSERT_TRUE(DialogReader::Answer(false));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    PumpFrames(10);
    EXPECT_EQ(server.RequestCount("/remote/release/voice/spawn.wav"), 2u);
    EXPECT_EQ(completions, 0);
}

// The stall in the video step leads to the same retry question as one in the label step. The old
// file must survive the failed attempt, so the new content may replace it only once it has fully
// arrived.
TEST_F(InternalUpdateTest, AStalledVideoDownloadTimesOutAndAsksToRetry) {
    const std::string video = "the new video";
    WriteAll(Local("Videos/Opening.mp4"), "old video");
    server.Script("/info/opening.json", ScriptedReply::Bytes(InfoJson("opening", video)));
    server.SetHoldLimit(4.0);
    server.ScriptOnce("/videos/opening.mp4", ScriptedReply::Held(video));
    server.Script("/videos/opening.mp4", ScriptedReply::Bytes(video));
    WriteList({{"Videos/Opening.mp4", InfoUrl("opening")}});

    Start();
    // The list has no label files, so the download question accepted here is already the one for
    // the videos.
    ASSERT_NO_FATAL_FAILURE(AcceptAndAwaitRetry());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "Videos/Opening.mp4 failed: TimedOut"), 1u);
    EXPECT_EQ(ReadAll(Local("Videos/Opening.mp4")), "old video");
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(DialogReader::Answer(true));
    ASSERT_TRUE(PumpUntil(2000, [&] { return completions == 1; }));
    EXPECT_EQ(ReadAll(Local("Videos/Opening.mp4")), video);
}

// Drives the progress callbacks directly, without CheckUpdate, which is why onUpdateComplete is
// set by hand. Progress can report 1 more than once, and videoupdate makes sure that only the
// first such report starts the video step; a second start would show up as another dialog or
// another info request.
TEST_F(InternalUpdateTest, TheRepeatedFinalReportStartsTheVideoStepOnce) {
    const std::string video = "a video";
    server.Script("/info/opening.json", ScriptedReply::Bytes(InfoJson("opening", video)));
    WriteList({{"Videos/Opening.mp4", InfoUrl("opening")}});
    panel->onUpdateComplete = [this] { ++completions; };
    panel->OnProcUpdate(0.5f);
    EXPECT_FALSE(panel->videoupdate);
    panel->OnProcUpdate(1.0f);
    panel->OnProcUpdate(1.0f);
    EXPECT_TRUE(panel->videoupdate);
    ASSERT_TRUE(AwaitDialog().has_value());
    PumpFrames(10);
    EXPECT_EQ(DialogReader::Queued(), 1u);
    EXPECT_EQ(server.RequestCount("/info/opening.json"), 1u);
    // Even a direct call must not start the step again once videoupdate is set.
    panel->OnCompleteAddressableUpdate();
    PumpFrames(10);
    EXPECT_EQ(server.RequestCount("/info/opening.json"), 1u);
}

// PhaseTerm has no term for 0.995, and the panel then leaves the previous text in place instead of
// blanking it. The percentage and the slider still move on.
TEST_F(InternalUpdateTest, TheProgressKeepsThePhaseTextInTheGapBelowOne) {
    panel->ShowCurrentDownloadSize(0.9f);
    EXPECT_EQ(panel->text_process->text, "[SystemText/Update_Desc_004]");
    EXPECT_EQ(panel->text_status->text, "90 %");
    panel->ShowCurrentDownloadSize(0.995f);
    EXPECT_EQ(panel->text_process->text, "[SystemText/Update_Desc_004]");
    EXPECT_EQ(panel->text_status->text, "99.5 %");
    EXPECT_FLOAT_EQ(panel->slider->Value(), 0.995f);
    panel->ShowCurrentDownloadSize(1.0f);
    EXPECT_EQ(panel->text_process->text, "[SystemText/Update_Desc_005]");
}

}  // namespace
}  // namespace plumvale::test
