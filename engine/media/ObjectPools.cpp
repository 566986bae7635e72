// engine::ObjectPools: the per-engine pool table.
#include "engine/media/ObjectPools.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// Instances move between two lists: Take brings one from inactive to inUse, or makes a new one,
// and Return moves it back. Pools sit in a per-engine table and are found by the address of their
// original. The lists hold Refs, not owners, so an instance may be destroyed elsewhere at any
// time; the dead entries are pruned before a pool is taken from, cleared or counted.
struct Pool {
    // Serves only for comparison and is never dereferenced, so it may outlive the object it was
    // taken from.
    const void* key = nullptr;
    Ref<GameObject> sceneOriginal;                // for a scene object
    std::shared_ptr<const ObjectTemplate> asset;  // for a template asset
    std::vector<Ref<GameObject>> inactive;
    std::vector<Ref<GameObject>> inUse;

    void Prune() {
        auto dead = [](const Ref<GameObject>& r) { return r.Get() == nullptr; };
        std::erase_if(inactive, dead);
        std::erase_if(inUse, dead);
    }
};

struct PoolTable final : EngineModule {
    static constexpr const char* kModuleName = "engine_media.ObjectPools";
    std::vector<Pool> pools;

    Pool* Find(const void* key) {
        for (Pool& pool : pools) {
            if (pool.key == key) return &pool;
        }
        return nullptr;
    }
    Pool& Get(const void* key) {
        if (Pool* pool = Find(key)) return *pool;
        Pool pool;
        pool.key = key;
        return pools.emplace_back(std::move(pool));
    }
};

GameObject& TakeFrom(Pool& pool, GameObject* parent, const std::function<GameObject&(GameObject*)>& make) {
    pool.Prune();
    if (!pool.inactive.empty()) {
        // Prune has just removed the dead entries, so Get() is not null here. The instance
        // returned last is reused first.
        GameObject& instance = *pool.inactive.back().Get();
        pool.inactive.pop_back();
        // The parent is set before activation, so whatever runs on activation already sees the new
        // place in the hierarchy.
        instance.SetParent(parent, false);
        instance.SetActive(true);
        pool.inUse.emplace_back(instance);
        return instance;
    }
    GameObject& instance = make(parent);
    pool.inUse.emplace_back(instance);
    return instance;
}

void ClearPool(Pool& pool) {
    pool.Prune();
    // Only waiting instances are destroyed. Those in inUse stay listed, so Return still accepts
    // them afterwards.
    for (const Ref<GameObject>& instance : pool.inactive) Destroy(*instance.Get());
    pool.inactive.clear();
}

}  // namespace

GameObject& ObjectPools::Take(const GameObject& original, GameObject* parent) {
    Pool& pool = EngineModules::Get<PoolTable>().Get(&original);
    // A pool key may be reused by a later object at the same address once the first is gone.
    if (pool.sceneOriginal.Get() != &original) {
        pool.sceneOriginal = Ref<GameObject>(const_cast<GameObject&>(original));
        pool.inactive.clear();
        pool.inUse.clear();
    }
    return TakeFrom(pool, parent, [&original](GameObject* p) -> GameObject& { return Instantiate(original, p); });
}

GameObject& ObjectPools::Take(const std::shared_ptr<const ObjectTemplate>& original, GameObject* parent) {
    Pool& pool = EngineModules::Get<PoolTable>().Get(original.get());
    // Holding the template keeps its address from being reused while the pool exists, so this
    // overload needs no identity check like the one for scene objects.
    pool.asset = original;
    return TakeFrom(pool, parent, [&original](GameObject* p) -> GameObject& { return original->Instantiate(p); });
}

bool ObjectPools::Return(GameObject& instance) {
    auto* table = EngineModules::Find<PoolTable>();
    if (table == nullptr) return false;
    for (Pool& pool : table->pools) {
        // Only inUse is searched, so a second Return of the same instance finds nothing and gives
        // false.
        auto found = std::find_if(pool.inUse.begin(), pool.inUse.end(),
                                  [&](const Ref<GameObject>& r) { return r.Get() == &instance; });
        if (found == pool.inUse.end()) continue;
        // Taken off the list before it is deactivated, so code run by SetActive that returns the
        // same instance again gets false. The parent is left as it was.
        pool.inUse.erase(found);
        instance.SetActive(false);
        pool.inactive.emplace_back(instance);
        return true;
    }
    return false;
}

namespace {

void ClearKey(const void* key) {
    if (auto* table = EngineModules::Find<PoolTable>()) {
        if (Pool* pool = table->Find(key)) ClearPool(*pool);
    }
}

// Uses Find rather than Get, so asking about an unknown original adds no pool.
std::size_t InactiveCountOf(const void* key) {
    auto* table = EngineModules::Find<PoolTable>();
    Pool* pool = table ? table->Find(key) : nullptr;
    if (pool == nullptr) return 0;
    pool->Prune();
    return pool->inactive.size();
}

}  // namespace

void ObjectPools::Clear(const GameObject& original) { ClearKey(&original); }

void ObjectPools::Clear(const std::shared_ptr<const ObjectTemplate>& original) { ClearKey(original.get()); }

void ObjectPools::ClearAll() {
    if (auto* table = EngineModules::Find<PoolTable>()) {
        for (Pool& pool : table->pools) ClearPool(pool);
    }
}

std::size_t ObjectPools::InactiveCount(const GameObject& original) { return InactiveCountOf(&original); }

std::size_t ObjectPools::InactiveCount(const std::shared_ptr<const ObjectTemplate>& original) {
    return InactiveCountOf(original.get());
}

}  // namespace engine
