/*
 * Reads the text an object shows, trying three kinds of component in turn on it and its children.
 */
#include "app/visible_text.h"

#include "engine/render/text_mesh.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace app {

std::string visibleText(engine::GameObject& g) {
    // The order decides when several exist: a Text anywhere below wins over an InputField on the
    // object itself.
    if (auto* t = g.getComponentInChildren<engine::ui::Text>()) return t->text;
    if (auto* f = g.getComponentInChildren<engine::ui::InputField>()) return f->text();
    if (auto* m = g.getComponentInChildren<engine::TextMesh>()) return m->text();
    return {};
}

} // namespace app
