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
        const Pair* pair = FindPair(object->LivenessToken().get());
        return pair == nullptr ? nullptr : dynamic_cast<T*>(pair->copy);
    }

    /// A Ref to the copy when `ref` names something in the copied tree; otherwise `ref` itself.
    /// Instantiate has already done this for the Refs its copies hold (see Ref); OnCloned uses it
    /// for handles kept elsewhere.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (target == nullptr) return ref;
        const Pair* pair = FindPair(ref.life_.get());
        if (pair == nullptr) return ref;
        T* copy = dynamic_cast<T*>(pair->copy);
        return copy == nullptr ? ref : Ref<T>::FromObject(*pair->copy, copy);
    }
    /// Raw-pointer form of Remap.
    template <class T>
    T* Remap(T* source) const {
        T* copy = Find<T>(source);
        return copy != nullptr ? copy : source;
    }

    /// Engine use: records one pair.
    void Add(const Object& source, Object& copy) { map_[source.LivenessToken().get()] = Pair{&source, &copy}; }
    std::size_t Size() const { return map_.size(); }

    struct Pair {
        const Object* source;
        Object* copy;
    };
    /// Engine use: the pair of the source whose liveness token is `life`, or nullptr.
    const Pair* FindPair(const detail::Liveness* life) const {
        auto it = map_.find(life);
        return it == map_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<const detail::Liveness*, Pair> map_;
};

}  // namespace engine
