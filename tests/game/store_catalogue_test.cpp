// The seller's catalogue as content: the names that become saved keys, the economy
// of the product table, and the structure of every template that the store's
// behaviour (buying, placing, stocking, pricing, the register) works on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "content/shop/shop_tuning.h"
#include "content/store/store_parts.h"
#include "engine/animation/animation.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/saved_keys.h"
#include "game/store/object_placing.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using content::Catalogue;
using content::ProductKind;
using engine::GameObject;
using engine::Vec3;

namespace {

// Builds the whole catalogue in a scene of its own for every test, so that a test may instantiate
// templates without touching the next one's.
class StoreCatalogueTest : public ::testing::Test {
protected:
    StoreCatalogueTest() : f([this](engine::Scene& s) { cat = content::buildCatalogue(s); }) {}

    // Finds a template by its object name. An unknown name is reported as a failure, but the first
    // item is still returned to give the caller a valid reference, so later failures in the same
    // test may concern the wrong item.
    GameObject& item(const std::string& name) const {
        for (GameObject* g : cat.equipments)
            if (g->name() == name) return *g;
        ADD_FAILURE() << "no catalogue item " << name;
        return *cat.equipments.front();
    }
    // Every entry of cat.equipments must carry this component, as the result is used without a
    // null check.
    static PhysicalEquipmentDetails& details(const GameObject& g) {
        return *g.getComponent<PhysicalEquipmentDetails>();
    }
    std::vector<GameObject*> ofType(EquipmentType type) const {
        std::vector<GameObject*> out;
        for (GameObject* g : cat.equipments)
            if (details(*g).equipmentType == type) out.push_back(g);
        return out;
    }

    // Must stay declared before f: the callback handed to f assigns to cat, so cat has to be
    // constructed by the time f builds its scene. Members are constructed in the order of
    // declaration, not in that of the initialiser list.
    Catalogue cat;
    testing_support::EngineFixture f;
};

/// The root's own volume (the hologram's trigger, the fitting's body once placed).
engine::BoxCollider& volumeOf(const GameObject& root) {
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a reference.
    auto* box = root.getComponent<engine::BoxCollider>();
    EXPECT_NE(box, nullptr) << root.name();
    return *box;
}

/// A point in the root's frame.
Vec3 inRoot(const GameObject& root, const engine::Transform& t) {
    // Undoes the root's position and rotation, so the same limits hold for a template and for a
    // copy placed and turned in the shop.
    return root.transform().inverseTransformPoint(t.position());
}

// p must be in the frame of the collider's own object, since only the box's centre and size are
// used. The comparison is strict: with no margin a point exactly on a face is outside. A margin
// widens the box on every side, so a half width of 0.5 with 0.3 takes in points up to 0.8 from the
// centre.
bool insideBox(Vec3 p, const engine::BoxCollider& box, float margin = 0) {
    const Vec3 d = p - box.center(), h = box.size() * 0.5f;
    return std::fabs(d.x) < h.x + margin && std::fabs(d.y) < h.y + margin &&
           std::fabs(d.z) < h.z + margin;
}

// --- Names and saved keys -------------------------------------------------------

TEST_F(StoreCatalogueTest, NamesAreUniqueAndCanNeverCollideAsSavedKeys) {
    // Keys are plain concatenations: N, N + "_Count", N + i + "_PosX", F + e + "_Item"
    // + s, "ProducSellingPrice" + N. A name of letters and spaces only ends before
    // the first digit or underscore of any of its keys, so no two names' keys can
    // coincide; the fixed keys must not be names or the start of one either.
    const std::vector<std::string> fixed = {std::string(Keys::Money),
                                            std::string(Keys::Experience),
                                            std::string(Keys::LastXPEarnedMoney),
                                            std::string(Keys::ProfileName),
                                            std::string(Keys::CashierHired),
                                            std::string(Keys::CleanerHired),
                                            std::string(Keys::Day),
                                            std::string(Keys::MeetBeforeSeller),
                                            std::string(Keys::MouseSensivity),
                                            std::string(Keys::Music),
                                            std::string(Keys::QualitySetting),
                                            "IsRented",
                                            "ShopName",
                                            "ShopSignColor",
                                            "ProducSellingPrice"};
    std::set<std::string> names;
    // Shared by fittings and products, so that a product may not take the name of a fitting
    // either: both end up in the same set.
    const auto check = [&](const std::string& name) {
        EXPECT_TRUE(names.insert(name).second) << name << " is used twice";
        // Leaves only the lambda, not the test, and keeps front() and back() below from being
        // called on an empty string.
        ASSERT_FALSE(name.empty());
        // The cast matters: isalpha() is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        for (char c : name)
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == ' ')
                << '"' << name << "\" has a character that can run into a key's number";
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        // rfind() with position 0 can match only at the start, so "ShopName Board" would be
        // refused and "My ShopName" would pass.
        for (const std::string& k : fixed)
            EXPECT_NE(name.rfind(k, 0), 0u) << name << " starts like " << k;
    };
    // The name that goes into the saved keys and the object's name must agree; item() looks
    // templates up by the latter.
    for (GameObject* g : cat.equipments) {
        check(details(*g).Name);
        EXPECT_EQ(g->name(), details(*g).Name);
    }
    for (GameObject* p : cat.products)
        check(p->getComponent<SellableObject>()->Name);
    EXPECT_EQ(names.size(), cat.equipments.size() + cat.products.size());

    // And, spelled out on a busy store, the keys of different names never meet.
    std::map<std::string, std::string> owner;
    // owner remembers the first name that produced each key. A key met again is accepted from the
    // same name and refused from a different one.
    for (const std::string& n : names) {
        std::vector<std::string> keys = {n, Keys::RecordCount(n), Keys::ProducSellingPrice(n)};
        // Numbers of one, two and three digits, because a clash would come from a name running
        // into the digits after it.
        for (int i : {0, 1, 7, 12, 123})
            for (const char* suffix : {"_PosX", "_RotZ", "_ScaleY"})
                keys.push_back(Keys::Record(n, i, suffix));
        for (int e : {0, 3, 41})
            for (int s : {0, 5, 44})
                keys.push_back(Keys::SlotMark(n, e, s));
        for (const std::string& k : keys) {
            // emplace() leaves an existing entry alone, so it->second is still the first owner
            // when the key is already taken.
            const auto [it, fresh] = owner.emplace(k, n);
            EXPECT_TRUE(fresh || it->second == n)
                << k << " belongs to " << it->second << " and " << n;
        }
    }
}

TEST_F(StoreCatalogueTest, TheCatalogueHasEveryTabFilledAndTheProductsInTableOrder) {
    const auto& kinds = content::productKinds();
    EXPECT_GE(kinds.size(), 10u);
    // The loop below uses one index for both lists, so a difference in length has to end the test
    // here.
    ASSERT_EQ(cat.products.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(cat.products[i]->getComponent<SellableObject>()->Name, kinds[i].name);
        const auto* order = item(content::orderBoxName(kinds[i])).getComponent<OrderBox>();
        ASSERT_NE(order, nullptr);
        // Compared by address: the box must refer to the very template in the product list, not to
        // another one of the same name.
        EXPECT_EQ(order->sellableObjectTemplate.get(), cat.products[i]);
    }
    // With a box found for each kind above, equal counts mean that no further item is of this
    // type.
    EXPECT_EQ(ofType(EquipmentType::Sellable).size(), kinds.size());
    EXPECT_GE(ofType(EquipmentType::Poster).size(), 2u);
    // Shelves of three sizes, the register and decorations.
    EXPECT_EQ(content::shelfDesigns().size(), 3u);
    // Three shelves, one register and at least three real decorations: seven or more.
    EXPECT_GE(ofType(EquipmentType::Decoration).size(), content::shelfDesigns().size() + 1 + 3);
    for (GameObject* g : cat.equipments) {
        EXPECT_TRUE(g->isTemplate()) << g->name();
        ASSERT_TRUE(details(*g).ImageSprite && details(*g).ImageSprite->texture) << g->name();
    }
}

// --- The economy ------------------------------------------------------------------

TEST_F(StoreCatalogueTest, EveryKindSellsAtItsDefaultPriceAndItsBoxCostsItsUnits) {
    for (const ProductKind& k : content::productKinds()) {
        SCOPED_TRACE(k.name);
        // A cost of zero would make the price band below impossible to meet. For a cost of 4 the
        // selling price may lie from 5 to 11.
        EXPECT_GT(k.buyingPrice, 0);
        // "Average! Good": above cost, below the three times that customers refuse.
        EXPECT_GT(k.sellingPrice, k.buyingPrice);
        EXPECT_LT(k.sellingPrice, k.buyingPrice * 3);
        EXPECT_GE(k.perBox, 6);
        EXPECT_LE(k.perBox, 24);
        // A box gives no discount: 12 units bought at 4 each must cost 48.
        EXPECT_EQ(k.boxPrice, k.perBox * k.buyingPrice);
        EXPECT_GE(k.experience, 0);
        EXPECT_LE(k.experience, 10);
        // The fitting details on the box repeat the table's figures, and the two must not drift
        // apart.
        const auto& box = details(item(content::orderBoxName(k)));
        EXPECT_EQ(box.Price, k.boxPrice);
        EXPECT_EQ(box.Experience, k.experience);
    }
}

TEST_F(StoreCatalogueTest, ANewShopCanStartAndItsFirstShelfPaysBackWithinTwoDays) {
    // Made only to read its default starting money and experience, so a change to those defaults
    // is tested against the prices here.
    AdvancedGameManager gm;
    const int startXp = gm.StartingExperienceAmount;
    const auto& kinds = content::productKinds();
    std::vector<const ProductKind*> staples, dear;
    for (const ProductKind& k : kinds) {
        // The two lists are independent: a product that costs 10 or more and is open from the
        // start would land in both, and the check on dear goods then fails for it.
        if (k.experience <= startXp) staples.push_back(&k);
        if (k.buyingPrice >= 10) dear.push_back(&k);
    }
    EXPECT_GE(staples.size(), 4u) << "cheap staples on sale from the start";
    EXPECT_GE(dear.size(), 3u) << "dearer goods to grow into";
    for (const ProductKind* d : dear)
        EXPECT_GT(d->experience, startXp) << d->name;

    const content::ShelfDesign& first = content::shelfDesigns().front();
    EXPECT_LE(first.experience, startXp);
    // One sum for everything a first day needs. Raising any single price in it can break the
    // start, even if that price looks harmless alone.
    EXPECT_LE(details(item("Cash Register")).Experience, startXp);
    // Rent, the first shelf, the register and a box of each staple.
    int kit = content::kStoreRentPrice + first.price + details(item("Cash Register")).Price;
    for (const ProductKind* s : staples)
        kit += s->boxPrice;
    EXPECT_LE(kit, gm.StartingMoneyAmount);

    // A shelf restocked twice a day sells three fillings (see the product table's
    // arithmetic); at the default price it is paid back within two days whatever
    // staple it holds, and within one day with the best of them.
    const int capacity = first.levels * first.slotsPerLevel;
    // A start value above any real result, so the first staple replaces it.
    double fastest = 1e9;
    for (const ProductKind* s : staples) {
        // Days until the margin has paid for the shelf. For example, a shelf of 24 slots for 300
        // with a margin of 4 a unit earns 3 x 24 x 4 = 288 a day and takes about 1.04 days. The
        // 3.0 keeps the division from being done in integers.
        const double days = first.price / (3.0 * capacity * (s->sellingPrice - s->buyingPrice));
        EXPECT_LE(days, 2.0) << s->name;
        fastest = std::min(fastest, days);
    }
    EXPECT_LE(fastest, 1.0);
    // Bigger shelves hold more and cost no more per slot than twice the first.
    for (const content::ShelfDesign& d : content::shelfDesigns()) {
        // Cast first, or the integer division would drop the fraction and let a shelf that is
        // slightly too dear pass.
        const double perSlot = static_cast<double>(d.price) / (d.levels * d.slotsPerLevel);
        EXPECT_LE(perSlot, 2.0 * first.price / capacity) << d.name;
    }
}

// --- Products ---------------------------------------------------------------------

TEST_F(StoreCatalogueTest, ProductsAreCheapToDrawAndEveryCopySharesItsKindsMeshAndMaterial) {
    // Addresses of the meshes seen so far; two kinds that share one mesh show up as a failed
    // insert.
    std::set<const engine::Mesh*> meshes;
    for (std::size_t i = 0; i < cat.products.size(); ++i) {
        const GameObject& p = *cat.products[i];
        const ProductKind& k = content::productKinds()[i];
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(p.compareTag("Sellable"));
        auto* s = p.getComponent<SellableObject>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->BuyingPrice, k.buyingPrice);
        EXPECT_EQ(s->SellingPrice, k.sellingPrice);
        EXPECT_TRUE(s->isAvailable);
        ASSERT_TRUE(s->sprite && s->sprite->texture);
        auto* col = p.getComponent<engine::BoxCollider>();
        ASSERT_NE(col, nullptr);
        // A trigger, so goods standing on a shelf do not push other bodies.
        EXPECT_TRUE(col->isTrigger());
        auto* r = p.getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->mesh());
        // A full shop holds some 20,000 of them.
        EXPECT_LE(r->mesh()->triangleCount(), 200u);
        // Printed for whoever tunes the shapes: the log shows how near each kind is to the limit,
        // also when the test passes.
        std::printf("%-14s %3zu triangles\n", k.name.c_str(), r->mesh()->triangleCount());
        // Twelve triangles make a plain box, the simplest solid allowed here.
        EXPECT_GE(r->mesh()->triangleCount(), 12u);
        EXPECT_TRUE(meshes.insert(r->mesh().get()).second) << "a shape of its own";
        // It stands on its origin, inside its trigger box.
        const engine::Bounds b = r->mesh()->bounds();
        // With its lowest point at height 0, a product put at a slot's position stands on the
        // board instead of sinking in or floating.
        EXPECT_NEAR(b.min().y, 0.0f, 0.002f);
        EXPECT_NEAR(col->size().y, b.size().y, 0.001f);
    }
    // Two copies of one template, compared by address: a mesh or material duplicated per copy
    // would multiply with the number of products in the shop.
    GameObject& a = engine::instantiate(*cat.products[0], {1, 0, 0}, {});
    GameObject& b = engine::instantiate(*cat.products[0], {2, 0, 0}, {});
    const auto* ra = a.getComponent<engine::MeshRenderer>();
    const auto* rb = b.getComponent<engine::MeshRenderer>();
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    EXPECT_FALSE(ra->hasInstancedMaterials());
}

TEST_F(StoreCatalogueTest, FarAwayProductsDrawTheirCurvesCutCoarserAndKeepTheirShapes) {
    // Round shapes and arches have a cheaper far mesh; boxes, wedges and the shapes
    // faceted by design (the square bottle, the six-sided honey jar) have none.
    const std::map<std::string, bool> hasFar{
        {"Water", true},   {"Milk", false},         {"Bread", true},      {"Apples", true},
        {"Cola", true},    {"Oranges", true},       {"Chocolate", false}, {"Eggs", true},
        {"Cereal", false}, {"Orange Juice", false}, {"Jam", true},        {"Cheese", false},
        {"Honey", false},  {"Coffee", true},        {"Olive Oil", false}, {"Wine", true}};
    // Together with the lookup by name below, this makes the map cover the products exactly. A new
    // product has to be entered here with a decision on its far mesh.
    ASSERT_EQ(cat.products.size(), hasFar.size());
    std::size_t fineTriangles = 0, coarseTriangles = 0;
    for (std::size_t i = 0; i < cat.products.size(); ++i) {
        const ProductKind& k = content::productKinds()[i];
        SCOPED_TRACE(k.name);
        const auto* r = cat.products[i]->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // Checked before at(), which would throw on a missing name.
        ASSERT_EQ(hasFar.count(k.name), 1u);
        ASSERT_EQ(r->farMesh() != nullptr, hasFar.at(k.name));
        if (!r->farMesh()) continue;
        const engine::Mesh &fine = *r->mesh(), &coarse = *r->farMesh();
        EXPECT_LT(coarse.triangleCount(), fine.triangleCount());
        fineTriangles += fine.triangleCount();
        coarseTriangles += coarse.triangleCount();
        // Both meshes hang on one renderer with one list of materials, so their parts have to
        // correspond.
        EXPECT_EQ(coarse.subMeshes().size(), fine.subMeshes().size());
        // The same outline, cut coarser: inside the fine one's box and nearly filling it.
        const engine::Bounds a = fine.bounds(), b = coarse.bounds();
        const auto on = [](Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        // On an axis where the fine mesh measures 0.10, the coarse one must measure at least 0.08
        // and may stick out by no more than 0.001 at either end. A bigger loss would show as a
        // jump in size at the switch.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(on(b.min(), axis), on(a.min(), axis) - 0.001f) << axis;
            EXPECT_LE(on(b.max(), axis), on(a.max(), axis) + 0.001f) << axis;
            EXPECT_GE(on(b.size(), axis), on(a.size(), axis) * 0.8f) << axis;
        }
        // Never swapped within reach; past the far side of the store no more.
        EXPECT_GE(r->farDistance(), 3.0f);
        EXPECT_LE(r->farDistance(), 10.0f);
        // The far mesh has to reach the copies, since those are what stands on the shelves.
        const GameObject& copy = engine::instantiate(*cat.products[i], {1, 0, 0}, {});
        EXPECT_EQ(copy.getComponent<engine::MeshRenderer>()->farMesh(), r->farMesh());
    }
    // Integer form of coarse <= 70% of fine: 1000 fine triangles allow 700 coarse ones. The sum is
    // judged, so a kind that saves less can be made up for by the others.
    EXPECT_LE(coarseTriangles * 10, fineTriangles * 7) << "far meshes cost 30% less at least";
}

// --- Order boxes ------------------------------------------------------------------

TEST_F(StoreCatalogueTest, AnOrderBoxHoldsOneUnitPerSlotInsideItsWalls) {
    for (std::size_t i = 0; i < cat.products.size(); ++i) {
        const ProductKind& k = content::productKinds()[i];
        SCOPED_TRACE(k.name);
        // Has to come before the component below, which is also called item and hides the
        // fixture's lookup for the rest of the loop body.
        const GameObject& box = item(content::orderBoxName(k));
        EXPECT_TRUE(box.compareTag("Item"));
        EXPECT_EQ(details(box).equipmentType, EquipmentType::Sellable);
        EXPECT_EQ(box.getComponent<ObjectPlacing>(), nullptr)
            << "boxes are never placed as holograms";
        auto* item = box.getComponent<ItemScript>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemType, ItemType::OrderBox);
        auto* order = box.getComponent<OrderBox>();
        ASSERT_NE(order, nullptr);
        auto* area = box.getComponent<ArrayableArea>();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(order->arrayableArea.get(), area);
        EXPECT_EQ(order->collider.get(), box.getComponent<engine::BoxCollider>());
        // Solid, unlike the fittings' trigger volumes: the box is a loose body that has to rest on
        // things.
        EXPECT_FALSE(order->collider->isTrigger());
        ASSERT_NE(box.getComponent<engine::Rigidbody>(), nullptr);
        ASSERT_TRUE(order->animation);
        EXPECT_NE(order->animation->state("Open"), nullptr);
        // The lid must stay shut until the game plays "Open"; a box that plays it by itself would
        // appear already opened.
        EXPECT_FALSE(order->animation->playAutomatically);
        ASSERT_TRUE(order->spriteProduct);
        EXPECT_EQ(order->spriteProduct->sprite,
                  cat.products[i]->getComponent<SellableObject>()->sprite);
        ASSERT_TRUE(order->textCount);
        // The label starts at the full count, since a new box is sold filled.
        EXPECT_EQ(order->textCount->text(), std::to_string(k.perBox));

        ASSERT_EQ(area->PlacablePoints.size(), static_cast<std::size_t>(k.perBox));
        // Size of one unit, taken from its trigger box and used as the room that each slot has to
        // offer.
        const Vec3 unit = cat.products[i]->getComponent<engine::BoxCollider>()->size();
        const engine::BoxCollider& walls = *box.getComponent<engine::BoxCollider>();
        for (std::size_t s = 0; s < area->PlacablePoints.size(); ++s) {
            const PlacablePoint* p = area->PlacablePoints[s].get();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->isAvailable);
            EXPECT_EQ(p->MainContainer.get(), &box);
            // The slot finder must never take a carried box's own slots for a shelf's.
            EXPECT_EQ(p->gameObject().getComponent<engine::Collider>(), nullptr);
            EXPECT_FALSE(p->gameObject().compareTag("Point"));
            // The unit standing on the slot keeps inside the walls and under the lid.
            const Vec3 at = p->transform().localPosition();
            // This and the next check test two opposite corners of the standing unit. Both boxes
            // are aligned to the same axes, so with these two inside, the whole unit is.
            EXPECT_TRUE(insideBox(at + Vec3{unit.x * 0.5f, unit.y, unit.z * 0.5f}, walls));
            // Subtracting -0.001 lifts the lower corner slightly. A slot lying exactly on the
            // bottom face would otherwise fail the strict comparison.
            EXPECT_TRUE(insideBox(at - Vec3{unit.x * 0.5f, -0.001f, unit.z * 0.5f}, walls));
            // Each pair once. Two units keep apart if they are at least a unit's size from each
            // other along x or along z. Height is not considered, so slots stacked on top of each
            // other would fail.
            for (std::size_t o = 0; o < s; ++o) {
                const Vec3 d = at - area->PlacablePoints[o]->transform().localPosition();
                EXPECT_TRUE(std::fabs(d.x) >= unit.x || std::fabs(d.z) >= unit.z)
                    << s << " meets " << o;
            }
        }
    }
}

// --- Fittings and their holograms ---------------------------------------------------

TEST_F(StoreCatalogueTest, EveryFittingCarriesItsHologramAndTintsInGreenOrRed) {
    for (GameObject* g : cat.equipments) {
        const PhysicalEquipmentDetails& d = details(*g);
        // Order boxes have no hologram; the test on them requires that ObjectPlacing is absent.
        if (d.equipmentType == EquipmentType::Sellable) continue;
        SCOPED_TRACE(g->name());
        EXPECT_TRUE(g->compareTag("Item"));
        auto* placing = g->getComponent<ObjectPlacing>();
        ASSERT_NE(placing, nullptr);
        auto* body = g->getComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(placing->Rigidbody_Placing.get(), body);
        // Kinematic and without gravity, so the hologram stays where the placing code holds it
        // instead of falling or being pushed.
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        const engine::BoxCollider& v = volumeOf(*g);
        EXPECT_TRUE(v.isTrigger());
        EXPECT_EQ(g->getComponents<engine::Collider>().size(), 1u) << "one volume on the root";
        // Only decorations and posters get this far: the first stand on the floor, the others hang
        // on a wall and need the opposite, a volume that does touch.
        if (d.equipmentType == EquipmentType::Decoration) {
            // Clear of the floor it stands on, or the floor would make it red.
            EXPECT_GE(v.center().y - v.size().y * 0.5f, 0.02f);
        } else {
            // Deep enough to reach into the wall face it is held against.
            EXPECT_GE(v.size().z * 0.5f, 0.035f);
            ASSERT_NE(g->getComponent<Poster>(), nullptr);
            EXPECT_GT(g->getComponent<Poster>()->CustomerAttractionPoint, 0.0f);
            auto* picture = g->getComponentInChildren<engine::SpriteRenderer>();
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->billboard);
            // The front of a fitting looks along -z in its own frame, so the picture has to lie on
            // the negative side of the origin.
            EXPECT_LT(inRoot(*g, picture->transform()).z, 0.0f)
                << "the picture faces out of the wall";
        }
        // Every drawn part shows the tint: lit materials carry an emission colour (black
        // until the hologram sets it); lights are unlit and keep their own colour.
        int tinted = 0;
        for (const engine::MeshRenderer* r : g->getComponentsInChildren<engine::MeshRenderer>(true))
            for (const engine::MaterialPtr& m : r->sharedMaterials()) {
                // Lights, and goods shown inside a fitting in their own materials.
                if (m->shader() == "Unlit" || m->getTexture("_MainTex")) continue;
                EXPECT_TRUE(m->isKeywordEnabled("_EMISSION")) << r->gameObject().name();
                EXPECT_EQ(m->getColor("_EmissionColor"), engine::Color(0, 0, 0, 1));
                ++tinted;
            }
        // Without this, a fitting whose materials were all skipped would pass although no part of
        // it could show green or red.
        EXPECT_GT(tinted, 0);
    }
}

TEST_F(StoreCatalogueTest, ShelfLevelsHoldNumberedSlotsWithTheirPriceTagsStandingProud) {
    for (const content::ShelfDesign& design : content::shelfDesigns()) {
        SCOPED_TRACE(design.name);
        const GameObject& shelf = item(design.name);
        auto* area = shelf.getComponent<ArrayableArea>();
        ASSERT_NE(area, nullptr);
        // Marks the area as a shelf's and not as that of a carried box.
        EXPECT_FALSE(area->OrderBox);
        ASSERT_EQ(area->PlacablePoints.size(),
                  static_cast<std::size_t>(design.levels * design.slotsPerLevel));
        const engine::BoxCollider& volume = volumeOf(shelf);
        std::set<const FloorScript*> levels;
        // The largest extent on each axis, possibly from three different products, so the slots
        // are tested against a worst case that no single product need reach.
        float widest = 0, deepest = 0, tallest = 0;
        for (GameObject* p : cat.products) {
            const Vec3 s = p->getComponent<engine::BoxCollider>()->size();
            widest = std::max(widest, s.x), deepest = std::max(deepest, s.z),
            tallest = std::max(tallest, s.y);
        }
        for (std::size_t i = 0; i < area->PlacablePoints.size(); ++i) {
            const PlacablePoint* slot = area->PlacablePoints[i].get();
            ASSERT_NE(slot, nullptr);
            const GameObject& g = slot->gameObject();
            EXPECT_TRUE(g.compareTag("Point"));
            auto* c = g.getComponent<engine::BoxCollider>();
            ASSERT_NE(c, nullptr) << "the slot finder detects slots by their colliders";
            EXPECT_TRUE(c->isTrigger());
            // The slot's level is its parent; customers walk to the shelf.
            ASSERT_TRUE(slot->Floor);
            // The slot must name the level it hangs under. A wrong link would count goods and
            // prices on another shelf level.
            EXPECT_EQ(slot->Floor.get(),
                      g.transform().parent()->gameObject().getComponent<FloorScript>());
            EXPECT_EQ(slot->MainContainer.get(), &shelf);
            levels.insert(slot->Floor.get());
            // The widest and deepest goods fit; the tallest fit under the next level.
            const Vec3 at = inRoot(shelf, slot->transform());
            EXPECT_TRUE(insideBox(at + Vec3{widest * 0.5f, tallest, -deepest * 0.5f}, volume));
            EXPECT_TRUE(insideBox(at + Vec3{-widest * 0.5f, 0.001f, deepest * 0.5f}, volume));
            // Neighbours in the list are compared, so the order itself is under test. With 4 slots
            // a level, slots 0 to 3 run left to right, and the step from 3 to 4 has to go up by
            // the tallest product and 0.03 more. A step downwards fails too.
            if (i + 1 < area->PlacablePoints.size()) {
                const Vec3 next = inRoot(shelf, area->PlacablePoints[i + 1]->transform());
                if (std::fabs(next.y - at.y) < 0.01f) {
                    EXPECT_GE(next.x - at.x, widest) << "slots go left to right along a level";
                } else {
                    // The tallest goods fit under the next level's board.
                    EXPECT_GE(next.y - at.y, tallest + 0.03f) << "levels go upwards";
                }
            }
        }
        // A set, so slots of one level count once; each level of the design must have been met.
        EXPECT_EQ(levels.size(), static_cast<std::size_t>(design.levels));
        for (const FloorScript* level : levels) {
            // Text_Price and Panel_Price are parallel lists: entry t of one belongs to entry t of
            // the other.
            ASSERT_EQ(level->Panel_Price.size(), static_cast<std::size_t>(design.tagsPerLevel));
            ASSERT_EQ(level->Text_Price.size(), level->Panel_Price.size());
            EXPECT_TRUE(level->ProductNameOntheFloor.empty());
            for (std::size_t t = 0; t < level->Panel_Price.size(); ++t) {
                const GameObject* tag = level->Panel_Price[t].get();
                ASSERT_NE(tag, nullptr);
                EXPECT_FALSE(tag->activeSelf()) << "tags show once the level carries a kind";
                EXPECT_TRUE(tag->compareTag("Item"));
                auto* it = tag->getComponent<ItemScript>();
                ASSERT_NE(it, nullptr);
                EXPECT_EQ(it->itemType, ItemType::PriceTag);
                auto* button = tag->getComponent<engine::ui::Button>();
                ASSERT_NE(button, nullptr);
                // Exactly one handler: with two, a single click would act twice.
                EXPECT_EQ(button->onClick.size(), 1u);
                // The price is a child of its tag, so hiding the tag hides the text with it.
                EXPECT_TRUE(level->Text_Price[t]->transform().isChildOf(tag->transform()));
                // In front of the shelf's own volume: the player's ray meets the tag first.
                auto* c = tag->getComponent<engine::BoxCollider>();
                ASSERT_NE(c, nullptr);
                const Vec3 front =
                    inRoot(shelf, tag->transform()) + c->center() - Vec3{0, 0, c->size().z * 0.5f};
                // Front is towards -z, so a smaller z means nearer to the customer than the
                // shelf's own front face.
                EXPECT_LT(front.z, volume.center().z - volume.size().z * 0.5f);
            }
        }
    }
}

// --- The cash register --------------------------------------------------------------

TEST_F(StoreCatalogueTest, TheRegistersPointsKeysAndBanknotesAreWhereTheCheckoutNeedsThem) {
    const GameObject& tmpl = item("Cash Register");
    EXPECT_EQ(tmpl.getComponent<ItemScript>()->itemType, ItemType::CashRegister);
    // A placed copy: its references must point at its own parts.
    GameObject& reg = engine::instantiate(tmpl, {5, 0, 5}, engine::Quat::euler(0, 90, 0));
    auto* cash = reg.getComponent<CashRegister>();
    ASSERT_NE(cash, nullptr);
    const engine::BoxCollider& counter = volumeOf(reg);
    // Height of the counter's top face in the register's frame.
    const float top = counter.center().y + counter.size().y * 0.5f;

    ASSERT_GE(cash->pointsToPutProducts.size(), 4u);
    for (const auto& p : cash->pointsToPutProducts) {
        ASSERT_TRUE(p);
        // Direct children: a product on point i takes the point's local position.
        EXPECT_EQ(p->transform().parent(), &reg.transform());
        EXPECT_NEAR(p->transform().localPosition().y, top, 0.001f) << "on the counter top";
        // Lowered by a centimetre to get under the top face, as a point on the face itself counts
        // as outside. What is left to test is that no product would hang over the edge.
        EXPECT_TRUE(insideBox(p->transform().localPosition() - Vec3{0, 0.01f, 0}, counter));
    }
    ASSERT_TRUE(cash->pointAfterScanning && cash->pointPlayerStand && cash->pointCustomersCome);
    EXPECT_EQ(cash->pointCustomersCome->transform().parent(), &reg.transform());
    const Vec3 cashier = inRoot(reg, cash->pointPlayerStand->transform());
    const Vec3 customer = inRoot(reg, cash->pointCustomersCome->transform());
    // The margin asks for 0.3 m of clearance around the counter, so that neither person stands
    // inside it or right against it.
    EXPECT_FALSE(insideBox(cashier, counter, 0.3f));
    EXPECT_FALSE(insideBox(customer, counter, 0.3f));
    // A negative product means different signs: one stands in front of the register's origin, the
    // other behind it.
    EXPECT_LT(cashier.z * customer.z, 0.0f) << "on opposite sides of the counter";

    for (const auto* text : {&cash->Text_Total, &cash->Text_Change, &cash->Text_CustomerPaid}) {
        ASSERT_TRUE(*text);
        EXPECT_EQ((*text)->text(), "$0");
        EXPECT_TRUE((*text)->transform().isChildOf(reg.transform()));
    }
    for (const auto* part :
         {&cash->Bag, &cash->Keyboard, &cash->Sprite_Wrong, &cash->Sprite_ShoppingDone}) {
        // Hidden in the template, so a newly placed register shows none of the things that belong
        // to a sale in progress.
        ASSERT_TRUE(*part);
        EXPECT_FALSE((*part)->activeSelf()) << (*part)->name();
    }
    ASSERT_TRUE(cash->Numbers && cash->BankNotes);
    // Keys and banknotes hang under Keyboard, so switching that one object shows or hides both.
    EXPECT_TRUE(cash->Numbers->transform().isChildOf(cash->Keyboard->transform()));
    EXPECT_TRUE(cash->BankNotes->transform().isChildOf(cash->Keyboard->transform()));

    // What the player clicks lies outside the counter's volume, so that the click ray
    // meets it first.
    const auto clickable = [&](const GameObject& g) {
        auto* c = g.getComponent<engine::BoxCollider>();
        ASSERT_NE(c, nullptr) << g.name();
        EXPECT_FALSE(
            insideBox(inRoot(reg, g.transform()) - Vec3{0, c->size().y * 0.5f, 0}, counter))
            << g.name();
    };
    int keys = 0;
    for (KeyboardKey* k : cash->Numbers->getComponentsInChildren<KeyboardKey>(true)) {
        const GameObject& g = k->gameObject();
        EXPECT_TRUE(g.compareTag("Key"));
        auto* button = g.getComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->onClick.size(), 1u);
        clickable(g);
        ++keys;
    }
    EXPECT_EQ(keys, 12) << "ten digits, delete and confirm";
    // Collects the values; a second note of the same amount fails the insert below.
    std::set<int> amounts;
    for (BanknoteScript* note : cash->BankNotes->getComponentsInChildren<BanknoteScript>(true)) {
        EXPECT_TRUE(note->gameObject().compareTag("Banknote"));
        // Must be the copy's own register. A reference still pointing at the template would send
        // the money of every placed register to the wrong object.
        EXPECT_EQ(note->ParentCashRegister.get(), cash);
        EXPECT_GT(note->Amount, 0);
        EXPECT_TRUE(amounts.insert(note->Amount).second);
        EXPECT_TRUE(note->Text_Amount1 && note->Text_Amount2 && note->Text_Currency);
        clickable(note->gameObject());
    }
    EXPECT_GE(amounts.size(), 4u);
    // With a 1 in the set every whole amount can be paid out: 18 is 10 + 5 + 1 + 1 + 1.
    EXPECT_TRUE(amounts.count(1) && amounts.count(5) && amounts.count(10));

    // The volume the player stands in to work it: tagged "Item", under the register,
    // where the cashier stands, and left alone by the aiming and targeting rays.
    int zones = 0;
    for (engine::BoxCollider* c : reg.getComponentsInChildren<engine::BoxCollider>(true)) {
        const GameObject& g = c->gameObject();
        // Passes over the root's volume, solid parts, untagged triggers and clickable items that
        // have an ItemScript. What remains is the zone to stand in.
        if (&g == &reg || !c->isTrigger() || !g.compareTag("Item") || g.getComponent<ItemScript>())
            continue;
        ++zones;
        EXPECT_EQ(g.getComponentInParent<CashRegister>(), cash);
        EXPECT_EQ(g.layer(), engine::Layers::IgnoreRaycast);
        // One metre above the cashier's point, about the middle of a standing body, measured in
        // the zone's own frame because the register is turned.
        EXPECT_TRUE(insideBox(g.transform().inverseTransformPoint(
                                  cash->pointPlayerStand->transform().position() + Vec3{0, 1, 0}),
                              *c));
    }
    // Exactly one: none would leave the player unable to work the register, and each one found has
    // passed the checks above.
    EXPECT_EQ(zones, 1);
}

} // namespace
