#pragma once
// Input for tests and bots: events queued for a given frame (or the next one).
#include <map>

#include "engine/input/input_event.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;

    /// Queues an event for frame `frame`; frame -1 means the next frame polled.
    void push(InputEvent e, std::int64_t frame = -1);
    void pressKey(KeyCode k, std::int64_t frame = -1);
    void releaseKey(KeyCode k, std::int64_t frame = -1);
    /// Press in the next frame, release in the one after.
    void tapKey(KeyCode k);
    void movePointer(Vec2 position, Vec2 delta = {}, std::int64_t frame = -1);
    void moveMouseBy(Vec2 delta, std::int64_t frame = -1);
    void scroll(float notches, std::int64_t frame = -1);
    void typeText(std::string text, std::int64_t frame = -1);
    void finger(InputEvent::Type type, int id, Vec2 position, std::int64_t frame = -1);

    bool empty() const { return queued_.empty() && asap_.empty(); }

private:
    std::multimap<std::int64_t, InputEvent> queued_;
    std::vector<InputEvent> asap_;
    std::vector<InputEvent> afterAsap_;
    Vec2 pointer_{};
};

} // namespace engine
