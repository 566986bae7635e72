// A load handle: the loaded object of one address, typed at run time.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

/// Holds the one strong reference a loader keeps to a loaded asset. Whoever owns the
/// handle (the asset cache) decides when the asset goes: after `Release`, holders of a
/// `std::weak_ptr` see it expire. A default handle holds nothing.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::string address, std::shared_ptr<void> object, std::type_index type, std::string typeName)
        : address_(std::move(address)), object_(std::move(object)), type_(type), typeName_(std::move(typeName)) {}

    /// True while the handle holds a loaded object.
    bool IsValid() const { return object_ != nullptr; }
    const std::string& Address() const { return address_; }
    /// The C++ type of the loaded object; `void` for an empty handle.
    std::type_index Type() const { return type_; }
    /// The registered name of that type, as error messages print it.
    const std::string& TypeName() const { return typeName_; }

    template <typename T>
    bool Holds() const {
        return object_ != nullptr && type_ == std::type_index(typeid(T));
    }

    /// The object when it is exactly a T; none for another type or an empty handle.
    template <typename T>
    std::shared_ptr<T> Get() const {
        if (!Holds<T>()) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }

    /// Drops this handle's reference; the asset is freed once no other strong holder remains.
    void Release();

private:
    std::string address_;
    std::shared_ptr<void> object_;
    std::type_index type_{typeid(void)};
    std::string typeName_;
};

}  // namespace engine
