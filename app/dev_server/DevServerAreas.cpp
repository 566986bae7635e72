// The list of the development server's areas: one line per area of endpoints.
#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {

// Each area's file defines its maker.
std::unique_ptr<DevServerArea> MakeUserArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeFilesArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeStagesArea(DevServerContext& context);
std::unique_ptr<DevServerArea> MakeMazeArea(DevServerContext& context);

std::vector<std::unique_ptr<DevServerArea>> MakeAreas(DevServerContext& context) {
    std::vector<std::unique_ptr<DevServerArea>> areas;
    areas.push_back(MakeUserArea(context));
    areas.push_back(MakeFilesArea(context));
    areas.push_back(MakeStagesArea(context));
    areas.push_back(MakeMazeArea(context));
    return areas;
}

}  // namespace plumvale::devserver
