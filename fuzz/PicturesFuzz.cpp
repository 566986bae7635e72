// Fuzz target: picture bytes (PNG and JPEG, downloaded or in the catalogue) through the decoder
// and through the catalogue's sprite kind.
//
// Input: the file's bytes. A picture is decoded within the limits, with a mask that matches its
// size, or refused with a reason; the sprite kind takes exactly what the decoder takes. A crash,
// a sanitizer report, an exit or a broken invariant is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/PictureFile.h"
#include "engine/ui/Sprite.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Picture> picture = engine::DecodePicture(bytes, error);
    if (picture) {
        Check(picture->width > 0 && picture->width <= engine::kMaxPictureSide);
        Check(picture->height > 0 && picture->height <= engine::kMaxPictureSide);
        Check(static_cast<long long>(picture->width) * picture->height <= engine::kMaxPicturePixels);
        if (const auto& mask = picture->alphaMask) {
            Check(mask->width == picture->width && mask->height == picture->height);
            Check(mask->alpha.size() == static_cast<std::size_t>(mask->width) * static_cast<std::size_t>(mask->height));
            for (float alpha : mask->alpha) Check(alpha >= 0.0f && alpha <= 1.0f);
        }
    } else {
        Check(!error.empty());
    }

    engine::CatalogueEntry entry;
    entry.address = "GUI/Fuzz/Picture.png";
    entry.kind = "sprite";
    entry.path = "GUI/Fuzz/Picture.png";
    std::string made;
    std::optional<engine::LoadedAsset> asset = engine::AssetRegistry::Make(entry, std::string(bytes), made);
    if (engine::PictureFormatOf(bytes) != engine::PictureFormat::Unknown) {
        Check(asset.has_value() == picture.has_value());
        if (asset) {
            const auto* sprite = static_cast<const engine::Sprite*>(asset->object.get());
            Check(sprite->name == "Picture");
            Check(sprite->size.x == static_cast<float>(picture->width));
            Check(sprite->size.y == static_cast<float>(picture->height));
        }
    }
    return 0;
}
