// The seller: the wholesaler across Main Street who sells fittings and stock. At the
// first meetings she introduces herself and the town, one line a talk.
#include "content/people/character_model.h"
#include "content/scene_parts.h"
#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "game/people/speech.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

// Takes only the spot from the town; the missing-spot case is tolerated, so she is built complete
// either way and can still be talked to.
void buildSeller(engine::Scene& scene, const TownAnchors& town) {
    CharacterLook look;
    look.skin = engine::Color::rgb8(198, 150, 116);
    look.hair = engine::Color::rgb8(150, 90, 52);
    look.shirt = engine::Color::rgb8(178, 84, 70);
    look.trousers = engine::Color::rgb8(70, 62, 58);
    look.apron = true;
    look.apronColor = engine::Color::rgb8(214, 196, 150);
    look.hairStyle = HairStyle::Long;
    look.height = 0.96f;
    const CharacterModel model = buildCharacterModel(scene, "Seller", look);
    engine::GameObject& seller = *model.root;
    if (town.sellerSpot) {
        const engine::Transform& spot = town.sellerSpot->transform();
        // The marker's rotation is copied along with its position, so turning the spot in the town
        // turns her too.
        seller.transform().setPositionAndRotation(spot.position(), spot.rotation());
    } else {
        engine::log::warn("seller: no spot in the town; she stands at the origin");
    }
    // Targeted by the player's interaction ray as a character.
    seller.setTag("Character");
    // The centre is raised by half of kCharacterHeight so that the capsule stands on the root's
    // height instead of sinking half below it. Its size does not follow look.height: she is drawn
    // at 0.96 but collides at the full constant.
    seller.addComponent<engine::CapsuleCollider>(0.35f, kCharacterHeight, 1,
                                                 engine::Vec3{0, kCharacterHeight * 0.5f, 0});

    ItemScript& item = seller.addComponent<ItemScript>();
    item.itemType = ItemType::Seller;
    item.interactionType = InteractionType::Talk;
    item.Name = "Mira, the wholesaler";

    SellerScript& script = seller.addComponent<SellerScript>();
    script.Name = "Mira";
    // Four conversations from seven string literals: neighbouring literals without a comma join
    // into one line, so a comma added inside a pair would split it into an extra talk. Keep the
    // order, since each line builds on the one before, from renting the store to opening it.
    script.MeetingConversations = {
        "Oh, a new face! I'm Mira. I run the wholesale here on the south side of Main Street.",
        "The empty store across the road is up for rent. Its keys hang by the door, and the "
        "sign says what the landlord wants for it.",
        "Once it's yours, come back to me. I sell shelves, a cash register, posters and boxes "
        "of stock, delivered to your door.",
        "Price your goods fairly, flip the sign on your door to open, and folks will come. "
        "Now, shall we have a look at my catalogue?",
    };
}

} // namespace Vellmora::content
