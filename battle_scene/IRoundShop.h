// IRoundShop: what the round flow asks of the recruiting shop.
#pragma once

namespace plumvale {

class IBattleTutorial;

/// Implemented by the recruiting shop (a scene component, found by type). Main thread only.
class IRoundShop {
public:
    virtual ~IRoundShop() = default;
    /// New offers (the shop's refresh action).
    virtual void action_refresh() = 0;
    virtual bool IsOpen() const = 0;
    /// Opens it (again: replays its slide-in).
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Lock() const = 0;
    virtual void SetLock(bool locked) = 0;
    virtual void SetTutorialMethodes(IBattleTutorial* tutorial) = 0;
};

}  // namespace plumvale
