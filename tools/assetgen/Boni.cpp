// The twenty bonus pickups: round tokens, each with its own colour and symbol so that it
// can be told apart at a glance while it spins across the screen.
#include "AssetGen.h"

namespace assetgen {

namespace {

// Every token is a 40 by 40 canvas. C is its centre, and every symbol is placed relative to it.
constexpr int S = 40;
constexpr float C = S / 2.f;

TCanvas Token(const TColor& col) {
    TCanvas c(S, S);
    // The glow reaches the canvas edge, C being half the size, so it fades out just inside the
    // picture.
    c.Glow(C, C, C, WithAlpha(col, 0.55f), 1.5f);
    // The rim is a radius-16.5 disc with a diagonal gradient, brightened toward white at the top
    // left and halved at the bottom right, which makes it look bevelled.
    c.FillCircle(C, C, 16.5f,
                 LinearGradient(6, 6, Mix(col, Rgb(255, 255, 255), 0.55f), 34, 34, Scale(col, 0.5f)));
    // The inner face sits 3.3 pixels inside the rim and is much darker, so white symbols stand
    // out. Its radial centre is offset up and left to match the rim's lighting.
    c.FillCircle(C, C, 13.2f, RadialGradient(C - 3, C - 4, 16, Scale(col, 0.42f), Scale(col, 0.12f)));
    c.Ring(C, C, 13.2f, 1, Solid(Rgb(255, 255, 255, 0.35f)));
    return c;
}

// Must run after the symbol is drawn, so the highlight lies over it.
void Finish(TCanvas& c) {
    // Glass highlight over the face.
    c.FillEllipse(C - 4, C - 8, 8, 4, Solid(Rgb(255, 255, 255, 0.18f)));
    // AvoidPureBlack is the last step, so any dark pixels the symbol added are raised too.
    c.AvoidPureBlack();
}

TPaint White() {
    return Solid(Rgb(255, 255, 255));
}

// Draws the text twice. A dark translucent copy goes 0.8 pixels down and right as a shadow, then
// the white text goes on top, centred on C horizontally and cy vertically.
void Label(TCanvas& c, const std::string& text, float height, float cy = C, float weight = 2.2f) {
    TTextStyle style;
    style.height = height;
    style.weight = weight;
    style.spacing = 0.95f;
    style.color = Rgb(20, 20, 30, 0.7f);
    DrawTextCentered(c, text, C + 0.8f, cy + 0.8f, style);
    style.color = Rgb(255, 255, 255);
    DrawTextCentered(c, text, C, cy, style);
}

// A ten-point outline scaled by s around (cx, cy). It reaches 11s above and 10s below the centre,
// with the tip leaning up and slightly right.
void Flame(TCanvas& c, float cx, float cy, float s, const TPaint& paint) {
    c.FillPolygon({{cx, cy - 11 * s},
                   {cx + 4 * s, cy - 4 * s},
                   {cx + 7 * s, cy + 2 * s},
                   {cx + 6 * s, cy + 7 * s},
                   {cx + 2 * s, cy + 10 * s},
                   {cx - 3 * s, cy + 10 * s},
                   {cx - 7 * s, cy + 6 * s},
                   {cx - 7 * s, cy},
                   {cx - 3 * s, cy - 5 * s},
                   {cx - 2 * s, cy - 1 * s}},
                  paint);
}

// Picks the token colour and symbol by bonus id. Any id without its own case, 24 included, falls
// to the default arrows.
TCanvas Symbol(int id) {
    switch (id) {
    case 1: { // RapidFire: three tracer rounds
        TCanvas c = Token(Rgb(240, 200, 40));
        // Three rounds 6 pixels apart. Each is a 3.5-wide stroke capped by a triangle of the same
        // width pointing up to C - 11.
        for (float x : {C - 6, C, C + 6}) {
            c.Line(x, C - 7, x, C + 7, 3.5f, White());
            c.FillPolygon({{x - 1.75f, C - 7}, {x, C - 11}, {x + 1.75f, C - 7}}, White());
        }
        Finish(c);
        return c;
    }
    case 2: { // Fire: a flame
        TCanvas c = Token(Rgb(255, 110, 30));
        Flame(c, C, C, 1.0f, LinearGradient(C, C - 11, Rgb(255, 250, 200), C, C + 10, Rgb(255, 200, 60)));
        // A half-size inner flame, shifted 3 pixels down, gives the fire a hotter core.
        Flame(c, C, C + 3, 0.5f, Solid(Rgb(255, 120, 40)));
        Finish(c);
        return c;
    }
    case 3: { // Freezer: a snowflake
        TCanvas c = Token(Rgb(80, 210, 255));
        // Six arms 60 degrees apart, each 10 pixels long. Two 3.5-pixel barbs branch off each arm
        // at 6 pixels from the centre, angled 0.7 radians to either side.
        for (int k = 0; k < 6; ++k) {
            const float a = k * PI / 3;
            const float ex = C + 10 * std::sin(a), ey = C - 10 * std::cos(a);
            c.Line(C, C, ex, ey, 2, White());
            const float mx = C + 6 * std::sin(a), my = C - 6 * std::cos(a);
            for (float side : {-1.f, 1.f}) {
                const float b = a + side * 0.7f;
                c.Line(mx, my, mx + 3.5f * std::sin(b), my - 3.5f * std::cos(b), 1.5f, White());
            }
        }
        Finish(c);
        return c;
    }
    case 4: { // DoubleDamage: a burst with "2X"
        TCanvas c = Token(Rgb(220, 30, 60));
        // An eight-point burst with radii 12 and 7 sits behind the label and is drawn first so the
        // text stays readable.
        c.FillPolygon(Star(C, C, 12, 7, 8, 0), Solid(Rgb(255, 120, 120, 0.6f)));
        Label(c, "2X", 10);
        Finish(c);
        return c;
    }
    case 6: { // Panzer: an armour plate with rivets
        TCanvas c = Token(Rgb(150, 160, 175));
        const TPolygon plate{{C, C - 11}, {C + 9, C - 7}, {C + 8, C + 3},
                             {C, C + 11}, {C - 8, C + 3}, {C - 9, C - 7}};
        c.FillPolygon(plate,
                      LinearGradient(C - 9, C - 11, Rgb(250, 252, 255), C + 9, C + 11, Rgb(130, 140, 160)));
        // Three rivets, two near the top corners of the plate and one below the centre.
        for (TPoint p : {TPoint{C - 5, C - 5}, TPoint{C + 5, C - 5}, TPoint{C, C + 5}})
            c.FillCircle(p.x, p.y, 1.4f, Solid(Rgb(70, 80, 100)));
        Finish(c);
        return c;
    }
    case 7: { // Nanobots: a repair cross
        TCanvas c = Token(Rgb(60, 200, 90));
        c.FillRoundRect(C - 3.5f, C - 10, C + 3.5f, C + 10, 1.5f, White());
        c.FillRoundRect(C - 10, C - 3.5f, C + 10, C + 3.5f, 1.5f, White());
        Finish(c);
        return c;
    }
    case 8: { // Shield battery: a battery with a bolt
        TCanvas c = Token(Rgb(50, 110, 255));
        // The battery body is outlined rather than filled, so the yellow bolt drawn later shows
        // against the dark face.
        c.StrokeRoundRect(C - 6, C - 9, C + 6, C + 11, 2, 2, White());
        c.FillRect(C - 2.5f, C - 12, C + 2.5f, C - 9, White());
        c.FillPolygon(
            {{C + 1.5f, C - 6}, {C - 3.5f, C + 2}, {C, C + 2}, {C - 1.5f, C + 8}, {C + 3.5f, C}, {C, C}},
            Solid(Rgb(255, 240, 120)));
        Finish(c);
        return c;
    }
    case 10: { // Invulnerability: a gold star
        TCanvas c = Token(Rgb(255, 200, 40));
        c.FillPolygon(Star(C, C + 0.5f, 12, 5, 5, 0),
                      LinearGradient(C, C - 12, Rgb(255, 255, 230), C, C + 10, Rgb(255, 220, 90)));
        Finish(c);
        return c;
    }
    case 11: { // Schrottie: a cog
        TCanvas c = Token(Rgb(170, 110, 60));
        // An eight-point star forms the teeth. The circles are placed halfway between its points,
        // at radius 10.5, to round off the wheel between teeth.
        c.FillPolygon(Star(C, C, 11.5f, 8.5f, 8, 0), White());
        for (int k = 0; k < 8; ++k) {
            const float a = (k * 45.f + 22.5f) * PI / 180.f;
            c.FillCircle(C + 10.5f * std::sin(a), C - 10.5f * std::cos(a), 2.6f, White());
        }
        // A hub in a dark brown is painted over the white centre.
        c.FillCircle(C, C, 4, Solid(Rgb(110, 70, 40)));
        Finish(c);
        return c;
    }
    case 12: { // Soldier: rank chevrons
        TCanvas c = Token(Rgb(110, 130, 60));
        // Three chevrons 6 pixels apart. Each is two strokes meeting at a point 5 pixels below its
        // ends.
        for (int i = 0; i < 3; ++i) {
            const float y = C - 6 + i * 6.f;
            c.Line(C - 9, y, C, y + 5, 3, White());
            c.Line(C, y + 5, C + 9, y, 3, White());
        }
        Finish(c);
        return c;
    }
    case 13: // experience x2, x5, credits x2, x5: what is multiplied above the factor
    case 14:
    case 15:
    case 16: {
        // Four hues indexed by id - 13: ids 13 and 14 are the experience tokens, 15 and 16 the
        // credit tokens.
        const TColor hues[] = {Rgb(140, 70, 230), Rgb(230, 50, 200), Rgb(240, 180, 30), Rgb(255, 120, 20)};
        const bool credits = id >= 15;
        TCanvas c = Token(hues[id - 13]);
        Label(c, credits ? "$" : "XP", credits ? 10.f : 8.f, C - 5, credits ? 2.f : 1.8f);
        // Odd ids (13 and 15) read X2 and even ids (14 and 16) X5.
        Label(c, id % 2 ? "X2" : "X5", 8, credits ? C + 7 : C + 6, 1.8f);
        Finish(c);
        return c;
    }
    case 19:
    case 20:
    case 21:
    case 22: { // credit coins
        // Tint and value are both indexed by id - 19, so ids 19 to 22 map to the four coin values
        // in order.
        const TColor metal[] = {Rgb(200, 120, 60), Rgb(190, 200, 215), Rgb(255, 210, 60), Rgb(120, 230, 255)};
        const char* value[] = {"10", "20", "50", "100"};
        TCanvas c = Token(metal[id - 19]);
        c.Ring(C, C, 11, 1, Solid(Rgb(255, 255, 255, 0.5f)));
        // The three-digit value of id 22 gets a height of 8 instead of 10 to fit inside the ring.
        Label(c, value[id - 19], id == 22 ? 8.f : 10.f);
        Finish(c);
        return c;
    }
    case 23: { // Bullettime: an hourglass
        TCanvas c = Token(Rgb(40, 190, 190));
        // Flat caps at top and bottom, two crossed strokes for the glass, and two sand triangles.
        // The lower pile is solid and the upper one fainter.
        c.FillRect(C - 8, C - 11, C + 8, C - 9, White());
        c.FillRect(C - 8, C + 9, C + 8, C + 11, White());
        c.Line(C - 6, C - 9, C + 6, C + 9, 2, White());
        c.Line(C + 6, C - 9, C - 6, C + 9, 2, White());
        c.FillPolygon({{C - 4, C + 7.5f}, {C + 4, C + 7.5f}, {C, C + 2}}, Solid(Rgb(255, 230, 140)));
        c.FillPolygon({{C - 4.5f, C - 7.5f}, {C + 4.5f, C - 7.5f}, {C, C - 2}},
                      Solid(Rgb(255, 230, 140, 0.6f)));
        Finish(c);
        return c;
    }
    default: { // 24, Fasttime: fast-forward arrows pointing up
        TCanvas c = Token(Rgb(255, 140, 30));
        // Two upward triangles, each 9 pixels tall, stacked 9 pixels apart.
        for (float y : {C - 10, C - 1}) c.FillPolygon({{C, y}, {C + 9, y + 9}, {C - 9, y + 9}}, White());
        Finish(c);
        return c;
    }
    }
}

} // namespace

void MakeBonusPictures(TAssets& out) {
    // Pairs each output file name with the Symbol id that draws it.
    const std::pair<const char*, int> boni[] = {
        {"Feuerrate", 1},   {"Fire", 2},         {"Freeze", 3},        {"DoubleDamage", 4},
        {"Panzer", 6},      {"Nanobots", 7},     {"SchildBaterie", 8}, {"Unverwundbarkeit", 10},
        {"Schrotty", 11},   {"Soldier", 12},     {"Xp2x", 13},         {"Xp5x", 14},
        {"Points2x", 15},   {"Points5x", 16},    {"Credits100", 19},   {"Credits200", 20},
        {"Credits500", 21}, {"Credits1000", 22}, {"Zeitlupe", 23},     {"Zeitlupe2", 24},
    };
    // Each bonus is written as a PNG in the bonus folder, which keeps its transparency.
    for (const auto& [file, id] : boni) out.Picture(std::string("Gfx\\Boni\\") + file + ".png", Symbol(id));
}

} // namespace assetgen
