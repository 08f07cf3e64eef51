/*
 * Keeps a fixed cast with written lines and dresses each one from a seeded random source.
 * townspeople() walks the list in order: drawLook picks from the palettes and style lists what
 * suits the resident's presentation and age, and lookDifference measures the result against those
 * already dressed, until a look stands apart. One random source runs through the whole pass, so
 * each redraw for one person shifts the draws of everybody after them. A seed therefore gives the
 * same town only while the list, the palettes and the order of draws stay unchanged.
 */
#include "content/people/townspeople.h"

#include <array>
#include <cmath>

#include "engine/core/random.h"

namespace Vellmora::content {

namespace {

using engine::Color;

// The written half of a person, without a look. The list fills it by position, so the order of the
// fields must match the order in the entries.
struct Resident {
    const char* name;
    Presentation presentation;
    AgeGroup age;
    std::vector<std::string> lines;
};

using P = Presentation;
using A = AgeGroup;

// Built once, on the first call, and shared by reference afterwards. Position matters: a resident
// inserted after Ada leaves her look alone but can change the looks of all who follow, while one
// appended at the end changes nobody else's.
const std::vector<Resident>& residents() {
    static const std::vector<Resident> list = {
        {"Ada",
         P::Woman,
         A::Elder,
         {"I've lived on Main Street for sixty years. It's nice to see the old store lit again.",
          "Fresh bread and a fair price, that's all an old woman asks.",
          "Mind the fountain when it's windy, dear. It sprays further than you'd think."}},
        {"Bruno",
         P::Man,
         A::Adult,
         {"Morning! I drive the delivery van for the wholesale. Heavy boxes, every one of them.",
          "If your prices are right, I'll stop by on my way home.",
          "Mira across the road knows everybody. Be on her good side."}},
        {"Clara",
         P::Woman,
         A::Adult,
         {"I teach at the school up Market Lane. The children spend their pocket money on sweets.",
          "A tidy shop is a trusted shop, my mother always said.",
          "Do you open on Sundays? I never remember which days you're in."}},
        {"Dario",
         P::Man,
         A::Young,
         {"Hey! Got any energy drinks? Exams this week.",
          "Everything here costs twice what it does in the city. Well, almost everything.",
          "I skate down Market Lane every evening. Don't tell my mum."}},
        {"Elsie",
         P::Woman,
         A::Young,
         {"I'm saving up for a bicycle. Every coin counts!",
          "The posters in your window are pretty. Did you paint them?",
          "My grandma says the store used to sell the best jam in town."}},
        {"Felix",
         P::Man,
         A::Elder,
         {"Back in my day a loaf cost a copper. Now look at it.",
          "I walk to the square every morning. Keeps the knees going.",
          "You remind me of the old shopkeeper. He had a good eye for a bargain too."}},
        {"Greta",
         P::Woman,
         A::Adult,
         {"I run the flower stall on Saturdays. Come and see the roses.",
          "If it rains, I stay in and bake. You'd be surprised how much flour I get through.",
          "A bit of colour on the shelves would cheer the place up."}},
        {"Hugo",
         P::Man,
         A::Adult,
         {"Can't stop long, the council meets at noon.",
          "They say more folk will move here once the shops are busy again.",
          "Keep the pavement in front of your door clean and the mayor will be pleased."}},
        {"Iris",
         P::Woman,
         A::Elder,
         {"I knit scarves for the whole street. Would you like one for the winter?",
          "My cat sits in your window when the sun is on it. I hope you don't mind.",
          "Milk, tea and a little cake. That's my shopping for the week."}},
        {"Jonah",
         P::Man,
         A::Young,
         {"I deliver the newspaper before school. Big news today: nothing happened!",
          "Do you need help stacking shelves? I work for snacks.",
          "The lamp by the square flickers at night. Spooky."}},
        {"Kira",
         P::Woman,
         A::Young,
         {"I just moved here from the coast. It's so quiet!",
          "Is there anywhere to get good coffee? Asking for a very tired friend.",
          "Your shop smells like fresh paint. I like it."}},
        {"Leon",
         P::Man,
         A::Adult,
         {"I fix roofs all over town. Yours could use a look, by the way.",
          "Long day. All I want is something cold to drink.",
          "When it rains the gutters on Main Street overflow. Watch your step."}},
        {"Maud",
         P::Woman,
         A::Elder,
         {"Young people these days, always in a hurry. Slow down and say hello!",
          "I was a seamstress for forty years. I still mend the whole street's trousers.",
          "Your prices had better be honest. I count my change."}},
        {"Nico",
         P::Man,
         A::Adult,
         {"I cook at the cafe on the square. Come by for lunch some day.",
          "Good ingredients make good food. Stock the good stuff!",
          "The evenings here are lovely when the lamps come on."}},
        {"Olive",
         P::Woman,
         A::Adult,
         {"I'm a nurse at the clinic. Long shifts, short nights.",
          "Have you got plasters? Never mind, I'll find some myself.",
          "It's nice to shop without driving to the next town."}},
        {"Pavel",
         P::Man,
         A::Elder,
         {"I play chess on the bench by the fountain. Care for a game?",
          "When I was a boy this street had three bakeries.",
          "Don't let the others rush you. A good shop takes time."}},
        {"Rosa",
         P::Woman,
         A::Adult,
         {"I paint houses. That lilac one on the corner is mine!",
          "Big jobs, big appetite. What have you got for lunch?",
          "Open the door wide on sunny days. People like to peek in."}},
        {"Theo",
         P::Man,
         A::Young,
         {"Do you sell comics? No? What about chewing gum?",
          "I'm going to run a shop one day. A bigger one.",
          "My dog ran off again. Have you seen a small brown dog?"}},
    };
    return list;
}

// Palettes to draw from.
const std::array<Color, 8> kSkins = {
    Color::rgb8(246, 216, 196), Color::rgb8(236, 196, 166), Color::rgb8(222, 178, 140),
    Color::rgb8(200, 150, 110), Color::rgb8(176, 124, 88),  Color::rgb8(146, 98, 66),
    Color::rgb8(112, 74, 50),   Color::rgb8(84, 56, 40),
};
const std::array<Color, 8> kHairColours = {
    Color::rgb8(28, 24, 22),  Color::rgb8(62, 42, 30),    Color::rgb8(104, 70, 44),
    Color::rgb8(150, 72, 40), Color::rgb8(214, 178, 110), Color::rgb8(178, 134, 82),
    Color::rgb8(186, 90, 48), Color::rgb8(78, 56, 48),
};
// With only three greys, elders often share a hair colour, and their looks must then reach the
// required difference through other traits.
const std::array<Color, 3> kGreyHair = {Color::rgb8(196, 196, 192), Color::rgb8(236, 234, 228),
                                        Color::rgb8(146, 144, 142)};
// No two people may share both a top style and its colour. Fourteen colours give men 3 x 14 = 42
// combinations and women, who also have dresses, 56, well above the 18 residents; cutting this
// palette makes redraws more frequent.
const std::array<Color, 14> kTops = {
    Color::rgb8(200, 64, 58),   Color::rgb8(236, 150, 58), Color::rgb8(238, 206, 84),
    Color::rgb8(104, 164, 88),  Color::rgb8(46, 120, 96),  Color::rgb8(70, 150, 196),
    Color::rgb8(48, 82, 150),   Color::rgb8(120, 84, 160), Color::rgb8(210, 120, 160),
    Color::rgb8(240, 236, 226), Color::rgb8(92, 92, 100),  Color::rgb8(150, 56, 70),
    Color::rgb8(196, 170, 130), Color::rgb8(40, 44, 54),
};
const std::array<Color, 8> kBottoms = {
    Color::rgb8(54, 74, 120),  Color::rgb8(92, 118, 160),  Color::rgb8(40, 40, 46),
    Color::rgb8(150, 132, 98), Color::rgb8(96, 100, 104),  Color::rgb8(98, 70, 52),
    Color::rgb8(84, 98, 64),   Color::rgb8(176, 170, 160),
};
const std::array<Color, 6> kShoes = {
    Color::rgb8(36, 30, 28),  Color::rgb8(98, 62, 40), Color::rgb8(226, 224, 218),
    Color::rgb8(150, 40, 40), Color::rgb8(52, 64, 92), Color::rgb8(120, 104, 84),
};
const std::array<Color, 6> kAccents = {
    Color::rgb8(244, 240, 230), Color::rgb8(232, 218, 160), Color::rgb8(180, 210, 230),
    Color::rgb8(60, 60, 66),    Color::rgb8(200, 70, 60),   Color::rgb8(90, 140, 100),
};

// Relies on the integer range leaving out its upper end: for N = 8 the index runs from 0 to 7. An
// empty array has nothing to return.
template <class T, std::size_t N>
const T& pick(engine::RandomSource& r, const std::array<T, N>& a) {
    return a[static_cast<std::size_t>(r.range(0, static_cast<int>(N)))];
}
// Returns a copy, because the braced list at the call lives only until the end of that statement.
// Naming an option twice doubles its share of the draws. The list must not be empty.
template <class T> T pick(engine::RandomSource& r, std::initializer_list<T> options) {
    return options.begin()[r.range(0, static_cast<int>(options.size()))];
}
bool chance(engine::RandomSource& r, float p) {
    return r.value() < p;
}

// Each draw advances the shared source, so adding, removing or reordering one here changes the
// looks that follow. The number of draws also varies: a dress skips the one for the legs, and the
// beard is drawn only for men who aren't young.
CharacterLook drawLook(engine::RandomSource& r, Presentation who, AgeGroup age) {
    CharacterLook k;
    const bool woman = who == Presentation::Woman;
    k.skin = pick(r, kSkins);
    k.hair = age == AgeGroup::Elder ? pick(r, kGreyHair) : pick(r, kHairColours);
    if (woman)
        k.hairStyle = pick(r, {HairStyle::Long, HairStyle::Bun, HairStyle::Ponytail,
                               HairStyle::Curly, HairStyle::Short});
    else if (age == AgeGroup::Young)
        k.hairStyle =
            pick(r, {HairStyle::Short, HairStyle::Cropped, HairStyle::Curly, HairStyle::Cap});
    else
        k.hairStyle = pick(r, {HairStyle::Short, HairStyle::Cropped, HairStyle::Balding,
                               HairStyle::Curly, HairStyle::Cap});
    k.top =
        woman
            ? pick(r, {TopStyle::TShirt, TopStyle::LongSleeves, TopStyle::Jacket, TopStyle::Dress})
            : pick(r, {TopStyle::TShirt, TopStyle::LongSleeves, TopStyle::Jacket});
    // A dress settles the legs as a skirt. Other women get trousers in two of four cases; the rest
    // is a skirt, or for the young a skirt or shorts in equal parts. Elder men always wear
    // trousers, other men shorts one time in three.
    if (k.top == TopStyle::Dress)
        k.legs = LegWear::Skirt;
    else if (woman)
        k.legs = pick(r, {LegWear::Trousers, LegWear::Trousers, LegWear::Skirt,
                          age == AgeGroup::Young ? LegWear::Shorts : LegWear::Skirt});
    else
        k.legs = age == AgeGroup::Elder
                     ? LegWear::Trousers
                     : pick(r, {LegWear::Trousers, LegWear::Trousers, LegWear::Shorts});
    // Average is listed twice, so it comes up two times in five and the other builds once each.
    k.build = pick(r, {Build::Slim, Build::Average, Build::Average, Build::Broad, Build::Heavy});
    k.shirt = pick(r, kTops);
    k.trousers = pick(r, kBottoms);
    k.shoes = pick(r, kShoes);
    k.accent = pick(r, kAccents);
    // The chance comes last so that it is drawn only when a beard is possible. Moving it forward
    // would use up a draw for everybody and shift the looks after it.
    k.beard = !woman && age != AgeGroup::Young && chance(r, 0.4f);
    k.glasses = chance(r, age == AgeGroup::Elder ? 0.5f : 0.2f);
    const float base = woman ? 0.93f : 1.0f;
    const float agePart = age == AgeGroup::Young ? -0.02f : age == AgeGroup::Elder ? -0.025f : 0.0f;
    // An elder woman starts from 0.93 - 0.025 = 0.905 and ends between about 0.87 and 0.95; an
    // adult man ends between about 0.965 and 1.045.
    k.height = base + agePart + r.range(-0.035f, 0.045f);
    return k;
}

bool sameColour(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}

} // namespace

// Gives 0 for looks alike in all eight traits and 8 at most. Shoes, accent, beard, glasses and
// height are left out, so two people who differ only in those count as identical.
int lookDifference(const CharacterLook& a, const CharacterLook& b) {
    // Treats a dress as a skirt whatever the legs field says. drawLook already sets it so, but a
    // look put together elsewhere may have a dress with trousers left in that field, which would
    // otherwise count as a difference.
    const auto legsOf = [](const CharacterLook& k) {
        return k.top == TopStyle::Dress ? LegWear::Skirt : k.legs;
    };
    return int(!sameColour(a.skin, b.skin)) + int(!sameColour(a.hair, b.hair)) +
           int(a.hairStyle != b.hairStyle) + int(a.top != b.top) +
           int(!sameColour(a.shirt, b.shirt)) + int(legsOf(a) != legsOf(b)) +
           int(!sameColour(a.trousers, b.trousers)) + int(a.build != b.build);
}

std::vector<Townsperson> townspeople(std::uint64_t seed) {
    engine::RandomSource r(seed);
    std::vector<Townsperson> out;
    for (const Resident& res : residents()) {
        // The name and lines are copied, so the shared list stays untouched. The look is left at
        // its defaults here and is overwritten by the first draw below.
        Townsperson t{res.name, res.lines, res.presentation, res.age, {}};
        // Draw again while the look is too close to somebody's already in town; the
        // palettes are wide enough that a few draws always do.
        for (int attempt = 0; attempt < 200; ++attempt) {
            // Replaces the whole look, keeping nothing of a rejected one. The limit of 200
            // guarantees that the loop ends; if it were reached, the last look drawn would stay.
            t.look = drawLook(r, res.presentation, res.age);
            // Both tests must hold against everybody dressed so far. Two people in the same red
            // T-shirt are refused even if skin, hair, hair style, legs and build all differ, which
            // makes five traits. The first resident has nobody to be compared with and keeps the
            // first draw.
            bool distinct = true;
            for (const Townsperson& other : out)
                distinct =
                    distinct && lookDifference(t.look, other.look) >= kLeastLookDifference &&
                    !(t.look.top == other.look.top && sameColour(t.look.shirt, other.look.shirt));
            if (distinct) break;
        }
        // Added only after the look is settled, so that nobody is compared with themselves and the
        // next resident is measured against this one too.
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace Vellmora::content
