// The props of the town: doors on the houses and the store, bins, and at the free
// spots boxes, money bags, old papers and repair jobs; the player's bed; the dirt
// templates customers leave behind.
#include <array>

#include "content/scene_parts.h"
#include "content/town/town_plan.h"
#include "content/world/prop_parts.h"

namespace Vellmora::content {

namespace {

enum class Spot { MoneyBag, Box, OldPaper, Repair };

/// What stands at the free spots, in the order of the spots (repeated when there
/// are more spots than entries).
constexpr std::array<Spot, 12> kSpotPlan = {
    Spot::MoneyBag, Spot::Box,      Spot::OldPaper, Spot::MoneyBag, Spot::Repair,   Spot::Box,
    Spot::MoneyBag, Spot::OldPaper, Spot::Repair,   Spot::Box,      Spot::MoneyBag, Spot::OldPaper,
};
/// The one money bag that is not remembered: it is back after every restart.
constexpr int kUntrackedBagSpot = 3;

const std::array<const char*, 3> kNotes = {
    "\"Premises on Main Street for rent. Ask for the keys at the door.\"",
    "\"Wholesale goods every day across the street. Cash only.\"",
    "\"Customers like a clean floor and a fair price.\"",
};

int bagAmount(int order) {
    return order == 0 ? 250 : 50 + 50 * (order % 4);
}

} // namespace

std::vector<engine::GameObject*> buildWorldProps(engine::Scene& scene, const TownAnchors& town) {
    using namespace props;
    int doorIndex = 0;
    for (const engine::GameObject* doorway : town.houseDoorways)
        if (doorway) buildDoor(scene, *doorway, indexed("HouseDoor_", doorIndex++), town::P::wood,
                                {town::kHomeDoorWidth, town::kHomeDoorHeight});
    // Named for the sign that hangs on its leaf ("StoreDoor/Leaf").
    if (town.storeDoorway) buildDoor(scene, *town.storeDoorway, "StoreDoor", town::P::darkWood,
                                        {town::kStoreDoorWidth, town::kStoreDoorHeight});

    int binIndex = 0;
    for (const engine::GameObject* spot : town.binSpots)
        if (spot) buildBin(scene, *spot, binIndex++);

    int bags = 0, notes = 0;
    for (std::size_t k = 0; k < town.propSpots.size(); ++k) {
        const engine::GameObject* spot = town.propSpots[k];
        if (!spot) continue;
        const int index = static_cast<int>(k);
        switch (kSpotPlan[k % kSpotPlan.size()]) {
        case Spot::MoneyBag:
            buildMoneyBag(scene, *spot, index, bagAmount(bags++),
                          index == kUntrackedBagSpot ? std::string()
                                                     : indexed("Collected_MoneyBag_", index));
            break;
        case Spot::Box:
            buildLooseBox(scene, *spot, index);
            break;
        case Spot::OldPaper:
            buildOldPaper(scene, *spot, index,
                          kNotes[static_cast<std::size_t>(notes++) % kNotes.size()]);
            break;
        case Spot::Repair:
            buildRepairJob(scene, *spot, index);
            break;
        }
    }

    if (town.bedSpot) buildBed(scene, *town.bedSpot);

    return {
        &buildDirtTemplate(scene, "Dirt_Mud", engine::Color::rgb8(92, 70, 48), 11),
        &buildDirtTemplate(scene, "Dirt_Spill", engine::Color::rgb8(150, 120, 60, 220), 23),
        &buildDirtTemplate(scene, "Dirt_Dust", engine::Color::rgb8(120, 116, 108, 200), 37),
    };
}

} // namespace Vellmora::content
