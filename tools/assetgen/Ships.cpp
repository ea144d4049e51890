// The three player ships: top-view hulls pointing up the screen, each rendered level ("M")
// and banked 35 degrees to either side ("L", "R"; the same angle the weapon slots use for
// their sideways foreshortening), plus the shop's preview and icon.
//
// Ships are designed on a 64 x 64 grid (centre line x = 32) and scaled to their size.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

// Returns a paint for metal panelling. The surface is cut into tiles 'panel' wide and 1.4 x
// 'panel' tall; each tile gets a brightness offset from Hash, and Fbm grain adds finer variation.
// Both offsets scale with 'variation', and the result is always opaque.
TPaint Metal(TColor base, uint32_t seed, float panel, float variation) {
    return [=](float x, float y) {
        const int px = static_cast<int>(std::floor(x / panel)),
                  py = static_cast<int>(std::floor(y / (panel * 1.4f)));
        // The low 8 bits of the hash give a value from 0 to 1 that is constant across a whole
        // tile, so neighbouring panels differ in shade.
        const float tile = (Hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed) & 255) / 255.f;
        const float grain = Fbm(x * 0.7f, y * 0.7f, seed + 7, 3);
        // k centres on 1. With variation 0.1, a tile value of 1 and grain at 0.5 give k = 1.05,
        // which is 5% brighter than the base.
        const float k = 1 + variation * (tile - 0.5f) + variation * 0.8f * (grain - 0.5f);
        return TColor{base.r * k, base.g * k, base.b * k, 1};
    };
}

// Reflects a polygon across the vertical line x = cx, so x = 40 becomes 24 when cx = 32. The point
// order is reversed because a reflection flips the winding, and reversing the order restores it.
TPolygon MirrorX(const TPolygon& poly, float cx) {
    TPolygon out;
    for (auto it = poly.rbegin(); it != poly.rend(); ++it) out.push_back({2 * cx - it->x, it->y});
    return out;
}

// Draws the shop preview background: a dark blue base, noise clouds brightened towards a spot a
// little above centre, a grid every 20 pixels and scattered small stars. Everything derives from
// 'seed', so the same seed always gives the same panel.
TCanvas SpacePanel(int w, int h, uint32_t seed) {
    TCanvas c(w, h, Rgb(6, 10, 22));
    c.Shade(0, 0, w - 1, h - 1, [&](float x, float y) {
        const float n = Fbm(x / 40.f, y / 40.f, seed, 4);
        // v is 1 at (0.5, 0.45) of the panel and reaches 0 at a normalised distance of 2/3. The
        // corners, at about 0.74, stay at the dark base.
        const float dx = x / w - 0.5f, dy = y / h - 0.45f;
        const float v = 1 - std::min(1.f, std::sqrt(dx * dx + dy * dy) * 1.5f);
        TColor col{0.02f + 0.05f * n + 0.06f * v, 0.05f + 0.07f * n + 0.10f * v,
                   0.12f + 0.12f * n + 0.16f * v, 1};
        return col;
    });
    // Faint measuring grid, like a hangar display.
    for (int x = 0; x < w; x += 20)
        c.Line(x + 0.5f, 0, x + 0.5f, static_cast<float>(h), 1, Solid(Rgb(60, 120, 200, 0.12f)));
    for (int y = 0; y < h; y += 20)
        c.Line(0, y + 0.5f, static_cast<float>(w), y + 0.5f, 1, Solid(Rgb(60, 120, 200, 0.12f)));
    TRng rng(seed);
    // One star per 900 square pixels, rounded down, which gives 44 stars on the 200 x 200 preview.
    for (int i = 0; i < w * h / 900; ++i) {
        const float x = rng.Range(0, static_cast<float>(w)), y = rng.Range(0, static_cast<float>(h));
        c.Glow(x, y, rng.Range(1.f, 2.5f), Rgb(200, 220, 255, rng.Range(0.3f, 0.9f)));
    }
    return c;
}

namespace {

// Points of the 64 grid scaled by s.
TPolygon G(std::initializer_list<TPoint> pts, float s) {
    TPolygon out;
    for (TPoint p : pts) out.push_back({p.x * s, p.y * s});
    return out;
}

// Adds a part together with its mirror image about the centre line, x = 32 in grid units (32 * s
// in pixels). Each design therefore defines only its right half, and both halves share bevel,
// height, paint and gloss.
void Both(THull& hull, const TPolygon& right, float s, float bevel, float height, const TPaint& paint,
          float gloss = 0.5f) {
    hull.AddPart(right, bevel, height, paint, gloss);
    hull.AddPart(MirrorX(right, 32 * s), bevel, height, paint, gloss);
}

// Like Both, but it calls PaintPolygon on both halves instead of adding new parts.
void PaintBoth(THull& hull, const TPolygon& right, float s, const TPaint& paint, float gloss = -1.f) {
    hull.PaintPolygon(right, paint, gloss);
    hull.PaintPolygon(MirrorX(right, 32 * s), paint, gloss);
}

TPaint Glass(float s, float cy) {
    // Dark blue canopy with a lighter band towards the front.
    return [=](float, float y) {
        // Dividing y by s brings it back to grid units. t then runs from 0 at row cy - 8 to 1 at
        // row cy + 8 and is clamped outside that band. With cy = 21, rows up to 13 get the
        // lightest blue and rows from 29 on the darkest.
        const float t = Clamp01((y / s - (cy - 8)) / 16.f);
        return Mix(Rgb(90, 170, 255), Rgb(10, 30, 70), t);
    };
}

void BuildFly(THull& h, float s) {
    // Every coordinate is a 64-grid value times s. Off-centre features come in pairs whose x
    // values sum to 64, such as the pods at 57.8 and 6.2 or the grooves starting at 41 and 23, so
    // the ship stays symmetric.
    const TPaint hull = Metal(Rgb(200, 208, 222), 11, 6 * s);
    const TPaint blue = Metal(Rgb(40, 105, 225), 12, 6 * s, 0.05f);
    const TPaint dark = Metal(Rgb(60, 66, 80), 13, 4 * s);
    // Swept wings first, low; the fuselage rises over them.
    Both(h, G({{36, 24}, {47, 35}, {57, 46}, {59.5f, 52.5f}, {55, 54.5f}, {45, 52}, {36.5f, 50}}, s), s,
         2.5f * s, 2.2f * s, hull, 0.45f);
    Both(h, G({{36, 46}, {41.5f, 54}, {41, 58.5f}, {36, 57}}, s), s, 1.2f * s, 3.5f * s, dark);
    h.AddPart(
        Mirror(G({{32, 2}, {34, 7}, {36, 15}, {37.6f, 27}, {38, 40}, {37, 52}, {35, 58}, {32, 59.5f}}, s),
               32 * s),
        4.5f * s, 6.5f * s, hull, 0.6f);
    h.AddEllipsePart(57.8f * s, 49 * s, 1.7f * s, 5.5f * s, 3.2f * s, blue, 0.7f);
    h.AddEllipsePart(6.2f * s, 49 * s, 1.7f * s, 5.5f * s, 3.2f * s, blue, 0.7f);
    h.AddEllipsePart(32 * s, 57 * s, 3.6f * s, 3 * s, 5.6f * s, dark, 0.3f);
    h.AddEllipsePart(32 * s, 21 * s, 3.2f * s, 7.5f * s, 8.5f * s, Glass(s, 21), 1.0f);
    // Blue leading-edge stripes and nose.
    PaintBoth(h, G({{38, 28}, {47, 37.5f}, {46, 40}, {37.8f, 32}}, s), s, blue, 0.6f);
    h.PaintPolygon(Mirror(G({{32, 1}, {33.6f, 6}, {34.5f, 9}, {32, 9.5f}}, s), 32 * s), blue, 0.7f);
    PaintBoth(h, G({{35.2f, 30}, {36.8f, 30}, {36.8f, 38}, {35.2f, 38}}, s), s, Solid(Rgb(40, 44, 56)), 0.2f);
    for (float y : {34.f, 44.f}) h.Groove(28.5f * s, y * s, 35.5f * s, y * s, 0.5f * s);
    h.Groove(41 * s, 40 * s, 52 * s, 49 * s, 0.4f * s);
    h.Groove(23 * s, 40 * s, 12 * s, 49 * s, 0.4f * s);
    // The engine gets a wide tinted light and a small white core at the tail. The navigation
    // lights are green on the right wingtip (x 59.5) and red on the left (x 4.5).
    h.Emit(32 * s, 60.5f * s, 6 * s, Rgb(120, 200, 255, 0.9f));
    h.Emit(32 * s, 59.5f * s, 2.6f * s, Rgb(255, 255, 255, 1));
    h.Emit(59.5f * s, 52 * s, 2.2f * s, Rgb(60, 255, 120, 1));
    h.Emit(4.5f * s, 52 * s, 2.2f * s, Rgb(255, 60, 60, 1));
}

// Falcon: wings, canards and two engine booms are each added in pairs by Both, then the central
// fuselage. Three engines glow: one per boom at x 47 and 17, and one at the centre of the tail.
void BuildFalcon(THull& h, float s) {
    const TPaint hull = Metal(Rgb(122, 130, 146), 21, 6 * s);
    const TPaint orange = Metal(Rgb(240, 130, 35), 22, 6 * s, 0.05f);
    const TPaint dark = Metal(Rgb(52, 56, 66), 23, 4 * s);
    Both(h, G({{36, 29}, {50, 27}, {58, 29}, {60.5f, 35}, {58.5f, 40}, {46, 44}, {37, 46}}, s), s, 2.5f * s,
         2.4f * s, hull, 0.45f);
    Both(h, G({{36, 15}, {42.5f, 18.5f}, {42, 21.5f}, {36, 21.5f}}, s), s, 1.2f * s, 2.2f * s, hull);
    // Engine booms.
    Both(h, G({{44.5f, 16}, {47, 13}, {49.5f, 16}, {50.5f, 48}, {49, 60}, {45, 60}, {43.5f, 48}}, s), s,
         2.4f * s, 6.5f * s, hull, 0.6f);
    h.AddPart(
        Mirror(G({{32, 3}, {34.5f, 10}, {36, 20}, {37.2f, 34}, {36.6f, 48}, {35, 56}, {32, 58}}, s), 32 * s),
        4 * s, 7 * s, hull, 0.6f);
    h.AddEllipsePart(32 * s, 56 * s, 3.2f * s, 2.8f * s, 5.5f * s, dark, 0.3f);
    h.AddEllipsePart(32 * s, 19 * s, 3 * s, 6.5f * s, 9 * s, Glass(s, 19), 1.0f);
    PaintBoth(h, G({{43.5f, 17}, {50.5f, 17}, {50.5f, 24}, {43.5f, 24}}, s), s, orange, 0.6f);
    PaintBoth(h, G({{50, 28}, {58, 30}, {58.6f, 32}, {50, 30.5f}}, s), s, orange, 0.6f);
    PaintBoth(h, G({{44, 55}, {50, 55}, {49, 60}, {45, 60}}, s), s, dark, 0.3f);
    h.PaintPolygon(Mirror(G({{32, 2.5f}, {34, 8}, {32, 8.5f}}, s), 32 * s), orange, 0.6f);
    // Two grooves cross the fuselage at rows 28 and 40, and one runs down the length of each boom.
    for (float y : {28.f, 40.f}) h.Groove(28 * s, y * s, 36 * s, y * s, 0.5f * s);
    h.Groove(47 * s, 26 * s, 47 * s, 50 * s, 0.4f * s);
    h.Groove(17 * s, 26 * s, 17 * s, 50 * s, 0.4f * s);
    for (float x : {47.f, 17.f}) {
        h.Emit(x * s, 61 * s, 4.5f * s, Rgb(255, 150, 60, 0.9f));
        h.Emit(x * s, 60.2f * s, 1.8f * s, Rgb(255, 240, 200, 1));
    }
    h.Emit(32 * s, 59 * s, 5 * s, Rgb(255, 150, 60, 0.9f));
    h.Emit(32 * s, 58.4f * s, 2.2f * s, Rgb(255, 245, 210, 1));
    h.Emit(60 * s, 36 * s, 1.8f * s, Rgb(60, 255, 120, 1));
    h.Emit(4 * s, 36 * s, 1.8f * s, Rgb(255, 60, 60, 1));
}

// Bastion, the largest ship at 96 pixels: wide wings, a dark engine pod on each side, and two
// fuselage layers. The narrower sand spine is added with height 9 after the hull body with height
// 7.5.
void BuildBastion(THull& h, float s) {
    const TPaint hull = Metal(Rgb(98, 122, 88), 31, 7 * s, 0.1f);
    const TPaint sand = Metal(Rgb(196, 180, 128), 32, 6 * s);
    const TPaint dark = Metal(Rgb(92, 100, 96), 33, 4 * s);
    Both(h, G({{41, 22}, {56, 29}, {62, 37}, {62, 46}, {56, 50.5f}, {42, 50.5f}}, s), s, 3 * s, 3 * s, hull,
         0.4f);
    Both(h, G({{50, 38}, {57, 38}, {58, 58}, {56, 61}, {51, 61}, {50, 58}}, s), s, 2.2f * s, 7 * s, dark,
         0.5f);
    h.AddPart(
        Mirror(G({{32, 4}, {36, 6}, {40, 12}, {42, 24}, {44, 40}, {43, 52}, {40, 58.5f}, {32, 60.5f}}, s),
               32 * s),
        5 * s, 7.5f * s, hull, 0.5f);
    h.AddPart(Mirror(G({{32, 26}, {37, 28}, {38, 46}, {35, 52}, {32, 52.5f}}, s), 32 * s), 2.5f * s, 9 * s,
              sand, 0.5f);
    h.AddEllipsePart(50.5f * s, 33 * s, 3 * s, 3 * s, 6.5f * s, sand, 0.7f);
    h.AddEllipsePart(13.5f * s, 33 * s, 3 * s, 3 * s, 6.5f * s, sand, 0.7f);
    h.AddEllipsePart(32 * s, 15 * s, 5 * s, 5 * s, 10 * s, Glass(s, 15), 1.0f);
    // Yellow and dark hazard stripes along the wing fronts.
    for (int i = 0; i < 4; ++i) {
        // Stripe i starts at x = 44 + 3.6i and is 1.8 wide. Its y shifts by 0.47 per unit of x to
        // follow the sloping wing front; stripe 0, for example, starts at y = 23.5 + 3 x 0.47 ≈
        // 24.9.
        const float x = 44.f + i * 3.6f;
        PaintBoth(h,
                  G({{x, 23.5f + (x - 41) * 0.47f},
                     {x + 1.8f, 24.3f + (x - 41) * 0.47f},
                     {x + 1.8f, 27.5f + (x - 41) * 0.47f},
                     {x, 26.7f + (x - 41) * 0.47f}},
                    s),
                  s, Solid(Rgb(235, 200, 40)), 0.5f);
    }
    for (float y : {30.f, 40.f, 48.f}) h.Groove(38.5f * s, y * s, 25.5f * s, y * s, 0.5f * s);
    h.Groove(44 * s, 44 * s, 61 * s, 44 * s, 0.4f * s);
    h.Groove(20 * s, 44 * s, 3 * s, 44 * s, 0.4f * s);
    // There are four engines: one on each pod at x 54 and 10, and two beside the centre at 36.5
    // and 27.5.
    for (float x : {54.f, 10.f}) {
        h.Emit(x * s, 62 * s, 4.5f * s, Rgb(140, 255, 120, 0.9f));
        h.Emit(x * s, 61 * s, 1.8f * s, Rgb(230, 255, 220, 1));
    }
    for (float x : {36.5f, 27.5f}) {
        h.Emit(x * s, 61.5f * s, 4.5f * s, Rgb(140, 255, 120, 0.9f));
        h.Emit(x * s, 60.5f * s, 2 * s, Rgb(230, 255, 220, 1));
    }
    h.Emit(62 * s, 42 * s, 1.8f * s, Rgb(60, 255, 120, 1));
    h.Emit(2 * s, 42 * s, 1.8f * s, Rgb(255, 60, 60, 1));
}

void BuildWasp(THull& h, float s) {
    // A slim dart with forward canards and a long tail; teal and white.
    const TPaint hull = Metal(Rgb(226, 230, 236), 41, 6 * s);
    const TPaint teal = Metal(Rgb(30, 170, 170), 42, 6 * s, 0.05f);
    const TPaint dark = Metal(Rgb(50, 60, 70), 43, 4 * s);
    // The swept main wings come first, then teal canards forward between rows 14 and 22, then dark
    // tail fins aft.
    Both(h, G({{36, 30}, {52, 44}, {60, 52}, {58, 56}, {46, 54}, {36, 52}}, s), s, 2.2f * s, 2.2f * s, hull, 0.5f);
    Both(h, G({{35, 14}, {43, 19}, {43, 22}, {35, 22}}, s), s, 1.2f * s, 2.4f * s, teal, 0.6f);
    Both(h, G({{36, 50}, {41, 58}, {40, 62}, {36, 60}}, s), s, 1.2f * s, 3.2f * s, dark);
    h.AddPart(Mirror(G({{32, 1}, {34, 8}, {36, 20}, {36.6f, 36}, {36, 52}, {34.5f, 60}, {32, 61.5f}}, s), 32 * s),
              4 * s, 6.5f * s, hull, 0.65f);
    h.AddEllipsePart(32 * s, 24 * s, 2.8f * s, 8 * s, 8.5f * s, Glass(s, 24), 1.0f);
    PaintBoth(h, G({{40, 36}, {52, 46.5f}, {51, 48.5f}, {39.5f, 39}}, s), s, teal, 0.6f);
    h.PaintPolygon(Mirror(G({{32, 1}, {33.4f, 5}, {34, 8}, {32, 8.5f}}, s), 32 * s), teal, 0.7f);
    for (float y : {36.f, 46.f}) h.Groove(28.5f * s, y * s, 35.5f * s, y * s, 0.5f * s);
    h.Emit(32 * s, 62 * s, 5 * s, Rgb(120, 255, 230, 0.9f));
    h.Emit(32 * s, 61 * s, 2.2f * s, Rgb(255, 255, 255, 1));
    h.Emit(59 * s, 54 * s, 2 * s, Rgb(60, 255, 120, 1));
    h.Emit(5 * s, 54 * s, 2 * s, Rgb(255, 60, 60, 1));
}

void BuildNova(THull& h, float s) {
    // The heavy destroyer: broad delta wings, twin bow guns, a gold spine and three engines.
    const TPaint hull = Metal(Rgb(70, 78, 104), 51, 7 * s, 0.1f);
    const TPaint gold = Metal(Rgb(220, 180, 80), 52, 6 * s, 0.05f);
    const TPaint dark = Metal(Rgb(44, 48, 62), 53, 4 * s);
    Both(h, G({{38, 16}, {52, 30}, {62, 44}, {62, 52}, {52, 54}, {40, 54}}, s), s, 3 * s, 3 * s, hull, 0.45f);
    Both(h, G({{40, 6}, {44, 4}, {46, 8}, {46, 30}, {40, 32}}, s), s, 1.8f * s, 6 * s, dark, 0.6f);
    Both(h, G({{52, 40}, {58, 44}, {58, 60}, {52, 62}}, s), s, 2 * s, 6.5f * s, dark, 0.5f);
    h.AddPart(Mirror(G({{32, 2}, {35, 6}, {38, 18}, {40, 36}, {39, 52}, {36, 60}, {32, 62}}, s), 32 * s), 4.5f * s,
              8 * s, hull, 0.55f);
    h.AddPart(Mirror(G({{32, 16}, {34.5f, 18}, {35, 50}, {32, 54}}, s), 32 * s), 2 * s, 10 * s, gold, 0.7f);
    h.AddEllipsePart(32 * s, 12 * s, 3 * s, 5.5f * s, 10.5f * s, Glass(s, 12), 1.0f);
    PaintBoth(h, G({{44, 32}, {58, 44}, {58, 47}, {44, 36}}, s), s, gold, 0.6f);
    for (float y : {28.f, 40.f}) h.Groove(36 * s, y * s, 28 * s, y * s, 0.5f * s);
    h.Groove(46 * s, 46 * s, 60 * s, 49 * s, 0.4f * s);
    h.Groove(18 * s, 46 * s, 4 * s, 49 * s, 0.4f * s);
    for (float x : {55.f, 9.f, 32.f}) {
        // The centre engine sits half a row lower (62.5) than the outer two (61.5). Each engine
        // gets an orange glow with a bright core 0.8 rows nearer the bow.
        const float y = x == 32.f ? 62.5f : 61.5f;
        h.Emit(x * s, y * s, 4.5f * s, Rgb(255, 200, 90, 0.9f));
        h.Emit(x * s, (y - 0.8f) * s, 1.8f * s, Rgb(255, 250, 220, 1));
    }
    // Muzzle lights sit at the tips of the twin bow guns, x 43 and 21, at row 4.5.
    for (float x : {43.f, 21.f}) h.Emit(x * s, 4.5f * s, 1.5f * s, Rgb(255, 220, 120, 1));
    h.Emit(62 * s, 48 * s, 1.8f * s, Rgb(60, 255, 120, 1));
    h.Emit(2 * s, 48 * s, 1.8f * s, Rgb(255, 60, 60, 1));
}

// One ship: its folder name, its picture size in pixels and the builder that draws it at a given
// scale.
struct TShipDesign {
    const char* name;
    int size; // final picture size in pixels
    void (*build)(THull&, float);
};

// The order here is the order in which MakePlayerShips writes the folders. Names must be unique,
// because RenderPlayerShip returns the first match.
const TShipDesign DESIGNS[] = {
    {"Fly", 64, BuildFly},
    {"Falcon", 80, BuildFalcon},
    {"Bastion", 96, BuildBastion},
    {"Wasp", 68, BuildWasp},
    {"Nova", 104, BuildNova},
};

// Renders a design at any pixel size. s = size / 64 maps the design grid to pixels, so Falcon's 80
// gives 1.25. A fresh THull is built on every call, so renders share no state. roll is passed
// straight to THull::Render; the banked views use 35 and -35.
TCanvas Render(const TShipDesign& d, int size, float roll) {
    const float s = size / 64.f;
    THull hull(size, size);
    d.build(hull, s);
    return hull.Render(roll);
}

} // namespace

// Looks the ship up by exact name. An unknown name gives a fresh size x size canvas with no ship
// drawn, not an error.
TCanvas RenderPlayerShip(const std::string& name, int size, float roll) {
    for (const TShipDesign& d : DESIGNS)
        if (name == d.name) return Render(d, size, roll);
    return TCanvas(size, size);
}

void MakePlayerShips(TAssets& out) {
    for (const TShipDesign& d : DESIGNS) {
        const std::string dir = std::string("Data\\Ships\\Playership.") + d.name + "\\";
        out.Picture(dir + "L.png", Render(d, d.size, 35));
        // The level render is kept in a variable because the icon reuses it.
        TCanvas level = Render(d, d.size, 0);
        out.Picture(dir + "M.png", level);
        out.Picture(dir + "R.png", Render(d, d.size, -35));

        TCanvas icon(64, 64);
        // Scaled to 58 pixels and placed at (3, 3), the ship leaves a 3-pixel margin on every side
        // of the 64-pixel icon.
        icon.Draw(level.Resized(58, 58), 3, 3);
        out.Picture(dir + "Ico.png", icon);

        // The hangar preview shown in the shop: the ship large, lit from above, on a panel.
        TCanvas prev = SpacePanel(200, 200, 40 + d.size);
        // The glow is centred at (100, 104), near the centre of the large ship, which is (16 + 84,
        // 18 + 84) = (100, 102).
        prev.Glow(100, 104, 92, Rgb(70, 140, 255, 0.35f));
        TCanvas big = Render(d, 168, 0);
        // The shadow is a blurred copy multiplied by black at 0.6. It is drawn 4 pixels right and
        // 8 down from the ship, and before it, so the ship covers it.
        TCanvas shadow = big.Blurred(6);
        shadow.Multiply({0, 0, 0, 0.6f});
        prev.Draw(shadow, 20, 26);
        prev.Draw(big, 16, 18);
        TTextStyle label;
        label.height = 11;
        label.weight = 1.8f;
        label.color = Rgb(150, 210, 255);
        DrawText(prev, d.name, 8, 184, label);
        // A rounded border inset 1.5 pixels from each edge of the 200-pixel panel.
        prev.StrokeRoundRect(1.5f, 1.5f, 198.5f, 198.5f, 6, 1.5f, Solid(Rgb(90, 160, 255, 0.8f)));
        prev.AvoidPureBlack();
        out.Picture(dir + "Prev.jpg", prev);
    }
}

} // namespace assetgen
