// Internal: the text logged for an exception caught from tween callbacks and setters.
#pragma once

#include <exception>
#include <string>

namespace engine::detail {

std::string DescribeError(std::exception_ptr error);

}  // namespace engine::detail
