// Asset kinds and data-asset types.
#include "engine/assets/AssetRegistry.h"

#include <filesystem>
#include <map>

#include "engine/assets/AudioClip.h"
#include "engine/assets/CurveFile.h"
#include "engine/assets/FontAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/PictureFile.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteFile.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/VideoClip.h"
#include "engine/assets/registry/detail/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/text/LanguageSource.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {
namespace {

// Turns file bytes into typed objects through process-wide tables. One function-local state holds
// the loaders by kind, the JSON readers by type name and the printable names by C++ type, and
// fills itself with the starting kinds on first use. Make finds the loader by the entry's kind and
// runs it with a context, through which the loader reads the entry and asks for the assets its
// file refers to. A loader that throws a std::exception, returns none or makes a null object gives
// the caller none. The "json" kind needs a second lookup, by the entry's type.
struct JsonType {
    std::type_index type;
    AssetRegistry::JsonReader reader;
};

struct RegistryState {
    // The transparent std::less<> lets HasKind search with a string_view without building a
    // std::string first.
    std::map<std::string, AssetRegistry::ContextKindLoader, std::less<>> kinds;
    std::map<std::string, JsonType, std::less<>> jsonTypes;
    std::map<std::type_index, std::string> names;
};

std::optional<LoadedAsset> LoadJson(AssetLoadContext& context, std::string&& bytes, std::string& error);

// The object is stored as a void pointer, so the type index beside it must name exactly the type
// that was made: AssetHandle::Get compares it with typeid(T) before its static cast.
// remove_cvref_t strips the reference that T carries when an lvalue is passed.
template <class T>
LoadedAsset Loaded(T&& value) {
    return LoadedAsset{std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(value)),
                       std::type_index(typeid(std::remove_cvref_t<T>))};
}

// A kind whose file is one JSON document read by T::FromJson.
template <class T>
void AddJsonKind(RegistryState& s, const std::string& kind, const std::string& typeName) {
    // The error argument goes unused because a bad document is reported by throwing; Make catches
    // the exception and copies its text into error.
    s.kinds[kind] = [](AssetLoadContext&, std::string&& bytes, std::string&) -> std::optional<LoadedAsset> {
        return Loaded(T::FromJson(strict_json::Parse(bytes)));
    };
    s.names.emplace(std::type_index(typeid(T)), typeName);
}

// The lambda runs once, on the first call. Nothing it calls may call State() again before it
// returns, since re-entering the initialization of a function-local static is undefined behaviour.
RegistryState& State() {
    static RegistryState state = [] {
        // Templates and scenes may hold UI widgets from the first file on.
        RegisterUiComponentTypes();
        RegistryState s;
        s.kinds["text"] = [](AssetLoadContext&, std::string&& bytes, std::string&) -> std::optional<LoadedAsset> {
            return Loaded(TextAsset(std::move(bytes)));
        };
        s.names.emplace(std::type_index(typeid(TextAsset)), "TextAsset");
        s.kinds["json"] = LoadJson;
        s.kinds["template"] = [](AssetLoadContext& context, std::string&& bytes,
                                 std::string&) -> std::optional<LoadedAsset> {
            return Loaded(ReadObjectTemplate(bytes, context));
        };
        s.names.emplace(std::type_index(typeid(ObjectTemplate)), "ObjectTemplate");
        s.kinds["scene"] = [](AssetLoadContext& context, std::string&& bytes,
                              std::string&) -> std::optional<LoadedAsset> {
            return Loaded(ReadSceneAsset(bytes, context));
        };
        s.names.emplace(std::type_index(typeid(SceneAsset)), "SceneAsset");
        s.kinds["sprite"] = [](AssetLoadContext& context, std::string&& bytes,
                               std::string& error) -> std::optional<LoadedAsset> {
            // The content decides, not the file extension: bytes recognised as a picture are
            // decoded, and anything else is parsed as a sprite file.
            if (PictureFormatOf(bytes) != PictureFormat::Unknown) {
                std::optional<Picture> picture = DecodePicture(bytes, error);
                // DecodePicture has been handed error for its reason, so none is passed on as it
                // is.
                if (!picture) return std::nullopt;
                // Named like a sprite file's id: the file name without its extension.
                std::string name = std::filesystem::path(context.Entry().address).stem().string();
                // For the address "GUI/Icons/star.png" the sprite is named "star".
                return LoadedAsset{PictureSprite(std::move(name), *picture), std::type_index(typeid(Sprite))};
            }
            SpriteFile file = ReadSpriteFile(strict_json::Parse(bytes));
            // The tag is only noted here. A context that does not override NoteAtlas ignores it,
            // while a catalogue load asks for the atlas after the sprite has its record.
            if (!file.atlasTag.empty()) context.NoteAtlas(file.atlasTag);
            return LoadedAsset{std::move(file.sprite), std::type_index(typeid(Sprite))};
        };
        s.names.emplace(std::type_index(typeid(Sprite)), "Sprite");
        AddJsonKind<SpriteAtlas>(s, "atlas", "SpriteAtlas");
        AddJsonKind<AudioClip>(s, "audio", "AudioClip");
        AddJsonKind<VideoClip>(s, "video", "VideoClip");
        AddJsonKind<SkeletonData>(s, "skeleton", "SkeletonData");
        s.kinds["curve"] = [](AssetLoadContext&, std::string&& bytes, std::string&) -> std::optional<LoadedAsset> {
            return Loaded(ReadCurveFile(strict_json::Parse(bytes)));
        };
        s.names.emplace(std::type_index(typeid(Curve)), "Curve");
        AddJsonKind<FontAsset>(s, "font", "FontAsset");
        s.kinds["language"] = [](AssetLoadContext&, std::string&& bytes, std::string&) -> std::optional<LoadedAsset> {
            return Loaded(LanguageSource::FromJson(bytes));
        };
        s.names.emplace(std::type_index(typeid(LanguageSource)), "LanguageSource");
        return s;
    }();
    return state;
}

// The second lookup of the "json" kind: the entry's type picks the reader and also the type index
// the object is stored under. An unregistered type is an ordinary failure with a message, while a
// parse error or a reader's refusal is thrown and caught in Make.
std::optional<LoadedAsset> LoadJson(AssetLoadContext& context, std::string&& bytes, std::string& error) {
    const CatalogueEntry& entry = context.Entry();
    auto& types = State().jsonTypes;
    auto found = types.find(entry.type);
    if (found == types.end()) {
        error = "no data asset type registered as \"" + entry.type + "\"";
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(bytes);
    return LoadedAsset{found->second.reader(document), found->second.type};
}

// For loads without a loader behind them: the entry, and no dependencies.
class EntryOnlyContext final : public AssetLoadContext {
public:
    // The entry is held by reference, so it must outlive the context; Make keeps the context on
    // its stack for just one call.
    explicit EntryOnlyContext(const CatalogueEntry& entry) : entry_(entry) {}
    const CatalogueEntry& Entry() const override { return entry_; }
    std::string Describe() const override { return entry_.address + " (" + entry_.path + ")"; }
    AssetHandle LoadDependency(const std::string& address, std::string& error) override {
        error = "\"" + address + "\" cannot be loaded from here";
        return {};
    }

private:
    const CatalogueEntry& entry_;
};

}  // namespace

void AssetRegistry::RegisterKind(const std::string& kind, KindLoader loader) {
    // The wrapper passes on the context's entry and nothing else, so a loader registered this way
    // has no means to load dependencies or note an atlas.
    State().kinds[kind] = [loader = std::move(loader)](AssetLoadContext& context, std::string&& bytes,
                                                       std::string& error) {
        return loader(context.Entry(), std::move(bytes), error);
    };
}

void AssetRegistry::RegisterKindWithContext(const std::string& kind, ContextKindLoader loader) {
    // Assignment replaces an earlier loader, the starting kinds included. A load already running
    // is not disturbed, as Make works on its own copy.
    State().kinds[kind] = std::move(loader);
}

bool AssetRegistry::HasKind(std::string_view kind) {
    const auto& kinds = State().kinds;
    return kinds.find(kind) != kinds.end();
}

void AssetRegistry::AddJsonType(const std::string& name, std::type_index type, JsonReader reader) {
    auto& types = State().jsonTypes;
    auto found = types.find(name);
    if (found != types.end()) {
        // The first registration of a name wins. The same type again returns quietly and keeps the
        // first reader; another type is logged and dropped.
        if (found->second.type != type) {
            Log::Error("[AssetRegistry] Data asset type name \"" + name + "\" is already taken by " +
                       engine::TypeName(found->second.type));
        }
        return;
    }
    types.emplace(name, JsonType{type, std::move(reader)});
    // One type may be registered under two names, and both then load; TypeName reports the later
    // one, since AddTypeName overwrites.
    AddTypeName(name, type);
}

void AssetRegistry::AddTypeName(const std::string& name, std::type_index type) { State().names[type] = name; }

std::string AssetRegistry::TypeName(std::type_index type) {
    const auto& names = State().names;
    auto found = names.find(type);
    if (found != names.end()) return found->second;
    return engine::TypeName(type);
}

std::optional<LoadedAsset> AssetRegistry::Make(const CatalogueEntry& entry, std::string&& bytes, std::string& error) {
    EntryOnlyContext context(entry);
    // The context overload is chosen here, so both ways into Make share the same lookup and error
    // handling.
    return Make(context, std::move(bytes), error);
}

std::optional<LoadedAsset> AssetRegistry::Make(AssetLoadContext& context, std::string&& bytes, std::string& error) {
    const auto& kinds = State().kinds;
    auto found = kinds.find(context.Entry().kind);
    if (found == kinds.end()) {
        error = "unknown asset kind \"" + context.Entry().kind + "\"";
        return std::nullopt;
    }
    // Copy the loader: a loader may register further kinds while it runs.
    ContextKindLoader loader = found->second;
    try {
        std::optional<LoadedAsset> made = loader(context, std::move(bytes), error);
        // Rejecting a null object here lets callers treat a returned value as a real object; a
        // handle around null would read as invalid with no reason given.
        if (made && made->object == nullptr) {
            error = "the loader made no object";
            return std::nullopt;
        }
        return made;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
