// The client program as a process: from cold start to the lobby over the development server, a
// stage fought to victory and back to the lobby through the demo script, scripts whose
// expectations cannot hold, and the demo script's time-out with a script that never taps, its
// server stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dev_server/DevServer.h"
#include "app/dev_server/DevServerHandlers.h"
#include "engine/store/PlayerPrefs.h"
#include "protocol/Messages.h"
#include "tests/support/main/TestRules.h"

namespace plumvale::client {
namespace {

// The build passes both roots as macros: sample scripts and game data are read from the source
// tree, the client binary from the build tree.
const std::string kSource = PLUMVALE_SOURCE_DIR;
const std::string kBuild = PLUMVALE_BINARY_DIR;

// The default of -1 means that no exit status was obtained. It equals none of the codes the tests
// expect, so a command that could not be run fails its test.
struct Outcome {
    // The client's codes met below: 0 when the script ran out or the lobby was reached, 1 for a
    // bad setup, 2 for the time-out, 3 for a dead end, 4 for the quit answer and 5 for a script
    // line that could not be carried out.
    int exitCode = -1;
    std::string output;
};

/// Runs `command` in the shell, standard error joined to the output.
Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    // The redirection is appended to the text, so the shell applies it to the last command in it;
    // each caller passes a single one. Sharing one pipe also puts error lines into the same text
    // as the printed lines, which the order checks search.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    // fgets takes at most 4095 characters at a time; a longer line arrives in pieces that the
    // appending joins again. The loop reads to the end of the stream before pclose, so a talkative
    // client is never blocked on a full pipe.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) outcome.output += buffer.data();
    // pclose waits for the shell to end, so when this function returns the client has finished and
    // the files it wrote can be examined.
    int status = ::pclose(pipe);
    // The value from pclose is a wait status, not the exit code: WEXITSTATUS has a meaning only if
    // WIFEXITED holds. A shell ended by a signal therefore stays at -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// A scratch folder for one test.
struct Scratch {
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process share the name, which works because they run one after another and the
    // destructor removes the folder in between.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("client_program_test_" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch() { std::filesystem::remove_all(path); }
    // Returns the full path, ready for the command line. An existing file of that name is
    // replaced, which the loops below use to write one script per case. The temporary stream
    // closes at the end of its statement, so the text is on disk before a client is started.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};

// Google Test builds a new fixture for each test, so each one starts with an empty scratch folder
// and loses it at its end, also after a failed assertion.
class ClientProgramTest : public ::testing::Test {
protected:
    void SetUp() override { engine::test::NoteTestKind(engine::test::TestKind::Integration); }
    Scratch scratch;
};

TEST_F(ClientProgramTest, ColdStartToTheLobbyExits0) {
    // Port 0 lets the system pick a free port, so tests can run in parallel. The address is known
    // only once the server listens, which is why BaseUrl() is asked for after Start(). The server
    // lives in this process and has to answer in the background, since RunCommand blocks this
    // thread until the client exits.
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " + server.BaseUrl() +
                             " --script " + kSource + "/data/client/cold_start.txt");
    // The client's whole output goes into the failure message; as the client is a separate
    // process, it is the main trace of what went wrong.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // These pieces are looked for anywhere in the output, in no particular order. Request lines
    // are split into method and path, so the text between them is not fixed.
    for (const char* line :
         {"launcher: PlatformInit", "launcher: LoginButtons", "dialog: ", "request: GET ", "/api/auth/",
          "request: POST ", "/api/game/user/info", "launcher: LoadLobby", "lobby: the scene \"Lobby\" is loaded",
          "/api/game/attend", "attendance: sheet 1 day 1 stamped", "reward: Gold x1000; closed"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // Compares the first position of each text. If the touch-to-start line is missing, find gives
    // npos, the largest value, and the comparison fails as well.
    EXPECT_LT(run.output.find("launcher: TouchStart"), run.output.find("launcher: Authorization"));
}

// Binary mode keeps the bytes as they are, which the comparison of damaged stores needs. A file
// that cannot be opened gives an empty string, so comparing it with expected content fails.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa". The messages counted below cannot overlap themselves.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(ClientProgramTest, ADamagedPreferencesStoreIsKeptAsideAndTheLaunchGoesOnAsAFirstStart) {
    // A store as an earlier run leaves it, to cut short.
    const std::filesystem::path earlier = scratch.path / "earlier.sqlite3";
    {
        // The store lives in a block of its own so that it is closed before its bytes are read;
        // reading it while open could miss what had not been written yet.
        engine::PlayerPrefs prefs(earlier.string());
        prefs.SetString("Localize", "English");
        // 24 values of 200 characters make 4,800 characters of content, so half of the file is a
        // store broken off in the middle and not just a short header.
        for (int i = 0; i < 24; ++i) prefs.SetString("Tutorial_" + std::to_string(i), std::string(200, 'T'));
    }
    const std::string whole = ReadBytes(earlier);
    // Two kinds of damage: bytes that were never a database, and a file with a genuine beginning
    // whose second half is gone. The second can look right when opened and show its damage only
    // when it is read further.
    const std::pair<const char*, std::string> stores[] = {
        {"junk", std::string(3000, 'J')},
        {"cut short", whole.substr(0, whole.size() / 2)},
    };
    for (const auto& [name, bytes] : stores) {
        SCOPED_TRACE(name);
        // A server of its own: each run checks in on the fixture's first day.
        devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
        ASSERT_TRUE(server.Start());
        // The case name doubles as the folder name. "cut short" holds a space, hence the single
        // quotes around the --persistent path in the command.
        const std::filesystem::path persistent = scratch.path / name;
        std::filesystem::create_directories(persistent);
        // The damaged bytes are put under the name the client opens in its persistent folder,
        // before it starts; the temporary stream has closed the file by the end of this statement.
        std::ofstream(persistent / "PlayerPrefs.sqlite3", std::ios::binary) << bytes;
        Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " +
                                 server.BaseUrl() + " --persistent '" + persistent.string() + "' --script " + kSource +
                                 "/data/client/cold_start.txt");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("lobby: the scene \"Lobby\" is loaded"), std::string::npos) << run.output;
        // Exactly one report is wanted: none would mean the damage passed silently, two that the
        // replaced store was found damaged again.
        EXPECT_EQ(Occurrences(run.output, "are damaged"), 1u) << run.output;
        // The file set aside must hold the very bytes written above, so the client has to move it
        // before anything tries to repair or overwrite it.
        EXPECT_EQ(ReadBytes(persistent / "PlayerPrefs.sqlite3.damaged"), bytes);
        // The fresh store is sound: the next run opens it without a word.
        EXPECT_NO_THROW(engine::PlayerPrefs{(persistent / "PlayerPrefs.sqlite3").string()});
    }
}

/// Each of `lines` in `output`, in that order.
void ExpectInOrder(const std::string& output, std::initializer_list<const char*> lines) {
    // Everything before this position is used up. Text between two matches is ignored, so the
    // lists below name the milestones of a run and leave out what comes between them.
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = output.find(line, at);
        // A fatal assertion leaves this function only; the calling test goes on with its remaining
        // checks. It stops at the first missing entry because, without its position, later entries
        // could not be judged for order.
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << output;
        // The next search starts behind the whole match, so one piece of output cannot serve two
        // entries: two "request: PUT " entries in a row of expectations need two such requests.
        at = found + std::string_view(line).size();
    }
}

/// The lines of the sample victory script, with `replace` put in place of the line `original`.
std::string VictoryScriptWith(const std::string& original, const std::string& replace) {
    // Lines are matched by their beginning, and each line that begins with `original` is replaced.
    // `replace` may hold a line break and so put two actions in place of one. If nothing matches,
    // the victory script comes back unchanged, and a case that expects a failure then sees exit
    // code 0.
    std::ifstream in(kSource + "/data/client/stage_victory.txt");
    std::ostringstream text;
    std::string line;
    while (std::getline(in, line)) text << (line.rfind(original, 0) == 0 ? replace : line) << "\n";
    return text.str();
}

TEST_F(ClientProgramTest, TheDemoFightsTheSampleStageToVictoryAndReturnsToTheLobby) {
    // No DevServer is created here: the demo script runs its own next to the client. It gets the
    // finished build folder and is told not to build, so the test does not compile anything.
    Outcome run = RunCommand(kSource + "/scripts/client-demo.sh --no-build --build-dir " + kBuild + " --script " +
                             kSource + "/data/client/stage_victory.txt --timeout 120");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // "script: line " and ": enter 1001" are separate entries so that the line number stays open
    // and the sample script can gain lines. The currency can be followed: 7 at the start, less 3
    // for hero_cinder, leaves 4. The lobby entry at the top ends with a line break, which tells
    // the first load from the later "loaded again".
    ExpectInOrder(run.output, {
                                  "lobby: the scene \"Lobby\" is loaded\n",
                                  "script: line ",
                                  ": enter 1001",
                                  "battle: starting stage 1001 with party hero_bramble, hero_cinder, start cost 7",
                                  "/api/game/stage/start",
                                  "battle: the scene \"InGame\" is loaded",
                                  "story: Guide: ",
                                  "battle: round 1 of 2: preparing; currency 7",
                                  "battle: bought hero_cinder for 3; currency 4 left",
                                  "battle: placed hero_cinder (rank 1) from hand slot 1 on tile 5",
                                  "battle: round 1 of 2 started: ",
                                  "battle: round 1 of 2 won",
                                  "battle: round 2 of 2: preparing; currency 10",
                                  "board: hero_cinder/1@5, hero_bramble/2@2",
                                  "battle: round 2 of 2 won",
                                  "request: POST ",
                                  "/api/game/stage/complete",
                                  "battle: victory in stage 1001; the victory panel is open",
                                  "rewards applied: ",
                                  "lobby: the scene \"Lobby\" is loaded again",
                                  "dialog: ",  // the notice of the story the stage opened, after the fade
                                  "[1-0] ",
                                  ": answer confirm",
                                  "done: the script ran out in the lobby, after 1 return(s) to it",
                              });
    // The stage's first-clear and normal rewards, its stamina cost (after the lobby's timed recharge
    // to the maximum) and the cleared stage.
    for (const char* change :
         {"gold 16000 -> 16700 (+700)", "diamond 300 -> 310 (+10)", "material mat_ore 5 -> 8 (+3)",
          "pieces of hero_bramble 12 -> 14 (+2)", "stamina 70 -> 64 (-6)", "last cleared normal stage 0 -> 1001"}) {
        // Each change is looked for by itself, as the order in which the client prints them is not
        // part of the expectation. The figures inside each must add up, such as stamina 70 less
        // the stage's cost of 6 giving 64.
        EXPECT_NE(run.output.find(change), std::string::npos) << change << "\n" << run.output;
    }
    // The ordered list tolerates extra lines, so a run that lost, retried and then won could still
    // match it; this rules that out.
    EXPECT_EQ(run.output.find("defeat"), std::string::npos) << run.output;
}

TEST_F(ClientProgramTest, TheLobbyScriptWalksTheMapSweepsRefillsAndChangesTheBackground) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    // A script that fights a battle gets 120 s here, where the plain cold start gets 60. The limit
    // is a guard against hanging, not a measure of speed.
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/lobby_stages.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The figures carry over from step to step. The battle takes stamina from 70 to 64; two sweeps
    // at 6 each take it to 52 and use two of five tickets; the refill adds 70 and gives 122. The
    // diamonds that pay 50 for it stand at 310, the 300 at the start and the 10 from the first
    // clear. The second stage detail offers sweeps, which the first one, before the clear, does
    // not list.
    ExpectInOrder(run.output,
                  {
                      "request: POST ",
                      "/api/game/sp/recharge",
                      "lobby: the scene \"Lobby\" is loaded\n",
                      "lobby: the adventure map shows village 1 (Normal): 1 Open, 2 Locked, 3 Locked, 4 Locked, "
                      "5 Locked; avatar on node 1",
                      "stage: detail of 1-1 (stage 1001): cost 6, power 800, tickets 5, start on",
                      "stage: the stage party popup is open on stage 1001",
                      "/api/game/stage/start",
                      "battle: victory in stage 1001",
                      "stamina 70 -> 64 (-6)",
                      "lobby: the scene \"Lobby\" is loaded again",
                      "stage: detail of 1-1 (stage 1001): cost 6, power 800, tickets 5, start on, sweeps up to 5\n",
                      "/api/game/stage/quick_pass",
                      "sweep: 2 run(s) of stage 1001: on the reply stamina 64 -> 52 (-12), sweep tickets 5 -> 3 (-2); "
                      "at the result button gold 16700 -> 17100 (+400), pieces of hero_bramble 14 -> 18 (+4)",
                      "/api/game/sp/recharge",
                      "refill: price 50, stamina 52 -> 122",
                      "bought: diamond 310 -> 260 (-50), stamina 52 -> 122 (+70)",
                      "home: every panel is closed",
                      "request: PUT ",
                      "/api/game/user/background",
                      "background: bg_meadow chosen; in use bg_meadow",
                      "done: the script ran out in the lobby",
                  });
}

TEST_F(ClientProgramTest, ThePartyScriptEditsPresetsAndStartsTheStageThroughThePartyPopup) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/party_presets.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Many entries stop at "; " so that the figures after it, such as the power, can change with
    // the game data. The order of the heroes does count. Replacing hero_marigold by hero_ember
    // turns "Knight x3" into "Knight x2, Wizard x1". The preset is sent twice, once after the
    // edits in the party panel and once when the stage starts, and the last opening of the popup
    // must show the party that fought.
    ExpectInOrder(
        run.output,
        {
            "lobby: the scene \"Lobby\" is loaded\n",
            "party: the party panel is open on preset 1 \"Arcane\": hero_ember, hero_hazel, hero_willow; cost 7; ",
            "party: tab preset 2 \"Vanguard\": hero_bramble, hero_cinder, hero_marigold; cost 7; ",
            "party: sorted by PATK ",
            "party: filtered to jobs Knight and tribes all: grid hero_cinder, hero_marigold, hero_bramble; ",
            "party: auto-deployed for preset 2 \"Vanguard\": hero_cinder, hero_marigold, hero_bramble; cost 7; ",
            "classes Knight x3",
            "party: renaming preset 2 to \"Knights\": hero_cinder, hero_marigold, hero_bramble",
            "request: PUT ",
            "/api/game/character/preset",
            ": answer confirm",
            "party: the party panel is closed",
            "party: stage 1001 opens on hero_bramble, hero_cinder; cost 7; ",
            "party: preset 2 applied to stage 1001: hero_cinder, hero_marigold, hero_bramble; ",
            "party: took hero_marigold out of stage 1001: hero_cinder, hero_bramble; ",
            "party: picked hero_ember for stage 1001: hero_cinder, hero_bramble, hero_ember; cost 7; ",
            "classes Knight x2, Wizard x1",
            "battle: starting stage 1001 with party hero_cinder, hero_bramble, hero_ember, start cost 7; power ",
            "request: PUT ",
            "/api/game/character/preset",
            "request: POST ",
            "/api/game/stage/start",
            "battle: the scene \"InGame\" is loaded",
            "battle: round 2 of 2 won",
            "battle: victory in stage 1001",
            "lobby: the scene \"Lobby\" is loaded again",
            "party: stage 1001 opens on hero_cinder, hero_bramble, hero_ember; cost 7; ",
            "party: the stage party popup is closed",
            "done: the script ran out in the lobby, after 1 return(s) to it",
        });
}

TEST_F(ClientProgramTest, TheStoryScriptReadsANewEpisodeAsAStageAndReplaysAReadOneForFree) {
    devserver::DevServer::Options options{"127.0.0.1", 0, kSource + "/data", nullptr};
    // This player has read episode 1-1 and not yet 1-2, the state in which one run can show both a
    // first reading and a replay.
    options.playerFixture = "dev_server/story_player.json";
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/story_episode.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The repeated "dialog: " and ": answer confirm" entries follow the name box as it comes back:
    // after the empty name, and after the alert for the name the server rejected with InvalidNick.
    // The accepted name must then show up in the guide's lines, also in the replay of episode 1-1.
    // Completing 1-2 opens 1-3 and takes the diamonds from 300 to 330.
    ExpectInOrder(run.output, {
                                  "lobby: the scene \"Lobby\" is loaded\n",
                                  "story: the story screen is open on the main story; chapters 1 open, 2 locked",
                                  "story: episodes 1-1 Read, 1-2 New, 1-3 NeedPrev",
                                  "story: episode 1-2 (New) pressed",
                                  "request: POST ",
                                  "/api/game/stage/start",
                                  "story: choices 1. Tell the guide your name, 2. Say nothing",
                                  "story: chose 1. Tell the guide your name",
                                  ": answer confirm",
                                  "dialog: ",  // the box again: nothing was sent for the empty name
                                  "story: typed \"Abcdefghijklmnop\"",
                                  "story: typed \" \"",
                                  "request: PUT ",
                                  "/api/game/user/nick",
                                  "InvalidNick",
                                  ": answer confirm",
                                  "dialog: ",  // the box after the alert
                                  "story: typed \"Ann\"",
                                  "request: PUT ",
                                  "/api/game/user/nick",
                                  "story: the tutorial mask: OffMask",
                                  "story: Guide: So you are Ann. A good name for the road.",
                                  "story: the tutorial mask: Close",
                                  "story: Guide: Then let us go on, Ann.",
                                  "request: POST ",
                                  "/api/game/stage/complete",
                                  "story: 30 diamonds credited (300 -> 330)",
                                  "story: the reward popup shows 30 Diamond",
                                  "story: episodes 1-1 Read, 1-2 Read, 1-3 New",
                                  "story: episode 1-1 (Read) pressed",
                                  "story: Guide: The road starts at the world tree, Ann.",
                                  "dialog: ",  // the replay's notice
                                  "done: the script ran out in the lobby",
                              });
    // The empty name and the replay send nothing.
    auto requests = [&run](std::string_view path) {
        // Counts whole lines, not mentions: a path that appears in some other message is not taken
        // for a request, and a request line counts once.
        std::size_t count = 0;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("request: ", 0) == 0 && line.find(path) != std::string::npos) ++count;
        }
        return count;
    };
    // The position must exist before it is used: a search that starts at npos finds nothing, and
    // the check that the replay sends no request would pass without a replay.
    const std::size_t replay = run.output.find("story: episode 1-1 (Read) pressed");
    ASSERT_NE(replay, std::string::npos);
    // Looks from the press of the read episode to the end of the output, so no request of any kind
    // may follow, whatever its method or path.
    EXPECT_EQ(run.output.find("request: ", replay), std::string::npos) << run.output;
    // One request carried the name that was refused and one carried "Ann". A third would mean that
    // the empty name had been sent too.
    EXPECT_EQ(requests("/api/game/user/nick"), 2u) << run.output;
    // The new episode reports its completion once; a second report would mean that the replay was
    // treated as a stage.
    EXPECT_EQ(requests("/api/game/stage/complete"), 1u) << run.output;
}

TEST_F(ClientProgramTest, ANewPlayersFirstRunPlaysTheThreeMainTutorialsAndTheStoryScreensOnce) {
    devserver::DevServer::Options options{"127.0.0.1", 0, kSource + "/data", nullptr};
    // A player who has not begun the tutorials. With the default player the other tests reach the
    // lobby without them, so this run needs its own fixture.
    options.playerFixture = "dev_server/new_player.json";
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/first_run.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // MainTutorialNum ties the run together: it goes from 1 to 4, one step as each main tutorial
    // is cleared, and Key_Story leaves it at 4. Main1 ends before the stage is started, Main2
    // plays inside the battle and Main3 waits for the return to the lobby. The three equal offers
    // of hero_fennel lead to the merged fighter of rank 2 that is then placed on tile 5.
    ExpectInOrder(run.output, {
                                  "lobby: the scene \"Lobby\" is loaded\n",
                                  "tutorial: \"Main1\" starts (script \"Tutorial_Main1\"); MainTutorialNum 1",
                                  "story: typed \"Ann\"",
                                  "/api/game/user/nick",
                                  "tutorial: step Step_Adventure (stepNum 0) plays; cut-out (480, -260) 225 x 165",
                                  "tutorial: step Step_Adventure (stepNum 0) completed",
                                  "tutorial: step Step_Stage (stepNum 1) plays",
                                  "tutorial: step Step_Stage (stepNum 1) completed",
                                  "tutorial: step Step_DetailStart (stepNum 2) plays",
                                  "tutorial: step Step_DetailStart (stepNum 2) completed",
                                  "party: auto-deployed for stage 1001: ",  // the tutorial's roster of eight
                                  "tutorial: \"Main1\" cleared; MainTutorialNum 2",
                                  "/api/game/stage/start",
                                  "battle: the scene \"InGame\" is loaded",
                                  "offers: 1) hero_fennel for 1, 2) hero_fennel for 1, 3) hero_fennel for 1",
                                  "tutorial: \"Main2\" starts (script \"Tutorial_Main2\"); MainTutorialNum 2",
                                  "hand: hero_fennel (rank 2)",  // the first merge
                                  "story: Guide: Merged fighters are stronger. Now place it on the board.",
                                  "placed hero_fennel (rank 2) from hand slot 1 on tile 5",
                                  "story: Guide: A reroll brings new recruits.",
                                  "battle: rerolled for 2; currency 3 left; offers: 1) hero_marigold for 2",
                                  "tutorial: \"Main2\" cleared; MainTutorialNum 3",
                                  "/api/game/stage/complete",
                                  "battle: victory in stage 1001",
                                  "lobby: the scene \"Lobby\" is loaded again",
                                  "tutorial: \"Main3\" starts (script \"Tutorial_Main3\"); MainTutorialNum 3",
                                  "tutorial: \"Main3\" cleared; MainTutorialNum 4",
                                  "tutorial: \"Key_Story\" starts (script \"Tutorial_Key_Story\")",
                                  "story: the story screen is open on the main story",
                                  "tutorial: \"Key_Story\" cleared; MainTutorialNum 4",
                                  "done: the script ran out in the lobby",
                              });
    // The ordered list would accept a second start further on; counting shows that the tutorial is
    // not played again.
    EXPECT_EQ(Occurrences(run.output, "tutorial: \"Key_Story\" starts"), 1u) << run.output;
    // No party preset is saved and the tutorial is not marked done: that is the tutorial draw's.
    EXPECT_EQ(run.output.find("/api/game/character/preset"), std::string::npos) << run.output;
    // The absence of the request is part of the expected behaviour: clearing the main tutorials in
    // this run must not report the whole tutorial as complete.
    EXPECT_EQ(run.output.find("/api/game/user/tutorial/complete"), std::string::npos) << run.output;
}

TEST_F(ClientProgramTest, TheCollectionScriptLevelsUpBrowsesTheCollectionLinksLogsOutAndLogsInAgain) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    // The longest allowance in these tests, since the script fights a stage, walks through many
    // screens, logs out and starts again from the launcher.
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 300 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/account_collection.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The hero lists check each other: the unfiltered list has nine names, matching "characters
    // 9/13", and the job filter leaves four. Sorting by PATK afterwards must reorder those same
    // four, which shows that the filter survives a new sort. Entries ending in a line break fix
    // the whole rest of the line, so an additional hero would be noticed. The two returns counted
    // at the end are the one from the battle and the one after logging in again.
    ExpectInOrder(run.output,
                  {
                      "lobby: the scene \"Lobby\" is loaded\n",
                      "battle: victory in stage 1002",
                      "levelup: level 4: 70 -> 75, 2 -> 3, 7 -> 8\n",  // from level 3, the popup before the lobby
                      ": victory lobby\n",
                      "lobby: the scene \"Lobby\" is loaded again\n",
                      "collection: the character list shows ",
                      ": hero_cinder, hero_hazel, hero_marigold, hero_bramble, hero_ember, hero_willow, hero_nettle, "
                      "hero_sorrel, hero_clover\n",
                      "collection: the list sorted by Grade (",
                      "): hero_cinder, hero_ember, hero_willow, hero_hazel, hero_marigold, hero_sorrel, hero_bramble, "
                      "hero_nettle, hero_clover\n",
                      "collection: the list filtered to jobs Knight,Wizard and tribes all: hero_cinder, hero_ember, "
                      "hero_marigold, hero_bramble\n",
                      "collection: the list sorted by PATK (",
                      "): hero_cinder, hero_marigold, hero_bramble, hero_ember\n",  // still the knights and wizards
                      "collection: card 1 tapped: character hero_cinder\n",
                      "back: 1 panel(s) open before, 1 after\n",  // the management screen closed, the list back
                      "back: 1 panel(s) open before, 0 after\n",
                      "collection: the encyclopedia shows ",
                      "collection: card 1 tapped: hero hero_cinder\n",
                      "collection: the encyclopedia's friendship tab is open on ",
                      "collection: the encyclopedia's album tab is open on ",
                      "collection: the encyclopedia's motion tab is open on ",
                      "collection: the encyclopedia's profile tab is open on ",
                      "collection: the profile picture panel previews pf_bramble\n",
                      "collection: card 3 tapped: picture pf_default\n",  // an owned one, in owned mode
                      "request: PUT ",
                      "/api/game/user/profile\n",
                      "collection: the account page shows Wanderer, level 4, characters 9/13, power 14998, guest, "
                      "picture pf_default_hexagon; google open, facebook open\n",
                      "story: typed \"Moss Warden\"\n",
                      "/api/game/user/nick\n",
                      "collection: the account page shows Moss Warden, level 4, ",
                      ": press Button_Google\n",
                      "collection: the account page shows Moss Warden, level 4, characters 9/13, power 14998, guest, "
                      "picture pf_default_hexagon; google linked, facebook open\n",
                      ": press Button_Logout\n",  // the guest's log-out withdraws the account
                      "launcher: the scene \"Launcher\" is loaded again; stored: PushInit false, LastStageId 0\n",
                      "launcher: LoginButtons\n",
                      ": press btn_guest\n",
                      "push: the consent popup asks; ",
                      "lobby: the scene \"Lobby\" is loaded again\n",
                      // The withdrawn account's link went with it.
                      "collection: the account page shows Moss Warden, level 4, characters 9/13, power 14998, guest, "
                      "picture pf_default_hexagon; google open, facebook open\n",
                      "done: the script ran out in the lobby, after 2 return(s) to it",
                  });
}

TEST_F(ClientProgramTest, TheGachaScriptDrawsRevealsAndIsRefusedByTheWallet) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/gacha.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectInOrder(run.output, {
                                  "lobby: the scene \"Lobby\" is loaded\n",
                                  "gacha: character page 0 of 3: once 300, ten 2,700 Diamond",
                                  "draw: one for 300\n",
                                  "/api/game/character/gacha\n",
                                  "draw: diamond 300 -> 0 (-300), mileage 0 -> 1 (+1)",
                                  "reveal: the curtain opens, highest grade ",
                                  "reveal: view ",
                                  "reveal: summary hero_",
                                  "; one more 300\n",
                                  "reveal: closed",
                                  // The wallet check refuses the ten-draw before anything is sent.
                                  "draw: ten for 2,700\n",
                                  "dialog: 알림 | 재화가 부족합니다.",
                                  "script: line 27: draw ad\n",
                                  "/api/game/ad/gacha\n",
                                  "draw: mileage 1 -> 2 (+1)",
                                  "reveal: intro skipped; cards hero_",
                                  "reveal: summary hero_",
                                  "reveal: closed",
                                  "gacha: starcandy page 0 of 1: once 10, ten 90 StarCandy",
                                  "/api/game/star_candy/gacha\n",
                                  "star candy ",
                                  "(-10)",
                                  "reveal: items ",
                                  "reveal: closed",
                                  "done: the script ran out in the lobby",
                              });
    // One paid draw sent: the refused ten-draw sent nothing.
    std::size_t sent = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Both ends of the line are tested. The star candy and advertisement draws also end in
        // "/gacha", but their paths differ before it, so they are not counted.
        if (line.starts_with("request: POST ") && line.ends_with("/api/game/character/gacha")) ++sent;
    }
    EXPECT_EQ(sent, 1u) << run.output;
    // No one-more after the advertisement draw.
    const std::size_t ad = run.output.find("/api/game/ad/gacha\n");
    // The end of the stretch to examine. The paid draw offers "one more" before the advertisement
    // request, and the star candy draw comes after this point, so neither can disturb the check.
    const std::size_t candy = run.output.find("gacha: starcandy");
    // The advertisement request must have been found, since substr throws for a start beyond the
    // end of the string.
    ASSERT_NE(ad, std::string::npos);
    EXPECT_EQ(run.output.substr(ad, candy - ad).find("one more"), std::string::npos) << run.output;
}

TEST_F(ClientProgramTest, TheGachaActionsJumpToAPageAndDrawOneMoreFromThePresentation) {
    // The first lines take the run through the launcher to the lobby: guest login, its questions,
    // the tap and the attendance reward. The rest uses what the sample script does not: a page
    // given by number, and "draw more", which repeats a draw from the open result and is confirmed
    // like the first one.
    const std::string script = scratch.Write("gacha_more.txt",
                                             "1 press btn_guest\n1 answer yes\n1 answer yes\n1 answer yes\n"
                                             "1 press btn_confirm\n2 tap\n2 reward\n"
                                             "3 gacha character 2\n3 gacha starcandy 0\n"
                                             "3 draw one\n3 answer yes\n3 reveal tap\n"
                                             "3 draw more\n3 answer yes\n3 reveal tap\n3 reveal close\n");
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The player's 20 star candies pay for exactly two single draws at 10, so the repeated draw
    // has to continue from 10 and end at 0. The request path is listed twice because the second
    // draw must reach the server as well.
    ExpectInOrder(run.output, {
                                  "gacha: character page 2 of 3: once 300, ten 2,700 Diamond",
                                  "gacha: starcandy page 0 of 1: once 10, ten 90 StarCandy",
                                  "draw: one for 10\n",
                                  "/api/game/star_candy/gacha\n",
                                  "star candy 20 -> 10 (-10)",
                                  "reveal: items ",
                                  "draw more\n",
                                  "/api/game/star_candy/gacha\n",
                                  "star candy 10 -> 0 (-10)",
                                  "reveal: closed",
                                  "done: the script ran out in the lobby",
                              });
}

TEST_F(ClientProgramTest, TheShopScriptBuysClaimsSellsAndRedeems) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/shop_mail.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each amount continues from the one before. Two growth stones at 5,000 take gold from 16000
    // to 6000; the drawn package's 1000 make it 7000, credited only as the presentation closes;
    // three ores sold for 120 give 7120, and the coupon's 5000 give 12120. Diamonds go from 300 to
    // 100, 0, 100 and 200. The seal's card reads 0/1 and is off after its one purchase, and the
    // same coupon is refused the second time.
    ExpectInOrder(run.output,
                  {
                      "lobby: the scene \"Lobby\" is loaded\n",
                      "shop: GrowthShop: shop_growth_stone 5,000 Gold, ",
                      "/api/game/shop/buy",
                      "/api/game/user/info",
                      "/api/game/shop/gacha/reset",
                      "shop: bought 2 x shop_growth_stone: enhance stones 12 -> 32 (+20), gold 16000 -> 6000 (-10000)",
                      "reward: EnhanceStone x20",
                      "shop: bought 1 x shop_growth_seal: artifact seals 10 -> 30 (+20), diamond 300 -> 100 (-200); "
                      "card shop_growth_seal 200 Diamond, ",
                      " 0/1, off\n",
                      "reward: ArtifactSeal x20",
                      "shop: WealthShop: ",
                      "/api/game/shop/buy",
                      "shop: bought 1 x shop_wealth_draw: diamond 100 -> 0 (-100)",
                      // The drawn hero's presentation; the package's goods come when it closes.
                      "reveal: the curtain opens, highest grade ",
                      "reveal: view ",
                      "reveal: summary hero_",
                      "/api/game/shop/gacha/reset",
                      "reveal: closed; gold 6000 -> 7000 (+1000)",
                      "reward: Gold x1000, Character hero_",
                      "mail: 2 mail(s): 2 \"Harvest Festival\" (expires 2024-01-01), 1 \"Welcome to Plumvale\"",
                      "mail: claimed 1: diamond 0 -> 100 (+100), material mat_flower 1 -> 4 (+3)",
                      "reward: Diamond x100, Material mat_flower x3",
                      "mail: claim of 2 refused: ",
                      "inventory: Material mat_flower 4, Material mat_cake 2, Material mat_ore 5, ",
                      "/api/game/shop/sell",
                      "inventory: sold 3 x mat_ore: gold 7000 -> 7120 (+120), material mat_ore 5 -> 2 (-3)",
                      "coupon: PLUMVALE2026 redeemed: diamond 100 -> 200 (+100), gold 7120 -> 12120 (+5000)",
                      "reward: Gold x5000, Diamond x100",
                      "coupon: PLUMVALE2026 refused: ",
                      "done: the script ran out in the lobby",
                  });
    // The refusals are the system messages of their codes.
    for (const char* code : {"MailExpired", "CouponAlreadyUsed"}) {
        // The ordered list checks that the refusals happen but leaves their reason open; here the
        // reason is tied to the expected error code.
        EXPECT_NE(run.output.find(std::string("[Error] ") + code), std::string::npos) << code << "\n" << run.output;
    }
}

TEST_F(ClientProgramTest, TheMazeScriptWinsAFloorGivesTheNextUpBuysAnEntryAndVisitsTheTheatre) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/maze_run.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The panel counts cells from 0 and the battle counts tiles from 1: the monsters at cells 3,
    // 9, 11 and 4 fight on tiles 4, 10, 12 and 5. Floor 2 doubles the rewards of floor 1, from 500
    // Gold and 20 MazeCoin to 1000 and 40. After giving up, the one chance is used, so another
    // entry costs 200 diamonds and the run begins at floor 1 again with two chances, both used.
    ExpectInOrder(run.output,
                  {
                      "lobby: the scene \"Lobby\" is loaded\n",
                      "dungeon: the maze entrance shows Ready (",
                      "/api/game/maze/start",
                      "/api/game/maze/lineup",
                      "maze: the panel shows floor 1 of 3 (",
                      ") on MazeMap12: 1. mon_bat rank 1 at cell 3, 2. mon_bat rank 1 at cell 9, 3. mon_bat rank 1 at "
                      "cell 11, 4. mon_slime rank 1 at cell 4; rewards 500 Gold, 20 MazeCoin; power 4,147 of 3,500\n",
                      "tutorial: \"Key_Maze\" starts (script \"Tutorial_Key_Maze\")",
                      "tutorial: \"Key_Maze\" cleared",
                      "maze: monster 1 is ",
                      " rank 1: HP 665, MP 70, ",
                      "maze: the party popup is open on floor 1, 4 enemies in 1 round(s)",
                      "/api/game/maze/stage/start",
                      "battle: round 1 of 1 started: hero_bramble/1@5, hero_cinder/2@2 against mon_bat/1@4, "
                      "mon_bat/1@10, mon_bat/1@12, mon_slime/1@5",
                      "battle: round 1 of 1 won",
                      "/api/game/maze/stage/finish",
                      "lobby: the scene \"Lobby\" is loaded again",
                      "/api/game/maze/lineup",  // floor 2 drawn and saved by the entrance itself
                      "maze: the panel shows floor 2 of 3 (",
                      "; rewards 1000 Gold, 40 MazeCoin, a hidden reward; ",
                      "/api/game/maze/give_up",
                      "maze: the entrance, AddChance (",
                      "; chance 1, used 1, asks",
                      "/api/game/maze/chance/add",
                      "/api/game/maze/start",
                      "maze: 200 diamonds paid (300 -> 100)",
                      "/api/game/maze/lineup",
                      "maze: the panel shows floor 1 of 3 (",
                      "home: every panel is closed; ",
                      "dungeon: the maze entrance shows Run (",
                      "; chance 2, used 2, floor 1\n",
                      "tutorial: \"Key_Theme\" starts (script \"Tutorial_Key_Theme\")",
                      "theme: the theatre shows theme 1 with its scene and its Story and Enter buttons",
                      "tutorial: \"Key_Theme\" cleared",
                      "theme: the side stories of chapter 1 list 3 episode(s); the scene is hidden",
                      "theme: the stage map shows village 1 of the theme stages",
                      "done: the script ran out in the lobby, after 1 return(s) to it",
                  });
    // The maze panel shows three floors, the theatre opens once: each tutorial plays at the first.
    for (const char* key : {"Key_Maze", "Key_Theme"}) {
        // Counted over the whole output, because the ordered list would let a second playing pass.
        // The key is matched with its quotation marks and the word "starts", so the line that
        // reports it cleared is not counted.
        EXPECT_EQ(Occurrences(run.output, std::string("tutorial: \"") + key + "\" starts"), 1u) << key << "\n"
                                                                                                << run.output;
    }
}

TEST_F(ClientProgramTest, TheDailyScriptAnswersThePushPopupClaimsWatchesAndFollowsAnEventLink) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 90 --server " + server.BaseUrl() +
                             " --script " + kSource + "/data/client/daily.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Unlike ExpectInOrder, this loop goes on after a missing line and leaves the position where
    // it was, so one run reports each line that is absent and not just the first.
    std::size_t at = 0;
    for (const char* line : {
             "push: the consent popup asks; general off, advertising off, night advertising off",
             "push: general on, advertising on, night advertising on",
             "push: answered general on, advertising on, night advertising off",
             "attendance: sheet 1 day 1 stamped",
             "attendance: the sheet is open",
             "attendance: the sheet is closed",  // as the action waits for it
             "reward: Gold x1000; closed",
             "achievements: Profile tab: ach_own_cinder 1/1 claimable",
             "achievements: claimed ach_own_cinder, no currency",
             "reward: Profile pf_cinder; closed",
             "adcenter: 0 of 7 received; play on",
             "adcenter: view granted, gold +500; 1 of 7 received; play off (05:00)",
             "reward: Gold x500; closed",
             "events: the window is open on attendance",
             "events: event, sub-page 1 of 3 (next)",
             "events: event, sub-page 2 of 3 (previous, next)",
             "events: event, sub-page 1 of 3 (next)",
             "events: the window is closed",
             "done: the script ran out in the lobby",
         }) {
        const std::size_t found = run.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "\n" << run.output;
        // The position moves to the beginning of the match, not behind it. The two identical
        // entries for sub-page 1 still need separate lines, because the entry for sub-page 2 lies
        // between them and moves the search on.
        if (found != std::string::npos) at = found;
    }
    // The server's record of the run.
    const pt::PtUserResp player = server.Handlers()->State().Player();
    // `player` is held by value, so this reference and the one to the completed achievements stay
    // valid until the test ends.
    const auto& profiles = player.inventory().profiles();
    EXPECT_NE(std::find(profiles.begin(), profiles.end(), "pf_cinder"), profiles.end());
    const auto& completed = player.gamemeta().achievements().completed();
    EXPECT_NE(std::find(completed.begin(), completed.end(), "ach_own_cinder"), completed.end());
    // The same single view that the client printed as "1 of 7 received".
    EXPECT_EQ(player.checkmeta().ad().rewardviewcnt(), 1);
    EXPECT_EQ(player.checkmeta().attendance().id(), 1);
    // The stored step counts from 0: step 0 of sheet 1 is what the client prints as day 1.
    EXPECT_EQ(player.checkmeta().attendance().step(), 0);
    // The fixture's 15000, the 1000 of the first attendance day and the 500 of the watched
    // advertisement. The first two make up the 16000 that other tests see as the starting gold.
    EXPECT_EQ(player.wealth().gold(), 15000 + 1000 + 500);
}

TEST_F(ClientProgramTest, TheGrowthScriptGrowsOneCharacterThroughEveryTabAndTheServerKeepsWhatItPrinted) {
    devserver::DevServer::Options options{"127.0.0.1", 0, kSource + "/data", nullptr};
    // The printed lines checked below name a failure and then a success, so they depend on this
    // seed and on how many random numbers the server draws before them. If either changes, look
    // for another seed with the same outcome.
    options.seed = 22;  // the first chance enhancement fails, the second wins
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/character_growth.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A failed chance enhancement costs as much as a successful one: both take 2 enhance stones, 1
    // high enhance stone and 250 gold, and only the second raises the level. Artifact 1 starts at
    // -1, which is "not made", and making it gives level 0. The summer costume is bought, worn and
    // taken off again, so the character ends in the basic one but keeps both.
    ExpectInOrder(
        run.output,
        {
            "lobby: the scene \"Lobby\" is loaded\n",
            "character: hero_bramble shown: skill 1, affinity 1, piece level 0, artifacts -1/-1, costume "
            "cos_bramble_basic, power ",
            "/api/game/character/skill/enhance",
            "growth: hero_bramble skill upgraded: gold 16000 -> 14000 (-2000), hero_bramble skill level 1 -> 2; ",
            "/api/game/character/affinity/enhance",
            "growth: hero_bramble gifts given: material mat_cake 2 -> 0 (-2), hero_bramble affinity 1 -> 2; ",
            "/api/game/character/piece/enhance",
            "growth: hero_bramble piece level raised: pieces of hero_bramble 12 -> 2 (-10), hero_bramble piece level "
            "0 -> 1; ",
            "/api/game/character/artifact/enhance",
            "growth: hero_bramble artifact 1 made: artifact seals 10 -> 5 (-5), gold 14000 -> 13000 (-1000), "
            "hero_bramble artifact 1 level -1 -> 0; ",
            "growth: hero_bramble artifact 1 chance enhancement failed: enhance stones 12 -> 10 (-2), gold 13000 -> "
            "12750 (-250), high enhance stones 8 -> 7 (-1); ",
            "growth: hero_bramble artifact 1 chance enhancement succeeded: enhance stones 10 -> 8 (-2), gold 12750 "
            "-> 12500 (-250), high enhance stones 7 -> 6 (-1), hero_bramble artifact 1 level 0 -> 1; ",
            "/api/game/character/costume/buy",
            "costume: hero_bramble bought cos_bramble_summer: costume tickets 1 -> 0 (-1), costume "
            "cos_bramble_summer none -> owned\n",
            "reward: Costume cos_bramble_summer; closed\n",
            "/api/game/character/costume/change",
            "costume: hero_bramble wears cos_bramble_summer: hero_bramble costume cos_bramble_basic -> "
            "cos_bramble_summer\n",
            "costume: hero_bramble wears cos_bramble_basic: hero_bramble costume cos_bramble_summer -> "
            "cos_bramble_basic\n",
            "character: next is hero_cinder; ",
            "/api/game/user/represent_character",
            "character: hero_cinder made the representative: representative hero_bramble -> hero_cinder\n",
            "done: the script ran out in the lobby",
        });

    // The server's own record of the player holds what the client printed last.
    devserver::DevServerRequest info;
    info.method = "POST";
    info.path = "/api/game/user/info";
    // The request goes straight to the handlers without a network connection, so it carries the
    // server's own token in the header that a client would have sent.
    info.headers.emplace("Authorization", "Bearer " + server.ServerToken());
    pt::PtUserReq all;
    // The reply holds the parts of the player that are asked for. The checks below read wealth,
    // inventory and characters, so everything is requested.
    all.set_contain(pt::All);
    info.body = all.SerializeAsString();
    pt::PtUserResp user;
    // The body is a serialized message, not text. Parsing has to succeed first, since an unparsed
    // reply would read as zeros and the checks that expect 0 would pass.
    ASSERT_TRUE(user.ParseFromString(server.Handlers()->Handle(info).body));
    EXPECT_EQ(user.info().representcharacter(), "hero_cinder");
    // 16000 less 2000 for the skill, 1000 for making the artifact and 250 for each of the two
    // chance enhancements.
    EXPECT_EQ(user.wealth().gold(), 12500);
    EXPECT_EQ(user.wealth().artifactseal(), 5);
    // 12 less 2 for each attempt. If failed attempts were free on the server, this would be 10
    // although the client had printed 8.
    EXPECT_EQ(user.wealth().enhancestone(), 8);
    EXPECT_EQ(user.wealth().highenhancestone(), 6);
    EXPECT_EQ(user.wealth().costumeticket(), 0);
    // Looks an id up in a list of key and value entries. An id that is not listed counts as 0, so
    // the check on mat_cake holds whether the server keeps an entry at zero or drops it. The
    // fallback is written as std::int64_t because both returns of a lambda must deduce the same
    // type.
    auto held = [](const auto& entries, const std::string& id) {
        for (const auto& entry : entries) {
            if (entry.key() == id) return entry.value();
        }
        return std::int64_t{0};
    };
    EXPECT_EQ(held(user.inventory().materials(), "mat_cake"), 0);
    EXPECT_EQ(held(user.inventory().characterpieces(), "hero_bramble"), 2);
    const auto& costumes = user.inventory().costumes();
    EXPECT_NE(std::find(costumes.begin(), costumes.end(), "cos_bramble_summer"), costumes.end());
    // Points into `user`, which has to outlive it. The list is searched by id, so the checks do
    // not depend on the order of the characters.
    const pt::PtUserCharacter* bramble = nullptr;
    for (const auto& character : user.characters().list()) {
        if (character.id() == "hero_bramble") bramble = &character;
    }
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(bramble, nullptr);
    EXPECT_EQ(bramble->skilllevel(), 2);
    EXPECT_EQ(bramble->affinity(), 2);
    EXPECT_EQ(bramble->piecelv(), 1);
    // On the wire a level is one more than the client's, 0 being "not made".
    EXPECT_EQ(std::vector<int>(bramble->artifacts().begin(), bramble->artifacts().end()), (std::vector<int>{2, 0}));
    // The last change of costume went back to the basic one, so the summer costume is in the
    // inventory but not worn.
    EXPECT_EQ(bramble->worncostume(), "cos_bramble_basic");
}

TEST_F(ClientProgramTest, ExpectationsThatCannotHoldExit5WithTheReason) {
    // The name labels the failure trace. Each reason begins with the colon that follows the line
    // number in the client's message, so the number itself stays open.
    struct Case {
        const char* name;
        std::string script;
        const char* reason;
    };
    // Each case is the victory script with one line exchanged, so the run is sound up to that
    // point and stops for the stated reason. Some put in two lines, the first being valid: of the
    // two rerolls at 2 each, the first takes the currency from 3 to 1 and the second can no longer
    // be paid. The purchase of two seals meets a stock of one.
    const Case cases[] = {
        {"unknown stage", VictoryScriptWith("3.0 enter 1001", "3.0 enter 9999"),
         ": enter 9999: the catalogue has no stage 9999"},
        {"a defeat expected", VictoryScriptWith("3.0 victory lobby", "3.0 defeat lobby"),
         ": defeat lobby: the battle was won (the victory panel is open)"},
        {"an empty hand slot", VictoryScriptWith("3.0 place 1 2", "3.0 place 2 2"),
         ": place 2 2: hand slot 2 is empty"},
        {"a sale from an empty tile", VictoryScriptWith("3.0 place 1 2", "3.0 sell tile 9"),
         ": sell tile 9: nobody stands on tile 9"},
        {"a reroll beyond the currency", VictoryScriptWith("3.0 place 1 2", "3.0 reroll\n3.0 reroll"),
         ": reroll: a reroll costs 2, the currency is 1"},
        {"a purchase beyond the stock",
         VictoryScriptWith("3.0 enter 1001", "3.0 shop GrowthShop\n3.0 shop buy shop_growth_seal 2"),
         ": shop buy shop_growth_seal 2: the quantity box allows at most 1 of shop_growth_seal"},
        {"a mail not in the mailbox", VictoryScriptWith("3.0 enter 1001", "3.0 mail\n3.0 mail claim 9"),
         ": mail claim 9: no mail 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so that a case does not inherit stamina, purchases or
        // attendance from the one before.
        devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
        ASSERT_TRUE(server.Start());
        const std::string script = scratch.Write("expect.txt", c.script);
        Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                                 server.BaseUrl() + " --script " + script);
        // Code 5 sets a script line that could not be carried out apart from a time-out, which
        // gives 2, and from a script refused at the start, which gives 1.
        EXPECT_EQ(run.exitCode, 5) << run.output;
        EXPECT_NE(run.output.find("script failed: line "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // A failed script must not also report that it ran out, which would make the log
        // contradict the exit code.
        EXPECT_EQ(run.output.find("done: "), std::string::npos) << run.output;
    }
}

TEST_F(ClientProgramTest, AGrowthThroughAHiddenOrDisabledControlExits5WithTheReason) {
    // The sample cold start is read whole and the lines of each case are appended, so the failing
    // action meets a client that is already in the lobby. The sample file has to end with a line
    // break, or its last line would run into the first one appended.
    std::ifstream in(kSource + "/data/client/cold_start.txt");
    std::ostringstream coldStart;
    coldStart << in.rdbuf();
    // The first three cases rest on the player's initial state, which the growth script prints:
    // hero_bramble is already the representative and wears the basic costume, and the summer one
    // is not bought yet. The last case leaves out opening the character screen, so the action has
    // nothing to work on.
    const std::pair<const char*, const char*> cases[] = {
        {"3 character hero_bramble\n3 represent\n", ": represent: the representative button is disabled"},
        {"3 character hero_bramble\n3 costume cos_bramble_summer wear\n", ": cos_bramble_summer is not owned"},
        {"3 character hero_bramble\n3 costume cos_bramble_basic wear\n", ": the wear button is hidden"},
        {"3 character hero_cinder\n3 grow stat\n", ": grow stat: the stat button is disabled"},
        {"3 character hero_juniper\n", ": character hero_juniper: the roster has no hero_juniper"},
        {"3 grow skill\n", ": grow skill: the character screen is not open"},
    };
    // The appended lines also serve as the trace label, which shows in a failure which of the
    // cases it belongs to.
    for (const auto& [lines, reason] : cases) {
        SCOPED_TRACE(lines);
        devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
        ASSERT_TRUE(server.Start());
        const std::string script = scratch.Write("growth.txt", coldStart.str() + lines);
        Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " +
                                 server.BaseUrl() + " --script " + script);
        EXPECT_EQ(run.exitCode, 5) << run.output;
        // The exit code is the same for all of these cases, so only the text tells whether the
        // action stopped for the expected reason and not at some earlier line.
        EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
    }
}

TEST_F(ClientProgramTest, ALostBattleFailsAVictoryButReturnsOrRetriesThroughTheDefeatPanel) {
    std::ifstream in(kSource + "/data/client/cold_start.txt");
    std::ostringstream coldStart;
    coldStart << in.rdbuf();
    // Bramble alone against round 1's slime and bat loses.
    const std::string alone =
        coldStart.str() + "3 seed 7\n3 enter 1001\n3 continue\n3 continue\n3 buy 2\n3 place 1 2\n3 start\n";
    // Plays the same losing battle with a different ending, each time on a new server and from the
    // same script seed, so that the three runs share nothing but the script text.
    auto run = [&](const std::string& answer) {
        devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
        // ASSERT_TRUE cannot be used in a lambda that returns a value. The default Outcome carries
        // -1, so the caller's check of the exit code reports the failed start.
        if (!server.Start()) return Outcome{};
        const std::string script = scratch.Write("alone.txt", alone + answer);
        return RunCommand(kBuild + "/app/client/client --headless --fast --timeout 120 --server " + server.BaseUrl() +
                          " --script " + script);
    };
    Outcome expectingVictory = run("3 victory lobby\n");
    // Losing is not an error in itself: the run fails because the script claims a victory. The
    // next run loses in the same way, expects it and exits with 0.
    EXPECT_EQ(expectingVictory.exitCode, 5) << expectingVictory.output;
    ExpectInOrder(expectingVictory.output,
                  {"battle: round 1 of 2 lost", "battle: defeat in stage 1001; the defeat panel is open",
                   "script failed: line ", ": victory lobby: the battle was lost (the defeat panel is open)"});

    Outcome answeringDefeat = run("3 defeat lobby\n");
    EXPECT_EQ(answeringDefeat.exitCode, 0) << answeringDefeat.output;
    ExpectInOrder(answeringDefeat.output,
                  {"battle: defeat in stage 1001", ": defeat lobby", "lobby: the scene \"Lobby\" is loaded again",
                   "done: the script ran out in the lobby"});
    // A defeat reports nothing and changes nothing.
    EXPECT_EQ(answeringDefeat.output.find("/api/game/stage/complete"), std::string::npos) << answeringDefeat.output;
    EXPECT_EQ(answeringDefeat.output.find("rewards applied"), std::string::npos) << answeringDefeat.output;

    // Retry starts the stage again and the new battle is watched from its own load.
    Outcome retrying = run("3 defeat retry\n3 continue\n3 continue\n3 buy 1\n3 place 1 2\n3 start\n3 defeat lobby\n");
    EXPECT_EQ(retrying.exitCode, 0) << retrying.output;
    // After ": defeat retry" the battle scene has to load again, and round 1 has to begin with the
    // full currency of 7. Because the search only moves forward, the lines of the first battle
    // cannot stand in for those of the second.
    ExpectInOrder(retrying.output,
                  {"battle: defeat in stage 1001", ": defeat retry", "battle: the scene \"InGame\" is loaded",
                   "story: Guide: ", "battle: round 1 of 2: preparing; currency 7", "battle: round 1 of 2 lost",
                   "battle: defeat in stage 1001", ": defeat lobby", "lobby: the scene \"Lobby\" is loaded again"});
    std::istringstream lines(retrying.output);
    std::size_t starts = 0;
    for (std::string line; std::getline(lines, line);) {
        // Start requests are counted by line, with both the method and the path checked, so other
        // messages that name the path do not count.
        if (line.rfind("request: POST ", 0) == 0 && line.ends_with("/api/game/stage/start")) ++starts;
    }
    // One for the first battle and one for the retry: a retry is a new start for the server and
    // not just a reload on the client.
    EXPECT_EQ(starts, 2u) << retrying.output;
}

TEST_F(ClientProgramTest, ARoundScriptedWithoutWaitsBuysPlacesSellsRerollsAndLocks) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 300 --server " +
                             server.BaseUrl() + " --script " + kSource + "/data/client/stage_round_actions.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The currency shows that actions without waits still run one after another. In round 1, 7
    // less 3 for hero_cinder and 1 for hero_bramble leaves 3, and the reroll at 2 leaves 1. The
    // locked offers return in round 2, where 8 less two more hero_cinder at 3 each, plus 1 from
    // selling hero_bramble, gives 3. The three hero_cinder end as one of rank 2 on tile 5.
    ExpectInOrder(
        run.output,
        {
            ": tap",
            "lobby: the scene \"Lobby\" is loaded\n",
            ": enter 1002",
            "battle: the scene \"InGame\" is loaded",
            // Not before the loader has handed the new flow its stage.
            "battle: round 1 of 3: preparing; currency 7; offers: 1) hero_cinder for 3, 2) hero_bramble for 1",
            ": buy 1",
            "battle: bought hero_cinder for 3; currency 4 left",
            ": reroll",
            "battle: rerolled for 2; currency 1 left; offers: 1) hero_cinder for 3, 2) hero_cinder for 3",
            ": lock",
            "battle: the offers are locked for the next round",
            "battle: round 1 of 3 won",
            // The lock kept the offers.
            "battle: round 2 of 3: preparing; currency 8; offers: 1) hero_cinder for 3, 2) hero_cinder for 3",
            "board: hero_bramble/1@2, hero_cinder/2@5",
            ": sell tile 2",
            "battle: sold hero_bramble (rank 1) from tile 2 for 1; currency 3 left; hand: - | - | - | - | - | -; "
            "board: hero_cinder/2@5",
            "battle: round 2 of 3 won",
            ": sell hand 1",
            "battle: sold hero_bramble (rank 1) from hand slot 1 for 1; currency 9 left",
            "battle: round 3 of 3 won",
            "battle: victory in stage 1002",
            ": victory lobby",
            "done: the script ran out in the lobby, after 1 return(s) to it",
        });
}

TEST_F(ClientProgramTest, ScreenActionsDueAtOnceWaitForTheFadesBeforeThem) {
    // As after a battle, when every later line is already due: each back ends once its panel has
    // faded out, and a lobby button covered for a moment is tapped once it is free (the list's
    // first-opening tutorial answered on the way).
    const std::string script =
        scratch.Write("at_once.txt",
                      "0 press btn_guest\n0 answer yes\n0 answer yes\n0 answer yes\n"
                      "0 press btn_confirm\n0 tap\n0 reward\n0 open characters\n0 continue\n0 continue\n"
                      "0 card 1\n0 back\n0 back\n0 open encyclopedia\n");
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " + server.BaseUrl() +
                             " --script " + script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The panel counts show that each back was completed before the next line ran. The first
    // closes the character screen and the list takes its place, so the count stays at 1; the
    // second closes the list and leaves 0. Only then is the lobby button for the encyclopedia
    // free.
    ExpectInOrder(run.output, {
                                  "collection: the character list shows ",
                                  "collection: card 1 tapped: character hero_cinder\n",
                                  "back: 1 panel(s) open before, 1 after\n",  // the list again
                                  "back: 1 panel(s) open before, 0 after\n",
                                  "collection: the encyclopedia shows ",
                                  "done: the script ran out in the lobby",
                              });
}

TEST_F(ClientProgramTest, ASlowServerStillTakesTheColdStartToTheLobby) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    // The 40 ms delay is set before the server starts, so it already applies to the first request
    // of the launch.
    server.SetTestConditions(std::chrono::milliseconds(40));
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " + server.BaseUrl() +
                             " --script " + kSource + "/data/client/cold_start.txt");
    // The same script as the plain cold start and the same result: its lines have to wait for the
    // screen they act on, not just for the time at which they are due.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The tap waited for the touch-to-start panel.
    ExpectInOrder(run.output,
                  {"launcher: TouchStart", ": tap", "launcher: Authorization", "lobby: the scene \"Lobby\" is loaded"});
}

TEST_F(ClientProgramTest, AContentServerThatIsDownEndsInTheQuitAnswerOfTheRetryQuestion) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    // No delay this time, but requests under "/content/" fail. The server itself is up, so the
    // launch gets as far as the content download before anything goes wrong.
    server.SetTestConditions(std::chrono::milliseconds(0), "/content/");
    ASSERT_TRUE(server.Start());
    // The guest question, the content download, one retry that fails again, then quit.
    const std::string script =
        scratch.Write("down.txt", "0 press btn_guest\n0 answer yes\n0 answer yes\n0 answer yes\n0 answer no\n");
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " + server.BaseUrl() +
                             " --script " + script);
    // Code 4 belongs to the player's own choice to quit, which keeps it apart from the time-out
    // and from the dead end.
    EXPECT_EQ(run.exitCode, 4) << run.output;
    ExpectInOrder(run.output, {"launcher: ContentUpdate", ": line 3: answer yes", "dialog: ", "buttons: ", " / ",
                               ": line 4: answer yes", "dialog: ", ": line 5: answer no", "quit: "});
    // The launch must not go on to loading data when its content never arrived.
    EXPECT_EQ(run.output.find("launcher: LoadData"), std::string::npos) << run.output;
}

TEST_F(ClientProgramTest, ADeadEndWaitsForTheScriptsAnswerToItsDialog) {
    std::ifstream in(kSource + "/data/services/local_services.json");
    std::ostringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    // The settings are edited as text and not as parsed JSON, so this must match the file's
    // spelling exactly, including the space after the colon.
    const std::string running = "\"status\": 200";
    // Fatal, because replace throws when it is given npos as its position.
    ASSERT_NE(settings.find(running), std::string::npos);
    // Changes the first occurrence alone and works on a copy in memory. The result goes to the
    // scratch folder, so the sample settings used by other runs stay as they are.
    settings.replace(settings.find(running), running.size(), "\"status\": 201");
    const std::string services = scratch.Write("update.json", settings);
    // The update dialog shows within the first second; the answer is due well after it.
    const std::string script = scratch.Write("update.txt", "4 answer confirm\n");
    // No development server is given: the launch has to stop at the launching status, before it
    // would need one.
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --services " + services +
                             " --script " + script);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The dialog comes first, then the script's answer, then the dead end. Had the client ended as
    // soon as it met the status, the script line between them would be missing.
    ExpectInOrder(run.output, {"launcher: PlatformInit", "dialog: ", "script: line 1: answer confirm",
                               "dead end: launching status 201"});
}

TEST_F(ClientProgramTest, NeverTappingTimesOutAndTheDemoStopsItsServer) {
    // The script answers the first question and then has nothing left to do, so the launch stays
    // where it is until the time limit ends it.
    const std::string script = scratch.Write("no_tap.txt", "1 press btn_guest\n1 answer yes\n");
    // The demo script starts the server in a process of its own, and this file is how the test
    // learns which process to look for afterwards.
    const std::string pidFile = (scratch.path / "server.pid").string();
    Outcome run =
        RunCommand("CLIENT_DEMO_SERVER_PID_FILE=" + pidFile + " " + kSource +
                   "/scripts/client-demo.sh --no-build --build-dir " + kBuild + " --script " + script + " --timeout 5");
    // The demo script has to pass on the client's exit code after cleaning up, and not return the
    // result of stopping the server.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("time-out: no lobby after 5 s"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("lobby: the scene"), std::string::npos) << run.output;

    std::ifstream in(pidFile);
    pid_t pid = 0;
    // Reading fails if the file is missing or empty. The test must stop then, because kill with
    // process id 0 addresses the test's own process group.
    ASSERT_TRUE(in >> pid) << "no server pid written";
    // Negative ids address process groups too, so only a positive number says anything about the
    // server.
    ASSERT_GT(pid, 0);
    // The demo waited for its server, so the process is gone (not even a zombie of ours).
    errno = 0;
    // Signal 0 delivers nothing; the call merely checks whether the process can be signalled, so
    // the test does not stop a server that is still running.
    EXPECT_EQ(::kill(pid, 0), -1);
    // ESRCH means that there is no such process. A failure with EPERM would mean the opposite: a
    // process with that id exists but belongs to someone else.
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ClientProgramTest, BadSetupExits1WithTheReason) {
    const std::string broken = scratch.Write("broken.txt", "1 swipe\n");
    Outcome run = RunCommand(kBuild + "/app/client/client --fast --script " + broken);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 1: unknown action"), std::string::npos) << run.output;

    // This script is valid, so in the next run the services settings are the one thing left to
    // refuse.
    const std::string script = scratch.Write("tap.txt", "1 tap\n");
    const std::string services = scratch.Write("services.json", R"({"platform": {"initializeError": "no"}})");
    run = RunCommand(kBuild + "/app/client/client --fast --script " + script + " --services " + services);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("services settings"), std::string::npos) << run.output;

    // A path that cannot serve is named on one line, before anything starts.
    const std::string folder = scratch.path.string();
    // Only the path is made up and no folder is created, so the catalogue check has to fail on the
    // missing catalogue.json.
    const std::string missing = (scratch.path / "no_catalogue").string();
    // Each pair holds the arguments and the complete expected output. The first passes a folder
    // that does exist, so being present is not enough for a script path; the second keeps the
    // valid script and spoils the catalogue alone.
    const std::pair<std::string, std::string> paths[] = {
        {"--script " + folder, "client: --script " + folder + " is a folder, not a script file\n"},
        {"--script " + script + " --catalogue " + missing,
         "client: --catalogue " + missing + " is no asset catalogue: " + missing + "/catalogue.json is missing\n"},
    };
    for (const auto& [arguments, line] : paths) {
        // The short time limit ends the run soon if the client should start after all; it would
        // then exit with a code other than 1.
        run = RunCommand(kBuild + "/app/client/client --fast --timeout 5 " + arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // Compared in full and not searched: one launcher line before or after the message would
        // show that something had already started.
        EXPECT_EQ(run.output, line);
    }
}

}  // namespace
}  // namespace plumvale::client
