// Asset kinds and data-asset types.
#include "engine/assets/AssetRegistry.h"

#include <map>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct JsonType {
    std::type_index type;
    AssetRegistry::JsonReader reader;
};

struct RegistryState {
    std::map<std::string, AssetRegistry::KindLoader, std::less<>> kinds;
    std::map<std::string, JsonType, std::less<>> jsonTypes;
    std::map<std::type_index, std::string> names;
};

std::optional<LoadedAsset> LoadJson(const CatalogueEntry& entry, std::string&& bytes, std::string& error);

RegistryState& State() {
    static RegistryState state = [] {
        RegistryState s;
        s.kinds["text"] = [](const CatalogueEntry&, std::string&& bytes, std::string&) -> std::optional<LoadedAsset> {
            return LoadedAsset{std::make_shared<TextAsset>(std::move(bytes)), std::type_index(typeid(TextAsset))};
        };
        s.kinds["json"] = LoadJson;
        s.names.emplace(std::type_index(typeid(TextAsset)), "TextAsset");
        return s;
    }();
    return state;
}

std::optional<LoadedAsset> LoadJson(const CatalogueEntry& entry, std::string&& bytes, std::string& error) {
    auto& types = State().jsonTypes;
    auto found = types.find(entry.type);
    if (found == types.end()) {
        error = "no data asset type registered as \"" + entry.type + "\"";
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(bytes);
    return LoadedAsset{found->second.reader(document), found->second.type};
}

}  // namespace

void AssetRegistry::RegisterKind(const std::string& kind, KindLoader loader) {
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
        if (found->second.type != type) {
            Log::Error("[AssetRegistry] Data asset type name \"" + name + "\" is already taken by " +
                       TypeName(found->second.type));
        }
        return;
    }
    types.emplace(name, JsonType{type, std::move(reader)});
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
    const auto& kinds = State().kinds;
    auto found = kinds.find(entry.kind);
    if (found == kinds.end()) {
        error = "unknown asset kind \"" + entry.kind + "\"";
        return std::nullopt;
    }
    // Copy the loader: a loader may register further kinds while it runs.
    KindLoader loader = found->second;
    try {
        std::optional<LoadedAsset> made = loader(entry, std::move(bytes), error);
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
