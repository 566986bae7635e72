// Pictures: PNG through libpng's simplified reader (it keeps libpng's error jumps inside the
// library), JPEG through libjpeg's error manager, whose exits jump back here instead of ending
// the process.
#include "engine/assets/PictureFile.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <png.h>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kJpegSignature[] = {0xff, 0xd8, 0xff};
// The whole end chunk: length 0, type, checksum.
constexpr char kPngEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', '\x42', '\x60', '\x82'};

// A normal progressive JPEG has about ten scans; thousands of tiny ones over a large picture
// would keep the decoder busy for minutes.
constexpr int kMaxJpegScans = 500;
// Bounds the coefficient buffers of progressive and many-component JPEGs.
constexpr long kMaxJpegMemory = 256L << 20;

bool StartsWith(std::string_view bytes, const unsigned char* signature, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

bool WithinLimits(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::string TooLarge(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels is outside the limits (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) + " in all)";
}

// ---- PNG ----------------------------------------------------------------------------------

std::optional<Picture> DecodePng(std::string_view bytes, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng frees its state when a read fails or finishes; this covers the early returns.
    struct Release {
        png_image& image;
        ~Release() { png_image_free(&image); }
    } release{image};

    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = std::string("a damaged PNG picture: ") + image.message;
        return std::nullopt;
    }
    if (!WithinLimits(image.width, image.height)) {
        error = "a PNG picture of " + TooLarge(image.width, image.height);
        return std::nullopt;
    }
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // 8 bits a channel, palettes expanded; grey stays grey so nothing is converted for nothing.
    image.format &= PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA;
    const std::size_t width = image.width;
    const std::size_t height = image.height;
    const std::size_t channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    const std::size_t stride = width * channels;
    std::vector<png_byte> pixels(stride * height);
    // A negative stride puts the bottom row first: the order of alpha masks.
    if (png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(stride), nullptr) == 0) {
        error = std::string("a damaged PNG picture: ") + image.message;
        return std::nullopt;
    }

    // The reader stops after the image data; a file cut off after it has lost its end chunk.
    if (bytes.find(std::string_view(kPngEnd, sizeof kPngEnd)) == std::string_view::npos) {
        error = "a damaged PNG picture: the end chunk is missing";
        return std::nullopt;
    }

    Picture picture;
    picture.format = PictureFormat::Png;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    if (!hasAlpha) return picture;
    const std::size_t count = width * height;
    std::size_t i = 0;
    while (i < count && pixels[i * channels + channels - 1] == 0xff) ++i;
    if (i == count) return picture;
    auto mask = std::make_shared<AlphaMask>();
    mask->width = picture.width;
    mask->height = picture.height;
    mask->alpha.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        mask->alpha[p] = static_cast<float>(pixels[p * channels + channels - 1]) / 255.0f;
    }
    picture.alphaMask = std::move(mask);
    return picture;
}

// ---- JPEG ---------------------------------------------------------------------------------

struct JpegFailure {
    // First: libjpeg hands the error manager back as a pointer to this member.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Level -1 is corrupt data the library would paper over (a premature end among them): a damaged
// file. Trace messages are dropped.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0) JpegFail(info);
}

void JpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxJpegScans) return;
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    std::snprintf(failure->message, sizeof failure->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(failure->jump, 1);
}

struct JpegRead {
    long long width = 0;
    long long height = 0;
    bool tooLarge = false;
    char message[JMSG_LENGTH_MAX] = {};
};

// Only C objects live in this frame, so the jumps out of libjpeg skip no destructor.
bool ReadJpeg(const unsigned char* data, unsigned long size, JpegRead& out) {
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegFailure failure;
    failure.message[0] = '\0';
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JpegFail;
    failure.manager.emit_message = JpegMessage;
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = JpegProgress;
    if (setjmp(failure.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::memcpy(out.message, failure.message, sizeof out.message);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    out.width = info.image_width;
    out.height = info.image_height;
    if (!WithinLimits(out.width, out.height)) {
        out.tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Only the size is kept: the fastest decode that still reads every coefficient.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.do_block_smoothing = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < info.output_height) {
        if (jpeg_read_scanlines(&info, row, 1) != 1) {
            std::snprintf(out.message, sizeof out.message, "the data stops early");
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Picture> DecodeJpeg(std::string_view bytes, std::string& error) {
    JpegRead read;
    if (!ReadJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                  read)) {
        error = read.tooLarge ? "a JPEG picture of " + TooLarge(read.width, read.height)
                              : std::string("a damaged JPEG picture: ") + read.message;
        return std::nullopt;
    }
    Picture picture;
    picture.format = PictureFormat::Jpeg;
    picture.width = static_cast<int>(read.width);
    picture.height = static_cast<int>(read.height);
    return picture;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view bytes) {
    if (StartsWith(bytes, kPngSignature, sizeof kPngSignature)) return PictureFormat::Png;
    if (StartsWith(bytes, kJpegSignature, sizeof kJpegSignature)) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

std::optional<Picture> DecodePicture(std::string_view bytes, std::string& error) {
    switch (PictureFormatOf(bytes)) {
        case PictureFormat::Png:
            return DecodePng(bytes, error);
        case PictureFormat::Jpeg:
            return DecodeJpeg(bytes, error);
        case PictureFormat::Unknown:
            break;
    }
    error = "not a PNG or JPEG picture";
    return std::nullopt;
}

std::shared_ptr<Sprite> PictureSprite(std::string name, const Picture& picture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    sprite->alphaMask = picture.alphaMask;
    return sprite;
}

std::shared_ptr<Texture> PictureTexture(std::string name, const Picture& picture) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = picture.width;
    texture->height = picture.height;
    texture->alphaMask = picture.alphaMask;
    return texture;
}

}  // namespace engine
