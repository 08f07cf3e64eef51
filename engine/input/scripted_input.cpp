/*
 * Builds input events on request and hands them out when their frame is polled. Events without a
 * frame wait in asap_ for the next poll, dated ones wait in queued_, and the release half of a tap
 * waits one poll longer in afterAsap_. Each poll appends to the caller's list, undated events
 * first.
 */
#include "engine/input/scripted_input.h"

namespace engine {

void ScriptedInput::poll(std::int64_t frame, std::vector<InputEvent>& out) {
    for (auto& e : asap_) out.push_back(std::move(e));
    asap_.clear();
    // Done after asap_ has been emptied, so a tap's release comes out one poll after its press.
    asap_.swap(afterAsap_);
    // Includes earlier frames that were never polled: polling 7 straight after 4 delivers 5, 6 and
    // 7, in that order.
    auto end = queued_.upper_bound(frame);
    for (auto it = queued_.begin(); it != end; ++it) out.push_back(std::move(it->second));
    queued_.erase(queued_.begin(), end);
}

void ScriptedInput::push(InputEvent e, std::int64_t frame) {
    if (frame < 0) asap_.push_back(std::move(e));
    else queued_.emplace(frame, std::move(e));
}

void ScriptedInput::pressKey(KeyCode k, std::int64_t frame) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    push(e, frame);
}

void ScriptedInput::releaseKey(KeyCode k, std::int64_t frame) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = k;
    push(e, frame);
}

void ScriptedInput::tapKey(KeyCode k) {
    pressKey(k);
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = k;
    afterAsap_.push_back(e);
}

void ScriptedInput::movePointer(Vec2 position, Vec2 delta, std::int64_t frame) {
    InputEvent e;
    e.type = InputEvent::Type::PointerMove;
    e.position = position;
    e.delta = delta;
    // Updated when queued, not when delivered, so two moveMouseBy({5, 0}) calls starting at x = 0
    // give positions 5 and 10.
    pointer_ = position;
    push(e, frame);
}

void ScriptedInput::moveMouseBy(Vec2 delta, std::int64_t frame) {
    movePointer(pointer_ + delta, delta, frame);
}

void ScriptedInput::scroll(float notches, std::int64_t frame) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.delta = {0, notches};
    push(e, frame);
}

void ScriptedInput::typeText(std::string text, std::int64_t frame) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(text);
    push(e, frame);
}

void ScriptedInput::finger(InputEvent::Type type, int id, Vec2 position, std::int64_t frame) {
    InputEvent e;
    e.type = type;
    e.finger = id;
    e.position = position;
    push(e, frame);
}

} // namespace engine
