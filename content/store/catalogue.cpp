// The seller's catalogue in display order: the first shelf and the register (what a
// new shop needs) before the bigger shelves and the decorations, then the posters,
// then a box of every product kind.
#include "content/store/store_parts.h"

namespace Vellmora::content {

Catalogue buildCatalogue(engine::Scene& scene) {
    Catalogue c;
    c.products = buildProductTemplates(scene);
    const auto& shelves = shelfDesigns();
    c.equipments.push_back(&buildShelfTemplate(scene, shelves.front()));
    c.equipments.push_back(&buildRegisterTemplate(scene));
    for (std::size_t i = 1; i < shelves.size(); ++i)
        c.equipments.push_back(&buildShelfTemplate(scene, shelves[i]));
    for (engine::GameObject* d : buildDecorationTemplates(scene))
        c.equipments.push_back(d);
    for (engine::GameObject* p : buildPosterTemplates(scene))
        c.equipments.push_back(p);
    const auto& kinds = productKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        c.equipments.push_back(&buildOrderBoxTemplate(scene, kinds[i], *c.products[i]));
    return c;
}

} // namespace Vellmora::content
