/*
 * Start and Restart share one sequence handle, so a component has a single countdown, and Run
 * invokes the event when it ends.
 */
#include "engine/anim/DelayedEvent.h"

#include "engine/scene/Registry.h"

namespace engine {

void DelayedEvent::Start() { Restart(); }

void DelayedEvent::Restart() {
    // Stopping the earlier run first keeps a Restart during the wait from firing the event twice.
    StopSequence(running_);
    running_ = StartSequence(Run());
}

Sequence DelayedEvent::Run() {
    if (realTime) co_await WaitReal(delay);
    else co_await Wait(delay);
    onElapsed.Invoke();
}

ENGINE_REGISTER_COMPONENT(DelayedEvent) {
    t.Field("delay", &DelayedEvent::delay);
    t.Field("realTime", &DelayedEvent::realTime);
    t.Field("onElapsed", &DelayedEvent::onElapsed);
    t.Operation("Restart", &DelayedEvent::Restart);
}

}  // namespace engine
