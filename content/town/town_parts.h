#pragma once
// The steps buildTown takes, one file each. They share the blocks (materials and
// meshes) and fill the anchors as they go.
#include "content/scene_parts.h"
#include "content/town/blocks.h"

namespace Vellmora::town {

struct TownBuild {
    Blocks& blocks;
    content::TownAnchors& anchors;
    engine::Transform* root; ///< the "Town" object everything hangs under
};

/// Sun, sky, ambient light and haze.
void buildSky(TownBuild& t);
/// Grass, streets with kerbs, pavements and markings, the square's paving, the alley,
/// the hedge round the town and the hills beyond it.
void buildGround(TownBuild& t);
/// The homes, the café and the town hall; every home doorway becomes an anchor.
void buildBuildings(TownBuild& t);
/// The rentable store: a hollow shell with its interior volume and anchors.
void buildStore(TownBuild& t);
/// The player's house with a room for the bed.
void buildPlayerHouse(TownBuild& t);
/// The wholesaler's open-fronted shed and the seller's spot.
void buildWholesale(TownBuild& t);
/// The fountain in the square.
void buildFountain(TownBuild& t);
/// Lamps, trees and benches.
void buildStreetFurniture(TownBuild& t);
/// Where people spawn and wander, where bins and loose props go, the player's spawn.
void buildPeoplePoints(TownBuild& t);

} // namespace Vellmora::town
