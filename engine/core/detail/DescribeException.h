// Internal: the text the engine logs for a caught exception.
#pragma once

#include <exception>
#include <string>

namespace engine::detail {

/// "what()" of an exception, or a stand-in for non-standard ones.
std::string DescribeException(std::exception_ptr error);

}  // namespace engine::detail
