// Tests of the bounded CBOR reader of the static data file.
#include "gamedata/tables/BoundedCbor.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {

using plumvale::BoundedCbor;

TEST(BoundedCborTest, ReadsWhatItWrites) {
    nlohmann::json document = {{"rows", {1, -2, 3.5, "text", nullptr, true}}, {"type", "T"}};
    EXPECT_EQ(BoundedCbor::Parse(BoundedCbor::Write(document), {}), document);
}

TEST(BoundedCborTest, RefusesDeepNestingHugeLengthsTagsAndTrailingBytes) {
    plumvale::StaticDataLimits limits;
    limits.maxDepth = 8;
    limits.maxValues = 1000;
    const std::string cases[] = {
        std::string(100000, '\x81') + '\x01',                      // a list in a list ... 100000 deep
        std::string("\x9b\xff\xff\xff\xff\xff\xff\xff\xff", 9),    // a list of 2^64-1 values
        std::string("\x9f") + std::string(2000, '\x01') + '\xff',  // more values than allowed
        std::string("\xc1\x01", 2),                                // a tag
        std::string("\x01\x01", 2),                                // trailing bytes
        std::string("\x7a\xff\xff\xff\xff", 5),                    // a text longer than the input
        std::string(),                                             // nothing at all
    };
    for (const auto& bytes : cases) {
        EXPECT_THROW(BoundedCbor::Parse(bytes, limits), nlohmann::json::exception) << bytes.size();
    }
}

}  // namespace
