// engine::ComponentRegistry: the component types that template and scene files may hold, each
// with its name, its fields (name, type, default) and its bindable operations.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/registry/ComponentType.h"
#include "engine/assets/registry/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

/// Process-wide, main thread only. A component type registers itself once, next to the type (in
/// its own library), before files holding it are read:
///
///     void Spinner::RegisterType() {
///         engine::ComponentRegistry::Register<Spinner>("Spinner")
///             .Field("speed", &Spinner::speed, 90.0f)
///             .Field("target", &Spinner::target)            // Ref<GameObject>, none by default
///             .Field("icon", &Spinner::icon)                // std::shared_ptr<Sprite>
///             .Setter<float>("alpha", [](Spinner& s, float a) { s.SetAlpha(a); }, 1.0f)
///             .Operation("Stop", &Spinner::Stop)
///             .Operation<int>("Turn", &Spinner::Turn);
///     }
///
/// A file binds fields by name; a field it leaves out gets the registered default (give the
/// member's own initial value). Registering a type again replaces its description for files
/// read afterwards (files already read keep theirs). A name already taken by another type is
/// refused with an error log, and so is a second name for the same type.
class ComponentRegistry {
public:
    /// Starts (or restarts) the description of T under `name`. T must be default-constructible.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name);

    /// None when no type is registered under `name` / for that C++ type.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    template <class T>
    static const ComponentType* Find() {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered names, sorted.
    static std::vector<std::string> Names();

private:
    template <class T>
    friend class ComponentTypeBuilder;
    // Registers `type` (or keeps it aside when refused) and returns where the builder writes.
    static ComponentType& Add(std::unique_ptr<ComponentType> type);
    static void AddField(ComponentType& type, detail::FieldBinding binding);
    static void AddOperation(ComponentType& type, detail::OperationBinding binding);
};

/// Adds fields and operations to one registered type; see ComponentRegistry.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    /// A data member (of T or of a base of T) bound by `name`; `defaultValue` when a file
    /// leaves it out.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name, V Owner::*member,
                                                                     std::type_identity_t<V> defaultValue = V{}) {
        return Setter<V>(
            std::move(name), [member](T& component, V value) { component.*member = std::move(value); },
            std::move(defaultValue));
    }

    /// A field set through code (a property or private state): `setter(component, value)`.
    template <class V, class F>
    ComponentTypeBuilder& Setter(std::string name, F setter, std::type_identity_t<V> defaultValue = V{}) {
        using Codec = FieldCodec<V>;
        detail::FieldBinding binding;
        binding.info = FieldInfo{std::move(name), Codec::TypeName(), Codec::Describe(defaultValue)};
        binding.read = [](const nlohmann::json& value, TemplateReadContext& context) -> std::any {
            return Codec::Read(value, context);
        };
        binding.apply = [setter](Component& component, const std::any& stored, const TemplateBuildContext& build) {
            setter(static_cast<T&>(component),
                   Codec::Resolve(std::any_cast<const typename Codec::Stored&>(stored), build));
        };
        binding.applyDefault = [setter, defaultValue](Component& component) {
            setter(static_cast<T&>(component), defaultValue);
        };
        ComponentRegistry::AddField(*type_, std::move(binding));
        return *this;
    }

    /// An operation without argument that files can bind to events.
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)()) {
        detail::OperationBinding binding;
        binding.name = std::move(name);
        binding.invoke = [operation](Component& component, const std::any&) {
            (static_cast<T&>(component).*operation)();
        };
        ComponentRegistry::AddOperation(*type_, std::move(binding));
        return *this;
    }

    /// An operation with one argument (bool, int, int64, float, text or an enumeration), fixed
    /// by the file that binds it.
    template <class A>
    ComponentTypeBuilder& Operation(std::string name, void (T::*operation)(A)) {
        using Value = std::remove_cvref_t<A>;
        using Codec = FieldCodec<Value>;
        detail::OperationBinding binding;
        binding.name = std::move(name);
        binding.argumentType = Codec::TypeName();
        binding.readArgument = [](const nlohmann::json& value, TemplateReadContext& context) -> std::any {
            return Codec::Read(value, context);
        };
        binding.invoke = [operation](Component& component, const std::any& argument) {
            (static_cast<T&>(component).*operation)(std::any_cast<const Value&>(argument));
        };
        ComponentRegistry::AddOperation(*type_, std::move(binding));
        return *this;
    }

private:
    ComponentType* type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "a registered component type derives from engine::Component");
    static_assert(std::is_default_constructible_v<T>, "a registered component type is default-constructible");
    auto type = std::unique_ptr<ComponentType>(new ComponentType(
        std::move(name), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [] { throw static_cast<T*>(nullptr); }));
    return ComponentTypeBuilder<T>(Add(std::move(type)));
}

}  // namespace engine
