// Shared pieces of the fuzz targets: a fresh process state per input, the sample catalogue,
// scratch folders and the framing of inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace plumvale::fuzz {

/// The build's sample catalogue (data/catalogue with the packed data file).
std::filesystem::path SampleCatalogue();

/// Turns the engine log's stderr sink off: fuzzed inputs log errors by the thousand.
void QuietLog();

/// A folder in /dev/shm (else the system's temporary folder), made at construction and removed
/// (with everything in it) at destruction; unique per process and name.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A copy of the sample catalogue in a scratch folder, made once per process, so a target can
/// replace one of its files per input.
const std::filesystem::path& ScratchCatalogue();

/// The process as a test starts it: every reset hook run, a persistent-data folder of its own,
/// a fresh current engine. The destructor drops the engine and runs the hooks again, so no state
/// leaks from one input into the next.
class FreshProcess {
public:
    FreshProcess();
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;
    engine::Engine& Engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

/// Points the asset loader at `catalogue` and loads the static data (`LoadAllDatas`). True when
/// every table loaded.
bool LoadStaticData(const std::filesystem::path& catalogue);

/// A process with the sample data loaded, kept from one input to the next because loading costs
/// more than most inputs; rebuilt (`FreshProcess`, then the load) every 128 inputs so that what
/// inputs leave behind stays bounded. Call once per input; traps when the sample data does not
/// load. The caller undoes what its input changed that the next input must not see.
engine::Engine& SampleDataProcess();

/// For targets whose inputs leave reachable objects behind (on `SampleDataProcess`: dropped
/// singletons, the engine's pools; the story runtime's registered types), so libFuzzer would
/// scan the heap for leaks after nearly every input; this turns that off by adding "-detect_leaks=0" to the arguments
/// `LLVMFuzzerInitialize` receives. Address errors are still caught.
void KeepStateAcrossInputs(int* argc, char*** argv);

/// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
/// Writes `bytes` as the whole file; false when it cannot be written.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// An input read front to back: a selector byte, then the rest.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}
    /// The next byte, or 0 past the end.
    std::uint8_t Byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    /// Everything not read yet.
    std::string_view Rest() const { return bytes_; }

private:
    std::string_view bytes_;
};

}  // namespace plumvale::fuzz
