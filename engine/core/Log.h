// The engine's debug log: three levels and pluggable sinks (stderr, a file, test captures).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;
};

/// Process-wide debug log. Every write reaches every sink, in the order the sinks were added.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;
    using SinkId = int;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    /// Whether a line of `level` written now would reach anything (stderr, the file or a sink),
    /// so that a caller can skip building a text nobody reads.
    static bool Wants(LogLevel level);

    /// Adds a sink; the returned id removes exactly that sink.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    /// The stderr sink is on by default; tests and tools may quiet it or raise its threshold.
    static void SetStderrEnabled(bool enabled);
    static void SetStderrMinLevel(LogLevel level);

    /// Appends every line to a file as well. Returns false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

/// Records every log line written while it is alive. Captures may nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records_; }
    std::size_t Count(LogLevel level) const;
    /// Number of lines of a level whose text contains `fragment`.
    std::size_t Count(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
    Log::SinkId sink_ = 0;
};

}  // namespace engine
