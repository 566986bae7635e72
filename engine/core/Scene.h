// engine::Scene: one loaded scene and its root objects; also the builder types that populate one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
namespace detail {
struct EngineState;
}  // namespace detail

enum class LoadSceneMode {
    /// The new scene replaces every loaded scene; objects kept with DontDestroyOnLoad survive.
    Single,
    /// The new scene is loaded beside the others.
    Additive,
};

/// Populates a scene that is being loaded: every root object created while it runs belongs to
/// `scene`. Awake and OnEnable of what it builds run after it returns, in hierarchy order.
using SceneBuilder = std::function<void(Scene& scene)>;
/// Resolves a scene name to a builder, or to an empty function when it does not know the name;
/// how scene files of the asset catalogue plug in.
using SceneSource = std::function<SceneBuilder(std::string_view name)>;

/// Owned by the engine; valid until the scene is unloaded.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    /// Unique for the engine's lifetime.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }

    /// The root objects in order (a snapshot).
    std::vector<GameObject*> RootObjects() const;
    std::size_t RootCount() const { return roots_.size(); }
    /// The first root object named `name`, active or not.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend struct detail::EngineState;
    Scene(std::string name, int handle);

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
