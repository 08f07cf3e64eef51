// Events wired to a component's handler with a fixed value (a keypad key's digit):
// the value reaches the handler, and a copy of a template calls its own copy of the
// component.
#include <gtest/gtest.h>

#include <vector>

#include "../support/engine_fixture.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

class Keypad : public Component {
public:
    std::vector<int> typed;
    void Type(int digit) { typed.push_back(digit); }
};

class Key : public Component {
public:
    Event<> onClick;
};

TEST(EventTest, AFixedArgumentReachesTheHandlerOfTheTemplatesOwnCopy) {
    testing_support::EngineFixture f;
    GameObject& pad = f.scene().createTemplate("Pad");
    auto& keypad = pad.addComponent<Keypad>();
    for (int digit : {7, 0}) {
        GameObject& key = f.scene().createObject("Key", &pad.transform());
        key.addComponent<Key>().onClick.addListener(keypad, &Keypad::Type, digit);
    }

    GameObject& copy = instantiate(pad);
    std::vector<Key*> keys = copy.getComponentsInChildren<Key>();
    ASSERT_EQ(keys.size(), 2u);
    keys[0]->onClick.invoke();
    keys[1]->onClick.invoke();
    keys[0]->onClick.invoke();
    EXPECT_EQ(copy.getComponent<Keypad>()->typed, (std::vector<int>{7, 0, 7}));
    EXPECT_TRUE(keypad.typed.empty()) << "the template's own keypad is left alone";

    // Once the keypad is gone its keys do nothing.
    destroy(*copy.getComponent<Keypad>());
    f.frames(1);
    keys[1]->onClick.invoke();
}

} // namespace
