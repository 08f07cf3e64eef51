// The cleaner: walks to the nearest dirt it can reach, sweeps it for four seconds,
// rests two and looks again.
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/staff.h"
#include "game/people/staff_moves.h"
#include "game/sound/audio_manager.h"
#include "game/world/item_script.h"

namespace Vellmora {

namespace {

constexpr float kSweepSeconds = 4.0f;
constexpr float kRestSeconds = 2.0f;
/// How often the broom's gesture starts again while sweeping (a little less than the
/// gesture lasts, so that the strokes run into each other).
constexpr float kStrokeSeconds = 1.3f;

bool Cleanable(const ItemScript& item) {
    return item.interactionType == InteractionType::Clean && !item.gameObject().isBeingDestroyed();
}

} // namespace

void CleanerController::onEnable() {
    agent = getComponent<engine::NavMeshAgent>();
    animator = getComponent<engine::Animator>();
    // A sweep cut short by a dismissal ended with the deactivation: the flag it left
    // behind would keep the cleaner from ever working (or being paid) again.
    if (isCleaning) {
        isCleaning = false;
        target = nullptr;
    }
    activity_ = StaffActivity::GettingReady;
}

void CleanerController::onUpdate() {
    engine::NavMeshAgent* walker = agent.get();
    staff::ShowWalk(animator.get(), walker);
    if (isCleaning) {
        // The broom keeps going for as long as the sweep lasts.
        if (activity_ == StaffActivity::Sweeping && animator &&
            engine::Time::time() >= nextStroke_) {
            animator->setTrigger("Clean");
            nextStroke_ = engine::Time::time() + kStrokeSeconds;
        }
        return;
    }

    if (const AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        PayDailySalary(gotMySalaryToday, salaryDay_, gm->cleanerDailySalary);

    if (!staff::DecisionDue(lastCheckTime) || !walker) return;

    const engine::GameObject* dirt = target.get();
    if (dirt && dirt->isBeingDestroyed()) dirt = nullptr;
    if (walker->hasPath() && dirt) {
        const engine::Vec3 at = dirt->transform().position();
        if (staff::Arrived(transform().position(), at, *walker)) {
            walker->setIsStopped(true);
            startRoutine(CleanIt());
            return;
        }
        if (walker->pathStatus() != engine::NavMeshPathStatus::Complete) {
            walker->setIsStopped(true);
            target = nullptr;
            activity_ = StaffActivity::CannotReachDirt;
            return;
        }
        walker->setDestination(at);
        activity_ = StaffActivity::WalkingToDirt;
        return;
    }
    LookForDirt();
}

void CleanerController::LookForDirt() {
    ItemScript* nearest = NearestCleanable(transform().position());
    if (!nearest) {
        target = nullptr;
        activity_ = StaffActivity::NoDirt;
        return;
    }
    const engine::Vec3 at = nearest->transform().position();
    // Only the nearest counts: dirt it cannot reach keeps it idle even when other dirt
    // could be reached.
    if (!IsPathValid(at)) {
        target = nullptr;
        activity_ = StaffActivity::CannotReachDirt;
        return;
    }
    target = nearest->gameObject();
    if (engine::NavMeshAgent* walker = agent.get()) staff::WalkTo(*walker, at);
    activity_ = StaffActivity::WalkingToDirt;
}

bool CleanerController::IsPathValid(engine::Vec3 targetPosition) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::calculatePath(transform().position(), targetPosition, path)) return false;
    return path.status == engine::NavMeshPathStatus::Complete;
}

ItemScript* CleanerController::NearestCleanable(engine::Vec3 from) {
    engine::Scene* scene = engine::Scenes::active();
    if (!scene) return nullptr;
    ItemScript* nearest = nullptr;
    float best = 0;
    for (ItemScript* item : scene->findObjectsOfType<ItemScript>()) {
        if (!Cleanable(*item)) continue;
        const float d = (item->transform().position() - from).sqrLength();
        // Strictly nearer: of equally near ones the first in the scene stays.
        if (!nearest || d < best) {
            nearest = item;
            best = d;
        }
    }
    return nearest;
}

engine::Routine CleanerController::CleanIt() {
    isCleaning = true;
    activity_ = StaffActivity::Sweeping;
    if (engine::Animator* a = animator.get()) a->setTrigger("Clean");
    nextStroke_ = engine::Time::time() + kStrokeSeconds;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->Play_Audio_Cleaning();
    co_await engine::Wait(kSweepSeconds);

    // Dirt the player swept meanwhile is gone; the interaction's shared cooldown may
    // also refuse it, and then it stays for the next look round.
    if (engine::GameObject* dirt = target.get())
        if (!dirt->isBeingDestroyed())
            if (ItemScript* item = dirt->getComponent<ItemScript>()) item->Interact();
    activity_ = StaffActivity::Resting;
    co_await engine::Wait(kRestSeconds);

    target = nullptr;
    isCleaning = false;
}

} // namespace Vellmora
