#pragma once
// The drawn side of a product kind: its mesh, its one material (a small texture
// with its colours and its label), and its picture. Made once per kind and run, and
// shared by every copy, so that a full shop of one kind is one mesh and one
// material.
#include "content/store/paint.h"
#include "content/store/product_look.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Vellmora::content {

struct ProductKind;

struct ProductModel {
    engine::MeshPtr mesh;
    /// The same shape with its curves cut coarser, drawn beyond `farDistance` metres
    /// (null when the kind has no curves to cut).
    engine::MeshPtr farMesh;
    float farDistance = 0;
    engine::MaterialPtr material;
    /// The product seen from the front, on a clear ground (box labels, panels).
    engine::SpritePtr picture;
    /// Local bounds of the mesh (the product stands on its origin).
    engine::Bounds bounds;
};

/// The model of a kind (made on first use).
const ProductModel& productModel(const ProductKind& kind);

/// Paints a kind's label (its ground, two bands and the emblem) into `area`;
/// `widthPerHeight` is the label's true width over its height (so that the emblem
/// keeps its shape when the label is wrapped round a bottle).
void paintLabel(paint::Canvas& canvas, const ProductLook& look, paint::Area area,
                float widthPerHeight);
/// Paints a kind as seen from the front, fitted into `area`.
void paintProduct(paint::Canvas& canvas, const ProductLook& look, paint::Area area);

} // namespace Vellmora::content
