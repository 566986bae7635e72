// The asset loader's UI registration, its headless default and the ticket guard.
#include "assets/AssetLoaderHooks.h"

#include <utility>

#include "core/SingletonRegistry.h"

namespace plumvale {
namespace {

// Keeps the one registered UI and falls back to this do-nothing implementation, so callers can use
// Ui() without a null check. A LoadScreenTicket remembers the UI that issued it, so the ticket
// goes back there even if another UI has been registered since.
class HeadlessUi final : public IAssetLoaderUi {
public:
    std::string IssueTicket() override { return {}; }
    void ReturnTicket(std::string_view) override {}
    void OwnTween(engine::GameObject&, const engine::Tween&) override {}
    SkeletonMaterials DefaultSkeletonMaterials() override { return {}; }
};

std::shared_ptr<IAssetLoaderUi>& Registered() {
    static std::shared_ptr<IAssetLoaderUi> ui = [] {
        // Runs once, on first use. The callback calls Registered() only later, when the static
        // already exists.
        SingletonRegistry::Register([] { Registered().reset(); });
        return std::shared_ptr<IAssetLoaderUi>();
    }();
    return ui;
}

}  // namespace

void AssetLoaderHooks::SetUi(std::shared_ptr<IAssetLoaderUi> ui) { Registered() = std::move(ui); }

// Returns a copy, so the caller's UI stays alive even if SetUi or Reset replaces it meanwhile.
std::shared_ptr<IAssetLoaderUi> AssetLoaderHooks::Ui() {
    static const std::shared_ptr<IAssetLoaderUi> headless = std::make_shared<HeadlessUi>();
    const std::shared_ptr<IAssetLoaderUi>& ui = Registered();
    return ui ? ui : headless;
}

void AssetLoaderHooks::Reset() { Registered().reset(); }

LoadScreenTicket LoadScreenTicket::Issue() {
    LoadScreenTicket held;
    held.ui_ = AssetLoaderHooks::Ui();
    held.ticket_ = held.ui_->IssueTicket();
    return held;
}

// Nulling the source's `ui_` is what stops its destructor from returning the ticket a second time.
LoadScreenTicket::LoadScreenTicket(LoadScreenTicket&& other) noexcept
    : ui_(std::exchange(other.ui_, nullptr)), ticket_(std::move(other.ticket_)) {}

LoadScreenTicket& LoadScreenTicket::operator=(LoadScreenTicket&& other) noexcept {
    if (this != &other) {
        Return();
        ui_ = std::exchange(other.ui_, nullptr);
        ticket_ = std::move(other.ticket_);
    }
    return *this;
}

void LoadScreenTicket::Return() {
    // Cleared before the call, so a repeated or nested Return finds nothing to give back.
    std::shared_ptr<IAssetLoaderUi> ui = std::exchange(ui_, nullptr);
    if (ui) ui->ReturnTicket(ticket_);
}

}  // namespace plumvale
