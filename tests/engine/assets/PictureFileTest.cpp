// Decoded pictures: the size and alpha of PNG and JPEG files of every kind the decoders expand,
// and damaged, truncated, foreign or oversized files refused with the reason.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PictureFile.h"

namespace {

using engine::DecodePicture;
using engine::Picture;
using engine::PictureFormat;

std::string ReadPicture(const std::string& name) {
    std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/tests/engine/assets/pictures/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Picture> Decode(const std::string& bytes, std::string& error) {
    error.clear();
    return DecodePicture(bytes, error);
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

struct Decoded {
    const char* file;
    PictureFormat format;
    int width;
    int height;
    /// Bottom row first; empty: no mask (opaque).
    std::vector<float> alpha;
};

TEST(PictureFileTest, PicturesGiveTheirSizeAndTheirAlphaBottomRowFirst) {
    const float a36 = 36.0f / 255, a72 = 72.0f / 255, a109 = 109.0f / 255, a145 = 145.0f / 255, a182 = 182.0f / 255,
                a218 = 218.0f / 255;
    const std::vector<float> ramp = {0, a36, a72, a109, a145, a182, a218, 1};
    std::vector<float> interlaced;
    for (int row = 0; row < 8; ++row) interlaced.insert(interlaced.end(), ramp.begin(), ramp.end());
    const Decoded cases[] = {
        // The file's top row is 0, 64, 128, 255; its bottom row 255, 255, 255, 0.
        {"rgba_4x2.png", PictureFormat::Png, 4, 2, {1, 1, 1, 0, 0, 64.0f / 255, 128.0f / 255, 1}},
        // A palette whose second entry is transparent, used by the centre pixel.
        {"palette_3x3.png", PictureFormat::Png, 3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"gray_alpha_interlaced_8x8.png", PictureFormat::Png, 8, 8, interlaced},
        {"gray16_5x3.png", PictureFormat::Png, 5, 3, {}},
        // An alpha channel that is opaque everywhere needs no mask.
        {"opaque_rgba_2x2.png", PictureFormat::Png, 2, 2, {}},
        {"rgb_6x4.jpg", PictureFormat::Jpeg, 6, 4, {}},
        {"gray_progressive_9x7.jpg", PictureFormat::Jpeg, 9, 7, {}},
    };
    for (const Decoded& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        std::optional<Picture> picture = Decode(ReadPicture(c.file), error);
        ASSERT_TRUE(picture.has_value()) << error;
        EXPECT_EQ(picture->format, c.format);
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        if (c.alpha.empty()) {
            EXPECT_EQ(picture->alphaMask, nullptr);
            continue;
        }
        ASSERT_NE(picture->alphaMask, nullptr);
        EXPECT_EQ(picture->alphaMask->width, c.width);
        EXPECT_EQ(picture->alphaMask->height, c.height);
        ASSERT_EQ(picture->alphaMask->alpha.size(), c.alpha.size());
        for (std::size_t i = 0; i < c.alpha.size(); ++i) {
            EXPECT_FLOAT_EQ(picture->alphaMask->alpha[i], c.alpha[i]) << "pixel " << i;
        }
    }

    std::string error;
    std::optional<Picture> ring = Decode(ReadPicture("rgba_4x2.png"), error);
    ASSERT_TRUE(ring.has_value());
    auto sprite = engine::PictureSprite("Ring", *ring);
    EXPECT_EQ(sprite->name, "Ring");
    EXPECT_EQ(sprite->size, (engine::Vector2{4, 2}));
    EXPECT_EQ(sprite->alphaMask, ring->alphaMask);
    // Upper left transparent, lower left opaque.
    EXPECT_EQ(sprite->alphaMask->Sample(0.1f, 0.9f), 0.0f);
    EXPECT_EQ(sprite->alphaMask->Sample(0.1f, 0.1f), 1.0f);
    auto texture = engine::PictureTexture("https://cdn.example/a.png", *ring);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->alphaMask, ring->alphaMask);
}

TEST(PictureFileTest, TruncatedAndDamagedFilesAreRefusedWithTheReason) {
    struct Refused {
        std::string bytes;
        const char* why;
    };
    const std::string png = ReadPicture("rgba_4x2.png");
    const std::string jpeg = ReadPicture("rgb_6x4.jpg");
    const std::string progressive = ReadPicture("gray_progressive_9x7.jpg");
    std::string flipped = png;
    flipped[png.size() - 20] ^= 0x5a;  // inside the image data: its checksum no longer matches
    std::vector<Refused> cases = {
        {"", "not a PNG or JPEG picture"},
        {"GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
        {png.substr(0, 8), "a damaged PNG picture: "},
        {png.substr(0, 33), "a damaged PNG picture: "},
        {png.substr(0, png.size() / 2), "a damaged PNG picture: "},
        {png.substr(0, png.size() - 12), "a damaged PNG picture: "},
        {flipped, "a damaged PNG picture: "},
        {jpeg.substr(0, 3), "a damaged JPEG picture: "},
        {jpeg.substr(0, jpeg.size() / 2), "a damaged JPEG picture: "},
        {jpeg.substr(0, jpeg.size() - 2), "a damaged JPEG picture: "},
        {progressive.substr(0, progressive.size() - 40), "a damaged JPEG picture: "},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, error).has_value());
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
        // The decoder's own reason follows a damaged file's.
        if (std::string(c.why).ends_with(": ")) {
            EXPECT_GT(error.size(), std::string(c.why).size());
        }
    }
}

TEST(PictureFileTest, PicturesAboveTheLimitsAreRefusedBeforeTheirPixels) {
    // The JPEG frame header holds the height, then the width.
    std::string jpeg = ReadPicture("rgb_6x4.jpg");
    const std::size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // The PNG header chunk holds the width, then the height, and a checksum over its type and data.
    std::string png = ReadPicture("rgba_4x2.png");
    auto setPngSize = [&png](std::uint32_t width, std::uint32_t height) {
        PutBigEndian(png, 16, width, 4);
        PutBigEndian(png, 20, height, 4);
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
        PutBigEndian(png, 29, static_cast<std::uint32_t>(crc), 4);
    };
    struct Size {
        std::uint32_t width, height;
    };
    for (Size size : {Size{8193, 1}, Size{1, 8193}, Size{4097, 4096}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        PutBigEndian(jpeg, frame + 5, size.height, 2);
        PutBigEndian(jpeg, frame + 7, size.width, 2);
        setPngSize(size.width, size.height);
        for (const std::string* bytes : {&jpeg, &png}) {
            std::string error;
            EXPECT_FALSE(Decode(*bytes, error).has_value());
            EXPECT_NE(error.find("pixels is outside the limits"), std::string::npos) << error;
        }
    }
    // At the limits the header is taken, and the missing pixels are what fails.
    setPngSize(8192, 1);
    std::string error;
    EXPECT_FALSE(Decode(png, error).has_value());
    EXPECT_EQ(error.rfind("a damaged PNG picture: ", 0), 0u) << error;
}

}  // namespace
