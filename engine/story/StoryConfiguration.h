// engine::StoryConfiguration: the one configuration asset of the story runtime: the templates
// of its camera, UIs, actors and spawned objects, and its settings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// A "json" asset of type "StoryConfiguration" at kAddress: the catalogue's when it lists one,
/// else the built-in resources'. The templates it names come from the same source. File form,
/// read strictly (unknown members are refused, every member but "format" may be left out):
///
///   { "format": 1,
///     "uiCamera": "StoryEngine/UICamera",          template of the UI camera, or null
///     "printer": "StoryEngine/TextPrinter",        template holding a StoryPrinterPanel, or null
///     "continueMarker": null,                      template holding a StoryContinueMarker
///     "choicePanel": "StoryEngine/ChoicePanel",    template holding a StoryChoicePanel, or null
///     "customUI": ["Story/ClickPointer"],          templates made when the runtime comes up
///     "actors": { "Rowan": "Story/Actors/Rowan" }, actor name to its template
///     "spawns": { "Sparkles": "Story/Sparkles" },  spawned object name to its template
///     "backgroundDepthOffset": 100,                z of the backgrounds (a number)
///     "musicVolume": 1, "effectVolume": 1 }        starting volumes, 0 to 1
///
/// Addresses are texts that are not empty; actor and spawn names are letters, digits and "_".
/// Without a template the runtime makes a bare object of the kind (a camera, a printer, a
/// continue marker); without a choice panel, choices are picked by code alone.
struct StoryConfiguration {
    static constexpr const char* kAssetTypeName = "StoryConfiguration";
    static constexpr const char* kAddress = "StoryEngine/Configuration";
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxEntries = 256;

    std::string uiCamera;
    std::string printer;
    std::string continueMarker;
    std::string choicePanel;
    std::vector<std::string> customUI;
    std::map<std::string, std::string> actors;
    std::map<std::string, std::string> spawns;
    float backgroundDepthOffset = 100.0f;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
};

/// Throws engine::DataFormatError naming the offending member.
void from_json(const nlohmann::json& document, StoryConfiguration& out);

}  // namespace engine
