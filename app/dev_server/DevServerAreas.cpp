// The list of the development server's areas: one line per area of endpoints.
//
// A new area is a file DevServer<Area>.cpp (in this library's CMakeLists.txt) defining its
// `Make<Area>Area`, which registers its routes through `DevServerRoutes` and changes the run only
// through `PlayerState::Change`; it is declared and listed here, and tested in
// tests/app/dev_server/. The request fuzz target and its generated seeds reach its routes by
// themselves.
#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {

// Each area's file defines its maker.
std::unique_ptr<DevServerArea> MakeUserArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeFilesArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeStagesArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeMazeArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeStaminaArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeProfileArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeGrowthArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeGachaArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeShopArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeMailArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeDailyArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakePartyArea(DevServerContext& context);

std::vector<std::unique_ptr<DevServerArea>> MakeAreas(DevServerContext& context) {
    std::vector<std::unique_ptr<DevServerArea>> areas;
    areas.push_back(MakeUserArea(context));
    areas.push_back(MakeFilesArea(context));
    areas.push_back(MakeStagesArea(context));
    areas.push_back(MakeMazeArea(context));
    areas.push_back(MakeStaminaArea(context));
    areas.push_back(MakeProfileArea(context));
    areas.push_back(MakeGrowthArea(context));
    areas.push_back(MakeGachaArea(context));
    areas.push_back(MakeShopArea(context));
    areas.push_back(MakeMailArea(context));
    areas.push_back(MakeDailyArea(context));
    areas.push_back(MakePartyArea(context));
    return areas;
}

}  // namespace plumvale::devserver
