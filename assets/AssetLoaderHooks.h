// Where the loading overlay, the tween owners and the shared skeleton materials of the UI plug
// into the asset loader, which sits below them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Tween;
}  // namespace engine

namespace plumvale {

/// The shared materials every UI skeleton gets from the loader (material names; empty: none).
struct SkeletonMaterials {
    std::string tintBlack;
    std::string multiply;
    std::string screen;
};

/// What the asset loader asks of the UI above it. Main thread only.
class IAssetLoaderUi {
public:
    virtual ~IAssetLoaderUi() = default;
    /// Takes a loading-overlay ticket: the overlay shows and blocks input until it is returned.
    virtual std::string IssueTicket() = 0;
    virtual void ReturnTicket(std::string_view ticket) = 0;
    /// Hands a fade started on a graphic of `object` to that object's tween owner, so that it
    /// is killed with the object (the owner is added when missing).
    virtual void OwnTween(engine::GameObject& object, const engine::Tween& tween) = 0;
    /// The shared skeleton materials.
    virtual SkeletonMaterials DefaultSkeletonMaterials() = 0;
};

/// The process-wide registration. Without one a headless default stands in: tickets are empty
/// texts and show nothing, fades are left to die with their graphic, and skeletons get no
/// shared materials.
class AssetLoaderHooks {
public:
    /// Shared ownership: the registrant may drop its own reference. Null restores the default.
    static void SetUi(std::shared_ptr<IAssetLoaderUi> ui);
    /// The registered implementation, or the headless default. Never null.
    static std::shared_ptr<IAssetLoaderUi> Ui();
    /// Back to the headless default (between tests).
    static void Reset();
};

/// One loading-overlay ticket, returned exactly once: by Return or when the guard goes, on
/// whatever path that happens. Move-only.
class LoadScreenTicket {
public:
    LoadScreenTicket() = default;
    /// Takes a ticket from the registered UI.
    static LoadScreenTicket Issue();
    LoadScreenTicket(LoadScreenTicket&& other) noexcept;
    LoadScreenTicket& operator=(LoadScreenTicket&& other) noexcept;
    LoadScreenTicket(const LoadScreenTicket&) = delete;
    LoadScreenTicket& operator=(const LoadScreenTicket&) = delete;
    ~LoadScreenTicket() { Return(); }

    /// Gives the ticket back to the UI that issued it; nothing when none is held.
    void Return();
    bool IsHeld() const { return ui_ != nullptr; }
    const std::string& Ticket() const { return ticket_; }

private:
    std::shared_ptr<IAssetLoaderUi> ui_;
    std::string ticket_;
};

}  // namespace plumvale
