// engine::EngineModules: the per-engine state of modules that live with the frame loop (the
// HTTP client, tweens, UI events, media, pools), created on first use and destroyed with the
// Engine, so that no such state outlives its engine or leaks from one test into the next.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Base of one module's per-engine state. The state type has a default constructor and a
/// name "<library>.<Module>" (the CMake library it lives in), used in log lines:
///
///     struct TweenRunner final : engine::EngineModule {
///         static constexpr const char* kModuleName = "engine_tween.TweenRunner";
///         void OnEngineTeardown() override { KillAll(); }
///         ...
///     };
///     auto& runner = engine::EngineModules::Get<TweenRunner>();
///
/// A module whose constructor gets another module is created after it and so torn down and
/// destroyed before it.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

    /// The engine is going away (or ResetAll runs): drop pending work. Runs once every object
    /// has been destroyed (their OnDestroy may still have used this module) and every routine
    /// and task cancelled, newest module first, while the engine is still current and every
    /// other module still exists. May run game callbacks (e.g. "operation done"). An exception
    /// is logged at error level and teardown goes on.
    virtual void OnEngineTeardown() {}

protected:
    EngineModule() = default;
};

namespace detail {
std::size_t NewModuleSlot();
/// A small number per module type, the same in every engine.
template <class T>
std::size_t ModuleSlot() {
    static const std::size_t slot = NewModuleSlot();
    return slot;
}
}  // namespace detail

/// Access to the running engine's module states. Main thread only.
///
/// Lifetime: a module's state is created by the first Get in an engine and lives until that
/// engine's teardown, where, after objects, routines and tasks are gone, every module gets
/// OnEngineTeardown (newest first) and is then destroyed (newest first). A module created during
/// teardown is torn down in turn. Each test's fresh engine therefore starts with fresh modules;
/// nothing needs a reset hook of its own. Process-wide state that must outlive engines stays
/// with ResetHooks.
class EngineModules {
public:
    /// The running engine's T, created now when it has none. Throws std::logic_error when no
    /// engine is running.
    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<EngineModule, T>, "an engine module derives from engine::EngineModule");
        const std::size_t slot = detail::ModuleSlot<T>();
        if (EngineModule* found = FindSlot(slot)) return static_cast<T&>(*found);
        return static_cast<T&>(Create(slot, T::kModuleName, &Make<T>));
    }

    /// The running engine's T, or nullptr when there is no engine or T was never made in it.
    template <class T>
    static T* Find() {
        return static_cast<T*>(FindSlot(detail::ModuleSlot<T>()));
    }

    /// Tears down and destroys every module of the running engine as its teardown would (no-op
    /// without an engine); each comes back fresh on its next Get. ResetHooks::RunAll calls it.
    /// Not from inside a module's own operation (e.g. a completion callback it is running).
    static void ResetAll();

private:
    using Factory = std::unique_ptr<EngineModule> (*)();
    template <class T>
    static std::unique_ptr<EngineModule> Make() {
        return std::make_unique<T>();
    }
    static EngineModule* FindSlot(std::size_t slot);
    static EngineModule& Create(std::size_t slot, const char* name, Factory make);
};

}  // namespace engine
