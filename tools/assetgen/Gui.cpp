// Front-end and HUD pictures: menu buttons, list rows, the shop's info frame and trade
// buttons, the HUD strip and status bars, the game-over title, the loading screen, the
// title picture and the between-levels backdrop.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

namespace {

// Title lettering: chrome gradient inside, a dark edge around and a coloured glow.
void ChromeText(TCanvas& canvas, const std::string& text, float cx, float cy, float height, float weight,
                const TColor& glow, float slant = 0.12f) {
    // Three full-size layers share the same layout: mask holds the letter shapes, edge a heavier
    // dark copy, and halo a copy 2.5 times as heavy in the glow colour. Example: height 54 and
    // weight 8 give an edge weight of 8 + max(2, 3.24) = 11.24, and a halo of weight 20 blurred by
    // 18.9.
    TTextStyle style;
    style.height = height;
    style.weight = weight;
    style.slant = slant;
    style.spacing = 1.15f;
    TCanvas mask(canvas.W(), canvas.H());
    DrawTextCentered(mask, text, cx, cy, style);
    TCanvas edge(canvas.W(), canvas.H());
    TTextStyle wide = style;
    wide.weight = weight + std::max(2.f, height * 0.06f);
    wide.color = Rgb(4, 8, 20);
    DrawTextCentered(edge, text, cx, cy, wide);
    TCanvas halo(canvas.W(), canvas.H());
    wide.weight = weight * 2.5f;
    wide.color = glow;
    DrawTextCentered(halo, text, cx, cy, wide);
    // Order matters: the blurred halo is added first, the softened dark edge is blended over it,
    // and the chrome fill goes last so the letters sit on the dark outline.
    canvas.Draw(halo.Blurred(height * 0.35f), 0, 0, TBlend::Add);
    canvas.Draw(edge.Blurred(1.2f), 0, 0);
    const float top = cy - height / 2, bottom = cy + height / 2;
    for (int y = 0; y < canvas.H(); ++y)
        for (int x = 0; x < canvas.W(); ++x) {
            // Only pixels the mask covers are painted, with the mask's alpha as coverage, so its
            // anti-aliased rim carries over.
            const float a = mask.At(x, y)[3];
            if (a <= 0) continue;
            // t is 0 at the top of the text box and 1 at its bottom. For example, a pixel at a
            // quarter of the height gets t = 0.25, which lies in the upper half.
            const float t = Clamp01((y + 0.5f - top) / (bottom - top));
            // Bright sky reflection above the horizon line, darker metal below it.
            TColor c = t < 0.5f ? Mix(Rgb(250, 252, 255), Rgb(150, 190, 235), t * 2)
                                : Mix(Rgb(40, 70, 140), Rgb(170, 210, 255), (t - 0.5f) * 2);
            canvas.Plot(x, y, c, a);
        }
}

// A 200 x 50 menu button. active selects the hover look, which is saved as ButtonAa; the plain
// look is ButtonAd.
TCanvas MenuButton(bool active) {
    constexpr int W = 200, H = 50;
    TCanvas c(W, H);
    // Outer dark frame, then the metal face; the hover look glows cyan and brightens.
    c.FillRoundRect(1, 1, W - 1, H - 1, 7, Solid(active ? Rgb(20, 80, 140) : Rgb(24, 32, 52)));
    const TColor top = active ? Rgb(235, 248, 255) : Rgb(206, 214, 228);
    const TColor bottom = active ? Rgb(150, 210, 245) : Rgb(132, 146, 170);
    c.FillRoundRect(4, 4, W - 4, H - 4, 5, LinearGradient(0, 4, top, 0, H - 4, bottom));
    // Gloss over the upper half of the face, stronger on the hover look.
    c.FillRoundRect(6, 5, W - 6, H / 2.f - 1, 4, Solid(Rgb(255, 255, 255, active ? 0.35f : 0.22f)));
    // A thin dark line just above the bottom edge of the face.
    c.Line(8, H - 6.5f, W - 8, H - 6.5f, 1, Solid(Rgb(0, 20, 50, 0.25f)));
    // Small grip marks at both ends.
    for (int i = 0; i < 3; ++i) {
        // Marks at y = 18, 24 and 30, each 6 pixels long and inset 11 pixels from each end.
        const float y = 18 + i * 6.f;
        const TColor mark = active ? Rgb(0, 120, 220, 0.9f) : Rgb(60, 70, 90, 0.7f);
        c.Line(11, y, 17, y, 2, Solid(mark));
        c.Line(W - 17, y, W - 11, y, 2, Solid(mark));
    }
    if (active) {
        // Hover glow: a cyan outline on its own layer, blurred and added, then a crisp lighter
        // outline on top.
        TCanvas glow(W, H);
        glow.StrokeRoundRect(3, 3, W - 3, H - 3, 6, 2.5f, Solid(Rgb(60, 220, 255)));
        c.Draw(glow.Blurred(3), 0, 0, TBlend::Add);
        c.StrokeRoundRect(3.5f, 3.5f, W - 3.5f, H - 3.5f, 6, 1.5f, Solid(Rgb(120, 240, 255)));
    } else {
        c.StrokeRoundRect(3.5f, 3.5f, W - 3.5f, H - 3.5f, 6, 1, Solid(Rgb(90, 110, 140, 0.9f)));
    }
    c.AvoidPureBlack();
    return c;
}

// Dark list rows and level buttons: white captions on navy, a lit border on hover.
TCanvas PanelButton(int w, int h, bool active, const TColor& accent) {
    TCanvas c(w, h);
    // The corner radius is capped at a quarter of the height. Example: the 26-pixel BuyItem rows
    // get min(6, 6.5) = 6.
    const float r = std::min(6.f, h / 4.f);
    c.FillRoundRect(1, 1, w - 1, h - 1, r,
                    LinearGradient(0, 1, active ? Rgb(40, 84, 170, 0.95f) : Rgb(22, 34, 70, 0.88f), 0,
                                   h - 1.f, active ? Rgb(20, 44, 110, 0.95f) : Rgb(10, 16, 40, 0.88f)));
    // A faint gloss over the upper half.
    c.FillRoundRect(3, 2, w - 3, h / 2.f, r - 1, Solid(Rgb(255, 255, 255, active ? 0.12f : 0.06f)));
    if (active) {
        TCanvas glow(w, h);
        glow.StrokeRoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r, 2, Solid(accent));
        c.Draw(glow.Blurred(2.5f), 0, 0, TBlend::Add);
    }
    c.StrokeRoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, r, 1.2f,
                      Solid(active ? accent : Rgb(70, 110, 180, 0.9f)));
    // A small marker at the left end.
    c.FillPolygon({{6.f, h / 2.f - 4}, {11.f, h / 2.f}, {6.f, h / 2.f + 4}},
                  Solid(active ? accent : Rgb(90, 130, 200, 0.8f)));
    c.AvoidPureBlack();
    return c;
}

TCanvas TradeButton(const std::string& caption, const TColor& hue, bool active) {
    constexpr int W = 120, H = 36;
    TCanvas c(W, H);
    // The active face is lightened 25% toward white, and the inactive face is darkened to 75%.
    const TColor face = active ? Mix(hue, Rgb(255, 255, 255), 0.25f) : Scale(hue, 0.75f);
    c.FillRoundRect(1, 1, W - 1, H - 1, 8, Solid(Rgb(10, 16, 24)));
    c.FillRoundRect(3, 3, W - 3, H - 3, 6, LinearGradient(0, 3, face, 0, H - 3, Scale(face, 0.55f)));
    c.FillRoundRect(5, 4, W - 5, H / 2.f, 5, Solid(Rgb(255, 255, 255, active ? 0.3f : 0.18f)));
    if (active) {
        TCanvas glow(W, H);
        glow.StrokeRoundRect(2.5f, 2.5f, W - 2.5f, H - 2.5f, 7, 2, Solid(Mix(hue, Rgb(255, 255, 255), 0.5f)));
        c.Draw(glow.Blurred(2.5f), 0, 0, TBlend::Add);
    }
    c.StrokeRoundRect(2.5f, 2.5f, W - 2.5f, H - 2.5f, 7, 1.2f,
                      Solid(Mix(hue, Rgb(255, 255, 255), active ? 0.7f : 0.3f)));
    // The caption is drawn twice: first a translucent dark copy one pixel down and right as a
    // shadow, then the caption itself at the centre.
    TTextStyle text = Style(14, 2.6f, Rgb(8, 14, 22, 0.6f), 1.1f);
    DrawTextCentered(c, caption, W / 2.f + 1, H / 2.f + 1, text);
    text.color = active ? Rgb(255, 255, 255) : Rgb(235, 240, 245);
    DrawTextCentered(c, caption, W / 2.f, H / 2.f, text);
    c.AvoidPureBlack();
    return c;
}

TCanvas InfoRect() {
    constexpr int W = 560, H = 200;
    TCanvas c(W, H);
    // A 560 x 200 translucent navy panel.
    c.FillRoundRect(0, 0, W, H, 10, LinearGradient(0, 0, Rgb(8, 22, 48, 0.78f), 0, H, Rgb(4, 10, 26, 0.82f)));
    // Well for the item icon in the top-left corner.
    c.FillRoundRect(1, 1, 66, 66, 4, Solid(Rgb(30, 50, 90, 0.6f)));
    c.StrokeRoundRect(1.5f, 1.5f, 65.5f, 65.5f, 4, 1, Solid(Rgb(90, 150, 230, 0.7f)));
    // A faint rule at y = 60, from x = 160 to 16 pixels short of the right border.
    c.Line(160, 60, W - 16, 60, 1, Solid(Rgb(80, 150, 230, 0.35f)));
    // The item description is printed just above the panel and runs over its top edge, so
    // that edge stays faint; the sides, the bottom and the corners carry the frame.
    c.StrokeRoundRect(1, 1, W - 1, H - 1, 10, 2,
                      [](float, float y) { return Rgb(60, 150, 255, y < 12 ? 0.3f : 0.9f); });
    // Bright corner brackets.
    const TPaint bracket = Solid(Rgb(140, 230, 255));
    for (int sx : {0, 1})
        for (int sy : {0, 1}) {
            // Loops over the four corners: sx and sy pick the right and bottom sides, and dx, dy
            // point inward. Top corners get 10-pixel horizontal arms and bottom corners 26, and
            // every corner has a 26-pixel vertical arm, so little of the faint top edge is
            // covered.
            const float x = sx ? W - 4.f : 4.f, y = sy ? H - 4.f : 4.f;
            const float dx = sx ? -1.f : 1.f, dy = sy ? -1.f : 1.f;
            c.Line(x, y, x + (sy ? 26 : 10) * dx, y, 3, bracket);
            c.Line(x, y, x, y + 26 * dy, 3, bracket);
        }
    // Six small bars in the bottom-right corner, 9 pixels apart, with alpha stepping from 0.3 to
    // 0.8.
    for (int i = 0; i < 6; ++i)
        c.FillRect(W - 70 + i * 9.f, H - 12.f, W - 64 + i * 9.f, H - 8.f,
                   Solid(Rgb(80, 170, 255, 0.3f + 0.1f * i)));
    c.AvoidPureBlack();
    return c;
}

TCanvas Cursor() {
    TCanvas c(32, 32);
    // An arrow with its tip at (2, 2), near the top-left corner of the 32 x 32 picture.
    const TPolygon arrow{{2, 2}, {24, 14}, {14, 16}, {20, 28}, {16, 30}, {10, 18}, {3, 25}};
    TCanvas glow(32, 32);
    glow.FillPolygon(arrow, Solid(Rgb(40, 200, 255)));
    // The blurred glow is added before the arrow is filled, so it shows only around the edges.
    c.Draw(glow.Blurred(3), 0, 0, TBlend::Add);
    c.FillPolygon(arrow, LinearGradient(2, 2, Rgb(230, 250, 255), 20, 28, Rgb(80, 180, 255)));
    return c;
}

TCanvas HudStrip() {
    TCanvas c(160, 4);
    c.Shade(0, 0, 159, 3, [](float x, float y) {
        // The colour runs left to right from dark navy to a lighter navy across the 160 pixels.
        TColor col = Mix(Rgb(10, 22, 50), Rgb(24, 44, 86), x / 160.f);
        if (y > 3) col = Scale(col, 0.8f); // faint scan line
        return col;
    });
    // Two 2-pixel columns at the left end: a bright blue edge, then a darker blue band.
    c.FillRect(0, 0, 2, 4, Solid(Rgb(90, 190, 255)));
    c.FillRect(2, 0, 4, 4, Solid(Rgb(40, 100, 180)));
    return c;
}

TCanvas BarBack() {
    TCanvas c(160, 21);
    // A light metal bezel with a dark slot inset 2 to 3 pixels. Tick lines every 10 pixels, from x
    // = 10 to 150, divide the slot.
    c.FillRoundRect(0, 0, 160, 21, 5, LinearGradient(0, 0, Rgb(210, 220, 235), 0, 21, Rgb(120, 130, 150)));
    c.FillRoundRect(2, 3, 158, 18, 3, Solid(Rgb(30, 34, 44)));
    for (int x = 10; x < 158; x += 10) c.Line(x + 0.5f, 4, x + 0.5f, 17, 1, Solid(Rgb(70, 76, 90)));
    c.AvoidPureBlack();
    return c;
}

TCanvas BarFill() {
    // Nearly white, so the colour the HUD sets shows through; shaded like a tube.
    TCanvas c(160, 21);
    c.Shade(2, 3, 157, 17, [](float x, float y) {
        // t runs over the 15 rows of the tube starting at y = 3. v starts near 0.68, peaks at 1.0
        // around t = 0.5 and ends near 0.68, which lights the middle of the tube.
        const float t = (y - 3) / 15.f;
        float v = 0.62f + 0.38f * std::sin(t * PI * 0.9f + 0.15f);
        if (static_cast<int>(x) % 8 == 0) v *= 0.72f; // segment ticks
        return TColor{v, v, v, 1};
    });
    return c;
}

TCanvas BarGloss() {
    TCanvas c(160, 21);
    // A gloss band over the top of the slot fades downward, with a faint line near its bottom
    // edge. BarBack, BarFill and BarGloss all share the 160 x 21 size.
    c.FillRoundRect(3, 3.5f, 157, 9.5f, 3,
                    LinearGradient(0, 3.5f, Rgb(255, 255, 255, 0.55f), 0, 9.5f, Rgb(255, 255, 255, 0.05f)));
    c.FillRect(3, 15.5f, 157, 16.5f, Solid(Rgb(255, 255, 255, 0.12f)));
    return c;
}

TCanvas GameOverTitle() {
    constexpr int W = 600, H = 150;
    TCanvas c(W, H);
    // The chrome text goes on its own transparent canvas, so the tint below changes only the
    // lettering, its edge and its glow.
    TCanvas text(W, H);
    ChromeText(text, "GAME OVER", W / 2.f, H / 2.f - 8, 54, 8, Rgb(255, 40, 30), 0.1f);
    // Tint the chrome towards red-orange.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float* p = text.At(x, y);
            // Keeps red and cuts each pixel's green to 55% and blue to 35%.
            p[1] *= 0.55f;
            p[2] *= 0.35f;
        }
    c.Draw(text, 0, 0);
    const TTextStyle sub = Style(13, 2, Rgb(255, 190, 160, 0.9f), 1.5f);
    // The subtitle sits 20 pixels above the bottom edge.
    DrawTextCentered(c, "ALLE SCHIFFE VERLOREN", W / 2.f, H - 20.f, sub);
    return c;
}

// A star map: dots joined by routes, for the between-levels screen.
void StarMap(TCanvas& c, uint32_t seed) {
    TRng rng(seed);
    std::vector<TPoint> nodes;
    // 22 random nodes within x 60..964 and y 80..640 of the 1024 x 768 screen.
    for (int i = 0; i < 22; ++i) nodes.push_back({rng.Range(60, 964), rng.Range(80, 640)});
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Join each node with its nearest neighbour further on.
        size_t best = i;
        float bestD = 1e9f;
        // Only later nodes are searched, so the last node finds none and keeps best == i, which
        // means at most 21 routes are drawn. Squared distances are enough for the comparison.
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            const float dx = nodes[j].x - nodes[i].x, dy = nodes[j].y - nodes[i].y;
            if (dx * dx + dy * dy < bestD) {
                bestD = dx * dx + dy * dy;
                best = j;
            }
        }
        if (best != i)
            c.Line(nodes[i].x, nodes[i].y, nodes[best].x, nodes[best].y, 1.2f,
                   Solid(Rgb(80, 160, 255, 0.3f)));
    }
    for (const TPoint& p : nodes) {
        // Each node gets a soft glow, a thin ring and a bright dot.
        c.Glow(p.x, p.y, 12, Rgb(80, 170, 255, 0.6f));
        c.Ring(p.x, p.y, 6, 1.2f, Solid(Rgb(120, 200, 255, 0.7f)));
        c.FillCircle(p.x, p.y, 2, Solid(Rgb(220, 240, 255)));
    }
}

TCanvas Nebula(int w, int h, uint32_t seed, const TColor& a, const TColor& b, float density) {
    TCanvas c(w, h, Rgb(3, 4, 10));
    c.Shade(0, 0, w - 1, h - 1, [&](float x, float y) {
        // Two fBm fields at different scales (260- and 140-pixel features), with offsets and a
        // second seed so their shapes do not line up.
        const float n = Fbm(x / 260.f, y / 260.f, seed, 6);
        const float m = Fbm(x / 140.f + 9, y / 140.f + 3, seed + 77, 5);
        // SmoothStep keeps only the denser part of each field: values below 0.42 (0.45 for the
        // veil) add nothing. density scales the result, and the veil is 60% as strong.
        const float cloud = SmoothStep(0.42f, 0.85f, n) * density;
        const float veil = SmoothStep(0.45f, 0.9f, m) * density * 0.6f;
        TColor col = Rgb(3, 5, 12);
        // Both layers are added on top of the near-black base colour.
        col.r += a.r * cloud + b.r * veil;
        col.g += a.g * cloud + b.g * veil;
        col.b += a.b * cloud + b.b * veil;
        return col;
    });
    return c;
}

// A lit planet disc with an atmosphere rim.
void Planet(TCanvas& c, float cx, float cy, float r, const TColor& lit, const TColor& darkSide,
            uint32_t seed) {
    DrawSphere(c, cx, cy, r, WithAlpha(Mix(lit, Rgb(120, 180, 255), 0.5f), 0.5f), 1.25f,
               [&](float dx, float dy, float nz) {
                   // Lighting weights are 0.6 dx - 0.5 dy + 0.6 nz, so the side of positive dx and
                   // negative dy is lit, plus a share for surface facing the viewer.
                   const float light = Clamp01(0.6f * dx - 0.5f * dy + 0.6f * nz);
                   // dy is stretched three times more than dx, so the noise changes faster
                   // vertically and reads as horizontal bands.
                   const float bands = Fbm(dx * 3 + 7, dy * 9 + 2, seed, 5);
                   TColor col = Mix(darkSide, lit, light * (0.7f + 0.5f * bands));
                   // (1 - nz)^3 grows toward the disc edge, where nz falls. Scaled by light, it
                   // adds a blue-weighted rim only on the lit side.
                   const float rim = std::pow(1 - nz, 3.f) * light;
                   col.r += rim * 0.3f;
                   col.g += rim * 0.5f;
                   col.b += rim * 0.8f;
                   return col;
               });
}

// Darkens the bottom of a 1024 x 768 screen picture behind the menu's button bar.
void ShadeButtonBar(TCanvas& c) {
    // The gradient darkens from clear at y = 700 to 85% at y = 720.
    c.FillRect(0, 700, 1024, 768, LinearGradient(0, 700, Rgb(0, 0, 0, 0), 0, 720, Rgb(2, 4, 10, 0.85f)));
}

TCanvas LoadingScreen(const TCanvas& stars) {
    // A 400 x 300 picture. The 512-pixel star layer is stretched to 400 x 400 and drawn 50 pixels
    // up, so its middle 300 rows cover the screen.
    TCanvas c = Nebula(400, 300, 501, Rgb(60, 30, 110), Rgb(20, 70, 130), 0.9f);
    c.Draw(stars.Resized(400, 400), 0, -50, TBlend::Add, 0.8f);
    // With its centre at (330, 250) and radius 120, the planet extends past both the right and
    // bottom edges.
    Planet(c, 330, 250, 120, Rgb(90, 150, 220), Rgb(6, 10, 24), 502);
    ChromeText(c, "ORVANTA 3", 200, 100, 31, 4.5f, Rgb(40, 140, 255));
    const TTextStyle sub = Style(9, 1.5f, Rgb(170, 210, 255), 1.6f);
    DrawTextCentered(c, "FRONTIER DEFENSE", 200, 138, sub);
    // Light strip for the black status caption at the bottom.
    c.FillRect(0, 272, 400, 300, LinearGradient(0, 272, Rgb(190, 205, 225), 0, 300, Rgb(150, 168, 195)));
    // A one-pixel blue line along the top of the strip.
    c.FillRect(0, 271, 400, 272, Solid(Rgb(90, 180, 255)));
    c.AvoidPureBlack();
    return c;
}

TCanvas TitlePicture(const TCanvas& stars, const TCanvas& ship) {
    TCanvas c = Nebula(1024, 768, 601, Rgb(70, 30, 120), Rgb(20, 80, 150), 1.0f);
    // Stars are added over the nebula at 70% strength.
    c.TileOver(stars, TBlend::Add, 0.7f);
    Planet(c, 170, 700, 330, Rgb(210, 140, 90), Rgb(10, 6, 12), 602);
    c.Glow(900, 330, 160, Rgb(255, 220, 180, 0.25f));
    c.Glow(900, 330, 20, Rgb(255, 250, 235, 1));
    // The player's fighter climbing out, with its exhaust.
    TCanvas trail(1024, 768);
    // 40 glows below the ship centre, from y = 470 to y = 704 in 6-pixel steps, shrinking from
    // radius 26 to 6.5. They are drawn on a separate layer and added before the ship, so the ship
    // covers the top of the trail.
    for (int i = 0; i < 40; ++i) trail.Glow(760, 470 + i * 6.f, 26 - i * 0.5f, Rgb(80, 170, 255, 0.12f));
    c.Draw(trail, 0, 0, TBlend::Add);
    // The ship is centred on (760, 400).
    c.Draw(ship, 760 - ship.W() / 2.f, 400 - ship.H() / 2.f);
    ChromeText(c, "ORVANTA 3", 512, 160, 86, 11, Rgb(40, 140, 255));
    const TTextStyle sub = Style(18, 2.5f, Rgb(170, 210, 255), 1.7f);
    DrawTextCentered(c, "FRONTIER DEFENSE", 512, 250, sub);
    // The button bar shading comes after everything else, so the bottom buttons sit on a dark
    // band.
    ShadeButtonBar(c);
    c.AvoidPureBlack();
    return c;
}

TCanvas LevelSelectPicture(const TCanvas& stars) {
    TCanvas c = Nebula(1024, 768, 701, Rgb(20, 50, 110), Rgb(40, 20, 80), 0.8f);
    c.TileOver(stars, TBlend::Add, 0.7f);
    // A grid every 32 pixels. The half-pixel offset centres each 1-pixel line on a pixel column or
    // row.
    for (int x = 0; x < 1024; x += 32) c.Line(x + 0.5f, 0, x + 0.5f, 768, 1, Solid(Rgb(60, 130, 220, 0.08f)));
    for (int y = 0; y < 768; y += 32) c.Line(0, y + 0.5f, 1024, y + 0.5f, 1, Solid(Rgb(60, 130, 220, 0.08f)));
    StarMap(c, 702);
    // A calm column for the level buttons.
    c.FillRoundRect(392, 70, 632, 460, 14, Solid(Rgb(2, 8, 24, 0.55f)));
    // The column is 240 pixels wide, centred on x = 512.
    c.StrokeRoundRect(392, 70, 632, 460, 14, 1.5f, Solid(Rgb(80, 160, 255, 0.5f)));
    const TTextStyle head = Style(16, 2.4f, Rgb(150, 210, 255), 1.6f);
    DrawTextCentered(c, "NAECHSTER EINSATZ", 512, 50, head);
    ShadeButtonBar(c);
    c.AvoidPureBlack();
    return c;
}

} // namespace

void MakeGuiPictures(TAssets& out) {
    // Picture names ending in d hold the plain look (false), and names ending in a hold the active
    // look (true).
    out.Picture("Gfx\\GUI\\ButtonAd.png", MenuButton(false));
    out.Picture("Gfx\\GUI\\ButtonAa.png", MenuButton(true));
    out.Picture("Gfx\\GUI\\ButtonCd.png", PanelButton(200, 44, false, Rgb(255, 230, 110)));
    out.Picture("Gfx\\GUI\\ButtonCa.png", PanelButton(200, 44, true, Rgb(255, 230, 110)));
    out.Picture("Gfx\\GUI\\BuyItemd.png", PanelButton(300, 26, false, Rgb(110, 230, 255)));
    out.Picture("Gfx\\GUI\\BuyItema.png", PanelButton(300, 26, true, Rgb(110, 230, 255)));
    out.Picture("Gfx\\GUI\\Buyd.png", TradeButton("BUY", Rgb(40, 170, 80), false));
    out.Picture("Gfx\\GUI\\Buya.png", TradeButton("BUY", Rgb(40, 170, 80), true));
    out.Picture("Gfx\\GUI\\SellItemd.png", TradeButton("SELL", Rgb(200, 90, 30), false));
    out.Picture("Gfx\\GUI\\SellItema.png", TradeButton("SELL", Rgb(200, 90, 30), true));
    out.Picture("Gfx\\GUI\\InfoRect.png", InfoRect());
    out.Picture("Gfx\\GUI\\Cursor.png", Cursor());

    out.Picture("Gfx\\HUD\\HUDBG.png", HudStrip());
    out.Picture("Gfx\\HUD\\Grund2.png", BarBack());
    out.Picture("Gfx\\HUD\\Grund.png", BarFill());
    out.Picture("Gfx\\HUD\\DisGlanz.png", BarGloss());
    out.Picture("Gfx\\HUD\\GameOver.png", GameOverTitle());

    // One star layer is made here and shared by the three screens below.
    const TCanvas stars = StarLayer(512, 801, 900, 2.2f, 1.f, false);
    out.Picture("Gfx\\Intro\\LoadingScreen.jpg", LoadingScreen(stars));
    out.Picture("Gfx\\Intro\\Logo.jpg", TitlePicture(stars, RenderPlayerShip("Fly", 150, 12)));
    out.Picture("Gfx\\Intro\\BG.jpg", LevelSelectPicture(stars));
}

} // namespace assetgen
