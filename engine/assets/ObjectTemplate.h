// engine::ObjectTemplate and engine::SceneAsset: the loaded forms of template and scene files
// (kinds "template" and "scene"; the file form is described in TemplateReader.h).
#pragma once

#include <string>

#include "engine/assets/ObjectTree.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

/// One object with its subtree. Instantiating makes an independent copy each time; the assets
/// its fields refer to were loaded with the template and stay loaded while it is.
class ObjectTemplate {
public:
    explicit ObjectTemplate(ObjectTree tree) : tree_(std::move(tree)) {}

    const ObjectTree& Tree() const { return tree_; }
    /// The root object's name.
    const std::string& Name() const { return tree_.Nodes().front().name; }

    /// A new copy under `parent` (nullptr: a root of the active scene) placed by the file's
    /// local transform, named after the root with "(Clone)" appended. Awake and OnEnable of the
    /// copy have run when this returns. See ObjectTree::Build for failures.
    GameObject& Instantiate(GameObject* parent = nullptr) const;
    /// The same, with the copy's world position set to `position`.
    GameObject& Instantiate(Vector3 position, GameObject* parent = nullptr) const;

private:
    ObjectTree tree_;
};

/// The objects of one scene file.
class SceneAsset {
public:
    explicit SceneAsset(ObjectTree tree) : tree_(std::move(tree)) {}

    const ObjectTree& Tree() const { return tree_; }
    /// Creates the scene's objects as roots of the scene being built (a scene builder calls it).
    void Build() const { tree_.Build(nullptr); }

private:
    ObjectTree tree_;
};

}  // namespace engine
