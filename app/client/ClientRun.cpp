// The client's run: setup, the frame runner, the script, what it prints and how it ends.
#include "app/client/ClientRun.h"

#include <unistd.h>

#include <chrono>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client/ClientBattle.h"
#include "assets/AddressablesManager.h"
#include "battle_scene/SceneLoadScreen.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalServices.h"
#include "engine/services/PlatformSdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSpace.h"
#include "gamedata/tables/SD_VideoList.h"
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

bool IsUnder(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &target) return true;
    }
    return false;
}

/// Posts a press and release at the centre of `target` when the topmost UI element there is
/// `target` or one of its children; false (nothing posted) otherwise.
bool TapObject(engine::GameObject& target) {
    if (!target.ActiveInHierarchy()) return false;
    auto* rect = target.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*rect);
    auto hits = engine::UiEventSystem::RaycastAll(at);
    if (hits.empty() || !IsUnder(hits.front().object, target)) return false;
    engine::Input::Post(engine::InputEvent::PointerDown(at));
    engine::Input::Post(engine::InputEvent::PointerUp(at));
    return true;
}

std::string ButtonLabel(const engine::Ref<CustomButton>& button) {
    CustomButton* b = button.Get();
    if (b == nullptr || !b->GetGameObject().ActiveInHierarchy()) return {};
    engine::Text* label = b->txt_label.Get();
    return label != nullptr && !label->text.empty() ? label->text : b->GetGameObject().Name();
}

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

namespace {

class Run {
public:
    Run(const ClientOptions& options, std::ostream& out)
        : options_(options), out_(out), battle_([this](const std::string& line) {
              if (performing_) {
                  reported_.push_back(line);
              } else {
                  Print(line);
              }
          }) {}

    int Go(engine::Engine& engine, AppLauncher& launcher) {
        launcher.onStep = [this](std::string_view step) {
            lastStep_ = step;
            Print("launcher: " + std::string(step));
        };
        launcher.onDeadEnd = [this](std::string_view reason) {
            if (!deadEnd_) deadEnd_ = std::string(reason);
        };
        engine.AddSceneLoadedHook([this](engine::Scene& scene, engine::LoadSceneMode) {
            lobby_ = scene.Name() == "Lobby";
            if (lobby_) {
                Print(++lobbyLoads_ == 1 ? "lobby: the scene \"Lobby\" is loaded"
                                         : "lobby: the scene \"Lobby\" is loaded again");
            } else if (scene.Name() == "InGame") {
                Print("battle: the scene \"InGame\" is loaded");
                battle_.OnBattleSceneLoaded();
            }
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

    /// The work before each frame; true when the run is over (`result_` set).
    bool BeforeFrame() {
        ShowDialog();
        // A few frames in the lobby first, so that what the return queued there is shown.
        settled_ = lobby_ && next_ >= options_.script.size() && !LoaderBusy() ? settled_ + 1 : 0;
        if (settled_ > kFramesToSettle) {
            return Finish(kLobbyLoaded, lobbyLoads_ > 1 ? "done: the script ran out in the lobby, after " +
                                                              std::to_string(lobbyLoads_ - 1) + " return(s) to it"
                                                        : "done: the script ran out in the lobby");
        }
        if (!battle_.Failure().empty()) {
            return Finish(kScriptFailed, "script failed: line " + std::to_string(options_.script[next_].line) + ": " +
                                             battle_.Failure());
        }
        if (deadEnd_ && ++framesAfterDeadEnd_ > kFramesAfterDeadEnd) {
            return Finish(kDeadEnd, "dead end: " + *deadEnd_);
        }
        if (engine::Application::IsQuitRequested()) {
            return Finish(kQuitBeforeLobby,
                          "quit: the application quit before the script ran out in the lobby (exit code " +
                              std::to_string(engine::Application::ExitCode()) + ")");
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
        battle_.Watch();
        RunScript();
        return false;
    }

    static bool LoaderBusy() {
        auto* loader = engine::Engine::Current().FindObjectOfType<SceneLoadScreen>();
        return loader != nullptr && loader->IsLoading();
    }

    bool Finish(int code, const std::string& line) {
        Print(line);
        result_ = code;
        return true;
    }

    void ShowDialog() {
        MessageBox* box = MessageBox::Instance();
        if (box == nullptr || !box->IsOpen() || box->msglist.empty()) {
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

    void RunScript() {
        if (next_ >= options_.script.size()) return;
        const ScriptAction& action = options_.script[next_];
        if (engine::Time::UnscaledTime() < action.at) return;
        // What the action reports follows its own line.
        performing_ = true;
        const bool done = Perform(action);
        performing_ = false;
        std::vector<std::string> reported = std::move(reported_);
        reported_.clear();
        if (!done) return;
        Print("script: line " + std::to_string(action.line) + ": " + ActionText(action));
        for (const std::string& line : reported) Print(line);
        ++next_;
    }

    bool Perform(const ScriptAction& action) {
        if (BattleDriver::Handles(action.kind)) return battle_.Perform(action);
        switch (action.kind) {
            case ScriptAction::Kind::Tap: {
                const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
                if (engine::UiEventSystem::RaycastAll(centre).empty()) return false;
                engine::Input::Post(engine::InputEvent::PointerDown(centre));
                engine::Input::Post(engine::InputEvent::PointerUp(centre));
                return true;
            }
            case ScriptAction::Kind::Press: {
                engine::GameObject* target = engine::Engine::Current().Find(action.argument);
                return target != nullptr && TapObject(*target);
            }
            case ScriptAction::Kind::Answer: {
                MessageBox* box = MessageBox::Instance();
                if (box == nullptr || !box->IsOpen()) return false;
                const engine::Ref<CustomButton>& button = action.argument == "yes"  ? box->btn_accept
                                                          : action.argument == "no" ? box->btn_cancel
                                                                                    : box->btn_confirm;
                return button.Get() != nullptr && TapObject(button.Get()->GetGameObject());
            }
            default:
                return false;
        }
    }

    const ClientOptions& options_;
    std::ostream& out_;
    std::size_t next_ = 0;
    std::string lastStep_;
    std::optional<std::string> deadEnd_;
    int framesAfterDeadEnd_ = 0;
    bool lobby_ = false;
    int lobbyLoads_ = 0;
    int settled_ = 0;
    bool performing_ = false;
    std::vector<std::string> reported_;
    BattleDriver battle_;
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
        engine::HttpClient::SetRequestObserver([&out](const engine::HttpRequest& request) {
            out << "request: " << request.method << " " << request.url << std::endl;
        });
        AddressablesManager::SetCatalogueFolder(options.catalogue);
        if (!options.server.empty()) {
            engine::Assets::SetRemote(options.server + "content/", persistent / "AssetCache");
        }

        LauncherSceneSettings scene;
        scene.applicationVersion = options.version;
        RegisterLauncherScene(engine, scene);
        if (!engine.LoadScene(kLauncherScene)) {
            err << "client: the launcher scene did not load\n";
            return kSetupFailed;
        }
        AppLauncher* launcher = engine.FindObjectOfType<AppLauncher>();
        if (launcher == nullptr) {
            err << "client: the launcher scene has no launcher\n";
            return kSetupFailed;
        }
        // After the launcher's creation hook has registered the data asset types.
        if (!options.server.empty()) PointSampleVideosAt(options.server);
        Run run(options, out);
        result = run.Go(engine, *launcher);
    }
    return result;
}

}  // namespace plumvale::client
