// engine::ManualAsyncOperation: an AsyncOperation completed by hand (adapters, tests).
#pragma once

#include "engine/core/AsyncOperation.h"

namespace engine {

class ManualAsyncOperation final : public AsyncOperation {
public:
    ManualAsyncOperation() = default;
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

}  // namespace engine
