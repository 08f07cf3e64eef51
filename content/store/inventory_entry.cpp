// One entry of the inventory panel: the item's picture and name, its price with a coin
// (at the seller) or how many the player has with a box (in storage), and the
// experience it needs with a star. The whole row is the button.
#include "content/store/store_parts.h"
#include "content/ui/icons.h"
#include "content/ui/widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/store/equipment.h"

namespace Vellmora::content {

namespace {

using namespace engine::ui;
using engine::Vec2;

constexpr Vec2 kEntrySize{1300, 150};
// Side of the square picture, from which the frame and the text columns are placed. At 124 the
// frame is 136 across, which leaves 14 of the row's 150 in height, and the name starts from 172; a
// larger value pushes the texts to the right.
constexpr float kPicture = 124;

} // namespace

engine::GameObject& buildEquipmentEntryTemplate(engine::Scene& scene) {
    engine::GameObject& root = scene.createTemplate("EquipmentEntry");
    root.addComponent<RectTransform>().sizeDelta = kEntrySize;
    EquipmentScript& entry = root.addComponent<EquipmentScript>();
    // The template serves both lists, so the script is given the coin and the crate alike and
    // neither is settled here.
    entry.ImageSpriteCoin = icons::coin();
    entry.ImageSpriteInventory = icons::crate();
    entry.ImageSpriteExp = icons::star();

    Button& row = createButton(root.transform(), "Button", "", ButtonKind::Secondary, kEntrySize);
    // Ties the button to the root's size, so that resizing the entry keeps the whole row
    // clickable.
    row.getComponent<RectTransform>()->stretch();
    row.onClick.addListener(entry, &EquipmentScript::Interact);
    engine::Transform& r = row.transform();

    Image& frame = createImage(r, "Frame", {kPicture + 12, kPicture + 12}, palette::kTrack);
    ui::place(frame, {0, 0.5f}, {14, 0}, {kPicture + 12, kPicture + 12});
    frame.cornerRadius = style::kSmallRadius;
    // Frame and picture lie over the button; as raycast targets they would take the pointer from
    // it.
    frame.raycastTarget = false;
    Image& picture = createImage(frame.transform(), "Image", {kPicture, kPicture});
    ui::place(picture, {0.5f, 0.5f}, {0, 0}, {kPicture, kPicture});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    entry.Image = picture;

    Text& name = ui::label(r, "Text_Name", "", style::kFontTitle, TextAnchor::MiddleLeft, {0, 0.5f},
                           {kPicture + 48, 30}, {760, 56}, true);
    entry.Text_Name = name;

    // Icon and number come in pairs, 56 apart: 172 and 228 here, 564 and 620 for the experience.
    // Moving one of a pair means moving the other.
    Image& money = ui::icon(r, "Image_Money", icons::coin(), palette::kAccent, {0, 0.5f},
                            {kPicture + 48, -34}, {44, 44});
    entry.Image_Money = money;
    Text& amount = ui::label(r, "Text_Money", "", style::kFontBody, TextAnchor::MiddleLeft,
                             {0, 0.5f}, {kPicture + 104, -34}, {300, 48}, true);
    amount.color = palette::kAccent;
    entry.Text_Money = amount;

    Image& exp = ui::icon(r, "Image_Exp", icons::star(), palette::kSecondary, {0, 0.5f},
                          {kPicture + 440, -34}, {44, 44});
    entry.Image_Exp = exp;
    Text& level = ui::label(r, "Text_Exp", "", style::kFontBody, TextAnchor::MiddleLeft, {0, 0.5f},
                            {kPicture + 496, -34}, {200, 48}, true);
    level.color = palette::kSecondary;
    entry.Text_Exp = level;
    return root;
}

} // namespace Vellmora::content
