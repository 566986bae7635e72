// engine::ComponentType: one component type known to the component registry: its name, how
// to make one, its fields and its bindable operations.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

class TemplateReadContext;
class TemplateBuildContext;

/// A registered field as tools and messages show it.
struct FieldInfo {
    std::string name;
    /// The field's type as files see it, e.g. "float", "Vector3", "Ref<GameObject>",
    /// "Ref<Spinner>", "asset Sprite", "list<asset AudioClip>", "call".
    std::string type;
    /// The value a component gets when a file leaves the field out, in file form.
    nlohmann::json defaultValue;
};

namespace detail {

/// How one field goes from a file into a component.
struct FieldBinding {
    FieldInfo info;
    /// Reads the file's value into its stored form; throws nlohmann::json::exception (usually
    /// engine::DataFormatError) for a value of the wrong form or a reference that does not resolve.
    std::function<std::any(const nlohmann::json& value, TemplateReadContext& context)> read;
    /// Sets the field of a built component from the stored form.
    std::function<void(Component& component, const std::any& stored, const TemplateBuildContext& context)> apply;
    /// Sets the registered default.
    std::function<void(Component& component)> applyDefault;
};

/// An operation that files bind to events (a button's click), with at most one fixed argument.
struct OperationBinding {
    std::string name;
    /// Empty for an operation without argument.
    std::string argumentType;
    std::function<std::any(const nlohmann::json& value, TemplateReadContext& context)> readArgument;
    std::function<void(Component& component, const std::any& argument)> invoke;
};

}  // namespace detail

class ComponentType {
public:
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    /// The fields in registration order.
    std::vector<FieldInfo> Fields() const;
    /// A new, unattached component of this type.
    std::unique_ptr<Component> Create() const { return create_(); }

    const detail::FieldBinding* FindField(std::string_view name) const;
    const detail::OperationBinding* FindOperation(std::string_view name) const;
    const std::vector<detail::FieldBinding>& FieldBindings() const { return fields_; }

    /// True when a component of this type is a U (U itself, a public base or an interface it
    /// implements), known without making one.
    template <class U>
    bool IsA() const {
        try {
            throwSelf_();
        } catch (std::remove_cv_t<U>*) {
            return true;
        } catch (...) {
            return false;
        }
        return false;
    }

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentTypeBuilder;

    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create,
                  void (*throwSelf)())
        : name_(std::move(name)), type_(type), create_(std::move(create)), throwSelf_(throwSelf) {}

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    // Throws a null pointer of the registered type: catching it as a U* answers IsA<U>.
    void (*throwSelf_)();
    std::vector<detail::FieldBinding> fields_;
    std::vector<detail::OperationBinding> operations_;
};

}  // namespace engine
