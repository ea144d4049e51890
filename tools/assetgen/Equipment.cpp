// Weapons and shields: the gun drawn on the ship ("Main.png"), the shot, the shop icon and
// the shield bubble. Shots point up the screen; the game turns them with the slot's angle.
#include "AssetGen.h"

namespace assetgen {

namespace {

// A bright additive bolt: glow around a white-hot core, tapering at both ends.
TCanvas Bolt(int w, int h, const TColor& glow, const TColor& core, float coreWidth) {
    TCanvas c(w, h);
    const float cx = w / 2.f;
    c.Shade(0, 0, w - 1, h - 1, [&](float x, float y) {
        // t runs from 0 at y = 1 to 1 at y = h - 1. The top row y = 0 gets a small negative t,
        // which the Clamp01 below pins to 0, so both end rows have zero taper.
        const float t = (y - 1) / (h - 2.f);
        // sin(t*PI) is 0 at both ends and 1 midway. The 1.4 gain and the clamp hold the taper at
        // full strength wherever sin >= 1/1.4 (about 0.71), so the bolt has an even middle and
        // short pointed ends.
        const float taper = Clamp01(std::sin(Clamp01(t) * PI) * 1.4f);
        // dx is 0 on the centre column and 1 at the left or right border, so the halo fades to
        // nothing at the canvas sides.
        const float dx = std::fabs(x - cx) / (w / 2.f);
        const float halo = std::pow(Clamp01(1 - dx), 1.6f) * taper;
        // Core coverage with a half-pixel soft edge: full where the distance from the centre is at
        // most coreWidth*taper - 0.5. Example: w = 6 (cx = 3), coreWidth 1.2, taper 1: at x = 3
        // inner = 1, and at x = 4.5 inner = 1.2 - 1.5 + 0.5 = 0.2.
        const float inner = Clamp01((coreWidth * taper - std::fabs(x - cx)) + 0.5f);
        TColor col = Mix(glow, core, inner);
        // Alpha takes the larger of halo and core, so the core stays fully opaque even where the
        // glow colour's own alpha is below 1.
        col.a = std::max(halo * glow.a, inner);
        return col;
    });
    return c;
}

// A round shot in three layers: a glow filling the whole square, a core disc of radius 0.42 r
// shaded from the core colour out to the glow colour, and a small white highlight offset up and
// left by 0.12 r.
TCanvas Orb(int size, const TColor& glow, const TColor& core) {
    TCanvas c(size, size);
    const float r = size / 2.f;
    c.Glow(r, r, r, glow, 1.4f);
    c.FillCircle(r, r, r * 0.42f, RadialGradient(r, r, r * 0.42f, core, glow));
    c.FillCircle(r - r * 0.12f, r - r * 0.12f, r * 0.16f, Solid(Rgb(255, 255, 255, 0.9f)));
    return c;
}

// A rocket on a 10 x 24 hull, nose up: a mirrored body, two fins, a red tip and exhaust at the
// tail.
TCanvas Missile() {
    constexpr int W = 10, H = 24;
    THull h(W, H);
    // The half outline lies right of the centre column x = 5 and is passed to Mirror with that
    // axis. The two fins below are written out by hand as mirror images about the same x = 5.
    h.AddPart(Mirror({{5, 1}, {6.5f, 4}, {7, 8}, {7, 18}, {5, 18}}, 5), 1.5f, 3,
              Metal(Rgb(220, 222, 230), 91, 3));
    h.AddPart({{7, 14}, {9.5f, 18}, {9.5f, 20}, {7, 19}}, 0.6f, 1.5f, Solid(Rgb(200, 50, 40)));
    h.AddPart({{3, 14}, {0.5f, 18}, {0.5f, 20}, {3, 19}}, 0.6f, 1.5f, Solid(Rgb(200, 50, 40)));
    h.PaintPolygon(Mirror({{5, 0.5f}, {6.5f, 4}, {6.8f, 5.5f}, {5, 5.5f}}, 5), Solid(Rgb(210, 60, 40)));
    // Two emitters at the tail: a wide orange one, then a small near-white one slightly above it,
    // which gives a hot centre inside the flame.
    h.Emit(5, 20, 3.5f, Rgb(255, 180, 80, 1));
    h.Emit(5, 19.5f, 1.6f, Rgb(255, 255, 220, 1));
    return h.Render(0);
}

// A spreader pellet: a small hot ball drawn with normal blending.
TCanvas Pellet() {
    TCanvas c(8, 8);
    // The gradient centre (3.3, 3.3) sits up and left of the circle centre (4, 4), so the bright
    // side of the ball faces the top left.
    c.FillCircle(4, 4, 3.2f, RadialGradient(3.3f, 3.3f, 3.4f, Rgb(255, 250, 220), Rgb(230, 120, 30)));
    c.AvoidPureBlack();
    return c;
}

// A railgun slug: solid metal, drawn masked (no glow, every pixel opaque or gone).
TCanvas Slug() {
    THull h(6, 26);
    // The body runs from 0.5 to 25.5 in a 26-row hull and spans 1.2 to 4.8 around x = 3, so it
    // fills nearly the whole canvas. The cyan emitter sits near the tail.
    h.AddPart(Mirror({{3, 0.5f}, {4.8f, 4}, {4.8f, 25}, {3, 25.5f}}, 3), 1.2f, 2.5f, Metal(Rgb(210, 220, 235), 111, 2), 0.9f);
    h.Emit(3, 24, 2, Rgb(120, 230, 255, 1));
    TCanvas c = h.Render(0);
    c.AvoidPureBlack();
    return c;
}

// A spinning double helix of two glowing beads.
TCanvas HelixShot() {
    TCanvas c(14, 24);
    // 24 samples from y = 2 to y = 22 trace one full sine period, so each strand makes a single
    // turn. Example: k = 6 gives t ≈ 0.26 and dx ≈ 4.5, putting the beads at x ≈ 11.5 and x ≈ 2.5.
    for (int k = 0; k < 24; ++k) {
        const float t = k / 23.f, y = 2 + t * 20;
        const float dx = 4.5f * std::sin(t * 2 * PI);
        // The two strands use opposite offsets around the centre column x = 7, so they cross where
        // the sine is 0, at y = 2, 12 and 22.
        c.Glow(7 + dx, y, 2.6f, Rgb(90, 255, 230, 0.5f), 1.5f);
        c.Glow(7 - dx, y, 2.6f, Rgb(160, 120, 255, 0.5f), 1.5f);
    }
    // A soft glow over the middle of the 14 x 24 canvas joins the beads into one shot.
    c.Glow(7, 12, 7, Rgb(200, 255, 250, 0.6f), 2.f);
    return c;
}

// Guns are tiny hulls seen from above, muzzle up.
TCanvas Gun(int kind) {
    // Each case builds a hull sized for its own gun, and the kind values match the gun field of
    // the weapon table in MakeEquipment. Kind 5 has no case of its own, so it falls to default
    // like any other unlisted value.
    switch (kind) {
    case 0: { // twin machine gun
        THull h(10, 18);
        const TPaint dark = Metal(Rgb(70, 74, 84), 92, 3);
        // The body block fills the lower part. The two barrels below run from y = 1 to 10, so they
        // overlap the block's top edge at y = 8.
        h.AddPart({{1.5f, 8}, {8.5f, 8}, {8.5f, 16.5f}, {1.5f, 16.5f}}, 1.2f, 3, dark, 0.6f);
        for (float x : {3.3f, 6.7f})
            h.AddPart({{x - 0.9f, 1}, {x + 0.9f, 1}, {x + 0.9f, 10}, {x - 0.9f, 10}}, 0.6f, 2.5f,
                      Metal(Rgb(150, 154, 166), 93, 2), 0.8f);
        return h.Render(0);
    }
    case 1: { // laser emitter
        THull h(10, 20);
        h.AddPart(Mirror({{5, 1}, {6.8f, 4}, {6.8f, 15}, {8, 18.5f}, {5, 18.5f}}, 5), 1.5f, 3.5f,
                  Metal(Rgb(200, 206, 220), 94, 3), 0.7f);
        // The coloured lens at the muzzle is a separate ellipse part, and the emitter placed at
        // nearly the same spot lights it.
        h.AddEllipsePart(5, 4, 1.6f, 2, 4.5f, Solid(Rgb(80, 200, 255)), 1.0f);
        h.Emit(5, 3.5f, 3, Rgb(80, 200, 255, 0.8f));
        return h.Render(0);
    }
    case 2: { // plasma coil
        THull h(14, 18);
        h.AddPart(Mirror({{7, 2}, {9, 3}, {10.5f, 8}, {10.5f, 16}, {7, 16.5f}}, 7), 2, 4,
                  Metal(Rgb(80, 100, 90), 95, 3), 0.6f);
        // Three straight grooves across the coil, at y = 7, 10 and 13.
        for (float y : {7.f, 10.f, 13.f}) h.Groove(3.5f, y, 10.5f, y, 0.8f);
        h.AddEllipsePart(7, 4.5f, 2.2f, 2.2f, 5, Solid(Rgb(140, 255, 120)), 1.0f);
        h.Emit(7, 4.5f, 4, Rgb(120, 255, 100, 0.8f));
        return h.Render(0);
    }
    case 3: { // rocket pod
        THull h(12, 18);
        h.AddPart({{1.5f, 3}, {10.5f, 3}, {10.5f, 16.5f}, {1.5f, 16.5f}}, 1.5f, 3.5f,
                  Metal(Rgb(120, 110, 90), 96, 3), 0.5f);
        // Two dents near the top mark the rocket tubes. The yellow band runs across the lower body
        // from y = 11 to 13.
        for (float x : {4.f, 8.f}) h.Dent(x, 5, 1.5f, 1.5f);
        h.PaintPolygon({{1.5f, 11}, {10.5f, 11}, {10.5f, 13}, {1.5f, 13}}, Solid(Rgb(230, 190, 40)));
        return h.Render(0);
    }
    case 4: { // enemy blaster
        THull h(8, 14);
        h.AddPart(Mirror({{4, 1}, {5.2f, 2}, {5.2f, 9}, {7, 13}, {4, 13}}, 4), 1.2f, 3,
                  Metal(Rgb(110, 50, 50), 97, 3), 0.6f);
        h.Emit(4, 2, 2.2f, Rgb(255, 90, 40, 0.8f));
        return h.Render(0);
    }
    case 6: { // spreader: a wide muzzle block with three barrels
        THull h(14, 16);
        h.AddPart({{2, 6}, {12, 6}, {12.5f, 15}, {1.5f, 15}}, 1.3f, 3, Metal(Rgb(150, 110, 70), 99, 3), 0.5f);
        // Three barrels at x = 3.5, 7 and 10.5, each 2 wide. They reach y = 8, so they overlap the
        // block, which starts at y = 6.
        for (float x : {3.5f, 7.f, 10.5f})
            h.AddPart({{x - 1, 1}, {x + 1, 1}, {x + 1, 8}, {x - 1, 8}}, 0.5f, 2.5f, Metal(Rgb(170, 170, 180), 100, 2),
                      0.8f);
        return h.Render(0);
    }
    case 7: { // ion projector: a ringed violet emitter
        THull h(12, 20);
        h.AddPart(Mirror({{6, 2}, {8, 4}, {8.5f, 16}, {6, 18.5f}}, 6), 1.5f, 3.5f, Metal(Rgb(120, 110, 150), 101, 3), 0.7f);
        // Two wide metal rings around the body at y = 7 and y = 11, then the violet emitter
        // ellipse near the muzzle.
        for (float y : {7.f, 11.f}) h.AddEllipsePart(6, y, 4, 1.3f, 4.2f, Metal(Rgb(170, 160, 200), 102, 2), 0.8f);
        h.AddEllipsePart(6, 3.5f, 2, 2, 5, Solid(Rgb(190, 120, 255)), 1.0f);
        h.Emit(6, 3.5f, 3.5f, Rgb(190, 120, 255, 0.8f));
        return h.Render(0);
    }
    case 8: { // railgun: two long rails
        THull h(10, 26);
        // The base spans y = 14 to 25 and the rails run from y = 1 to 18, so the rails overlap the
        // base by four rows.
        h.AddPart({{2, 14}, {8, 14}, {8.5f, 25}, {1.5f, 25}}, 1.2f, 3.5f, Metal(Rgb(80, 84, 96), 103, 3), 0.5f);
        for (float x : {3.f, 7.f})
            h.AddPart({{x - 1, 1}, {x + 1, 1}, {x + 1, 18}, {x - 1, 18}}, 0.5f, 3, Metal(Rgb(200, 205, 215), 104, 2), 0.9f);
        h.Emit(5, 6, 2.2f, Rgb(140, 230, 255, 0.7f));
        return h.Render(0);
    }
    case 9: { // helix: a twisted coil around a core
        THull h(14, 20);
        h.AddPart(Mirror({{7, 2}, {9.5f, 4}, {10, 17}, {7, 18.5f}}, 7), 2, 3.5f, Metal(Rgb(60, 90, 110), 105, 3), 0.6f);
        // Grooves at y = 5, 8, 11 and 14, each dropping 1.5 across its width. The slant gives the
        // coil its twisted look.
        for (float y = 5; y < 17; y += 3) h.Groove(3.5f, y, 10.5f, y + 1.5f, 0.8f);
        h.AddEllipsePart(7, 4, 2.2f, 2.2f, 5, Solid(Rgb(90, 255, 230)), 1.0f);
        h.Emit(7, 4, 4, Rgb(90, 255, 230, 0.8f));
        return h.Render(0);
    }
    case 10: { // gold cannon
        THull h(12, 18);
        h.AddPart(Mirror({{6, 1}, {7.5f, 2}, {7.5f, 10}, {10.5f, 16.5f}, {6, 17}}, 6), 1.5f, 3.5f,
                  Metal(Rgb(230, 180, 60), 106, 3, 0.04f), 0.9f);
        h.Emit(6, 2, 2.5f, Rgb(255, 230, 120, 0.8f));
        return h.Render(0);
    }
    case 11: { // enemy rocket rack
        THull h(14, 16);
        h.AddPart({{1.5f, 3}, {12.5f, 3}, {12.5f, 15}, {1.5f, 15}}, 1.5f, 3, Metal(Rgb(90, 96, 70), 107, 3), 0.5f);
        for (float x : {4.5f, 9.5f}) h.Dent(x, 5, 1.6f, 1.5f);
        h.PaintPolygon({{1.5f, 10}, {12.5f, 10}, {12.5f, 12}, {1.5f, 12}}, Solid(Rgb(200, 90, 40)));
        return h.Render(0);
    }
    case 12: { // enemy spread cannon
        THull h(12, 14);
        h.AddPart({{1.5f, 5}, {10.5f, 5}, {11, 13}, {1, 13}}, 1.2f, 3, Metal(Rgb(110, 70, 130), 108, 3), 0.6f);
        for (float x : {3.5f, 8.5f}) h.AddPart({{x - 0.9f, 1}, {x + 0.9f, 1}, {x + 0.9f, 7}, {x - 0.9f, 7}}, 0.5f, 2.5f,
                                                Metal(Rgb(160, 150, 170), 109, 2), 0.8f);
        return h.Render(0);
    }
    case 13: { // the Leviathan's lance
        THull h(12, 22);
        h.AddPart(Mirror({{6, 1}, {7.5f, 3}, {8, 14}, {10.5f, 21}, {6, 21}}, 6), 1.5f, 4, Metal(Rgb(120, 40, 60), 110, 3), 0.7f);
        h.AddEllipsePart(6, 3.5f, 1.8f, 2.2f, 5, Solid(Rgb(255, 60, 90)), 1.0f);
        h.Emit(6, 3.5f, 3.5f, Rgb(255, 60, 90, 0.8f));
        return h.Render(0);
    }
    default: { // enemy plasma pod
        THull h(12, 14);
        // Default case: a rounded pod. It serves the EnemyPlasma entry (kind 5) and any kind
        // without its own case.
        h.AddEllipsePart(6, 7, 5, 6, 4, Metal(Rgb(100, 50, 110), 98, 3), 0.7f);
        h.AddEllipsePart(6, 3.5f, 2, 2, 5, Solid(Rgb(255, 90, 220)), 1.0f);
        h.Emit(6, 3.5f, 3.5f, Rgb(255, 80, 220, 0.8f));
        return h.Render(0);
    }
    }
}

// Shop icon: a framed plate with the gun large and a shot beside it.
TCanvas WeaponIcon(const TCanvas& gun, const TCanvas& shot, const TColor& accent) {
    // Layers in order: the plate, the accent border, the gun scaled into the left part, then the
    // shot scaled into the right part with additive blending.
    TCanvas c(64, 64);
    c.FillRoundRect(2, 2, 62, 62, 8, LinearGradient(0, 2, Rgb(70, 80, 100), 0, 62, Rgb(30, 36, 50)));
    c.StrokeRoundRect(2.5f, 2.5f, 61.5f, 61.5f, 8, 1.5f, Solid(Mix(accent, Rgb(255, 255, 255), 0.4f)));
    // This scale fits the gun inside a 26 x 40 box without changing its aspect. Example: a 10 x 18
    // gun gives min(2.22, 2.6) = 2.22, so it becomes 22 x 40, drawn from x = 13 with its bottom at
    // y = 58.
    const float gs = std::min(40.f / gun.H(), 26.f / gun.W());
    const int gw = static_cast<int>(gun.W() * gs), gh = static_cast<int>(gun.H() * gs);
    c.Draw(gun.Resized(gw, gh), 24 - gw / 2.f, 58 - gh);
    // The shot gets the same fit in a 20 x 44 box, and max(1, ...) keeps at least one pixel per
    // side. Example: the 7 x 30 laser bolt scales by 1.47 to 10 x 44 and is drawn at x = 41, y =
    // 8.
    const float ss = std::min(44.f / shot.H(), 20.f / shot.W());
    const int sw = std::max(1, static_cast<int>(shot.W() * ss)),
              sh = std::max(1, static_cast<int>(shot.H() * ss));
    // Additive blending lets the bright shot glow over the dark plate instead of covering it.
    c.Draw(shot.Resized(sw, sh), 46 - sw / 2.f, 8, TBlend::Add);
    c.AvoidPureBlack();
    return c;
}

TCanvas ShieldBubble(const TColor& col) {
    // Radius 50 at scale 1: the game scales it to the ship's half diagonal.
    constexpr int S = 112;
    // With S = 112 and r = 50, the shell ends 6 pixels inside each edge, which leaves room for the
    // outer falloff.
    const float r = 50, cx = S / 2.f;
    TCanvas c(S, S);
    c.Shade(0, 0, S - 1, S - 1, [&](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cx) * (y - cx));
        // Hexagon cell edges, faint inside the bubble, stronger towards its rim.
        const float hx = (x - cx) / 9.f, hy = (y - cx) / 9.f;
        // Skewed grid coordinates in cells of 9 pixels: q = 2 hx/√3 and rr = hy - hx/√3, where
        // 0.57735 is 1/√3. The fractional parts fq and fr, together with fs = frac(1 - fq - fr),
        // form three coordinates whose integer lines make the cell edges.
        const float q = hx * 0.57735f * 2, rr = hy - hx * 0.57735f;
        const float fq = q - std::floor(q), fr = rr - std::floor(rr),
                    fs = 1 - fq - fr - std::floor(1 - fq - fr);
        // cell is the distance, in cell units, to the nearest of those lines, and it is 0 on an
        // edge.
        const float cell = std::min({fq, 1 - fq, fr, 1 - fr, fs, 1 - fs});
        // Lines appear only where cell < 1/7 and reach full strength exactly on an edge.
        const float lines = Clamp01(1 - cell * 7);
        // A Gaussian band of width 3.2 around the rim d = r: it is 1 on the rim and falls to about
        // 0.37 at 3.2 pixels away.
        const float shell = std::exp(-std::pow((d - r) / 3.2f, 2.f));
        // Inside, the fill rises as (d/r)^3, so the centre is almost clear. The grid lines are
        // also scaled by d/r.
        const float inner = d < r ? std::pow(d / r, 3.f) * 0.35f + lines * 0.25f * (d / r) : 0.f;
        // Outside, alpha decays from 0.5 with a 2.5-pixel length. On the rim itself both inner and
        // outer are 0, so only the shell counts there.
        const float outer = d > r ? std::exp(-(d - r) / 2.5f) * 0.5f : 0.f;
        const float a = Clamp01(shell + inner + outer);
        // Near the rim the colour blends up to 60% toward white, following the shell band.
        TColor c2 = Mix(col, Rgb(255, 255, 255), shell * 0.6f);
        c2.a = a;
        return c2;
    });
    return c;
}

TCanvas ShieldIcon(const TColor& col, int stripes) {
    TCanvas c(64, 64);
    // A six-point crest, symmetric about x = 32, running from y = 5 to y = 59.
    const TPolygon crest{{32, 5}, {55, 13}, {53, 36}, {32, 59}, {11, 36}, {9, 13}};
    TCanvas glow(64, 64);
    glow.FillPolygon(crest, Solid(col));
    // The glow layer is the crest filled with the shield colour and blurred by 4. It is added
    // first, so the solid crest drawn next covers its middle and only the spill outside shows.
    c.Draw(glow.Blurred(4), 0, 0, TBlend::Add);
    c.FillPolygon(crest,
                  LinearGradient(10, 5, Mix(col, Rgb(255, 255, 255), 0.5f), 54, 59, Scale(col, 0.45f)));
    // An inner crest at 72% size, scaled around (32, 30) and filled with a darker gradient, leaves
    // a lighter border band.
    c.FillPolygon(ScalePoly(crest, 0.72f, 0.72f, 32, 30),
                  LinearGradient(10, 5, Scale(col, 0.5f), 54, 59, Scale(col, 0.2f)));
    for (int i = 0; i < stripes; ++i) {
        // Each stripe is a chevron pointing down, from (24, y) to (32, y + 5) to (40, y), placed 8
        // pixels apart from y = 22. Example: 4 stripes (Aegis) put the last tip at y = 51.
        const float y = 22 + i * 8.f;
        c.Line(24, y, 32, y + 5, 3, Solid(Rgb(255, 255, 255, 0.9f)));
        c.Line(32, y + 5, 40, y, 3, Solid(Rgb(255, 255, 255, 0.9f)));
    }
    c.AvoidPureBlack();
    return c;
}

} // namespace

void MakeEquipment(TAssets& out) {
    // Per-weapon look: name becomes the folder, gun picks the Gun case, shot is the finished
    // projectile picture and accent tints the icon border.
    struct TWeaponLook {
        const char* name;
        int gun;
        TCanvas shot;
        TColor accent;
    };
    // Every shot is built once while the table is set up. Rocket and EnemyRocket each call
    // Missile, so they get the same picture.
    const TWeaponLook weapons[] = {
        {"MG", 0, Bolt(6, 16, Rgb(255, 200, 60, 0.9f), Rgb(255, 255, 220), 1.2f), Rgb(255, 200, 60)},
        {"Laser", 1, Bolt(7, 30, Rgb(60, 200, 255, 0.9f), Rgb(230, 250, 255), 1.3f), Rgb(60, 200, 255)},
        {"Plasma", 2, Orb(18, Rgb(90, 255, 110, 0.95f), Rgb(240, 255, 230)), Rgb(90, 255, 110)},
        {"Rocket", 3, Missile(), Rgb(255, 150, 60)},
        {"EnemyBlaster", 4, Bolt(7, 16, Rgb(255, 70, 40, 0.95f), Rgb(255, 230, 180), 1.4f), Rgb(255, 70, 40)},
        {"EnemyPlasma", 5, Orb(18, Rgb(255, 60, 210, 0.95f), Rgb(255, 230, 250)), Rgb(255, 60, 210)},
        {"Spreader", 6, Pellet(), Rgb(255, 160, 60)},
        {"Ion", 7, Orb(16, Rgb(170, 110, 255, 0.95f), Rgb(245, 235, 255)), Rgb(170, 110, 255)},
        {"Railgun", 8, Slug(), Rgb(140, 230, 255)},
        {"Helix", 9, HelixShot(), Rgb(90, 255, 230)},
        {"Goldkanone", 10, Bolt(8, 20, Rgb(255, 210, 60, 0.95f), Rgb(255, 255, 230), 1.6f), Rgb(255, 210, 60)},
        {"EnemyRocket", 11, Missile(), Rgb(200, 90, 40)},
        {"EnemySpread", 12, Orb(10, Rgb(255, 120, 60, 0.95f), Rgb(255, 240, 210)), Rgb(255, 120, 60)},
        {"EnemyBeam", 13, Bolt(9, 34, Rgb(255, 40, 80, 0.95f), Rgb(255, 220, 230), 1.8f), Rgb(255, 40, 80)},
    };
    for (const TWeaponLook& w : weapons) {
        const std::string dir = std::string("Data\\Weapon\\Weapon.") + w.name + "\\";
        // The gun is rendered once and used both for Main.png and inside the icon.
        const TCanvas gun = Gun(w.gun);
        out.Picture(dir + "Main.png", gun);
        out.Picture(dir + "Shot.png", w.shot);
        out.Picture(dir + "Ico.png", WeaponIcon(gun, w.shot, w.accent));
    }

    struct TShieldLook {
        const char* name;
        TColor color;
        int stripes;
    };
    // Shield folders are built the same way. stripes sets the chevron count on the icon.
    const TShieldLook shields[] = {
        {"Gorsan", Rgb(60, 150, 255), 1},
        {"Veyra", Rgb(60, 230, 180), 2},
        {"Thalos", Rgb(200, 120, 255), 3},
        {"Barrier", Rgb(255, 70, 60), 1},
        {"Mirage", Rgb(255, 230, 90), 1},
        {"Aegis", Rgb(255, 255, 255), 4},
        {"Bulwark", Rgb(255, 60, 140), 3},
    };
    for (const TShieldLook& s : shields) {
        const std::string dir = std::string("Data\\Shield\\Shield.") + s.name + "\\";
        out.Picture(dir + "Main.png", ShieldBubble(s.color));
        out.Picture(dir + "Ico.png", ShieldIcon(s.color, s.stripes));
    }
}

} // namespace assetgen
