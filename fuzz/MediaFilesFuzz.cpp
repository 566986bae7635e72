// Fuzz target: the asset files read as data (audio and video clips, fonts, skeletons, sprite atlases,
// sprites, curves, animator tables) and the local services settings file.
//
// Input: one selector byte, then the file's text. A file is either read or refused with a
// DataFormatError (or a JSON parse error); anything else escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/assets/CurveFile.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteFile.h"
#include "engine/assets/VideoClip.h"
#include "engine/media/Animator.h"
#include "engine/services/LocalServices.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 9;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (kind == 8) {
            engine::LocalServices::ReadSettings(text);
            return 0;
        }
        const nlohmann::json document = nlohmann::json::parse(text);
        switch (kind) {
            case 0:
                engine::AudioClip::FromJson(document);
                break;
            case 1:
                engine::FontAsset::FromJson(document);
                break;
            case 2:
                engine::SkeletonData::FromJson(document);
                break;
            case 3:
                engine::SpriteAtlas::FromJson(document);
                break;
            case 4:
                engine::ReadSpriteFile(document);
                break;
            case 5:
                engine::VideoClip::FromJson(document);
                break;
            case 6:
                engine::ReadCurveFile(document);
                break;
            default:
                engine::AnimatorTable::FromJson(document);
                break;
        }
    } catch (const nlohmann::json::exception&) {
        // Refused, with the field named: the expected outcome for a damaged file.
    }
    return 0;
}
