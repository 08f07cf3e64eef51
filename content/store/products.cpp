// Product templates: one object per unit, its kind's shared mesh and material, a
// trigger box that the register's click ray and the customers find, and the
// product's sale details.
#include "content/store/product_models.h"
#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/store/stock.h"

namespace Vellmora::content {

std::vector<engine::GameObject*> buildProductTemplates(engine::Scene& scene) {
    std::vector<engine::GameObject*> out;
    for (const ProductKind& kind : productKinds()) {
        const ProductModel& model = productModel(kind);
        engine::GameObject& root = scene.createTemplate(kind.name);
        root.setTag("Sellable");
        auto& renderer = root.addComponent<engine::MeshRenderer>(model.mesh, model.material);
        if (model.farMesh) renderer.setFarMesh(model.farMesh, model.farDistance);
        // A full shop holds thousands of them: the shelves' shadows are enough.
        renderer.castShadows = false;
        root.addComponent<engine::BoxCollider>(model.bounds.size(), model.bounds.center)
            .setIsTrigger(true);
        auto& product = root.addComponent<SellableObject>();
        product.Name = kind.name;
        product.BuyingPrice = kind.buyingPrice;
        product.SellingPrice = kind.sellingPrice;
        product.sprite = model.picture;
        out.push_back(&root);
    }
    return out;
}

} // namespace Vellmora::content
