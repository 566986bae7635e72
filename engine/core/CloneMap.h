// engine::CloneMap: from each object and component of an instantiated tree to its copy, so that
// copied components can point at the copy instead of the original.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    /// The copy of `source` when it lies in the copied tree, else nullptr.
    template <class T>
    T* Find(const T* source) const {
        if (source == nullptr) return nullptr;
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = source;
        } else {
            object = dynamic_cast<const Object*>(source);
        }
        if (object == nullptr) return nullptr;
        auto it = map_.find(object->LivenessToken().get());
        return it == map_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    /// A Ref to the copy when `ref` names something in the copied tree; otherwise `ref` itself.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (target == nullptr) return ref;
        auto it = map_.find(ref.life_.get());
        if (it == map_.end()) return ref;
        T* copy = dynamic_cast<T*>(it->second);
        return copy == nullptr ? ref : Ref<T>::FromObject(*it->second, copy);
    }
    /// Raw-pointer form of Remap.
    template <class T>
    T* Remap(T* source) const {
        T* copy = Find<T>(source);
        return copy != nullptr ? copy : source;
    }

    /// Engine use: records one pair.
    void Add(const Object& source, Object& copy) { map_[source.LivenessToken().get()] = &copy; }
    std::size_t Size() const { return map_.size(); }

private:
    std::unordered_map<const detail::Liveness*, Object*> map_;
};

}  // namespace engine
