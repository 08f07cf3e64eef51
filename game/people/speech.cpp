#include "game/people/speech.h"

namespace Vellmora {

void SpeechManager::onAwake() {} // unbuilt
void SpeechManager::onUpdate() {} // unbuilt
void SpeechManager::onDestroy() {} // unbuilt
void SpeechManager::Show_Speach(const std::string&, const std::string&, engine::GameObject*) {} // unbuilt
engine::Routine SpeechManager::TypeLine(std::string) { co_return; } // unbuilt
engine::Routine SpeechManager::HideAfter() { co_return; } // unbuilt
void SellerScript::onUpdate() {} // unbuilt
void SellerScript::Talk() {} // unbuilt
void SellerScript::Leave() {} // unbuilt

} // namespace Vellmora
