// The main of every test executable: GoogleTest and GoogleMock, with the shared test rules.
#include <cstdio>
#include <cstring>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/main/TestRules.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // ctest passes the test's label so the rules can check it; GoogleTest has removed its own
    // flags by now, and this one is removed too.
    std::string kind;
    constexpr const char* kFlag = "--plumvale_kind=";
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            kind = argv[i] + std::strlen(kFlag);
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    if (!engine::test::InstallTestRules(::testing::UnitTest::GetInstance()->listeners(), kind)) {
        std::fprintf(stderr, "Unknown --plumvale_kind \"%s\" (unit, engine or integration)\n", kind.c_str());
        return 2;
    }
    return RUN_ALL_TESTS();
}
