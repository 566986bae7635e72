// The development server's run: tables, fixture, state and the areas' routes.
#include "app/dev_server/DevServerHandlers.h"

#include "app/dev_server/PlayerFixture.h"

namespace plumvale::devserver {

std::unique_ptr<DevServerHandlers> DevServerHandlers::Create(const Options& options,
                                                             std::shared_ptr<const DevServerTables> tables,
                                                             std::string* error) {
    auto fail = [error](std::string reason) -> std::unique_ptr<DevServerHandlers> {
        if (error != nullptr) *error = std::move(reason);
        return nullptr;
    };
    const std::filesystem::path fixture =
        options.playerFixture.is_absolute() ? options.playerFixture : options.dataFolder / options.playerFixture;
    std::string reason;
    std::optional<pt::PtUserResp> player = ReadPlayerFixtureFile(fixture, &reason);
    if (!player) return fail(reason);
    // Tables passed in skip the load and stay shared with other runs; only the player state is
    // made anew here.
    if (!tables) {
        tables = DevServerTables::Load(options.dataFolder, &reason);
        if (!tables) return fail(reason);
    }
    std::optional<std::string> token = RandomToken();
    if (!token) return fail("no random bytes for the server token");
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<DevServerHandlers>(new DevServerHandlers(
        std::move(tables), std::make_unique<PlayerState>(std::move(*player), options.seed), options, *token));
}

// `routes_` takes the token before the body moves it into the context: `ServerToken` hands out the
// context's, `HasServerToken` asks the routes, and both must agree.
DevServerHandlers::DevServerHandlers(std::shared_ptr<const DevServerTables> tables, std::unique_ptr<PlayerState> state,
                                     const Options& options, std::string token)
    : tables_(std::move(tables)), state_(std::move(state)), routes_(token) {
    if (options.clockStartMs) clock_.RunFrom(*options.clockStartMs);
    // Port 0 only holds the place until `SetBaseUrl` changes the context.
    context_.reset(new DevServerContext{
        options.dataFolder, *tables_, *state_, clock_, std::move(token), "http://127.0.0.1:0/", {}});
    // Areas keep a reference to the context, so it must exist first and never be replaced.
    areas_ = MakeAreas(*context_);
    // The handlers capture their area's `this`, so `areas_` must outlive the last `Handle` call.
    for (const auto& area : areas_) area->Register(routes_);
}

// Members go in reverse order, the areas before the context they refer to.
DevServerHandlers::~DevServerHandlers() = default;

}  // namespace plumvale::devserver
