// engine::FieldCodec<SoundClip>: a sound field of template and scene files, written as an audio
// asset: null or { "asset": "AudioFiles/UISounds/ButtonAccept.wav" }. The clip keeps the
// address as its name.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/assets/registry/FieldCodec.h"
#include "engine/media/AudioSource.h"

namespace engine {

template <>
struct FieldCodec<SoundClip> {
    using Stored = SoundClip;
    static std::string TypeName() { return "asset AudioClip"; }
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        if (value.is_null()) return {};
        detail::CheckKnownMembers(value, {"asset"});
        SoundClip clip;
        strict_json::ReadField(value, "asset", clip.name);
        clip.data =
            std::static_pointer_cast<const AudioClip>(context.AssetAt(clip.name, std::type_index(typeid(AudioClip))));
        return clip;
    }
    static SoundClip Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    static nlohmann::json Describe(const SoundClip&) { return nullptr; }
};

}  // namespace engine
