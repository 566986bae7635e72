// The game's log wrapper over the engine debug log.
#include "core/PrintLog.h"

#include "engine/core/Log.h"

namespace plumvale {

void PrintLog::WriteInfo(std::string_view text) { engine::Log::Info(text); }
bool PrintLog::InfoWanted() { return engine::Log::Wants(engine::LogLevel::Info); }
void PrintLog::WriteWarning(std::string_view text) { engine::Log::Warning(text); }
void PrintLog::WriteError(std::string_view text) { engine::Log::Error(text); }

}  // namespace plumvale
