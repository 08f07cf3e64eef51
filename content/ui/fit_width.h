#pragma once
// Grows or shrinks a pill to the width its text needs (a money value of one digit or
// of ten), keeping the text's left edge where it is.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace Vellmora::content::ui {

class FitWidth : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    float before = 0;   ///< canvas units left of the text (icon and padding)
    float after = 0;    ///< canvas units right of the text
    float minWidth = 0; ///< the pill never gets narrower

    void onLateUpdate() override;

private:
    std::string shown_;
    bool fitted_ = false;
};

} // namespace Vellmora::content::ui
