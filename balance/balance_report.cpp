/*
 * Turns the days of a self-played run into rows, judges them and presents them. rowOf makes the
 * rows; economyFailures and findings each read them independently, the first for broken rules and
 * the second for plain averages. csv writes them as text, while paintChart draws four panels
 * through panel and words, and writeChart converts that canvas to bytes for a PNG. The rows must
 * be in the order played, since payback, gains and the chart's horizontal axis all go by position.
 * Drawing uses fractions of the picture's width and height, with y running upwards.
 */
#include "balance/balance_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "content/store/paint.h"
#include "engine/platform/screenshot.h"
#include "engine/render/font_atlas.h"

namespace balance {

using Vellmora::content::paint::Area;
using Vellmora::content::paint::Canvas;

DayRow rowOf(const app::autopilot::DaySummary& d) {
    DayRow r;
    r.day = d.day;
    r.money = d.money;
    r.earned = d.earned;
    r.spent = d.spent;
    r.sold = d.productsSold;
    r.customers = d.customersServed;
    r.boxes = d.boxesAtEnd;
    r.stock = d.stockAtEnd;
    return r;
}

std::vector<std::string> economyFailures(const std::vector<DayRow>& days,
                                         const EconomyRules& rules) {
    std::vector<std::string> out;
    // Returning here also makes days.back() valid further down.
    if (days.empty()) return {"no day was played"};
    long long sold = 0;
    for (const DayRow& d : days)
        sold += d.sold;

    // Paying back: money at night back at the starting money within the days allowed.
    const auto back = std::find_if(days.begin(), days.end(),
                                   [&](const DayRow& d) { return d.money >= rules.startingMoney; });
    // Counts days played from 1, not the calendar day: if the rows start at day 12 and money is
    // back on day 14, this is 3. It is -1 when money never got back.
    const int paidBackOn = back == days.end() ? -1 : static_cast<int>(back - days.begin()) + 1;
    if (paidBackOn < 0 || paidBackOn > rules.paybackDays) {
        // Three unpaid days out of five allowed prove nothing yet, so the run is called too short.
        // Five unpaid days, or a payback on the sixth, are a failure.
        if (paidBackOn < 0 && static_cast<int>(days.size()) < rules.paybackDays) {
            out.push_back("too few days to tell whether the first shop pays back (" +
                          std::to_string(days.size()) + " of " + std::to_string(rules.paybackDays) +
                          ")");
        } else {
            // Quotes the last day that counted: of eight days with five allowed it is the fifth
            // row, even if money came back on the seventh.
            const DayRow& last =
                days[std::min<std::size_t>(days.size(),
                                           static_cast<std::size_t>(rules.paybackDays)) -
                     1];
            std::string why =
                "the first shop does not pay back within " + std::to_string(rules.paybackDays) +
                " game days: money " + std::to_string(last.money) + " after day " +
                std::to_string(last.day) + ", from " + std::to_string(rules.startingMoney);
            if (sold == 0) why += "; nothing was sold";
            out.push_back(why);
        }
    }

    // Running away: past the cap, or each of the last three days' gain more than half
    // as big again as the one before.
    const long long cap = static_cast<long long>(rules.startingMoney) * rules.runawayFactor;
    // Only the last night is compared. With the default rules the cap is 1000 * 100 = 100000, and
    // exactly that much still passes.
    if (days.back().money > cap)
        out.push_back("money runs away: " + std::to_string(days.back().money) + " after day " +
                      std::to_string(days.back().day) + ", over " + std::to_string(cap));
    // Three gains, each with an earlier one to compare against, need four rows.
    if (days.size() >= 4) {
        bool growing = true;
        for (std::size_t i = days.size() - 3; i < days.size(); ++i) {
            const long long gain = days[i].money - days[i - 1].money;
            // With exactly four rows the loop starts at i = 1, which has no row two back, so the
            // first day's gain is taken from the starting money.
            const long long before = i >= 2 ? days[i - 1].money - days[i - 2].money
                                            : days[i - 1].money - rules.startingMoney;
            // Whole-number form of gain > 1.5 * before: after a gain of 100, 150 fails (300 > 300)
            // and 151 passes. The gain before must be positive, or steady losses would count as
            // growth: -100 after -100 gives -200 > -300.
            growing = growing && before > 0 && gain * 2 > before * 3;
        }
        if (growing)
            out.push_back("money grows faster every day: each of the last three days gained more "
                          "than half as much again as the day before");
    }
    return out;
}

std::vector<std::string> findings(const std::vector<DayRow>& days, const EconomyRules& rules) {
    std::vector<std::string> out;
    if (days.empty()) return out;
    // The same search as in economyFailures but without the limit on days, so a late payback is
    // reported here as a payback.
    const auto back = std::find_if(days.begin(), days.end(),
                                   [&](const DayRow& d) { return d.money >= rules.startingMoney; });
    if (back != days.end()) {
        out.push_back("the first shop paid back on day " + std::to_string(back->day) + " (the " +
                      std::to_string(back - days.begin() + 1) + ". day played): money " +
                      std::to_string(back->money) + " at night, from " +
                      std::to_string(rules.startingMoney));
    } else {
        out.push_back("the first shop has not paid back after " + std::to_string(days.size()) +
                      " days: money " + std::to_string(days.back().money) + ", from " +
                      std::to_string(rules.startingMoney));
    }
    long long earned = 0, spent = 0, sold = 0, customers = 0;
    for (const DayRow& d : days) {
        earned += d.earned;
        spent += d.spent;
        sold += d.sold;
        customers += d.customers;
    }
    // A double, so that the averages below are not cut to whole numbers.
    const double n = static_cast<double>(days.size());
    char line[256];
    // From 1000, nights of 1200, 1500 and 1900 give 900 / 3 = +300 a day, and (1900 - 1200) / 2 =
    // +350 from the second day on. The second figure leaves out the first day's change; for a
    // single day it is printed as 0, since n - 1 would be zero.
    std::snprintf(line, sizeof line,
                  "money a day: %+.0f on average (earned %.0f, spent %.0f); from the second "
                  "day on %+.0f",
                  static_cast<double>(days.back().money - rules.startingMoney) / n,
                  static_cast<double>(earned) / n, static_cast<double>(spent) / n,
                  days.size() > 1
                      ? static_cast<double>(days.back().money - days.front().money) / (n - 1)
                      : 0.0);
    out.push_back(line);
    std::snprintf(line, sizeof line, "customers a day: %.1f, products sold a day: %.1f",
                  static_cast<double>(customers) / n, static_cast<double>(sold) / n);
    out.push_back(line);
    return out;
}

// The columns are matched to the header by position alone, so a new field has to go in the same
// place in both. The cells are all whole numbers and need no quoting.
std::string csv(const std::vector<DayRow>& days) {
    std::string s =
        "day,money,earned,spent,products_sold,customers_served,boxes_waiting,stock_on_shelves\n";
    for (const DayRow& d : days)
        s += std::to_string(d.day) + "," + std::to_string(d.money) + "," +
             std::to_string(d.earned) + "," + std::to_string(d.spent) + "," +
             std::to_string(d.sold) + "," + std::to_string(d.customers) + "," +
             std::to_string(d.boxes) + "," + std::to_string(d.stock) + "\n";
    return s;
}

namespace {

/// Words painted from the font's distance atlas, each glyph cut out of it with its
/// edge made sharp for the size it is drawn at. `pen` is the start of the baseline and
/// `size` the line height, both in picture heights.
void words(Canvas& c, const std::string& text, engine::Vec2 pen, float size, engine::Color colour) {
    engine::FontAtlas& font = engine::FontAtlas::shared();
    // Without a usable font the chart is still painted, only without words.
    if (!font.valid() || !font.texture()) return;
    const engine::Texture& atlas = *font.texture();
    const int aw = atlas.width(), ah = atlas.height();
    const std::vector<std::uint8_t>& src = atlas.pixels();
    // The glyph loop indexes four bytes per atlas pixel without further checks, so a smaller
    // buffer is refused here.
    if (aw <= 0 || ah <= 0 || src.size() < static_cast<std::size_t>(aw) * ah * 4) return;
    // Sizes are in picture heights but x runs in picture widths. At 960 by 720 the factor is 0.75,
    // so an advance of 0.02 heights moves the pen 0.015 widths.
    const float xPerHeight = static_cast<float>(c.height()) / static_cast<float>(c.width());
    const engine::FontAtlas::Glyph* previous = nullptr;
    for (const char32_t cp : engine::decodeUtf8(text)) {
        const engine::FontAtlas::Glyph& g = font.glyph(cp);
        if (previous) pen.x += font.kerning(*previous, g) * size * xPerHeight;
        previous = &g;
        // The low edge is rounded down and the high edge up, so partly covered atlas pixels are
        // kept: 51.2 to 60.3 becomes 51 to 61. The clamp keeps the cut inside the atlas.
        const int x0 = std::clamp(static_cast<int>(g.uvMin.x * aw), 0, aw);
        const int x1 = std::clamp(static_cast<int>(g.uvMax.x * aw + 0.999f), 0, aw);
        const int y0 = std::clamp(static_cast<int>(g.uvMin.y * ah), 0, ah);
        const int y1 = std::clamp(static_cast<int>(g.uvMax.y * ah + 0.999f), 0, ah);
        const int gw = x1 - x0, gh = y1 - y0;
        // Glyphs with nothing to draw skip the painting but still move the pen below.
        if (g.visible && gw > 0 && gh > 0) {
            // Picture pixels per atlas pixel, and from it how steeply the distance turns
            // into coverage: about one picture pixel of soft edge.
            const float scale =
                (g.quadMax.y - g.quadMin.y) * size * static_cast<float>(c.height()) / gh;
            // The floor of 0.05 keeps very small text from getting an almost flat ramp, which
            // would smear it into grey.
            const float steep = 2.0f * font.spreadPixels() * std::max(scale, 0.05f);
            std::vector<std::uint8_t> px(static_cast<std::size_t>(gw) * gh * 4);
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    // The distance is read from the atlas's alpha byte; 0.5 is the glyph's edge.
                    const float d =
                        src[(static_cast<std::size_t>(y0 + y) * aw + (x0 + x)) * 4 + 3] / 255.0f;
                    // With steep = 4, a distance of 0.5 gives half coverage, 0.625 gives full and
                    // 0.375 none.
                    const float cover = std::clamp((d - 0.5f) * steep + 0.5f, 0.0f, 1.0f);
                    std::uint8_t* o = &px[(static_cast<std::size_t>(y) * gw + x) * 4];
                    // The colour is the same in the whole cell and only alpha carries the shape.
                    // Adding 0.5 rounds to the nearest byte instead of cutting down.
                    o[0] = static_cast<std::uint8_t>(colour.r * 255.0f + 0.5f);
                    o[1] = static_cast<std::uint8_t>(colour.g * 255.0f + 0.5f);
                    o[2] = static_cast<std::uint8_t>(colour.b * 255.0f + 0.5f);
                    o[3] = static_cast<std::uint8_t>(cover * colour.a * 255.0f + 0.5f);
                }
            const Canvas glyph(engine::Texture(gw, gh, std::move(px)));
            c.image(glyph, {pen.x + g.quadMin.x * size * xPerHeight, pen.y + g.quadMin.y * size,
                            pen.x + g.quadMax.x * size * xPerHeight, pen.y + g.quadMax.y * size});
        }
        pen.x += g.advance * size * xPerHeight;
    }
}

/// One panel: a frame, a zero line, and the values as a line over the days, scaled to
/// the panel (with `mark` drawn as a dashed level when given).
void panel(Canvas& c, Area a, const std::vector<double>& values, engine::Color colour,
           const double* mark) {
    const engine::Color frame = engine::Color::rgb8(70, 74, 82),
                        grid = engine::Color::rgb8(220, 222, 226);
    c.rect(a, engine::Color::rgb8(250, 250, 248));
    // Starting from 0 to 1 keeps the zero line inside the panel and the range above zero, so y()
    // never divides by zero, even when all values are 0.
    double lo = 0, hi = 1;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The mark widens the range as well, or a starting money above all the values would be drawn
    // outside the panel.
    if (mark) hi = std::max(hi, *mark);
    // Headroom of 8 percent: a range of 0 to 1000 is drawn as 0 to 1080, so the highest point
    // stays clear of the top edge.
    hi += (hi - lo) * 0.08;
    // The height of one picture pixel, used as the unit for line widths and dots.
    const float px = 1.0f / static_cast<float>(c.height());
    const auto y = [&](double v) {
        return a.y0 + static_cast<float>((v - lo) / (hi - lo)) * a.height();
    };
    // The first value sits on the left edge and the last on the right; of five values the second
    // is a quarter of the way across. A single value goes in the middle, where the division would
    // be by zero.
    const auto x = [&](std::size_t i) {
        return values.size() < 2 ? a.x0 + a.width() * 0.5f
                                 : a.x0 + a.width() * static_cast<float>(i) /
                                              static_cast<float>(values.size() - 1);
    };
    for (std::size_t i = 0; i < values.size(); ++i)
        c.line({x(i), a.y0}, {x(i), a.y1}, px * 0.5f, grid);
    c.line({a.x0, y(0)}, {a.x1, y(0)}, px, frame);
    // Dashes of 0.01 start every 0.02 of the picture's width, the last one cut at the right edge.
    if (mark)
        for (float u = a.x0; u < a.x1; u += 0.02f)
            c.line({u, y(*mark)}, {std::min(u + 0.01f, a.x1), y(*mark)}, px, frame);
    for (std::size_t i = 1; i < values.size(); ++i)
        c.line({x(i - 1), y(values[i - 1])}, {x(i), y(values[i])}, px * 2.0f, colour);
    // The horizontal radius is scaled by height over width to keep the dots round: at 960 by 720
    // both radii are 4 pixels. For a single day the dot is all there is, as no line segment is
    // drawn.
    for (std::size_t i = 0; i < values.size(); ++i)
        c.ellipse({x(i), y(values[i])}, {px * 4 * c.height() / c.width(), px * 4}, colour);
    // The frame last, over the line's ends.
    c.line({a.x0, a.y0}, {a.x1, a.y0}, px, frame);
    c.line({a.x0, a.y1}, {a.x1, a.y1}, px, frame);
    c.line({a.x0, a.y0}, {a.x0, a.y1}, px, frame);
    c.line({a.x1, a.y0}, {a.x1, a.y1}, px, frame);
}

} // namespace

// With no days the four panels still appear, with frames, zero lines and titles but no values.
Canvas paintChart(const std::vector<DayRow>& days, int startingMoney, int width, int height) {
    Canvas c(width, height, engine::Color::rgb8(236, 238, 240));
    const auto series = [&](auto pick) {
        std::vector<double> v;
        for (const DayRow& d : days)
            v.push_back(static_cast<double>(pick(d)));
        return v;
    };
    // The first panel keeps a pointer to this variable, so it must outlive the drawing loop.
    const double start = startingMoney;
    struct Panel {
        std::vector<double> values;
        engine::Color colour;
        const double* mark;
        std::string title;
    } const panels[] = {
        {series([](const DayRow& d) { return d.money; }), engine::Color::rgb8(30, 130, 76), &start,
         "Money at night (dashed: " + std::to_string(startingMoney) + " at the start)"},
        {series([](const DayRow& d) { return d.sold; }), engine::Color::rgb8(40, 96, 200), nullptr,
         "Products sold"},
        {series([](const DayRow& d) { return d.stock; }), engine::Color::rgb8(214, 120, 30),
         nullptr, "Products on the shelves at night"},
        {series([](const DayRow& d) { return d.customers; }), engine::Color::rgb8(150, 50, 140),
         nullptr, "Customers served"},
    };
    // Top to bottom in the order above; the canvas runs bottom up.
    const float margin = 0.03f, gap = 0.025f;
    // Two margins and three gaps leave (1 - 0.06 - 0.075) / 4 = 0.21625 for each panel. The 4
    // here, the 3 gaps and the loop's bound all follow the number of panels.
    const float h = (1.0f - 2 * margin - 3 * gap) / 4.0f;
    for (int i = 0; i < 4; ++i) {
        // The first panel's top is at 0.97 and the second's at 0.97 - 0.24125 = 0.72875.
        const float top = 1.0f - margin - static_cast<float>(i) * (h + gap);
        const Panel& p = panels[i];
        panel(c, {margin, top - h, 1.0f - margin, top}, p.values, p.colour, p.mark);
        // The title and the day's range in the panel's top left corner.
        std::string says = p.title;
        // minmax_element returns the end of an empty list, which must not be read.
        if (!p.values.empty()) {
            // These are the values' own extremes, not the panel's scale, which also takes in zero,
            // the mark and the headroom.
            const auto [lo, hi] = std::minmax_element(p.values.begin(), p.values.end());
            says += ": " + std::to_string(static_cast<long long>(*lo)) + " to " +
                    std::to_string(static_cast<long long>(*hi)) + " over " +
                    std::to_string(p.values.size()) + (p.values.size() == 1 ? " day" : " days");
        }
        // Written after the panel, so that the title lies over its background and grid lines.
        words(c, says, {margin + 0.01f, top - 0.045f}, 0.035f, engine::Color::rgb8(40, 44, 52));
    }
    return c;
}

bool writeChart(const std::vector<DayRow>& days, int startingMoney, const std::string& path,
                int width, int height) {
    const Canvas c = paintChart(days, startingMoney, width, height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            const engine::Color p = c.pixel(xx, yy);
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(yy) * width + xx) * 4];
            // Alpha is fixed at 1, so the PNG is opaque whatever the canvas holds there.
            const float ch[4] = {p.r, p.g, p.b, 1.0f};
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<std::uint8_t>(std::clamp(ch[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    // Failure is reported only through this result; nothing is printed here.
    return engine::writePng(path, width, height, rgba);
}

} // namespace balance
