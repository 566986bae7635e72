// The engine's debug log.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    // Recursive, because Write calls the sinks with the lock held and a sink may itself log or
    // change the sinks.
    std::recursive_mutex mutex;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    bool stderrEnabled = true;
    LogLevel stderrMin = LogLevel::Info;
    std::ofstream file;
    /// The lowest level any output takes (3: none), kept by every change of the outputs so
    /// that `Wants` reads it without the lock.
    std::atomic<int> wantedFrom{0};

    // Call with the mutex held after any change of the outputs. With stderr at Warning and nothing
    // else open the result is 1, so Info is not wanted; adding a sink lowers it to 0, as sinks and
    // the file take every level.
    void UpdateWanted() {
        int lowest = 3;
        if (stderrEnabled) lowest = static_cast<int>(stderrMin);
        if (file.is_open() || !sinks.empty()) lowest = 0;
        wantedFrom.store(lowest, std::memory_order_relaxed);
    }
};

LogState& State() {
    // Built on first use, so logging also works during the initialisation of other statics.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    LogRecord record{level, std::string(message)};
    if (s.stderrEnabled && level >= s.stderrMin) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), record.message.c_str());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << record.message << '\n';
        // Flushed line by line, so that lines already written are not lost in the stream's buffer
        // if the process crashes.
        s.file.flush();
    }
    // A sink may add or remove sinks; iterate over a snapshot.
    auto sinks = s.sinks;
    // Because of the snapshot, a sink removed by an earlier one still gets this record, and a sink
    // added now gets only later ones.
    for (auto& [id, sink] : sinks) {
        sink(record);
    }
}

bool Log::Wants(LogLevel level) {
    // The relaxed read takes no lock, so a change made by another thread may be noticed slightly
    // late.
    return static_cast<int>(level) >= State().wantedFrom.load(std::memory_order_relaxed);
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count upwards and are not handed out again on removal, so a stale id does not hit a
    // newer sink.
    SinkId id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    s.UpdateWanted();
    return id;
}

void Log::RemoveSink(SinkId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
    s.UpdateWanted();
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
    s.UpdateWanted();
}

void Log::SetStderrMinLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrMin = level;
    s.UpdateWanted();
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The previous file is closed even if the new one cannot be opened. Closing a stream that has
    // no file sets its fail bit, which clear() removes.
    s.file.close();
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::app);
    s.UpdateWanted();
    return s.file.is_open();
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.UpdateWanted();
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address until its destructor removes
    // the sink.
    sink_ = Log::AddSink([this](const LogRecord& record) { records_.push_back(record); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& r : records_) {
        if (r.level == level) ++n;
    }
    return n;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& r : records_) {
        // An empty fragment is found in every message, so it counts all lines of the level.
        if (r.level == level && r.message.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& r : records_) {
        if (r.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
