// Shared pieces of the fuzz targets.
#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "assets/AddressablesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetHooks.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale::fuzz {

// Gives fuzz targets a repeatable starting point: scratch folders, a reset engine and loaded
// sample data. FreshProcess brackets an engine's life with the reset hooks, and SampleDataProcess
// keeps one such process across calls and replaces it periodically. The scratch folders and the
// kept process sit in function statics, so they are made on first use. The file helpers report
// failure through their result.
std::filesystem::path SampleCatalogue() { return std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue"; }

void QuietLog() { engine::Log::SetStderrEnabled(false); }

namespace {

// In memory where the system has such a folder: targets write a file or commit a transaction
// per input.
std::filesystem::path ScratchBase() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view name)
    : path_(ScratchBase() / ("plumvale-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name))) {
    std::error_code error;
    // Clears what an earlier process with the same id may have left; the error-code overloads keep
    // a failure from throwing.
    std::filesystem::remove_all(path_, error);
    std::filesystem::create_directories(path_, error);
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

const std::filesystem::path& ScratchCatalogue() {
    static const ScratchFolder folder("catalogue");
    static const bool copied = [] {
        std::error_code error;
        std::filesystem::copy(SampleCatalogue(), folder.Path(), std::filesystem::copy_options::recursive, error);
        return !error;
    }();
    (void)copied;
    return folder.Path();
}

namespace {

const std::filesystem::path& PersistentFolder() {
    static const ScratchFolder folder("persistent");
    return folder.Path();
}

}  // namespace

FreshProcess::FreshProcess() {
    // The hooks go first, so nothing they reset can undo the seed and folder set below.
    engine::ResetHooks::RunAll();
    engine::Random::Seed(1);
    engine::Application::SetPersistentDataPath(PersistentFolder().string());
    engine_ = std::make_unique<engine::Engine>();
}

FreshProcess::~FreshProcess() {
    // Dropped by hand: members are destroyed after the destructor's body, so the engine would
    // otherwise still be alive while the hooks run.
    engine_.reset();
    engine::ResetHooks::RunAll();
}

bool LoadStaticData(const std::filesystem::path& catalogue) {
    AddressablesManager::SetCatalogueFolder(catalogue);
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return false;
    data->LoadAllDatas();
    return data->Sheetdata() != nullptr && !data->Sheetdata()->Failed();
}

engine::Engine& SampleDataProcess() {
    // Left alive at exit: the engine must not outlive the process-wide registries it uses.
    static FreshProcess* process = nullptr;
    static int inputs = 0;
    // The first call skips the count, as `||` stops at the null test; call 129 is the one that
    // brings it to 128 and rebuilds. Deleting comes before creating because the old destructor
    // runs the hooks, which would otherwise hit the new process.
    if (process == nullptr || ++inputs % 128 == 0) {
        delete process;
        process = new FreshProcess();
        if (!LoadStaticData(SampleCatalogue())) __builtin_trap();
    }
    return process->Engine();
}

void KeepStateAcrossInputs(int* argc, char*** argv) {
    static std::vector<char*> arguments;
    // A writable static array, because `argv` holds `char*` and keeps pointing here after the
    // return.
    static char flag[] = "-detect_leaks=0";
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(flag);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed buffered write into the result; the stream's destructor would
    // hide it.
    return static_cast<bool>(out.flush());
}

}  // namespace plumvale::fuzz
