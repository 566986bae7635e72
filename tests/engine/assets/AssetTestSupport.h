// Shared by the asset tests: small registered components and a fixture with a catalogue folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "tests/support/fixture/EngineTest.h"

namespace assets_test {

enum class SpinMode { Idle = 0, Slow = 1, Fast = 2 };

class IPing {
public:
    virtual ~IPing() = default;
    virtual void Ping() = 0;
};

/// Holds a field of every supported kind, and records what Awake saw.
class Spinner : public engine::Copyable<Spinner> {
public:
    float speed = 90.0f;
    std::int32_t turns = 0;
    std::int64_t big = 0;
    bool clockwise = true;
    std::string label;
    SpinMode mode = SpinMode::Idle;
    engine::Vector2 offset;
    engine::Vector3 axis{0.0f, 0.0f, 1.0f};
    engine::Color tint = engine::Color::White();
    engine::Ref<engine::GameObject> target;
    engine::Ref<Spinner> partner;
    engine::Ref<IPing> pinger;
    engine::SpritePtr icon;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<engine::Ref<engine::GameObject>> spots;
    std::function<void()> onStop;
    std::vector<std::function<void()>> onClick;

    int stops = 0;
    int awakes = 0;
    bool awakeSawTarget = false;
    float awakeSpeed = 0.0f;

    void Stop() { ++stops; }
    void Turn(int n) { turns += n; }

protected:
    void Awake() override {
        ++awakes;
        awakeSawTarget = target.IsAlive();
        awakeSpeed = speed;
    }
};

/// Registered with a field of its base.
class FastSpinner : public Spinner {
public:
    std::int64_t boost = 2;
};

class Counter : public engine::Copyable<Counter> {
public:
    int count = 0;
    void Add(int n) { count += n; }
};

class Pinger : public engine::Copyable<Pinger>, public IPing {
public:
    int pings = 0;
    void Ping() override { ++pings; }
};

/// A component whose routine waits for one asset load.
class Waiter : public engine::Component {
public:
    int resumed = 0;
    std::uint64_t resumedFrame = 0;
    engine::Routine Wait(std::shared_ptr<engine::AsyncOperation> op);
};

void RegisterTestComponents();

/// A fresh engine with the test components registered and an empty catalogue folder.
class AssetFolderTest : public engine::test::EngineTest {
protected:
    void SetUp() override;

    const std::filesystem::path& Folder() const { return folder_; }
    void Write(const std::string& relative, const std::string& content) const;
    /// Writes `catalogue.json` with these entries.
    void WriteManifest(const nlohmann::json& entries) const;
    /// A manifest entry of a local file.
    static nlohmann::json Entry(const std::string& address, const std::string& kind, const std::string& path,
                                std::int64_t size = 1);
    /// Writes the manifest and opens it; fails the test when it does not open.
    void Open(const nlohmann::json& entries) const;
    /// Objects in the active scene, counted through the hierarchy.
    std::size_t SceneObjectCount() const;

private:
    std::filesystem::path folder_;
};

}  // namespace assets_test
