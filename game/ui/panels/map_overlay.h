#pragma once
// The map overlay: its camera, the scene's fog, and suspended play while it shows.
namespace Vellmora {

class GameCanvas;

class MapOverlay {
public:
    void Toggle(GameCanvas& hud);
};

} // namespace Vellmora
