// The error-log rule and the kind check, as a GoogleTest listener around every test.
#include "tests/support/main/TestRules.h"

#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

const char* KindName(TestKind kind) {
    switch (kind) {
        case TestKind::Unit:
            return "unit";
        case TestKind::Engine:
            return "engine";
        case TestKind::Integration:
            return "integration";
    }
    return "?";
}

// Compares against KindName, so the accepted labels and the printed ones cannot drift apart. The
// match is exact, and the empty name is no kind.
std::optional<TestKind> ParseKind(const std::string& name) {
    for (TestKind kind : {TestKind::Unit, TestKind::Engine, TestKind::Integration}) {
        if (name == KindName(kind)) return kind;
    }
    return std::nullopt;
}

struct Expected {
    std::string fragment;
    int seen = 0;
};

// The state of the running test. Log lines may come from any thread (the loopback server's,
// a transfer's), so every access holds the lock.
struct RunningTest {
    std::mutex mutex;
    // False between tests, when error lines are neither matched nor reported.
    bool active = false;
    std::vector<Expected> expected;
    TestKind kind = TestKind::Unit;
};

// Built on first use, which C++ makes thread-safe, and shared by the listener and the free
// functions below.
RunningTest& Running() {
    static RunningTest running;
    return running;
}

class TestRulesListener : public ::testing::EmptyTestEventListener {
public:
    explicit TestRulesListener(std::optional<TestKind> declared) : declared_(declared) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        {
            // The reset comes before the sink is added, so no line is matched against the previous
            // test's expectations.
            std::lock_guard lock(Running().mutex);
            Running().active = true;
            Running().expected.clear();
            Running().kind = TestKind::Unit;
        }
        sink_ = engine::Log::AddSink([](const engine::LogRecord& record) {
            if (record.level != engine::LogLevel::Error) return;
            {
                std::lock_guard lock(Running().mutex);
                if (!Running().active) return;
                for (auto& e : Running().expected) {
                    // A line counts for the first matching fragment only. With "load" and then
                    // "load failed" expected, one line "load failed" satisfies the first and
                    // leaves the second unseen, which fails the test.
                    if (record.message.find(e.fragment) != std::string::npos) {
                        ++e.seen;
                        return;
                    }
                }
            }
            // Reported after the lock is released, so that anything the report sets off may log or
            // call ExpectError without deadlocking on this non-recursive mutex.
            ADD_FAILURE() << "Unexpected error logged: " << record.message;
        });
    }

    // Runs after the fixture is gone, so lines written while tearing down count too. GoogleTest
    // still attributes failures here to the test, and reports them before its result line.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        engine::Log::RemoveSink(sink_);
        std::vector<Expected> expected;
        TestKind kind;
        {
            std::lock_guard lock(Running().mutex);
            Running().active = false;
            expected.swap(Running().expected);
            kind = Running().kind;
        }
        // A skipped test may never have reached the code that logs, so neither its expectations
        // nor its kind is checked.
        if (info.result() != nullptr && info.result()->Skipped()) return;
        for (const auto& e : expected) {
            if (e.seen == 0) {
                ADD_FAILURE() << "Expected an error containing \"" << e.fragment << "\", but none was logged";
            }
        }
        // Uses the order of the enum: labelled unit (0) but using the engine (1) fails, while a
        // label higher than what was used passes. Without a declared label nothing is compared.
        if (declared_ && kind > *declared_) {
            ADD_FAILURE() << "Labelled \"" << KindName(*declared_) << "\" but it is a"
                          << (kind == TestKind::Unit ? "" : "n") << " \"" << KindName(kind)
                          << "\" test; fix its LABELS in CMakeLists.txt";
        }
    }

private:
    std::optional<TestKind> declared_;
    engine::Log::SinkId sink_ = 0;
};

}  // namespace

void ExpectError(std::string fragment) {
    std::lock_guard lock(Running().mutex);
    Running().expected.push_back({std::move(fragment), 0});
}

void NoteTestKind(TestKind kind) {
    std::lock_guard lock(Running().mutex);
    // Keeps the highest kind, whatever the order of the calls: Integration followed by Engine
    // stays Integration.
    if (kind > Running().kind) Running().kind = kind;
}

bool InstallTestRules(::testing::TestEventListeners& listeners, const std::string& declaredKind) {
    std::optional<TestKind> declared;
    if (!declaredKind.empty()) {
        declared = ParseKind(declaredKind);
        // Returns before anything is appended, so an unknown label leaves the listeners as they
        // were.
        if (!declared) return false;
    }
    // GoogleTest takes ownership of the listener. It calls end events in reverse order of
    // appending, so this one runs before the default printer writes the result.
    listeners.Append(new TestRulesListener(declared));
    return true;
}

}  // namespace engine::test
