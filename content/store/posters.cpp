// Posters: a framed picture that hangs on a wall and draws customers in. Turned like
// the wall it hangs on, a poster's +z points into the wall: its picture faces -z.
#include <string>

#include "content/store/catalogue_pictures.h"
#include "content/store/fitting_parts.h"
#include "content/store/store_parts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/store/stock.h"

namespace Vellmora::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kWidth = 0.6f, kHeight = 0.8f;

struct PosterDesign {
    const char* name;
    int price;
    int experience;
    float attraction; ///< added to the shopping rate, in percent
    PosterArt art;
    const char* words;
    float wordsHeight; ///< where the words sit, from the bottom (0) to the top (1)
    Color wordsColour;
    Color frame;
};

GameObject& poster(engine::Scene& scene, const PosterDesign& d) {
    GameObject& root = fittingRoot(scene, d.name, EquipmentType::Poster, d.price, d.experience,
                                   posterPicture(d.art));
    root.addComponent<Poster>().CustomerAttractionPoint = d.attraction;
    engine::Transform& t = root.transform();
    block(scene, t, "Frame", {0, 0, 0.0f}, {kWidth + 0.05f, kHeight + 0.05f, 0.022f},
          fittingMaterial(Finish::Satin, d.frame));
    GameObject& picture = point(scene, t, "Picture", {0, 0, -0.013f});
    auto& sprite = picture.addComponent<engine::SpriteRenderer>(posterArt(d.art),
                                                                engine::Vec2{kWidth, kHeight});
    sprite.billboard = false;
    GameObject& words = point(scene, t, "Words", {0, (d.wordsHeight - 0.5f) * kHeight, -0.016f});
    auto& text = words.addComponent<engine::TextMesh>(d.words, 0.085f);
    text.color = d.wordsColour;
    // Thick enough to reach into the wall's face from the point it is hung at.
    addPlacement(root, {}, {kWidth + 0.05f, kHeight + 0.05f, 0.08f});
    return root;
}

} // namespace

std::vector<engine::GameObject*> buildPosterTemplates(engine::Scene& scene) {
    const PosterDesign designs[] = {
        {"Welcome Poster", 30, 0, 1, PosterArt::Welcome, "WELCOME", 0.86f, Color::rgb8(140, 50, 30),
         Color::rgb8(120, 80, 50)},
        {"Fresh Fruit Poster", 80, 2, 2, PosterArt::FreshFruit, "FRESH\nFRUIT", 0.14f,
         Color::white(), Color::rgb8(40, 70, 40)},
        {"Big Sale Poster", 150, 4, 3, PosterArt::BigSale, "BIG SALE", 0.86f, Color::white(),
         Color::rgb8(40, 40, 44)},
    };
    std::vector<engine::GameObject*> out;
    for (const PosterDesign& d : designs)
        out.push_back(&poster(scene, d));
    return out;
}

} // namespace Vellmora::content
