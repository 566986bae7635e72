// A development server from the source tree's data on loopback, for the endpoint tests: a raw
// HTTP client to it and the header carrying its server token.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>

#include "app/dev_server/DevServer.h"
#include "tests/support/main/TestRules.h"

namespace plumvale::devserver {

/// The source tree's data folder.
inline const std::string kData = std::string(PLUMVALE_SOURCE_DIR) + "/data";

/// Each test gets a fresh server (so fresh tokens, clears and maze run).
class DevServerHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::NoteTestKind(engine::test::TestKind::Integration);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        http.emplace("127.0.0.1", server.Port());
        bearer = {{"Authorization", "Bearer " + server.ServerToken()}};
    }

    DevServer server{{"127.0.0.1", 0, kData, nullptr}};
    std::optional<httplib::Client> http;
    /// "Authorization: Bearer <server token>".
    httplib::Headers bearer;
};

}  // namespace plumvale::devserver
