// An item's kind is worked by the handler on its object: the item keeps the shared
// cooldown, the hint and whether its wired event fires after the handler.
#include <gtest/gtest.h>

#include "../support/world_fixture.h"
#include "game/world/item_handler.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

class CountingHandler : public engine::Component, public ItemHandler {
public:
    int calls = 0;
    bool fires = false;
    void OnInteract(ItemScript&) override { ++calls; }
    bool FiresItemEvent() const override { return fires; }
};

TEST(InteractionHandler, TheKindsWorkIsTheHandlersAndTheItemKeepsItsRules) {
    struct Case {
        const char* what;
        ItemType kind;
        bool fires;
        int calls;  ///< after two presses 0.2 s apart
        int events; ///< the item's wired event
    };
    const Case cases[] = {
        {"a door: the handler once, within the cooldown", ItemType::Door, false, 1, 0},
        {"a kind whose event fires after the handler", ItemType::OrderBox, true, 1, 1},
        {"a kind the item works itself never asks a handler", ItemType::Bin, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemScript* item = nullptr;
        CountingHandler* handler = nullptr;
        WorldFixture f([&](engine::Scene& s) {
            testing_support::addPlayer(s, {});
            engine::GameObject& g = s.createObject("Thing");
            item = &g.addComponent<ItemScript>();
            item->itemType = c.kind;
            handler = &g.addComponent<CountingHandler>();
            handler->fires = c.fires;
        });
        int events = 0;
        item->eventToInvokeWhenInteract.addListener([&events] { ++events; });
        f.seconds(1.0);
        item->Interact();
        f.seconds(0.2);
        item->Interact();
        EXPECT_EQ(handler->calls, c.calls);
        EXPECT_EQ(events, c.events);
    }
}

} // namespace
