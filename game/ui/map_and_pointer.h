/*
 * Declares two engine components and one plain data record, with the values their fields start
 * from. The components are entered through the overridden engine hooks, and zooming through public
 * calls. Nothing in these declarations ties the components to each other or to the record.
 */
#pragma once
// The map camera above the player, the objective arrow drawn on the overlay, and the
// record of one objective.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "game/engine_types.h"

namespace Vellmora {

class Minimap : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;

    void onLateUpdate() override;
    void Click_ZoomIn();
    void Click_ZoomOut();
};

class TargetPointer : public engine::Component {
public:
    engine::TexturePtr arrow;
    float size = 30;
    engine::Ref<engine::GameObject> PointedTarget;
    bool hoverOnScreen = true;
    float distanceAbove = 20;
    float blindSpot = 0.5f;
    float hoverAngle = 270;
    float xCenter = 0, yCenter = 0;
    float halfSize = 0;
    float screenSlope = 0;
    bool errorless = false;
    engine::Ref<engine::Camera> cam;
    // An inline static, so every source file that includes this header shares the same reference.
    static inline engine::Ref<TargetPointer> Instance;

    void onAwake() override;
    void onStart() override;
    void onOverlay() override;
    void onDestroy() override;

    engine::Vec2 ProjectToEdge(float x2, float y2) const;
    // Static: it can use only its four arguments, not the pointer's settings.
    static float CalculateAngle(float x1, float y1, float x2, float y2);

private:
    void Setup();
};

// A plain aggregate with defaults. Braced initialisers fill it in declaration order, so moving a
// member can silently change what they set.
struct TaskItem {
    std::string Starting_SceneObject;
    std::string Starting_Event_Name;
    int ID = 0;
    std::string Title;
    std::string Description;
    engine::SpritePtr Icon;
    bool isDone = false;
    bool isAssigned = false;
    int CoinAmount = 0;
    bool ShowMarker = false;
    std::string MarkerName;
    int Amount = 1;
    int TotalAmount = 1;
    std::string ObjectiveName;
    std::string End_SceneObject;
    std::string End_Event_Name;
    int NextTaskIDToAssign = 0;
};

} // namespace Vellmora
