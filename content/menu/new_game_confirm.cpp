/*
 * Builds the card that asks before a new game deletes a save, wires its two buttons to the menu
 * component and leaves the whole panel hidden. The component receives the panel and the loss text,
 * so it can fill in the text and show the card later.
 */
#include "content/menu/new_game_confirm.h"

#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content {

using namespace engine::ui;
using ui::label;

void buildNewGameConfirm(engine::Transform& root, MainMenuCanvas& menu) {
    constexpr engine::Vec2 kCard{960, 520};
    Image& back = ui::backdrop(root, "Panel_NewGameConfirm", palette::kBackdrop.withAlpha(0.75f));
    Image& card = ui::card(back.transform(), "Card", "Start a new game?", kCard);
    Text& loss = label(card.transform(), "Text_NewGameLoss", "", style::kFontBody,
                       TextAnchor::UpperLeft, {0.5f, 1}, {0, -120}, {kCard.x - 100, 240});
    loss.color = palette::kText;

    // Back is the safe answer and sits where the eye lands first.
    const engine::Vec2 size{400, 100};
    Button& cancel =
        createButton(card.transform(), "ButtonCancelNewGame", "Back", ButtonKind::Secondary, size);
    // Centres at -220 and 220 with a width of 400 leave a gap of 40 between the buttons and 60 to
    // each side of the 960 wide card.
    ui::place(cancel, {0.5f, 0}, {-220, 60}, size);
    cancel.onClick.addListener(menu, &MainMenuCanvas::Click_Cancel_NewGame);
    Button& confirm = createButton(card.transform(), "ButtonConfirmNewGame", "Delete and Start",
                                   ButtonKind::Danger, size);
    ui::place(confirm, {0.5f, 0}, {220, 60}, size);
    confirm.onClick.addListener(menu, &MainMenuCanvas::Click_Confirm_NewGame);

    menu.Panel_NewGameConfirm = back.gameObject();
    menu.text_NewGameLoss = loss;
    // Switches off the backdrop, which is the card's parent, so the dimming and the card disappear
    // together.
    back.gameObject().setActive(false);
}

} // namespace Vellmora::content
