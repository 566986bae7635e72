// Base64 and MD5 of the static data file, and the bounded CBOR reader.
#include "gamedata/DataEncoding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/BoundedCbor.h"

namespace {

using plumvale::BoundedCbor;
using plumvale::DataEncoding;

// Checks the encoders and the reader with literal bytes, so that each expected result can be
// verified without the code under test. Valid input has to survive a round trip or match a known
// digest, and malformed input has to end in an exception, not in a partial result. The lengths 0
// to 4 cover each remainder by three, and the last sample passes its length because it begins with
// a zero byte.
TEST(DataEncodingTest, Base64RoundTripsEveryPaddingLength) {
    for (std::string bytes :
         {std::string(""), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10\x80", 4)}) {
        EXPECT_EQ(DataEncoding::Base64Decode(DataEncoding::Base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(DataEncoding::Base64Encode("fo"), "Zm8=");
}

TEST(DataEncodingTest, Base64DecodeIsStrict) {
    // Covers missing, surplus and misplaced padding, whitespace, a character outside the standard
    // alphabet, and data after the padding. "Zm9=" looks well formed, but its last symbol is 61
    // (binary 111101) and the two low bits, which carry no data, are not zero as they are in
    // "Zm8=".
    for (const char* bad : {"Zm8", "Zm8==", "Zm=8", "Z===", "Zm9v\n", " Zm8=", "Zm-v", "Zm9=", "Zm8=Zm8="}) {
        EXPECT_THROW(DataEncoding::Base64Decode(bad), std::invalid_argument) << bad;
    }
}

TEST(DataEncodingTest, Md5OfKnownTexts) {
    auto hex = [](const DataEncoding::Md5Digest& digest) {
        std::string out;
        for (auto byte : digest) {
            // The high half of the byte comes first: 0xd4 is written as "d4".
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 15];
        }
        return out;
    };
    EXPECT_EQ(hex(DataEncoding::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hex(DataEncoding::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(BoundedCborTest, ReadsWhatItWrites) {
    nlohmann::json document = {{"rows", {1, -2, 3.5, "text", nullptr, true}}, {"type", "T"}};
    // Compares values and not bytes, with the default limits in force.
    EXPECT_EQ(BoundedCbor::Parse(BoundedCbor::Write(document), {}), document);
}

TEST(BoundedCborTest, RefusesDeepNestingHugeLengthsTagsAndTrailingBytes) {
    plumvale::StaticDataLimits limits;
    limits.maxDepth = 8;
    limits.maxValues = 1000;
    // The limits must act while reading. The second input claims a huge list in nine bytes, so its
    // length can't be used to reserve memory, and the third gives no length at all, so its values
    // have to be counted as they arrive.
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
