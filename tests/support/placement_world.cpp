/*
 * Builds a small walled store with a doorway, a player, a HUD, key bindings and an inventory
 * manager stocked with test templates, then lets tests drive placement in it. The constructor
 * hands build() to a WorldFixture, and build() fills the member pointers that the later methods
 * read. Owned counts live in the engine preferences under the names the templates carry. A test
 * can therefore set a count, call use() to act on the matching inventory entry, and then read
 * hologram(), mode() or standing().
 */
#include "placement_world.h"

#include "content/store/store_parts.h"
#include "engine/core/layers.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"
#include "game/store/placement_fit_view.h"
#include "game/store/stock.h"
#include "physics_helpers.h"
#include "watched_store.h"

namespace testing_support {

using engine::GameObject;
using engine::Vec3;
using namespace Vellmora;

namespace {

constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.2f;

// Emission is switched on but black, so nothing glows until some code changes the colour. Each
// call makes a new material, so a tint on one fitting does not spread to another.
std::shared_ptr<engine::Material> glowingMaterial() {
    auto m = std::make_shared<engine::Material>("Standard", engine::Color{0.6f, 0.5f, 0.4f, 1});
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", engine::Color{0, 0, 0, 1});
    return m;
}

// The name given here is also what entry() and standing() compare against, so it must match the
// string a test passes exactly.
PhysicalEquipmentDetails& details(GameObject& root, const std::string& name, EquipmentType type,
                                  int price, int experience) {
    auto& d = root.addComponent<PhysicalEquipmentDetails>();
    d.Name = name;
    d.equipmentType = type;
    d.Price = price;
    d.Experience = experience;
    return d;
}

/// A fitting template as the catalogue makes them: tagged "Item", on "Ignore Raycast",
/// a body to see and the hologram's volume round it.
GameObject& floorFitting(engine::Scene& s, const std::string& name, int price, int experience,
                         Vec3 size) {
    GameObject& root = s.createTemplate(name);
    root.setTag("Item");
    root.setLayer(engine::Layers::IgnoreRaycast);
    details(root, name, EquipmentType::Decoration, price, experience);
    GameObject& body = s.createObject("Body", &root.transform());
    // Raised by half its height so that the root's origin lies at the base: a 1.4 m shelf has its
    // centre at 0.7. The placement volume below uses the same centre and size, and the two must
    // change together.
    body.transform().setLocalPosition({0, size.y * 0.5f, 0});
    body.transform().setLocalScale(size);
    body.addComponent<engine::MeshRenderer>(engine::Mesh::box(), glowingMaterial());
    content::addPlacement(root, {0, size.y * 0.5f, 0}, size);
    return root;
}

GameObject& poster(engine::Scene& s, const std::string& name) {
    GameObject& root = s.createTemplate(name);
    root.setTag("Item");
    root.setLayer(engine::Layers::IgnoreRaycast);
    details(root, name, EquipmentType::Poster, 30, 0);
    root.addComponent<Poster>().CustomerAttractionPoint = 1;
    GameObject& picture = s.createObject("Picture", &root.transform());
    auto& sprite = picture.addComponent<engine::SpriteRenderer>(nullptr, engine::Vec2{0.6f, 0.8f});
    // The picture must keep the root's rotation, or it would turn to the camera instead of lying
    // flat on the wall. The volume below is 0.08 deep and centred at 0.04, so it starts at the
    // root's plane and reaches back from there.
    sprite.billboard = false;
    // Its back (+z) goes into the wall.
    content::addPlacement(root, {0, 0, 0.04f}, {0.6f, 0.8f, 0.08f});
    return root;
}

// Unlike the fittings, the box is a physical object with a solid collider and a rigidbody, and it
// is not moved to the "Ignore Raycast" layer.
GameObject& productBox(engine::Scene& s) {
    GameObject& root = s.createTemplate(PlacementWorld::kBox);
    root.setTag("Item");
    details(root, PlacementWorld::kBox, EquipmentType::Sellable, 40, 0);
    root.addComponent<engine::BoxCollider>(Vec3{0.5f, 0.4f, 0.5f});
    root.addComponent<engine::Rigidbody>();
    return root;
}

GameObject& product(engine::Scene& s) {
    GameObject& root = s.createTemplate(PlacementWorld::kProduct);
    root.setTag("Sellable");
    root.addComponent<engine::BoxCollider>(Vec3{0.1f, 0.2f, 0.1f}, Vec3{0, 0.1f, 0})
        .setIsTrigger(true);
    auto& p = root.addComponent<SellableObject>();
    p.Name = PlacementWorld::kProduct;
    p.BuyingPrice = 2;
    p.SellingPrice = 4;
    return root;
}

/// A wall of navigation-blocking solid with its inner face tagged "Wall", the face's +z
/// going into the wall as the town's faces do.
void wall(engine::Scene& s, const char* name, Vec3 center, Vec3 size, Vec3 faceCenter,
          float faceYaw, engine::Vec2 faceSize) {
    GameObject& w = makeBox(s, name, center, size);
    w.addComponent<engine::NavMeshGeometry>(Vec3{}, size).setNotWalkable(true);
    GameObject& face = s.createObject(std::string(name) + " face");
    face.transform().setPosition(faceCenter);
    face.transform().setEulerAngles({0, faceYaw, 0});
    // The face is 0.06 thick and centred on the wall's inner surface, so it stands 0.03 out into
    // the room. A ray from inside meets the "Wall" tag before the untagged solid behind it.
    face.addComponent<engine::BoxCollider>(Vec3{faceSize.x, faceSize.y, 0.06f});
    face.setTag("Wall");
}

} // namespace

PlacementWorld::PlacementWorld(PlacementWorldOptions options) : options_(options) {
    std::unique_ptr<engine::PreferenceStore> store;
    // Without a callback the store stays null and that null is passed on to the fixture.
    if (options_.onSave) {
        auto watched = std::make_unique<WatchedStore>();
        watched->onSave = options_.onSave;
        store = std::move(watched);
    }
    fixture_ = std::make_unique<WorldFixture>([this](engine::Scene& s) { build(s); }, true,
                                              std::move(store));
    fixture_->frames(2);
}

void PlacementWorld::build(engine::Scene& s) {
    if (!built_) {
        // The store holds the player's money before anything wakes (a restart keeps it).
        engine::Prefs::setInt(Keys::Money, options_.money);
        engine::Prefs::setInt(Keys::Experience, options_.experience);
        built_ = true;
    }
    GameObject& ground = makeBox(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    // The collider and the navigation geometry are separate components, so a size changed in one
    // must be changed in the other.
    ground.addComponent<engine::NavMeshGeometry>(Vec3{}, Vec3{40, 1, 40});

    // The store's own floor lies on the ground, as the town's does.
    GameObject& floor =
        makeBox(s, "Store floor", {0, kFloorTop * 0.5f, 0}, {2 * kInner, kFloorTop, 2 * kInner});
    floor.addComponent<engine::NavMeshGeometry>(Vec3{}, Vec3{2 * kInner, kFloorTop, 2 * kInner});

    // in is the half width inside the walls and out the half width including them. The back wall
    // spans 2 * out and so covers the corners, while the side walls span 2 * in and fit between
    // back and front.
    const float h = kWallHeight * 0.5f, t = kWallThickness, in = kInner, out = kInner + t;
    wall(s, "Back wall", {0, h, in + t * 0.5f}, {2 * out, kWallHeight, t}, {0, h, in}, 0,
         {2 * in, kWallHeight});
    wall(s, "Right wall", {in + t * 0.5f, h, 0}, {t, kWallHeight, 2 * in}, {in, h, 0}, 90,
         {2 * in, kWallHeight});
    wall(s, "Left wall", {-in - t * 0.5f, h, 0}, {t, kWallHeight, 2 * in}, {-in, h, 0}, -90,
         {2 * in, kWallHeight});
    // The front, either side of the doorway.
    const float seg = out - kDoorHalf, mid = (out + kDoorHalf) * 0.5f, faceSeg = in - kDoorHalf,
                faceMid = (in + kDoorHalf) * 0.5f;
    for (float side : {-1.0f, 1.0f})
        wall(s, side < 0 ? "Front wall left" : "Front wall right", {side * mid, h, -in - t * 0.5f},
             {seg, kWallHeight, t}, {side * faceMid, h, -in}, 180, {faceSeg, kWallHeight});

    // The interior, a little above the floor to below the ceiling, clear of the faces.
    shopVolume_ = &makeBox(s, "Store interior", {0, kFloorTop + 1.5f, 0},
                           {2 * in - 0.2f, 2.9f, 2 * in - 0.2f}, true);
    // The volume stops 0.1 short of each wall, more than the 0.03 by which the faces stand out,
    // and it begins 0.05 above the store floor.
    shopVolume_->setTag("Shop");

    player_ = addPlayer(s, options_.feet);
    lookAt(player_, options_.lookAt);
    addAudioManager(s);
    hud_.build(s);
    gm_ = &addBindings(s, engine::KeyCode::E, options_.scheme);
    GameObject& delivery = s.createObject("Delivery point");
    delivery.transform().setPosition(kDeliveryPoint);
    gm_->incomingOrderBoxPoint = &delivery;

    engine::ui::Canvas& canvas = engine::ui::createCanvas(s, "Inventory canvas");
    engine::Transform& c = canvas.transform();
    GameObject& decorations = engine::ui::createRect(c, "Container_Decoration").gameObject();
    GameObject& posters = engine::ui::createRect(c, "Container_Poster").gameObject();
    GameObject& sellables = engine::ui::createRect(c, "Container_Sellables").gameObject();
    engine::ui::RectTransform& bar = engine::ui::createRect(c, "Panel_LocatingInfo", {860, 168});
    engine::ui::Text& fitText = engine::ui::createText(bar.transform(), "Text_Fit", "");
    engine::ui::Image& fitImage = engine::ui::createImage(bar.transform(), "Image_Fit", {40, 40});
    bar.gameObject().setActive(false);
    locatingInfo_ = &bar.gameObject();

    GameObject& manager = s.createObject("InventoryManager");
    inventory_ = &manager.addComponent<InventoryManager>();
    inventory_->shop = shopVolume_;
    // The mask leaves out the layer that the shelf, cabinet and poster roots are put on, so a
    // query using it passes through objects there.
    inventory_->layermask = engine::LayerMask::all().without(engine::Layers::IgnoreRaycast);
    inventory_->Equipments = {floorFitting(s, kShelf, 100, 0, {1.0f, 1.4f, 0.5f}),
                              floorFitting(s, kCabinet, 240, 3, {0.8f, 1.0f, 0.6f}),
                              poster(s, kPoster), productBox(s)};
    inventory_->SellableObjects = {product(s)};
    inventory_->EquipmentUITemplate = content::buildEquipmentEntryTemplate(s);
    inventory_->Container_Decoration = &decorations;
    inventory_->Container_Poster = &posters;
    inventory_->Container_Sellables = &sellables;
    inventory_->Panel_LocatingInfo = &bar.gameObject();

    fitView_ = &manager.addComponent<PlacementFitView>();
    GameObject& marker = s.createObject("Placement Marker");
    fitView_->Marker = marker.addComponent<engine::SpriteRenderer>();
    marker.setActive(false);
    // Two separate sprite objects, so a test can tell by pointer which of them is in use.
    fitView_->Sprite_Fits = std::make_shared<engine::Sprite>();
    fitView_->Sprite_DoesNotFit = std::make_shared<engine::Sprite>();
    fitView_->Text_Fit = fitText;
    fitView_->Image_Fit = fitImage;
}

EquipmentScript* PlacementWorld::entry(const std::string& name) {
    // Empty references and entries without details are skipped; the first match wins.
    for (const auto& ref : inventory_->Inventories)
        if (EquipmentScript* e = ref.get())
            if (e->EquipmentDetail && e->EquipmentDetail->Name == name) return e;
    return nullptr;
}

int PlacementWorld::stored(const std::string& name) {
    return engine::Prefs::getInt(name, 0);
}

void PlacementWorld::setStored(const std::string& name, int count) {
    // This changes the preferences alone; use() reloads the inventory before it looks for the
    // entry.
    engine::Prefs::setInt(name, count);
    engine::Prefs::save();
}

void PlacementWorld::look(Vec3 point) {
    lookAt(player_, point);
}

void PlacementWorld::use(const std::string& name) {
    // Reload first, so that the lookup works on the counts now stored. A name without an entry is
    // ignored silently, so a test should check the outcome.
    inventory_->LoadMyInventory();
    if (EquipmentScript* e = entry(name)) e->Interact();
}

GameObject* PlacementWorld::hologram() {
    return inventory_->CreatedObject.get();
}

ObjectPlacing* PlacementWorld::placing() {
    return inventory_->currentPlacingScript.get();
}

Mode PlacementWorld::mode() const {
    return gm_->CurrentMode;
}

int PlacementWorld::standing(const std::string& name) {
    int n = 0;
    for (PhysicalEquipmentDetails* d : scene().findObjectsOfType<PhysicalEquipmentDetails>()) {
        const GameObject& g = d->gameObject();
        // An object on its way out or still carrying ObjectPlacing does not count: two shelves,
        // one of them still being placed, give 1.
        if (d->Name == name && !g.isBeingDestroyed() && !g.getComponent<ObjectPlacing>()) ++n;
    }
    return n;
}

void PlacementWorld::restart() {
    // The scene is built again and the member pointers are set anew, so pointers a test took
    // earlier must be fetched again. built_ stays true, which keeps the money and experience
    // reached so far.
    fixture_->restart();
}

} // namespace testing_support
