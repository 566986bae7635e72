// One local setting as the sound managers hold it: read on its first use in a run, then kept,
// and written back at every change.
#pragma once

#include "core/LocalSaveDataManager.h"

namespace plumvale {

template <typename T>
class StoredSetting {
public:
    using Getter = T (LocalSaveDataManager::*)() const;
    using Setter = void (LocalSaveDataManager::*)(T);

    StoredSetting(T initial, Getter get, Setter set) : value_(initial), get_(get), set_(set) {}

    /// The kept value; the first call reads the stored one.
    T Get() {
        if (!loaded_) {
            value_ = (LocalSaveDataManager::Instance().*get_)();
            loaded_ = true;
        }
        return value_;
    }
    /// Keeps `value` and stores it.
    void Set(T value) {
        value_ = value;
        loaded_ = true;
        (LocalSaveDataManager::Instance().*set_)(value);
    }

private:
    T value_;
    bool loaded_ = false;
    Getter get_;
    Setter set_;
};

}  // namespace plumvale
