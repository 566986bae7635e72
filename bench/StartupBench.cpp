// Process start of the battle runner before any work ("battle_sim --help"), against an empty C++
// program started the same way. "start/empty" is the runner's start per empty program's start.
// PLUMVALE_RUNNER=<path> measures another build of the runner (for a before/after comparison).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Starts `path` with `arg` (may be null), output to /dev/null, and waits for it.
bool RunOnce(const char* path, const char* arg) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path), const_cast<char*>(arg), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Both programs are built into the same build folder as this one.
const char* EmptyProgram() {
    static const std::string path = std::string(PLUMVALE_BINARY_DIR) + "/bench/startup_empty";
    return path.c_str();
}

const char* BuiltRunner() {
    static const std::string path = std::string(PLUMVALE_BINARY_DIR) + "/app/battle_sim/battle_sim";
    return path.c_str();
}

const char* Runner() {
    const char* other = std::getenv("PLUMVALE_RUNNER");
    return other != nullptr && *other != '\0' ? other : BuiltRunner();
}

void Fail(benchmark::State& state, const char* path) {
    state.SkipWithError((std::string("cannot run ") + path).c_str());
}

void BM_EmptyProgramStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunOnce(EmptyProgram(), nullptr)) return Fail(state, EmptyProgram());
    }
}
BENCHMARK(BM_EmptyProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunnerHelpStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunOnce(Runner(), "--help")) return Fail(state, Runner());
    }
}
BENCHMARK(BM_RunnerHelpStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turns, so that a busy machine slows both alike.
void BM_RunnerStartPerEmptyStart(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration empty{};
    Clock::duration runner{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!RunOnce(EmptyProgram(), nullptr)) return Fail(state, EmptyProgram());
        const auto t1 = Clock::now();
        if (!RunOnce(Runner(), "--help")) return Fail(state, Runner());
        const auto t2 = Clock::now();
        empty += t1 - t0;
        runner += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = std::chrono::duration<double, std::milli>(empty).count() / n;
    state.counters["runner_ms"] = std::chrono::duration<double, std::milli>(runner).count() / n;
    state.counters["start/empty"] = std::chrono::duration<double>(runner) / std::chrono::duration<double>(empty);
}
BENCHMARK(BM_RunnerStartPerEmptyStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
