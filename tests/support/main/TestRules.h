// The rules every test runs under: declared error lines, and the kind of test it is.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace engine::test {

/// Declares that error lines containing `fragment` are expected in the running test; at least
/// one must appear by the end of the test (after its fixture is torn down). Any other
/// error-level log line written while a test runs fails it. Warnings and info lines never do.
/// Call it from the test body or the fixture's SetUp, before the line is written.
void ExpectError(std::string fragment);

/// What a test drives, as its ctest label names it: "unit" (no engine fixture), "engine" (the
/// engine fixture) or "integration" (the loopback game server). Ordered: a test is of the
/// highest kind it uses.
enum class TestKind { Unit = 0, Engine = 1, Integration = 2 };

/// Records that the running test uses something of `kind`. The engine fixture and the loopback
/// server call it; when the executable runs with --plumvale_kind=<label> (as ctest runs it), a
/// test that uses more than its label says (an engine fixture under "unit", the loopback server
/// under "engine") fails, so labels cannot understate what a test needs.
void NoteTestKind(TestKind kind);

/// Appends the listener that enforces both rules; the shared main calls it once. `declaredKind`
/// is the label ("" for none: then kinds are not checked). False for an unknown label.
bool InstallTestRules(::testing::TestEventListeners& listeners, const std::string& declaredKind);

}  // namespace engine::test
