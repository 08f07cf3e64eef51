/*
 * Keeps a material's properties in maps by name, with one version counter over them that tells
 * renderers when to look again. Setters create a missing entry and raise the version; getters
 * never insert, and answer with a fallback for a name that was not set. A texture shares one slot
 * with its offset and scale, so the three can be set in any order.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string shader, Color color) : shader_(std::move(shader)) {
    colors_["_Color"] = color;
}

// Setting the value already there returns before the version moves, so repeating it each frame
// costs renderers no update.
void Material::setColor(std::string_view p, Color v) {
    auto it = colors_.find(p);
    if (it == colors_.end()) colors_.emplace(std::string(p), v);
    else if (it->second == v) return;
    else it->second = v;
    ++version_;
}

Color Material::getColor(std::string_view p, Color fallback) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view p, float v) {
    auto it = floats_.find(p);
    if (it == floats_.end()) floats_.emplace(std::string(p), v);
    else if (it->second == v) return;
    else it->second = v;
    ++version_;
}

float Material::getFloat(std::string_view p, float fallback) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::hasProperty(std::string_view p) const {
    return colors_.count(p) || floats_.count(p) || textures_.count(p);
}

void Material::enableKeyword(std::string_view k) {
    // emplace reports whether the keyword was new; enabling it twice raises the version once.
    if (keywords_.emplace(std::string(k)).second) ++version_;
}

void Material::disableKeyword(std::string_view k) {
    auto it = keywords_.find(k);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool Material::isKeywordEnabled(std::string_view k) const { return keywords_.count(k) != 0; }

void Material::setTexture(std::string_view p, TexturePtr t) {
    auto it = textures_.find(p);
    // A new slot starts at offset 0 and scale 1. Replacing the texture of an existing slot leaves
    // its offset and scale alone.
    if (it == textures_.end()) textures_.emplace(std::string(p), TexSlot{std::move(t), {0, 0}, {1, 1}});
    else it->second.texture = std::move(t);
    ++version_;
}

TexturePtr Material::getTexture(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(std::string_view p, Vec2 o) {
    auto it = textures_.find(p);
    // The slot may exist without a texture: hasProperty() is then true while getTexture() gives
    // null.
    if (it == textures_.end()) textures_.emplace(std::string(p), TexSlot{nullptr, o, {1, 1}});
    else it->second.offset = o;
    ++version_;
}

Vec2 Material::getTextureOffset(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vec2{0, 0} : it->second.offset;
}

void Material::setTextureScale(std::string_view p, Vec2 s) {
    auto it = textures_.find(p);
    if (it == textures_.end()) textures_.emplace(std::string(p), TexSlot{nullptr, {0, 0}, s});
    else it->second.scale = s;
    ++version_;
}

Vec2 Material::getTextureScale(std::string_view p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    // The copy shares its textures with the source but counts its own edits from 1, so equal
    // versions do not mean equal materials.
    m->version_ = 1;
    return m;
}

} // namespace engine
