// The common base of engine-owned things (objects and components): identity and the liveness
// token that every Ref reads.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
/// Shared between an engine-owned thing and every Ref to it; outlives the thing.
struct Liveness {
    bool alive = true;
};
struct EngineState;
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    /// Unique for the process run; never reused.
    std::uint64_t InstanceId() const { return id_; }
    /// False once the engine has destroyed this thing (the memory is about to be freed).
    bool IsAlive() const { return life_->alive; }

    /// The token Refs hold; engine use and Ref construction only.
    const std::shared_ptr<detail::Liveness>& LivenessToken() const { return life_; }

protected:
    Object();
    /// A copy is a new thing: fresh identity and liveness, nothing shared with the source.
    Object(const Object&);

private:
    friend struct detail::EngineState;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<detail::Liveness> life_;
    std::uint64_t id_;
};

}  // namespace engine
