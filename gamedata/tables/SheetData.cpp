// The base of every static table.
#include "gamedata/tables/SheetData.h"

#include "core/PrintLog.h"

namespace plumvale {

void SheetData::LogLoadComplete() const { PrintLog::Log(name_ + " Load Complete"); }

}  // namespace plumvale
