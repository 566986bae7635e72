// engine::RememberedCast: a dynamic_cast whose answer is kept per dynamic type, for the casts made
// again and again on objects of a few types (an interface to the engine object behind it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

/// dynamic_cast<To*>(from), worked out once per dynamic type of `*from` and kept for the process
/// (where a type's part sits in it never changes): later casts cost a comparison per type seen.
/// `From` is polymorphic; null gives null. Main thread only.
template <class To, class From>
To* RememberedCast(From* from) {
    if (from == nullptr) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Void = std::conditional_t<std::is_const_v<To>, const void, void>;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*from);
    for (const Known& k : known) {
        if (k.type != type) continue;
        if (k.offset == kNone) return nullptr;
        return static_cast<To*>(static_cast<Void*>(reinterpret_cast<Byte*>(from) + k.offset));
    }
    To* to = dynamic_cast<To*>(from);
    const auto address = [](const volatile void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    known.push_back({type, to == nullptr ? kNone : static_cast<std::ptrdiff_t>(address(to) - address(from))});
    return to;
}

}  // namespace engine
