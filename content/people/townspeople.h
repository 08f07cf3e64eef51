#pragma once
// Who lives in the town: each townsperson's name, what they say when the player talks
// to them, and how they look. The names and lines are written for each person; the
// looks are drawn from a seed within what suits each one (an elder's hair is grey,
// only men grow beards), and every two people differ in several ways, so that nobody
// is a copy of somebody else.
#include <cstdint>
#include <string>
#include <vector>

#include "content/people/character_model.h"

namespace Vellmora::content {

enum class Presentation { Woman, Man };
enum class AgeGroup { Young, Adult, Elder };

struct Townsperson {
    std::string name; ///< the speaker's name in the speech panel
    std::vector<std::string> lines;
    Presentation presentation = Presentation::Woman;
    AgeGroup age = AgeGroup::Adult;
    CharacterLook look;
};

/// The seed the town's looks are drawn from: the same people in every game.
inline constexpr std::uint64_t kTownLooksSeed = 0x5e11'a0a7;

/// The townspeople, in a fixed order, dressed from `seed`.
std::vector<Townsperson> townspeople(std::uint64_t seed = kTownLooksSeed);

/// How many of two looks' traits differ: skin, hair colour, hair style, top, top
/// colour, what is worn on the legs, its colour and the build.
int lookDifference(const CharacterLook& a, const CharacterLook& b);
/// Every two townspeople differ in at least this many traits.
inline constexpr int kLeastLookDifference = 4;

} // namespace Vellmora::content
