/*
 * On each update, compares the slider's value with the one last shown and rewrites the text only
 * when they differ.
 */
#include "content/ui/slider_readout.h"

#include <cstdio>

namespace Vellmora::content::ui {

void SliderReadout::onUpdate() {
    engine::ui::Slider* s = slider.get();
    engine::ui::Text* t = text.get();
    if (!s || !t || s->value() == shown_) return;
    shown_ = s->value();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(shown_));
    t->text = buf;
}

} // namespace Vellmora::content::ui
