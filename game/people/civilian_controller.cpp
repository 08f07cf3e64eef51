// A customer's walking and talking: its start in town, wandering between target
// points, going home and coming out, the speaking pause, the half-second decision
// check, dirt in the shop and giving up on a walk that cannot end.
#include "game/people/civilian_controller.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/civilian_tuning.h"
#include "game/people/population.h"
#include "game/people/speech.h"
#include "game/player/hero_player_script.h"
#include "game/store/stock.h"

namespace Vellmora {

using civilian::kHomeFastest;
using civilian::kHomeSlowest;
using civilian::kWalkFastest;
using civilian::kWalkSlowest;

namespace {

constexpr float kCheckPeriod = 0.5f;   ///< seconds between a customer's decisions
constexpr float kSpeakingPause = 4.0f; ///< seconds a customer stands and listens
constexpr float kTurnRate = 2.0f;      ///< share of the turn towards the player per second
constexpr float kDirtPeriod = 10.0f;   ///< seconds between dirt attempts inside the shop
constexpr int kDirtOdds = 3;           ///< one attempt in this many leaves dirt
constexpr float kShelfReach = 0.5f;    ///< metres: a shopper stops this short of a shelf
constexpr int kPauseShortest = 2, kPauseLongest = 3; ///< whole seconds between walks
/// The agent brakes to a halt at its stopping distance and creeps the last of it, and
/// other walkers nudge it: arrival allows this much more.
constexpr float kArrivalSlack = 0.3f;
/// A target off the walkable floor (a shelf's middle) is as near as the floor goes:
/// the walk has ended when the path has, within this much more.
constexpr float kOffFloorSlack = 1.0f;

} // namespace

// ---- start-up -------------------------------------------------------------------------

void CivilianController::onEnable() {
    agent = getComponent<engine::NavMeshAgent>();
    animator = getComponent<engine::Animator>();
    startRoutine(SetTargetAndWalk());
}

void CivilianController::onStart() {
    // Placed by the scene where it was built; each customer starts at a spawn point.
    engine::NavMeshAgent* a = agent.get();
    if (a) a->setEnabled(false);
    if (CityPointsManager* city = CityPointsManager::Instance.get())
        if (!city->SpawnPoints.empty()) transform().setPosition(city->GetRandomSpawnPoint());
    if (a) a->setEnabled(true);
}

void CivilianController::onDisable() {
    // A customer gone home hears no leave reports: it meets whoever is there afresh.
    playerCollidersInside_ = 0;
    isInShop = false;
}

// ---- walking --------------------------------------------------------------------------

void CivilianController::WalkTo(engine::Vec3 destination, float slowest, float fastest) {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->setSpeed(engine::Random::range(slowest, fastest));
    a->setIsStopped(false);
    a->setDestination(destination);
    hasPath = true;
}

void CivilianController::Stop() {
    if (engine::NavMeshAgent* a = agent.get(); a && !a->isStopped()) a->setIsStopped(true);
}

engine::Routine CivilianController::SetTargetAndWalk() {
    if (!gameObject().activeInHierarchy()) co_return;
    if (currentStatus != Status::isGoingHome) {
        currentStatus = Status::isWalkingAround;
        const int pause = engine::Random::range(kPauseShortest, kPauseLongest + 1);
        Stop();
        lastCheckTime = engine::Time::time() + static_cast<float>(pause);
        co_await engine::Wait(pause);
        // Sent home (or anywhere else) meanwhile: that walk is the one that counts, or a
        // customer on its way home would vanish at a wandering point.
        if (currentStatus != Status::isWalkingAround) co_return;
        if (engine::NavMeshAgent* a = agent.get()) a->setIsStopped(false);
        CityPointsManager* city = CityPointsManager::Instance.get();
        target = city ? city->GetRandomTargetPoint() : nullptr;
    }
    if (const engine::GameObject* t = target.get())
        WalkTo(t->transform().position(), kWalkSlowest, kWalkFastest);
}

void CivilianController::GoSomewhere() {
    if (currentStatus != Status::isWalkingAround) return;
    CityPointsManager* city = CityPointsManager::Instance.get();
    target = city ? city->GetRandomTargetPoint() : nullptr;
    if (const engine::GameObject* t = target.get())
        WalkTo(t->transform().position(), kWalkSlowest, kWalkFastest);
}

void CivilianController::GoToHome(engine::GameObject& homeDoor) {
    currentStatus = Status::isGoingHome;
    hasPath = false;
    SetTargetAndWalkToHome(homeDoor);
}

void CivilianController::SetTargetAndWalkToHome(engine::GameObject& home) {
    if (!gameObject().activeInHierarchy()) return;
    target = &home;
    WalkTo(home.transform().position(), kHomeSlowest, kHomeFastest);
}

void CivilianController::OutFromHome() {
    // Coming back to life runs onEnable, whose walk only repeats the way to the door.
    gameObject().setActive(true);
    currentStatus = Status::isWalkingAround;
    hasPath = false;
    startRoutine(SetTargetAndWalk());
}

void CivilianController::GoToTarget() {
    if (!gameObject().activeInHierarchy()) return;
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->setIsStopped(false);
    a->setSpeed(engine::Random::range(kWalkSlowest, kWalkFastest));
    if (currentStatus != Status::isShopping) {
        if (const engine::GameObject* t = target.get())
            a->setDestination(t->transform().position());
    } else if (const SellableObject* product = TargetProduct()) {
        const PlacablePoint* slot = product->putPoint.get();
        const engine::GameObject* shelf = slot->MainContainer.get();
        a->setDestination(shelf ? shelf->transform().position() : slot->transform().position());
    } else if (!myBasket.empty()) {
        HeadForRegisterOrLeave();
    }
    hasPath = true;
}

SellableObject* CivilianController::TargetProduct() const {
    const engine::GameObject* g = target.get();
    if (!g || g->isBeingDestroyed()) return nullptr;
    SellableObject* product = g->getComponent<SellableObject>();
    if (!product || !product->isAvailable) return nullptr;
    // Still in the slot it names: a product taken by another customer keeps naming its
    // old slot, which may hold a restocked product by now.
    const PlacablePoint* slot = product->putPoint.get();
    if (!slot || slot->objectToGrab.get() != g) return nullptr;
    return product;
}

// ---- talking --------------------------------------------------------------------------

void CivilianController::SpeakwithHero() {
    LastTimeSpeking = engine::Time::time();
    Stop();
    if (engine::Animator* anim = animator.get())
        anim->setTrigger(engine::Random::range(0, 2) == 0 ? "Talk0" : "Talk1");
    if (Conversations.empty()) return;
    const int line = engine::Random::range(0, static_cast<int>(Conversations.size()));
    if (SpeechManager* speech = SpeechManager::instance.get())
        speech->Show_Speach(Conversations[static_cast<std::size_t>(line)], Name, &gameObject());
}

void CivilianController::TurnTowardsThePlayer() {
    const HeroPlayerScript* player = HeroPlayerScript::Instance.get();
    if (!player) return;
    engine::Vec3 toPlayer = player->transform().position() - transform().position();
    // Turning on the spot: a listener does not lean towards the player's eyes.
    toPlayer.y = 0;
    if (toPlayer.length() <= 0.00001f) return;
    const engine::Quat facing = engine::Quat::lookRotation(toPlayer.normalized());
    transform().setRotation(
        engine::slerp(transform().rotation(), facing, kTurnRate * engine::Time::deltaTime()));
}

// ---- the volume -----------------------------------------------------------------------

void CivilianController::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (g.compareTag("Shop") && !isInShop) {
        isInShop = true;
        // The first attempt comes a full period after coming in.
        lastTimeDirt = engine::Time::time();
    } else if (g.compareTag("Player")) {
        ++playerCollidersInside_;
    }
}

void CivilianController::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    if (g.compareTag("Player")) {
        playerCollidersInside_ = std::max(0, playerCollidersInside_ - 1);
        if (playerCollidersInside_ > 0) return;
        const HeroPlayerScript* player = HeroPlayerScript::Instance.get();
        const bool atRegister = player && player->currentCashRegister;
        // Brushed past by the player, a wanderer pauses and picks somewhere else to go.
        if (!atRegister && currentStatus == Status::isWalkingAround)
            startRoutine(SetTargetAndWalk());
    } else if (g.compareTag("Shop")) {
        isInShop = false;
    }
}

// ---- every frame ----------------------------------------------------------------------

void CivilianController::onUpdate() {
    engine::NavMeshAgent* a = agent.get();
    if (engine::Animator* anim = animator.get())
        anim->setFloat("Speed", a ? a->velocity().length() : 0.0f);
    if (isGrabbing) return;
    const float now = engine::Time::time();
    if (now < LastTimeSpeking + kSpeakingPause) {
        Stop();
        TurnTowardsThePlayer();
        return;
    }
    if (!(now > lastCheckTime + kCheckPeriod)) return;
    lastCheckTime = now;
    DecisionCheck();
}

bool CivilianController::Arrived(float d) const {
    const engine::NavMeshAgent* a = agent.get();
    const float stop = a ? a->stoppingDistance() : 0.0f;
    if (d <= stop + kArrivalSlack) return true;
    return a && a->pathStatus() == engine::NavMeshPathStatus::Complete &&
           d <= stop + kOffFloorSlack && a->remainingDistance() <= stop + kArrivalSlack;
}

void CivilianController::DecisionCheck() {
    const float now = engine::Time::time();
    if (isInShop && now > lastTimeDirt + kDirtPeriod) {
        lastTimeDirt = now;
        const bool dirty = engine::Random::range(0, kDirtOdds) == 0;
        if (dirty && currentStatus != Status::isInQueue)
            if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
                gm->CreateDust(transform());
    }

    if (myBasket.empty() && currentStatus == Status::isInQueue) GoAfterShopping();

    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    const engine::Vec3 here = transform().position();
    if (a->hasPath()) {
        float d = 0;
        if (currentStatus == Status::isShopping) {
            if (const SellableObject* product = TargetProduct()) {
                const PlacablePoint* slot = product->putPoint.get();
                const engine::GameObject* shelf = slot->MainContainer.get();
                const engine::Vec3 at =
                    shelf ? shelf->transform().position() : slot->transform().position();
                d = engine::distance(here, at) - kShelfReach;
            } else if (!myBasket.empty()) {
                // Its product went: it pays for what it has (and may stand at the counter
                // already, as far as the arrival below is concerned).
                HeadForRegisterOrLeave();
            }
        } else if (const engine::GameObject* t = target.get(); t && !t->isBeingDestroyed()) {
            d = engine::distance(here, t->transform().position());
        } else if (currentStatus == Status::isInQueue) {
            ClearMyBasket();
            GoAfterShopping();
        }

        if (Arrived(d)) {
            hasPath = false;
            Stop();
            switch (currentStatus) {
            case Status::isWalkingAround:
                if (!ShoppingDecision()) startRoutine(SetTargetAndWalk());
                break;
            case Status::isGoingHome:
                gameObject().setActive(false);
                return;
            case Status::isShopping:
                ArriveAtProduct();
                break;
            case Status::isInQueue:
                ArriveAtRegister();
                break;
            }
        } else {
            // Resumes a walk held by the speaking pause. A shopper's or a queuer's way is
            // asked for again, as is one that does not reach: a door opened or closed
            // since changes it, and the rule below gives up on one that cannot end.
            const bool partial = a->pathStatus() != engine::NavMeshPathStatus::Complete;
            if (partial || currentStatus == Status::isShopping ||
                currentStatus == Status::isInQueue)
                a->setDestination(a->destination());
            a->setIsStopped(false);
        }
    } else if (currentStatus == Status::isInQueue) {
        WaitAtRegister();
    }

    // A shopper or queuer whose way cannot reach its end gives up; what it carries is lost.
    if (hasPath && a->hasPath() && a->pathStatus() != engine::NavMeshPathStatus::Complete &&
        (currentStatus == Status::isShopping || currentStatus == Status::isInQueue)) {
        ClearMyBasket();
        GoAfterShopping();
    }
}

} // namespace Vellmora
