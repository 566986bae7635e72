// The client program as a process: from cold start to the lobby over the development server,
// and the demo script's time-out with a script that never taps, its server stopped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/dev_server/DevServer.h"
#include "tests/support/main/TestRules.h"

namespace plumvale::client {
namespace {

const std::string kSource = PLUMVALE_SOURCE_DIR;
const std::string kBuild = PLUMVALE_BINARY_DIR;

struct Outcome {
    int exitCode = -1;
    std::string output;
};

/// Runs `command` in the shell, standard error joined to the output.
Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) outcome.output += buffer.data();
    int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// A scratch folder for one test.
struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("client_program_test_" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};

class ClientProgramTest : public ::testing::Test {
protected:
    void SetUp() override { engine::test::NoteTestKind(engine::test::TestKind::Integration); }
    Scratch scratch;
};

TEST_F(ClientProgramTest, ColdStartToTheLobbyExits0) {
    devserver::DevServer server({"127.0.0.1", 0, kSource + "/data", nullptr});
    ASSERT_TRUE(server.Start());
    Outcome run = RunCommand(kBuild + "/app/client/client --headless --fast --timeout 60 --server " + server.BaseUrl() +
                             " --script " + kSource + "/data/client/cold_start.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* line :
         {"launcher: PlatformInit", "launcher: LoginButtons", "dialog: ", "request: GET ", "/api/auth/",
          "request: POST ", "/api/game/user/info", "launcher: LoadLobby", "lobby: the scene \"Lobby\" is loaded"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_LT(run.output.find("launcher: TouchStart"), run.output.find("launcher: Authorization"));
}

TEST_F(ClientProgramTest, NeverTappingTimesOutAndTheDemoStopsItsServer) {
    const std::string script = scratch.Write("no_tap.txt", "1 press btn_guest\n1 answer yes\n");
    const std::string pidFile = (scratch.path / "server.pid").string();
    Outcome run =
        RunCommand("CLIENT_DEMO_SERVER_PID_FILE=" + pidFile + " " + kSource +
                   "/scripts/client-demo.sh --no-build --build-dir " + kBuild + " --script " + script + " --timeout 5");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("time-out: no lobby after 5 s"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("lobby: the scene"), std::string::npos) << run.output;

    std::ifstream in(pidFile);
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid) << "no server pid written";
    ASSERT_GT(pid, 0);
    // The demo waited for its server, so the process is gone (not even a zombie of ours).
    errno = 0;
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(ClientProgramTest, BadSetupExits1WithTheReason) {
    const std::string broken = scratch.Write("broken.txt", "1 swipe\n");
    Outcome run = RunCommand(kBuild + "/app/client/client --fast --script " + broken);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 1: unknown action"), std::string::npos) << run.output;

    const std::string script = scratch.Write("tap.txt", "1 tap\n");
    const std::string services = scratch.Write("services.json", R"({"platform": {"initializeError": "no"}})");
    run = RunCommand(kBuild + "/app/client/client --fast --script " + script + " --services " + services);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("services settings"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace plumvale::client
