// Reading object template and scene files.
//
// Template file (kind "template", addresses such as "GUI/Prefabs/Shop.prefab"): one object and
// its subtree.
//
//   { "format": 1,
//     "root": { "name": "Shop", "children": [ ... ] } }
//
// Scene file (kind "scene", addresses such as "Scenes/Lobby.scene"): the scene's root objects.
//
//   { "format": 1,
//     "objects": [ { "name": "Main Camera" }, { "name": "Canvas", "children": [ ... ] } ] }
//
// An object:
//
//   { "name": "Button_Ok",                   text, required; not empty, no "/"
//     "tag": "Untagged",                     text; "Untagged" when left out
//     "layer": 5,                            whole number 0 to 31; 0 when left out
//     "active": true,                        boolean; true when left out
//     "transform": { "position": [0, 0, 0],  each member optional: [x, y, z]; rotation in
//                    "rotation": [0, 0, 0],  euler degrees; defaults 0, 0 and 1
//                    "scale": [1, 1, 1] },
//     "components": [ { "type": "Spinner",   the registered name (ComponentRegistry)
//                       "enabled": true,     boolean; true when left out
//                       "fields": { "speed": 2.5, "target": { "object": "Shop/Panel" } } } ],
//     "children": [ <object>, ... ] }
//
// Every member shown may be left out except "format", "root" / "objects", "name" and "type";
// any other member is refused. Field values take the forms of FieldCodec.h; a field left out
// gets its registered default. A rect transform is a component (registered by the UI library).
//
// References: objects are named by path, the names from the file's root object down joined by
// "/" ("Shop/Panel/Button_Ok"; in a scene the first name is a root object's). A path must name
// exactly one object of the same file; `{ "scene": "Canvas/Panel" }` names one of the loaded scenes
// instead (FieldCodec.h). Assets are named by address and loaded with the file from the file's own
// source (the catalogue, or the built-in resources for a built-in file).
//
// Refused, with a message naming the file, the object path, the component and the field: an
// unknown component type, an unknown field, a value of the wrong form, a path that names no
// object (or several) of the file, a component reference to a component of the wrong type, an
// asset that does not load or is of the wrong type. Reading never touches the scene.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ObjectTemplate.h"

namespace engine {

/// A template or scene file that was refused; `what()` says where and why.
class TemplateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws TemplateFileError. Assets the file refers to are loaded through `context`.
ObjectTemplate ReadObjectTemplate(std::string_view bytes, AssetLoadContext& context);
SceneAsset ReadSceneAsset(std::string_view bytes, AssetLoadContext& context);

}  // namespace engine
