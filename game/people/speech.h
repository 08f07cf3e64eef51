#pragma once
// Characters speak through one speech panel: the speaker's name and the line,
// typed out a character at a time. The seller turns to the player and, at the first
// meetings, says its introduction lines; then it opens the seller's shop panel.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "game/engine_types.h"
#include "game/world/item_handler.h"

namespace Vellmora {

class SpeechManager : public engine::Component {
public:
    static inline engine::Ref<SpeechManager> instance;
    engine::Ref<engine::GameObject> Panel_Speech;
    engine::Ref<engine::ui::Text> Text_Speaker;
    engine::Ref<engine::ui::Text> Text_SpeechText;
    engine::RoutineHandle lastRoutine;
    engine::RoutineHandle hideSpeech;
    float lastTimePressE = 0;
    float lastTimeCheckSpeaker = 0;
    engine::Ref<engine::GameObject> LastSpeakerObject;

    void onAwake() override;
    void onUpdate() override;
    void onDestroy() override;

    void Show_Speach(const std::string& speech, const std::string& speaker,
                     engine::GameObject* speakerObject);

private:
    engine::Routine TypeLine(std::string speech);
    engine::Routine HideAfter();
};

class SellerScript : public engine::Component, public ItemHandler {
public:
    std::string Name;
    std::vector<std::string> MeetingConversations;
    int MeetingConversationIndex = 0;
    bool isRotating = false;
    float rotationTime = 0;
    engine::Quat startRotation = engine::Quat::identity();
    engine::Quat targetRotation = engine::Quat::identity();

    void onUpdate() override;
    void Talk();
    void OnInteract(ItemScript&) override { Talk(); }
    void Leave();
};

} // namespace Vellmora
