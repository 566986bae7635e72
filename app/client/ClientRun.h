// One run of the client: the engine with the sample catalogue, the local platform stand-ins and
// the launcher scene, driven by an input script until it has run out in the lobby or the run
// fails.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/client/ClientScript.h"

namespace plumvale::client {

struct ClientOptions {
    /// The asset catalogue folder (with "catalogue.json").
    std::filesystem::path catalogue;
    /// The settings file of the local platform stand-ins (engine/services/LocalServices.h).
    std::filesystem::path services;
    /// The game server's address ("http://127.0.0.1:<port>/"); when set it replaces the
    /// launching information's server address and the launching service's address, and the
    /// content labels and the sample videos are fetched from it ("content/", "videos/").
    std::string server;
    /// The persistent data folder (preferences, downloads); empty: a fresh temporary folder,
    /// removed at the end, so every run is a cold start.
    std::filesystem::path persistent;
    std::vector<ScriptAction> script;
    /// Frames as fast as possible with the fixed 1/60 s delta; otherwise in real time at 60
    /// frames a second.
    bool fast = false;
    /// Seconds of engine time (unscaled) before the run gives up.
    double timeout = 120.0;
    /// The application's version text of the version line.
    std::string version = "1.0.0";
};

/// Exit codes of a run.
enum ExitCode : int {
    /// Every action of the script ran and the lobby is loaded (again, after a battle).
    kLobbyLoaded = 0,
    kSetupFailed = 1,
    kTimedOut = 2,
    kDeadEnd = 3,
    kQuitBeforeLobby = 4,
    /// An action that can never run: an unknown stage, an empty offer, a victory expected
    /// but the battle lost, ...
    kScriptFailed = 5,
};

/// Points the sample catalogue's video list, as the asset loader caches it, at the videos of
/// the development server `server` ("<server>videos/..."). Needs the data asset types
/// registered (the launcher's creation does it).
void PointSampleVideosAt(const std::string& server);
/// Points the launching service of the catalogue's platform settings, as the asset loader caches
/// them, at the development server `server` (which serves the launching configurations). The
/// same need as PointSampleVideosAt.
void PointLaunchingServiceAt(const std::string& server);

/// Runs the client. Prints to `out`, one line each, as they happen: "launcher: <step>", every
/// dialog ("dialog: <title> | <text> | buttons: <labels>"), every request handed to the
/// network ("request: <method> <address>"), each script action done ("script: ..."), each
/// lobby load ("lobby: ..."), the battle's steps ("battle: ...", "story: ...", "rewards
/// applied: ..."), then the outcome. Setup problems go to `err`. Returns an `ExitCode`.
int RunClient(const ClientOptions& options, std::ostream& out, std::ostream& err);

}  // namespace plumvale::client
