// AddressableTest: instantiating the piece template under itself and releasing it again.
#include "assets/AddressableTest.h"

#include "assets/AddressablesManager.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace plumvale {

void AddressableTest::Instanitate() {
    if (AddressablesManager* loader = AddressablesManager::Instance()) loader->Instantiate(kTemplate, &GetGameObject());
}

void AddressableTest::Release() {
    engine::GameObject& self = GetGameObject();
    // An instance holds no load of its own: the loader's cache keeps the template.
    if (self.ChildCount() > 0) engine::Destroy(self.GetChild(0));
}

void AddressableTest::RegisterType() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::ComponentRegistry::Register<AddressableTest>("AddressableTest")
        .Operation("Instanitate", &AddressableTest::Instanitate)
        .Operation("Release", &AddressableTest::Release);
}

}  // namespace plumvale
