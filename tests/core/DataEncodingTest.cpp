// Base64 and MD5 of the static data file.
#include "core/DataEncoding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using plumvale::DataEncoding;

// Checks that Base64 encoding and strict decoding undo each other, and that MD5 gives the
// published digests as raw bytes. The inputs of zero to four bytes cover each amount of padding,
// and the last one holds a zero byte and bytes above 127.
TEST(DataEncodingTest, Base64RoundTripsEveryPaddingLength) {
    for (std::string bytes :
         {std::string(""), std::string("f"), std::string("fo"), std::string("foo"), std::string("\0\xff\x10\x80", 4)}) {
        EXPECT_EQ(DataEncoding::Base64Decode(DataEncoding::Base64Encode(bytes)), bytes);
    }
    EXPECT_EQ(DataEncoding::Base64Encode("fo"), "Zm8=");
}

TEST(DataEncodingTest, Base64DecodeIsStrict) {
    // "Zm9=" has the right length and padding, but its last digit is 61, whose two lowest bits
    // belong to no byte and must be zero. "Zm8=" ends in 60 and passes.
    for (const char* bad : {"Zm8", "Zm8==", "Zm=8", "Z===", "Zm9v\n", " Zm8=", "Zm-v", "Zm9=", "Zm8=Zm8="}) {
        EXPECT_THROW(DataEncoding::Base64Decode(bad), std::invalid_argument) << bad;
    }
}

TEST(DataEncodingTest, Md5OfKnownTexts) {
    auto hex = [](const DataEncoding::Md5Digest& digest) {
        std::string out;
        for (auto byte : digest) {
            // High half of the byte first, then the low half, so 0xd4 gives "d4".
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 15];
        }
        return out;
    };
    EXPECT_EQ(hex(DataEncoding::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(hex(DataEncoding::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
