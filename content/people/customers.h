#pragma once
// The customers: one template per townsperson (a dressed character with a navigation
// agent, an Animator, the CivilianController with the person's name and lines, an
// interactable of kind NPC and the trigger volume that meets the shop's and the
// player's), a copy of each in the town, the schedule that sends them home and out,
// and the points they walk between.
#include <vector>

#include "content/people/townspeople.h"
#include "engine/core/scene.h"

namespace Vellmora::content {

/// The trigger volume round a customer (radius, metres at height 1).
inline constexpr float kCustomerVolumeRadius = 0.4f;

/// One inactive template per townsperson, in the order given, dressed from one
/// wardrobe so that the crowd shares its materials.
std::vector<engine::GameObject*> buildCustomerTemplates(engine::Scene& scene,
                                                        const std::vector<Townsperson>& people);

} // namespace Vellmora::content
