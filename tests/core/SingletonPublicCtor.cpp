// Must not compile: a singleton type whose constructor is public.
#include "core/Singleton.h"

class OpenManager : public plumvale::Singleton<OpenManager> {
public:
    OpenManager() = default;
};

int main() { return OpenManager::Instance().HasInstance() ? 0 : 1; }
