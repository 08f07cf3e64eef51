#pragma once
// The pictures the seller's panel and the storage panel show for each catalogue
// item, and the artwork of the posters, all drawn by the game. Each is made once per
// run and shared.
#include <string>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace Vellmora::content {

struct ProductKind;
struct ShelfDesign;

/// A cardboard box with the kind's picture and colour on it.
engine::SpritePtr orderBoxPicture(const ProductKind& kind);
/// A shelf from the front, stocked with a few colourful goods.
engine::SpritePtr shelfPicture(const ShelfDesign& design);
engine::SpritePtr registerPicture();

enum class DecorationPicture { PottedPlant, TallPlant, Bench, NewspaperRack, DrinksFridge };
engine::SpritePtr decorationPicture(DecorationPicture which);

enum class PosterArt { Welcome, FreshFruit, BigSale };
/// The poster's artwork, portrait (the words are set on the poster in world text).
engine::SpritePtr posterArt(PosterArt which);
/// A poster's catalogue picture: the artwork in its frame, square like the others.
engine::SpritePtr posterPicture(PosterArt which);

/// Signs above the register: a green tick (sale done) and a red cross (wrong change).
engine::SpritePtr tickSign();
engine::SpritePtr crossSign();

} // namespace Vellmora::content
