/*
 * Builds a notice panel with a text and an OK button, and hands them to the banner component that
 * drives them. The banner sits on a stretched holder above the panel, and only the panel is
 * switched off, so hiding the notice doesn't deactivate the banner. The button's click goes back
 * to that same banner, which is also what the caller receives.
 */
#include "content/ui/save_notice.h"

#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"
#include "game/ui/save_notice_banner.h"

namespace Vellmora::content {

using namespace engine::ui;

SaveNoticeBanner& buildSaveNotice(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos,
                                  float width) {
    const engine::Vec2 size{width, 176};
    RectTransform& holder = createRect(parent, "SaveNotice");
    holder.stretch();
    SaveNoticeBanner& banner = holder.gameObject().addComponent<SaveNoticeBanner>();
    banner.color_trouble = palette::kDanger.withAlpha(0.94f);
    banner.color_good = palette::kSuccess.withAlpha(0.94f);

    Image& panel = createPanel(holder.transform(), "Panel_SaveNotice", size);
    ui::place(panel, anchor, pos, size);
    panel.raycastTarget = false;
    panel.cornerRadius = style::kPanelRadius;
    // The text starts 32 from the left and ends 188 from the right. The button takes 28 + 140 =
    // 168 of that, which leaves a gap of 20, so a wider button needs a narrower text box.
    Text& text =
        ui::label(panel.transform(), "Text_SaveNotice", "", style::kFontSmall,
                  TextAnchor::MiddleLeft, {0, 0.5f}, {32, 0}, {size.x - 220, size.y - 24}, true);
    text.wrap = true;
    text.overflow = TextOverflow::Ellipsis;
    text.color = palette::kText;
    Button& ok = createButton(panel.transform(), "Button_SaveNoticeOk", "OK", ButtonKind::Secondary,
                              {140, style::kControlHeight});
    ui::place(ok, {1, 0.5f}, {-28, 0}, {140, style::kControlHeight});
    ok.onClick.addListener(banner, &SaveNoticeBanner::Click_Dismiss);

    banner.Panel_SaveNotice = panel.gameObject();
    banner.Text_SaveNotice = text;
    banner.Image_SaveNotice = panel;
    panel.gameObject().setActive(false);
    return banner;
}

} // namespace Vellmora::content
