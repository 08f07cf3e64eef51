// buildTown: the town's parts in order. The store and the homes come before the people
// points, which are placed from the doorways.
#include "content/scene_parts.h"
#include "content/town/town_materials.h"
#include "content/town/town_parts.h"

namespace Vellmora::content {

TownAnchors buildTown(engine::Scene& scene) {
    TownAnchors anchors;
    town::TownMaterials materials;
    town::Blocks blocks(scene, materials);
    engine::GameObject& root = scene.createObject("Town");
    town::TownBuild t{blocks, anchors, &root.transform()};
    town::buildSky(t);
    town::buildGround(t);
    town::buildBuildings(t);
    town::buildStore(t);
    town::buildPlayerHouse(t);
    town::buildWholesale(t);
    town::buildFountain(t);
    town::buildStreetFurniture(t);
    town::buildPeoplePoints(t);
    return anchors;
}

} // namespace Vellmora::content
