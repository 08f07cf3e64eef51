#pragma once
// Materials with named properties, as the game sets them: colours ("_Color",
// "_EmissionColor"), floats ("_Exposure", "_Rotation"), keywords ("_EMISSION") and
// textures with an offset and scale ("_MainTex").
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    /// `shader` picks how the renderer draws it: "Standard" (lit), "Unlit", "Sky",
    /// "Sprite", "Text", "Water". Unknown names draw as "Standard".
    explicit Material(std::string shader = "Standard", Color color = Color::white());

    const std::string& shader() const { return shader_; }
    std::string name;

    void setColor(std::string_view property, Color value);
    /// The colour, or `fallback` when the property was never set.
    Color getColor(std::string_view property, Color fallback = Color::white()) const;
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0.0f) const;
    bool hasProperty(std::string_view property) const;

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;

    void setTexture(std::string_view property, TexturePtr texture);
    TexturePtr getTexture(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 getTextureOffset(std::string_view property) const;
    void setTextureScale(std::string_view property, Vec2 scale);
    Vec2 getTextureScale(std::string_view property) const;

    /// Shorthands for "_Color" and "_MainTex".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    /// Grows with every change; renderers use it to notice edits.
    std::uint64_t version() const { return version_; }
    /// A new material with the same properties (per-renderer instances).
    std::shared_ptr<Material> clone() const;

    /// Draw after opaque objects, blended by alpha.
    bool transparent = false;

private:
    struct TexSlot {
        TexturePtr texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TexSlot, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    std::uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
