// Scene: a loaded scene's roots.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->Name() == name) return r.get();
    }
    return nullptr;
}

}  // namespace engine
