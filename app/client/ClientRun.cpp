// The client's run: setup, the frame runner, the script, what it prints and how it ends.
#include "app/client/ClientRun.h"

#include <unistd.h>

#include <chrono>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client/ClientActions.h"
#include "assets/AddressablesManager.h"
#include "battle_scene/SceneLoadScreen.h"
#include "characters/CheckLevelup.h"
#include "core/LocalSaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalServices.h"
#include "engine/services/PlatformSdk.h"
#include "engine/ui/UiEventSystem.h"
#include "gamedata/tables/PlatformSettings.h"
#include "gamedata/tables/SD_VideoList.h"
#include "lobby/LobbyScene.h"
#include "lobby/TutorialRegistration.h"
#include "shop/PlayerServicesLobby.h"
#include "shop/ShopLobby.h"
#include "shop/UIPopup_PushAgree.h"
#include "startup/AppLauncher.h"
#include "startup/LauncherScene.h"
#include "ui/MessageBox.h"

namespace plumvale::client {
namespace {

constexpr double kFrameDelta = 1.0 / 60.0;
/// Real seconds a fast frame may wait for the network while requests are out.
constexpr double kNetworkWait = 0.002;
/// Where the sample catalogue's video list says the videos are published.
constexpr std::string_view kPublishedVideos = "https://cdn.plumvale.invalid/";
/// Frames run after a dead end, so that the dialog it queued is shown.
constexpr int kFramesAfterDeadEnd = 3;
/// Seconds of engine time (unscaled) a dead end waits for the script to answer its dialog.
constexpr double kDeadEndAnswerWait = 10.0;
/// Frames run in the lobby once the script has run out, before the run ends.
constexpr int kFramesToSettle = 3;

/// A fresh folder under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("plumvale_client_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

// The list stays cached by the asset loader, so the video update reads this copy.
void PointSampleVideosAt(const std::string& server) {
    AddressablesManager* assets = AddressablesManager::Instance();
    if (assets == nullptr) return;
    std::shared_ptr<SD_VideoList> list = assets->LoadAsset<SD_VideoList>(SD_VideoList::kAddress);
    if (list == nullptr) return;
    nlohmann::json form = *list;
    for (auto& row : form.at("datas")) {
        std::string url = row.at("url");
        if (url.starts_with(kPublishedVideos)) row["url"] = server + url.substr(kPublishedVideos.size());
    }
    from_json(form, *list);
}

// Like the video list, the cached settings asset is the copy the launcher reads when it starts.
void PointLaunchingServiceAt(const std::string& server) {
    if (std::shared_ptr<PlatformSettings> settings = PlatformSettings::Load()) settings->launchingAddress = server;
}

namespace {

class Run {
public:
    Run(const ClientOptions& options, std::ostream& out) : options_(options), out_(out), groups_(MakeActionGroups()) {
        context_.print = [this](const std::string& line) {
            if (performing_) {
                reported_.push_back(line);
            } else {
                Print(line);
            }
        };
        for (const auto& group : groups_) {
            for (const Verb& verb : group->Verbs()) performers_.emplace(std::string(verb.name), group.get());
        }
    }

    int Go(engine::Engine& engine, AppLauncher& launcher) {
        Follow(launcher);
        engine.AddSceneLoadedHook([this](engine::Scene& scene, engine::LoadSceneMode) {
            // A log-out starts the launch again, from the preferences it left.
            if (scene.Name() == kLauncherScene) {
                if (auto* again = engine::Engine::Current().FindObjectOfType<AppLauncher>()) Follow(*again);
                const LocalSaveDataManager& saved = LocalSaveDataManager::Instance();
                Print("launcher: the scene \"" + std::string(kLauncherScene) + "\" is loaded again; stored: PushInit " +
                      (saved.Get_PushInit() ? "true" : "false") + ", LastStageId " +
                      std::to_string(saved.Get_LastStageId()));
            }
            lobby_ = scene.Name() == "Lobby";
            if (lobby_) {
                Print(++lobbyLoads_ == 1 ? "lobby: the scene \"Lobby\" is loaded"
                                         : "lobby: the scene \"Lobby\" is loaded again");
            }
            for (const auto& group : groups_) group->OnSceneLoaded(scene, context_);
        });
        if (options_.fast) {
            while (!BeforeFrame()) {
                engine.Tick(kFrameDelta);
                if (engine::HttpClient::InFlight() > 0) engine::HttpClient::Wait(kNetworkWait);
            }
        } else {
            engine::Application::SetTargetFrameRate(60);
            engine.RunRealtime([this] { return BeforeFrame(); });
        }
        return result_;
    }

private:
    void Print(const std::string& line) { out_ << line << std::endl; }

    void Follow(AppLauncher& launcher) {
        launcher.onStep = [this](std::string_view step) {
            lastStep_ = step;
            Print("launcher: " + std::string(step));
        };
        launcher.onDeadEnd = [this](std::string_view reason) {
            if (!deadEnd_) {
                deadEnd_ = std::string(reason);
                deadEndAt_ = engine::Time::UnscaledTime();
            }
        };
    }

    /// The work before each frame; true when the run is over (`result_` set).
    bool BeforeFrame() {
        ShowDialog();
        if (engine::Application::IsQuitRequested()) {
            return Finish(kQuitBeforeLobby,
                          "quit: the application quit before the script ran out in the lobby (exit code " +
                              std::to_string(engine::Application::ExitCode()) + ")");
        }
        if (deadEnd_ && DeadEndIsOver()) return Finish(kDeadEnd, "dead end: " + *deadEnd_);
        // A few frames in the lobby first, so that what the return queued there is shown.
        settled_ = lobby_ && next_ >= options_.script.size() && !LoaderBusy() ? settled_ + 1 : 0;
        if (settled_ > kFramesToSettle) {
            return Finish(kLobbyLoaded, lobbyLoads_ > 1 ? "done: the script ran out in the lobby, after " +
                                                              std::to_string(lobbyLoads_ - 1) + " return(s) to it"
                                                        : "done: the script ran out in the lobby");
        }
        if (engine::Time::UnscaledTime() >= options_.timeout) {
            std::ostringstream why;
            why << "time-out: " << (lobbyLoads_ == 0 ? "no lobby" : "the script did not end in the lobby") << " after "
                << options_.timeout << " s; last launcher step: " << (lastStep_.empty() ? "none" : lastStep_);
            if (next_ < options_.script.size()) {
                why << "; waiting to " << ActionText(options_.script[next_]) << " (script line "
                    << options_.script[next_].line << ")";
            } else {
                why << "; the script has run out";
            }
            return Finish(kTimedOut, why.str());
        }
        for (const auto& group : groups_) group->Watch(context_);
        return RunScript();
    }

    /// After a dead end the run goes on only while the script's next action answers the dialog
    /// the dead end showed, and for a bounded time; then a few frames more, so that the dialog it
    /// queued (or what the answer did) is shown.
    bool DeadEndIsOver() {
        const bool answering = next_ < options_.script.size() && options_.script[next_].verb == "answer" &&
                               engine::Time::UnscaledTime() < *deadEndAt_ + kDeadEndAnswerWait;
        if (answering) return false;
        return ++framesAfterDeadEnd_ > kFramesAfterDeadEnd;
    }

    bool LoaderBusy() {
        auto* loader = context_.objects.Find<SceneLoadScreen>();
        return loader != nullptr && loader->IsLoading();
    }

    bool Finish(int code, const std::string& line) {
        Print(line);
        result_ = code;
        return true;
    }

    void ShowDialog() {
        MessageBox* box = OpenDialog();
        if (box == nullptr) {
            shown_ = nullptr;
            return;
        }
        const MessageBox::MessageData& head = box->msglist.front();
        if (&head == shown_ && head.msg == shownText_) return;
        shown_ = &head;
        shownText_ = head.msg;
        std::string buttons;
        for (const auto* button : {&box->btn_accept, &box->btn_acceptwealth, &box->btn_cancel, &box->btn_confirm}) {
            std::string label = ButtonLabel(*button);
            if (label.empty()) continue;
            if (!buttons.empty()) buttons += " / ";
            buttons += label;
        }
        Print("dialog: " + head.title + " | " + head.msg + " | buttons: " + buttons);
    }

    /// Performs the due action, if any; true when it failed (the run is over).
    bool RunScript() {
        if (next_ >= options_.script.size()) return false;
        const ScriptAction& action = options_.script[next_];
        if (engine::Time::UnscaledTime() < action.at) return false;
        auto performer = performers_.find(action.verb);
        // The reader accepts only verbs a group declares.
        if (performer == performers_.end()) return false;
        // What the action reports follows its own line.
        performing_ = true;
        const Outcome outcome = performer->second->Perform(action, context_);
        performing_ = false;
        std::vector<std::string> reported = std::move(reported_);
        reported_.clear();
        const std::string line = "line " + std::to_string(action.line) + ": " + ActionText(action);
        if (outcome.kind == Outcome::Kind::Failed)
            return Finish(kScriptFailed, "script failed: " + line + ": " + outcome.reason);
        if (outcome.kind == Outcome::Kind::NotYet) return false;
        Print("script: " + line);
        for (const std::string& reportedLine : reported) Print(reportedLine);
        ++next_;
        return false;
    }

    const ClientOptions& options_;
    std::ostream& out_;
    std::vector<std::unique_ptr<ActionGroup>> groups_;
    std::map<std::string, ActionGroup*, std::less<>> performers_;
    ActionContext context_;
    std::size_t next_ = 0;
    std::string lastStep_;
    std::optional<std::string> deadEnd_;
    std::optional<double> deadEndAt_;
    int framesAfterDeadEnd_ = 0;
    bool lobby_ = false;
    int lobbyLoads_ = 0;
    int settled_ = 0;
    bool performing_ = false;
    std::vector<std::string> reported_;
    int result_ = kTimedOut;
    const MessageBox::MessageData* shown_ = nullptr;
    std::string shownText_;
};

}  // namespace

int RunClient(const ClientOptions& options, std::ostream& out, std::ostream& err) {
    engine::LocalServices::Settings settings;
    try {
        settings = engine::LocalServices::ReadSettingsFile(options.services.string());
    } catch (const nlohmann::json::exception& e) {
        err << "client: the services settings " << options.services << ": " << e.what() << "\n";
        return kSetupFailed;
    }
    if (!options.server.empty()) settings.platform.launching.serverAddress = options.server;

    std::optional<TemporaryFolder> temporary;
    std::filesystem::path persistent = options.persistent;
    try {
        if (persistent.empty()) {
            temporary.emplace();
            persistent = temporary->Path();
        } else {
            std::filesystem::create_directories(persistent);
        }
    } catch (const std::filesystem::filesystem_error& e) {
        err << "client: no persistent data folder: " << e.what() << "\n";
        return kSetupFailed;
    }

    int result = kSetupFailed;
    {
        engine::Engine engine;
        engine::Application::SetPersistentDataPath(persistent.string());
        engine::LocalServices services = engine::LocalServices::Install(settings);
        // The game reads the signed-in account of this run's platform SDK.
        engine::PlatformSdk::SetAccount(
            std::shared_ptr<engine::IPlatformAccount>(services.platform, &services.platform->Account()));
        engine::UiEventSystem::Start();
        // The tutorials in place of the headless defaults of the screens below the lobby.
        RegisterTutorialSystem();
        engine::HttpClient::SetRequestObserver([&out](const engine::HttpRequest& request) {
            out << "request: " << request.method << " " << request.url << std::endl;
        });
        AddressablesManager::SetCatalogueFolder(options.catalogue);
        if (!options.server.empty()) {
            engine::Assets::SetRemote(options.server + "content/", persistent / "AssetCache");
        }

        LauncherSceneSettings scene;
        scene.applicationVersion = options.version;
        scene.pushAgreePopup = std::make_shared<PushAgreePopupOpener>();
        RegisterLauncherScene(engine, scene);
        InstallLobbyScene();
        InstallShopInLobby();
        InstallPlayerServicesInLobby();
        InstallTutorialScenes();
        // A victory with a level-up celebrates it before the reply is applied.
        CheckLevelup::Register();
        if (!engine.LoadScene(kLauncherScene)) {
            err << "client: the launcher scene did not load\n";
            return kSetupFailed;
        }
        AppLauncher* launcher = engine.FindObjectOfType<AppLauncher>();
        if (launcher == nullptr) {
            err << "client: the launcher scene has no launcher\n";
            return kSetupFailed;
        }
        // After the launcher's creation hook has registered the data asset types, before it starts.
        if (!options.server.empty()) {
            PointSampleVideosAt(options.server);
            PointLaunchingServiceAt(options.server);
        }
        Run run(options, out);
        result = run.Go(engine, *launcher);
    }
    return result;
}

}  // namespace plumvale::client
