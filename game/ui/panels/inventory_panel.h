#pragma once
// The inventory panel in its two uses: the player's storage (opened from the tool
// panel, which owns the suspension) and the seller's catalogue.
namespace Vellmora {

class GameCanvas;

class InventoryPanel {
public:
    /// The storage on its tab `tab` (0 fittings, 2 product boxes).
    void ShowStorage(GameCanvas& hud, int tab);
    void Hide(GameCanvas& hud);
    void ShowSellerShop(GameCanvas& hud);
    void HideSellerShop(GameCanvas& hud, bool showHammer);
    /// A fitting was taken out of storage: the panel closes with the tool panel it was
    /// opened from, the hammer stays in hand and play resumes for the placement.
    void CloseForPlacing(GameCanvas& hud);
};

} // namespace Vellmora
