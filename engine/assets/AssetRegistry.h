// The process-wide registry of asset kinds (how a file becomes an object) and of the C++
// types that "json" data assets are read into.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/CatalogueEntry.h"

namespace engine {

/// What a kind loader makes of one file.
struct LoadedAsset {
    std::shared_ptr<void> object;
    std::type_index type{typeid(void)};
};

/// What a kind loader may ask of whoever loads the asset.
class AssetLoadContext {
public:
    virtual ~AssetLoadContext() = default;
    virtual const CatalogueEntry& Entry() const = 0;
    /// The address and the file it is read from, for messages: "GUI/A.prefab (GUI/A.prefab)".
    virtual std::string Describe() const = 0;
    /// Loads an asset this one refers to, from the same source (the catalogue for catalogue
    /// assets, the built-in resources for built-in ones). The loader that asked keeps it for as
    /// long as this asset is loaded; an empty handle, with `error` set, when it cannot be loaded.
    virtual AssetHandle LoadDependency(const std::string& address, std::string& error) = 0;
    /// The sprite being loaded is packed in the atlas `tag`.
    virtual void NoteAtlas(const std::string& /*tag*/) {}
};

/// Kinds registered here from the start:
/// - "text": the file's bytes as an `engine::TextAsset`;
/// - "json": the file parsed as JSON and read into the type registered under the entry's
///   `type` with `RegisterJsonType<T>` (its `from_json` decides what is valid);
/// - "template" (`ObjectTemplate`) and "scene" (`SceneAsset`), see TemplateReader.h;
/// - "sprite" (`engine::Sprite` of engine/ui): a PNG or JPEG picture, decoded for its size and
///   alpha (PictureFile.h), or a sprite file (SpriteFile.h) that describes one; "curve"
///   (`engine::Curve` of engine/tween, CurveFile.h), and "atlas", "audio", "video", "skeleton",
///   "font" (`SpriteAtlas`, `AudioClip`, `VideoClip`, `SkeletonData`, `FontAsset`, each
///   documenting its file form in its header);
/// - "language": an `engine::LanguageSource` (localization terms).
/// Further kinds are added with `RegisterKind`. Main thread only; registrations last for the
/// process.
class AssetRegistry {
public:
    /// Makes the object of `entry` from its file content. Returns none and sets `error` when
    /// the content is not a valid asset of the kind; it may throw, which counts the same.
    using KindLoader =
        std::function<std::optional<LoadedAsset>(const CatalogueEntry& entry, std::string&& bytes, std::string& error)>;
    /// The same for kinds whose files refer to other assets.
    using ContextKindLoader =
        std::function<std::optional<LoadedAsset>(AssetLoadContext& context, std::string&& bytes, std::string& error)>;
    /// Reads a parsed JSON document into a new object of a registered type; throws on invalid data.
    using JsonReader = std::function<std::shared_ptr<void>(const nlohmann::json& document)>;

    /// Adds or replaces the loader of a kind.
    static void RegisterKind(const std::string& kind, KindLoader loader);
    static void RegisterKindWithContext(const std::string& kind, ContextKindLoader loader);
    static bool HasKind(std::string_view kind);

    /// Registers T as a "json" data asset type under `name` (its `from_json` is found by ADL).
    /// Registering the same T again is harmless; a name already taken by another type is
    /// refused with an error log.
    template <typename T>
    static void RegisterJsonType(const std::string& name) {
        AddJsonType(name, std::type_index(typeid(T)), [](const nlohmann::json& document) -> std::shared_ptr<void> {
            return std::make_shared<T>(document.get<T>());
        });
    }

    /// Gives T a readable name for logs without making it loadable.
    template <typename T>
    static void RegisterTypeName(const std::string& name) {
        AddTypeName(name, std::type_index(typeid(T)));
    }

    /// The registered name of a type, else its demangled C++ name.
    static std::string TypeName(std::type_index type);
    template <typename T>
    static std::string TypeName() {
        return TypeName(std::type_index(typeid(T)));
    }

    /// Runs the loader of `entry.kind` without a loader behind it: an asset that refers to
    /// others is refused. None, with `error` set, for an unknown kind or a refused file.
    static std::optional<LoadedAsset> Make(const CatalogueEntry& entry, std::string&& bytes, std::string& error);
    /// Runs the loader of the context entry's kind.
    static std::optional<LoadedAsset> Make(AssetLoadContext& context, std::string&& bytes, std::string& error);

private:
    static void AddJsonType(const std::string& name, std::type_index type, JsonReader reader);
    static void AddTypeName(const std::string& name, std::type_index type);
};

}  // namespace engine
