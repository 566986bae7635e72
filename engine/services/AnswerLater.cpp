// The hidden object whose delayed calls carry the local services' answers.
#include "engine/services/AnswerLater.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

class ServiceAnswers final : public Component {};

Ref<ServiceAnswers>& Carrier() {
    static Ref<ServiceAnswers> carrier;
    return carrier;
}

}  // namespace

void AnswerLater(std::function<void()> answer) {
    if (Engine::TryCurrent() == nullptr) {
        throw std::logic_error("engine_services: a service answer needs a running engine");
    }
    // The carrier belongs to the running engine and goes with it; the Ref then reads none and
    // the next engine gets a new one.
    Ref<ServiceAnswers>& carrier = Carrier();
    if (!carrier || carrier->IsPendingDestroy()) {
        GameObject& object = GameObject::Create("Service answers");
        DontDestroyOnLoad(object);
        carrier = &object.AddComponent<ServiceAnswers>();
    }
    carrier->Invoke(std::move(answer), 0.0f);
}

}  // namespace engine
