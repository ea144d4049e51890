// orvanta3-assetgen <game folder>
// Draws every picture and synthesises every sound of the game into the game folder (beside
// the hand-written data files) and writes ContactSheet.png, one picture showing all
// generated pictures with their paths, for review.
// orvanta3-assetgen --icons <icon folder>
// Draws the desktop icon at the installed sizes into the icon theme's layout below the
// folder: hicolor/<size>x<size>/apps/orvanta3.png.
#include "AssetGen.h"

#include "platform/Files.h"
#include "platform/ImageFiles.h"

#include <algorithm>
#include <cstdio>

using namespace assetgen;

namespace assetgen {

// Channels are clamped before storing. Outputs keep the order of the calls, which also sets the
// order on the contact sheet and the order of writing.
void TAssets::Picture(const std::string& gamePath, TCanvas canvas) {
    canvas.ClampAll();
    TOutput o;
    o.gamePath = gamePath;
    o.picture = std::move(canvas);
    outputs.push_back(std::move(o));
}

// Sound bytes are kept as given and written out unchanged.
void TAssets::Sound(const std::string& gamePath, std::string wavBytes) {
    TOutput o;
    o.gamePath = gamePath;
    o.bytes = std::move(wavBytes);
    o.isPicture = false;
    outputs.push_back(std::move(o));
}

} // namespace assetgen

namespace {

// Game paths use backslashes, so "Gfx\Ship.png" under "out" becomes "out/Gfx/Ship.png".
std::string HostJoin(const std::string& folder, const std::string& gamePath) {
    std::string rel = gamePath;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return folder + "/" + rel;
}

bool MakeParentFolders(const std::string& hostPath) {
    // Every prefix ending before a '/' is created if it is not already a folder. The search starts
    // at index 1 so that a leading '/' is not created as an empty prefix. For "out/a/b.png", "out"
    // and then "out/a" are made, and the first failure stops the walk.
    for (size_t pos = hostPath.find('/', 1); pos != std::string::npos; pos = hostPath.find('/', pos + 1)) {
        const std::string prefix = hostPath.substr(0, pos);
        if (FileType(prefix) != FILETYPE_DIR && !CreateFolder(prefix)) return false;
    }
    return true;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// All pictures side by side on a dark checkerboard (which shows transparency), each with
// its folder and file name underneath.
TCanvas ContactSheet(const std::vector<TOutput>& outputs) {
    // Each cell is 264 × 206 with a 248 × 156 picture box, eight columns wide, below a 40-pixel
    // title band.
    constexpr int CELL_W = 264, CELL_H = 206, BOX_W = 248, BOX_H = 156, COLUMNS = 8;
    std::vector<const TOutput*> pictures;
    for (const TOutput& o : outputs)
        if (o.isPicture) pictures.push_back(&o);
    // The row count rounds up; with no pictures the sheet is just the title band.
    const int rows = static_cast<int>((pictures.size() + COLUMNS - 1) / COLUMNS);
    TCanvas sheet(CELL_W * COLUMNS, CELL_H * rows + 40, Rgb(18, 20, 28));
    TTextStyle title;
    title.height = 16;
    title.weight = 2;
    title.color = Rgb(150, 200, 255);
    DrawText(sheet, "ORVANTA 3 - GENERATED PICTURES (" + std::to_string(pictures.size()) + ")", 12, 12,
             title);
    TTextStyle label;
    label.height = 8;
    label.weight = 1.2f;
    label.color = Rgb(210, 215, 230);
    for (size_t n = 0; n < pictures.size(); ++n) {
        const TOutput& o = *pictures[n];
        const int cx = static_cast<int>(n % COLUMNS) * CELL_W + 8;
        const int cy = static_cast<int>(n / COLUMNS) * CELL_H + 40;
        for (int y = 0; y < BOX_H; y += 8)
            for (int x = 0; x < BOX_W; x += 8) {
                const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                sheet.FillRect(cx + x, cy + y, cx + std::min(x + 8, BOX_W), cy + std::min(y + 8, BOX_H),
                               Solid(dark ? Rgb(40, 42, 52) : Rgb(58, 60, 72)));
            }
        const TCanvas& p = o.picture;
        // Pictures are fitted to the box, but enlargement is limited to whole factors and at most
        // 3, so pixels stay crisp. A 32 × 32 picture fits at 4.875, floors to 4 and is capped at
        // 3, giving 96 × 96.
        float scale = std::min(static_cast<float>(BOX_W) / p.W(), static_cast<float>(BOX_H) / p.H());
        if (scale > 1) scale = std::min(scale, std::max(1.f, std::floor(scale)));
        scale = std::min(scale, 3.f);
        const int w = std::max(1, static_cast<int>(p.W() * scale)),
                  h = std::max(1, static_cast<int>(p.H() * scale));
        sheet.Draw(p.Resized(w, h), cx + (BOX_W - w) / 2.f, cy + (BOX_H - h) / 2.f);
        const size_t cut = o.gamePath.rfind('\\');
        // The folder keeps its trailing backslash; a path without one has an empty folder line.
        const std::string folder = cut == std::string::npos ? "" : o.gamePath.substr(0, cut + 1);
        const std::string file = o.gamePath.substr(cut == std::string::npos ? 0 : cut + 1) + "  " +
                                 std::to_string(p.W()) + "x" + std::to_string(p.H());
        auto fit = [&](std::string s) {
            while (s.size() > 4 && TextWidth(s, label) > BOX_W) s = ".." + s.substr(3);
            return s;
        };
        DrawText(sheet, fit(folder), cx, cy + BOX_H + 8, label);
        DrawText(sheet, fit(file), cx, cy + BOX_H + 24, label);
    }
    return sheet;
}

// The desktop icons are not part of the game folder: the installation puts them where the
// desktop looks for them.
int WriteIcons(const std::string& folder) {
    int failures = 0;
    // Every size is attempted even after a failure; any failure makes the result 1.
    for (const int size : {32, 48, 64, 128, 256}) {
        const std::string edge = std::to_string(size);
        const std::string path = folder + "/hicolor/" + edge + "x" + edge + "/apps/orvanta3.png";
        if (!MakeParentFolders(path) || !WritePngFile(path, DesktopIcon(size).ToPixels())) {
            std::fprintf(stderr, "orvanta3-assetgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Icon mode needs exactly two arguments; other bad argument counts exit with 2.
    if (argc == 3 && std::string(argv[1]) == "--icons") return WriteIcons(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta3-assetgen <game folder>\n       orvanta3-assetgen --icons <icon folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    TAssets assets;
    // Generators append in this order, which is the order of writing, so a later output with the
    // same path replaces the earlier file.
    MakeGuiPictures(assets);
    MakeBackgrounds(assets);
    MakePlayerShips(assets);
    MakeEnemies(assets);
    MakeEquipment(assets);
    MakeBonusPictures(assets);
    MakeParticles(assets);
    MakeSounds(assets);
    MakeMusic(assets);

    int failures = 0;
    for (const TOutput& o : assets.All()) {
        const std::string path = HostJoin(folder, o.gamePath);
        bool ok = MakeParentFolders(path);
        // Sounds are written atomically, pictures whose game path ends in ".jpg" (case-sensitive)
        // as quality-92 JPEG, and all other pictures as PNG.
        if (ok && !o.isPicture)
            ok = WriteFileAtomically(path, o.bytes);
        else if (ok && EndsWith(o.gamePath, ".jpg"))
            ok = WriteJpgFile(path, o.picture.ToPixels(), 92);
        else if (ok)
            ok = WritePngFile(path, o.picture.ToPixels());
        if (!ok) {
            std::fprintf(stderr, "orvanta3-assetgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    // The contact sheet is not one of the outputs, so it is not counted below.
    if (!WritePngFile(folder + "/ContactSheet.png", ContactSheet(assets.All()).ToPixels())) {
        std::fprintf(stderr, "orvanta3-assetgen: cannot write the contact sheet\n");
        ++failures;
    }
    // The count is the number of outputs, including any that failed to write.
    std::printf("orvanta3-assetgen: %zu files written to %s\n", assets.All().size(), folder.c_str());
    return failures == 0 ? 0 : 1;
}
