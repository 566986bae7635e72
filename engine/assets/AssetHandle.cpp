// Load handles.
#include "engine/assets/AssetHandle.h"

namespace engine {

void AssetHandle::Release() {
    object_.reset();
    type_ = std::type_index(typeid(void));
}

}  // namespace engine
