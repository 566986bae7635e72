// IGiveUpPanel: the battle's give-up panel as the option panel opens it.
#pragma once

namespace plumvale {

/// Implemented by the scene's give-up panel (found by type). Main thread only.
class IGiveUpPanel {
public:
    virtual ~IGiveUpPanel() = default;
    virtual void Open() = 0;
};

}  // namespace plumvale
