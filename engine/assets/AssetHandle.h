// A load handle: the loaded object of one address, typed at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

namespace detail {
/// Shared by the copies of one counted handle: the handle is released once, whichever copy
/// releases it.
struct HandleTicket {
    std::uint64_t owner = 0;  ///< the per-engine asset state that counted it
    std::string address;
    bool released = false;
};
}  // namespace detail

/// Holds a strong reference to a loaded asset. Two sorts:
/// - counted handles, from engine::Assets: each load counts one live handle for its address;
///   `Release` (on any copy, or engine::Assets::Release) gives that count back once, and the
///   asset is dropped by the catalogue when its address has no live handle left. Copies share
///   the one count: after a release every copy reads empty.
/// - plain handles, from AssetCatalogue::Load and the built-in resources: `Release` drops this
///   handle's reference only.
/// Holders of a `std::weak_ptr` see the asset expire once no strong holder remains. A default
/// handle holds nothing.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(std::string address, std::shared_ptr<void> object, std::type_index type, std::string typeName)
        : address_(std::move(address)), object_(std::move(object)), type_(type), typeName_(std::move(typeName)) {}

    /// True while the handle holds a loaded object (and, when counted, is not released).
    bool IsValid() const { return object_ != nullptr && (ticket_ == nullptr || !ticket_->released); }
    const std::string& Address() const { return address_; }
    /// The C++ type of the loaded object; `void` for an empty handle.
    std::type_index Type() const { return type_; }
    /// The registered name of that type, as error messages print it.
    const std::string& TypeName() const { return typeName_; }
    /// True for a handle counted by engine::Assets.
    bool IsCounted() const { return ticket_ != nullptr; }

    template <typename T>
    bool Holds() const {
        return IsValid() && type_ == std::type_index(typeid(T));
    }

    /// The object when it is exactly a T; none for another type or an empty handle.
    template <typename T>
    std::shared_ptr<T> Get() const {
        if (!Holds<T>()) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    /// The object, untyped; none for an empty handle.
    std::shared_ptr<void> Object() const { return IsValid() ? object_ : nullptr; }

    /// Gives the handle back (see above). Releasing an empty or released handle does nothing.
    void Release();

    /// Engine use: strong references to the object, this handle's included.
    long UseCount() const { return object_.use_count(); }
    /// Engine use (engine::Assets): makes this a counted handle.
    void SetTicket(std::shared_ptr<detail::HandleTicket> ticket) { ticket_ = std::move(ticket); }

private:
    std::string address_;
    std::shared_ptr<void> object_;
    std::type_index type_{typeid(void)};
    std::string typeName_;
    std::shared_ptr<detail::HandleTicket> ticket_;
};

}  // namespace engine
