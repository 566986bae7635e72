// Decoding PNG and JPEG pictures (libpng, libjpeg-turbo) into what the headless engine keeps of
// them: the pixel size and the alpha, as sprites of the catalogue and downloaded textures.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/AlphaMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

/// A decoded picture; its pixels' colours are not kept.
struct Picture {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0;
    int height = 0;
    /// None when every pixel is opaque (every JPEG; a PNG without transparent pixels).
    std::shared_ptr<const AlphaMask> alphaMask;
};

/// Pictures larger than this on a side, or in all, are refused before any pixel is decoded: a
/// small compressed file must not make the client allocate gigabytes.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

/// The format the bytes' signature names; Unknown for anything else (a sprite file, text).
PictureFormat PictureFormatOf(std::string_view bytes);

/// Decodes every pixel, so damage anywhere in the file is found. None, with `error` saying why,
/// for bytes that are not a PNG or JPEG, a damaged or truncated file (a JPEG with corrupt data
/// counts as damaged, although the library would make up the missing part) or a picture above
/// the limits. Never ends the process and never throws for bad input.
std::optional<Picture> DecodePicture(std::string_view bytes, std::string& error);

/// The sprite of a decoded picture: its pixel size, its alpha mask, the default pivot and scale.
std::shared_ptr<Sprite> PictureSprite(std::string name, const Picture& picture);
/// The texture of a decoded picture.
std::shared_ptr<Texture> PictureTexture(std::string name, const Picture& picture);

}  // namespace engine
