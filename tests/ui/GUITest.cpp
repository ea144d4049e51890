// The widget kit on the headless backend: clicks become events for exactly one frame,
// toggles, group operations by name fragment, the scaled button size, the cursor, the
// text input field's keyboard handling and its shown tail, and widgets removed while the
// container walks them.
#include "ui/GUI.h"
#include "ui/InputField.h"

#include "app/VirtualScreen.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"

#include "TestSupport.h"
#include "combat/EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the widget kit on the headless backend. The GUITest fixture writes three solid-colour
// pictures, opens a screen and clears pending input. Its Frame helper moves the mouse, optionally
// clicks, clears the back buffer and runs TGUI::Update. Pixel, Screen and Region then read the
// drawn result back. Button tests check events lasting one frame, toggles, group operations by
// name fragment, scaling to the screen and the cursor. Gadgets are also removed while the
// container walks them. InputFieldTest drives the static TINPT_FIELD::UpdateAll, which serves
// every listed field at once, so each test removes its fields.
const TRgb WHITE{255, 255, 255};
const TRgb BLACK{0, 0, 0};

// Holds ints rather than bytes so that Pixel can return -1 for a point outside the picture, which
// no real colour equals.
struct TColour {
    int r, g, b;
    bool operator==(const TColour&) const = default;
};

class GUITest : public testing::Test {
protected:
    // WritePicture takes the size and then an RGB fill, so a drawn pixel tells which picture was
    // used. Keys and mouse are flushed after Open so input left by another test does not reach
    // this one.
    void SetUp() override {
        // Normal look red, active look green, 200 x 50 like the menu buttons.
        WritePicture(folder, "Gfx\\N.png", 200, 50, 200, 0, 0);
        WritePicture(folder, "Gfx\\A.png", 200, 50, 0, 200, 0);
        WritePicture(folder, "Gfx\\Cursor.png", 8, 8, 0, 0, 200);
        Open(1024, 768);
        FlushKeys();
        FlushMouse();
    }
    void TearDown() override {
        // Fields a test leaves behind are cleared, so the next test's UpdateAll does not serve
        // them.
        if (InputFieldList) InputFieldList->Clear();
        FlushKeys();
        FlushMouse();
        CloseGraphics();
    }
    // Sets the screen globals before SetGraphicsMode reads them; zero depth and rate are passed as
    // given. ASSERT_TRUE works here because the function returns void.
    static void Open(int w, int h) {
        ScreenWidth = w;
        ScreenHeight = h;
        ScreenDepth = 0;
        ScreenHz = 0;
        ASSERT_TRUE(SetGraphicsMode());
    }
    // Every button gets an empty caption, the red normal picture, the green active picture and
    // white colours; only the position, event and kind vary.
    TButtonPtr Add(TGUI& gui, float x, float y, const std::string& event, uint8_t kind = BUTTON_PUSH) {
        return gui.AddButton(x, y, "", "Gfx\\N.png", 1, "Gfx\\A.png", 1, event, kind, WHITE, WHITE, WHITE);
    }
    // One frame of a menu: the mouse at (x, y), optionally clicked, then the update.
    static void Frame(TGUI& gui, int x, int y, bool click) {
        // Press and release both happen before the update, so Update sees a complete click.
        HeadlessMouseMove(x, y);
        if (click) {
            HeadlessMouseButton(MOUSE_LEFT, true);
            HeadlessMouseButton(MOUSE_LEFT, false);
        }
        // Cleared first so the pixels read afterwards come only from this update's drawing.
        ClearScreen();
        gui.Update();
    }
    static TColour Pixel(const TPixels& pixels, int x, int y) {
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return {-1, -1, -1};
        // RGBA, 4 bytes per pixel, row-major: (110, 110) on a 1024-wide screen sits at (110 * 1024
        // + 110) * 4 = 451000.
        const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static TColour Pixel(int x, int y) { return Pixel(Screen(), x, y); }
    static TPixels Screen() {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        return pixels;
    }
    // The rectangle of the back buffer as RGB bytes.
    static std::vector<uint8_t> Region(int x, int y, int w, int h) {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        std::vector<uint8_t> bytes;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                for (int c = 0; c < 3; ++c)
                    bytes.push_back(pixels.rgba[(static_cast<size_t>(row) * pixels.width + col) * 4 + c]);
        return bytes;
    }

    TTempFolder folder;
};

// --- buttons -----------------------------------------------------------------------------

TEST_F(GUITest, PushButtonRaisesOneEventPerClickForOneFrame) {
    // At 1024 x 768 the 200 x 50 button at (100, 100) covers x 100 to 300 and y 100 to 150, with
    // all four edges outside. hoverAny is expected for every inside point, that is, each clicked
    // case that raised an event plus the plain hover.
    struct TCase {
        const char* name;
        int x, y;
        bool click;
        size_t events;
    };
    // The button covers (100, 100) .. (300, 150); the test is strict on all four edges.
    const TCase cases[] = {
        {"click inside", 150, 120, true, 1},
        {"hover without click", 150, 120, false, 0},
        {"click on the left edge", 100, 120, true, 0},
        {"click on the right edge", 300, 120, true, 0},
        {"click on the top edge", 150, 100, true, 0},
        {"click on the bottom edge", 150, 150, true, 0},
        {"click just inside the corner", 101, 101, true, 1},
        {"click just inside the far corner", 299, 149, true, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGUI gui;
        Add(gui, 100, 100, "Start");
        Frame(gui, c.x, c.y, c.click);
        ASSERT_EQ(gui.events.size(), c.events);
        if (c.events) {
            EXPECT_EQ(gui.events[0], "Start");
        }
        EXPECT_EQ(gui.hoverAny, c.events > 0 || (c.x == 150 && c.y == 120));
        // A second frame without a click must empty the events, so an event lasts exactly one
        // update.
        Frame(gui, c.x, c.y, false);
        EXPECT_TRUE(gui.events.empty());
    }
}

// One click before Frame and one inside it still produce a single event for the update.
TEST_F(GUITest, TwoClicksBetweenUpdatesRaiseOneEvent) {
    TGUI gui;
    Add(gui, 100, 100, "Start");
    HeadlessMouseButton(MOUSE_LEFT, true);
    HeadlessMouseButton(MOUSE_LEFT, false);
    Frame(gui, 150, 120, true);
    EXPECT_EQ(gui.events, std::vector<std::string>{"Start"});
}

TEST_F(GUITest, PushButtonLooksActiveOnlyWhileHovered) {
    TGUI gui;
    const TButtonPtr button = Add(gui, 100, 100, "Start");
    // The pixel stays red while the mouse is away, so the state does not change a push button's
    // look.
    button->SetState(1); // a push button ignores its state
    Frame(gui, 500, 500, false);
    // (110, 110) lies inside the button: red is the normal picture and green the active one.
    EXPECT_EQ(Pixel(110, 110), (TColour{200, 0, 0}));
    Frame(gui, 150, 120, false);
    EXPECT_EQ(Pixel(110, 110), (TColour{0, 200, 0}));
}

TEST_F(GUITest, ToggleFlipsOnClickAndItsLookFollowsTheState) {
    struct TStep {
        int x, y;
        bool click;
        bool state;
        TColour look;
    };
    const TColour normal{200, 0, 0};
    const TColour active{0, 200, 0};
    // Hovering alone never lights a toggle; each click flips its state, and the look follows the
    // state even with the mouse away. A toggle raises no events at any step.
    const TStep steps[] = {
        {150, 120, false, false, normal},                                  // hovered but off
        {150, 120, true, true, active},   {500, 500, false, true, active}, // on, not hovered
        {150, 120, true, false, normal},  {150, 120, false, false, normal},
    };
    TGUI gui;
    const TButtonPtr toggle = Add(gui, 100, 100, "Sound", BUTTON_TOGGLE);
    int i = 0;
    for (const TStep& s : steps) {
        SCOPED_TRACE(i++);
        Frame(gui, s.x, s.y, s.click);
        EXPECT_TRUE(gui.events.empty());
        EXPECT_EQ(toggle->state, s.state);
        EXPECT_EQ(gui.GetButtonState("Sound"), s.state ? 1 : 0);
        EXPECT_EQ(Pixel(110, 110), s.look);
    }
}

// Three buttons at y 0, 100 and 200 are each clicked once, and the events are collected in click
// order. HideButtons takes a fragment and 1 to hide or 0 to show. The empty pattern matches every
// button, and a fragment in another case, such as "_gfx", matches nothing.
TEST_F(GUITest, GroupOperationsMatchNameFragments) {
    struct TCase {
        const char* name;
        std::function<void(TGUI&)> operation;
        std::vector<std::string> events; // of a click on each of the three buttons
    };
    const TCase cases[] = {
        {"nothing", [](TGUI&) {}, {"_Options._GFX.1280", "_Options._GFX.800", "_Main.Quit"}},
        {"hide a group", [](TGUI& g) { g.HideButtons("_GFX", 1); }, {"_Main.Quit"}},
        {"hide everything by the empty pattern", [](TGUI& g) { g.HideButtons("", 1); }, {}},
        {"hide and show again",
         [](TGUI& g) {
             g.HideButtons("", 1);
             g.HideButtons("_Options", 0);
         },
         {"_Options._GFX.1280", "_Options._GFX.800"}},
        {"patterns are case-sensitive",
         [](TGUI& g) { g.HideButtons("_gfx", 1); },
         {"_Options._GFX.1280", "_Options._GFX.800", "_Main.Quit"}},
        {"remove buttons", [](TGUI& g) { g.RemoveButtons("1280"); }, {"_Options._GFX.800", "_Main.Quit"}},
        {"remove gadgets", [](TGUI& g) { g.RemoveGadgets("_Options"); }, {"_Main.Quit"}},
        {"clear", [](TGUI& g) { g.Clear(); }, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGUI gui;
        Add(gui, 0, 0, "_Options._GFX.1280");
        Add(gui, 0, 100, "_Options._GFX.800");
        Add(gui, 0, 200, "_Main.Quit");
        c.operation(gui);
        std::vector<std::string> events;
        for (const int y : {20, 120, 220}) {
            Frame(gui, 50, y, true);
            events.insert(events.end(), gui.events.begin(), gui.events.end());
        }
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(GUITest, HiddenButtonIsNotDrawn) {
    TGUI gui;
    Add(gui, 100, 100, "Start");
    // A hidden button is neither drawn nor counted as hovered.
    gui.HideButtons("", 1);
    SetClearColor(0, 0, 0);
    Frame(gui, 150, 120, false);
    EXPECT_EQ(Pixel(110, 110), (TColour{0, 0, 0}));
    EXPECT_FALSE(gui.hoverAny);
}

// (200, 130) lies inside both rectangles, (100..300, 100..150) and (150..350, 110..160), so both
// buttons take the same click.
TEST_F(GUITest, OverlappingButtonsBothSeeTheClick) {
    TGUI gui;
    Add(gui, 100, 100, "Older");
    Add(gui, 150, 110, "Newer");
    Frame(gui, 200, 130, true);
    // The newer button sits in front of the list and is updated first.
    EXPECT_EQ(gui.events, (std::vector<std::string>{"Newer", "Older"}));
}

// GetButtonState reports the first matching button in list order, and new buttons are put in
// front. So "_Sound" reads b, which is still off; a name that matches nothing gives 0.
// SetButtonState with the empty pattern reaches every button.
TEST_F(GUITest, StateOperationsAndTheFirstMatchInListOrder) {
    TGUI gui;
    const TButtonPtr a = Add(gui, 0, 0, "_Sound.On", BUTTON_TOGGLE);
    const TButtonPtr b = Add(gui, 0, 100, "_Sound.Off", BUTTON_TOGGLE);
    EXPECT_EQ(gui.GetButtonState("_Sound"), 0);
    EXPECT_EQ(gui.GetButtonState("Nothing"), 0);
    a->SetState(1);
    EXPECT_EQ(gui.GetButtonState("_Sound"), 0); // b was added last and comes first
    gui.SetButtonState("Off", 1);
    EXPECT_EQ(gui.GetButtonState("_Sound"), 1);
    gui.SetButtonState("", 0);
    EXPECT_FALSE(a->state);
    EXPECT_FALSE(b->state);
}

TEST_F(GUITest, ButtonSizeAndPositionFollowTheScreen) {
    struct TCase {
        int w, h;
        float x, y;
        int32_t width, height;
    };
    // Positions scale by w / 1024 and h / 768, and the size scales with them, truncated. At 1280 x
    // 1024: 100 x 1.25 = 125 and 200 x 1.25 = 250. At 800 x 600 both factors are 0.78125: 200
    // gives 156.25 and width 156, 50 gives 39.06 and height 39.
    const TCase cases[] = {
        {1024, 768, 100, 200, 200, 50},
        {1280, 1024, 125, 266.666687f, 250, 66}, // 50 x 1.3333334 truncated
        {800, 600, 78.125f, 156.25f, 156, 39},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.w);
        Open(c.w, c.h);
        TGUI gui;
        const TButtonPtr button = Add(gui, 100, 200, "Start");
        EXPECT_FLOAT_EQ(button->x, c.x);
        EXPECT_FLOAT_EQ(button->y, c.y);
        EXPECT_EQ(button->width, c.width);
        EXPECT_EQ(button->height, c.height);
        // The click area is the scaled one.
        Frame(gui, static_cast<int>(c.x) + c.width - 1, static_cast<int>(c.y) + c.height - 1, true);
        EXPECT_EQ(gui.events.size(), 1u);
    }
}

TEST_F(GUITest, CaptionIsCentredAndNotScaled) {
    Open(1280, 1024);
    TGUI gui;
    // 250 x 66 at (0, 0); "II" is 16 x 16, so it starts at (117, 25).
    gui.AddButton(0, 0, "II", "Gfx\\N.png", 1, "Gfx\\A.png", 1, "X", BUTTON_PUSH, WHITE, WHITE, BLACK);
    SetClearColor(0, 0, 0);
    Frame(gui, 900, 900, false);
    const TPixels screen = Screen();
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 250; ++x)
            if (Pixel(screen, x, y) == TColour{255, 255, 255}) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = y;
            }
    // Centring in 250 x 66: (250 - 16) / 2 = 117 and (66 - 16) / 2 = 25; the glyphs may only fill
    // that 16 x 16 box.
    EXPECT_GE(left, 117);
    EXPECT_LE(right, 117 + 15);
    EXPECT_GE(top, 25);
    EXPECT_LE(bottom, 25 + 15);
    // More than 4 pixels between the outermost lit columns means both glyphs are drawn at full
    // width, not squeezed.
    EXPECT_GT(right - left, 4); // two glyphs, unscaled width
}

// --- labels, cursor, order -------------------------------------------------------------

TEST_F(GUITest, LabelTextPlacement) {
    WritePicture(folder, "Gfx\\L.png", 100, 40, 0, 0, 0);
    struct TCase {
        uint8_t align;
        int32_t offset;
        int left; // first column of the text; the text "I" is 8 x 16
    };
    // Left alignment adds the offset: 200 + 10. The centred case expects 200 + 100 / 2 - 8 / 2 =
    // 246 despite offset 99, so the offset does not move centred text.
    const TCase cases[] = {{LABEL_LEFT, 10, 200 + 10}, {LABEL_CENTRED, 99, 200 + 50 - 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.align));
        TGUI gui;
        gui.AddLabel("Title", 200, 100, "I", "Gfx\\L.png", c.align, c.offset, TRgb{255, 255, 0});
        SetClearColor(0, 0, 0);
        Frame(gui, 0, 0, false);
        const TPixels screen = Screen();
        int first = -1, top = -1;
        for (int y = 100; y < 140; ++y)
            for (int x = 200; x < 300; ++x)
                if (Pixel(screen, x, y) == TColour{255, 255, 0}) {
                    if (first < 0 || x < first) first = x;
                    if (top < 0) top = y;
                }
        EXPECT_GE(first, c.left);
        EXPECT_LT(first, c.left + 8);
        // Vertically centred in the 40-high picture: 100 + 40 / 2 - 16 / 2 = 112 at the earliest.
        EXPECT_GE(top, 100 + 20 - 8);
    }
}

// The picture lies where the mouse is, on any screen size, scaled like the screen.
TEST_F(GUITest, CursorIsDrawnAtTheMouse) {
    Open(1280, 1024);
    TGUI gui;
    gui.AddCursor("Gfx\\Cursor.png");
    SetClearColor(0, 0, 0);
    Frame(gui, 400, 300, false);
    // At 1280 x 1024 the 8 x 8 picture is scaled by 1.25 to 10 x 10, covering (400..409,
    // 300..309). So (399, 299) and (411, 311) are outside it.
    EXPECT_EQ(Pixel(399, 299), (TColour{0, 0, 0}));
    EXPECT_EQ(Pixel(400, 300), (TColour{0, 0, 200}));
    EXPECT_EQ(Pixel(409, 309), (TColour{0, 0, 200})); // 8 x 8 scaled to 10 x 10
    EXPECT_EQ(Pixel(411, 311), (TColour{0, 0, 0}));
}

TEST_F(GUITest, SortPutsLabelsFirstAndTheCursorLast) {
    TGUI gui;
    gui.AddCursor("Gfx\\Cursor.png");
    Add(gui, 0, 0, "B1");
    gui.AddLabel("L1", 0, 0, "", "", LABEL_LEFT, 0, WHITE);
    Add(gui, 0, 0, "B2");
    gui.AddLabel("L2", 0, 0, "", "", LABEL_LEFT, 0, WHITE);
    std::vector<int32_t> before, after;
    for (const TGadgetPtr& g : gui.gadgets) before.push_back(g->order);
    // Orders before sorting: 3 for labels, 2 for buttons and 1 for the cursor. Labels were
    // appended at the back while buttons went in front, so the list reads B2, B1, cursor, L1, L2.
    EXPECT_EQ(before, (std::vector<int32_t>{2, 2, 1, 3, 3}));
    // SortGadgets puts higher orders first, so labels come first and the cursor last.
    gui.SortGadgets();
    for (const TGadgetPtr& g : gui.gadgets) after.push_back(g->order);
    EXPECT_EQ(after, (std::vector<int32_t>{3, 3, 2, 2, 1}));
    // Equal orders keep their places, and the links still remove the right widget.
    gui.RemoveLabels("L1");
    const auto first = std::dynamic_pointer_cast<TLabel>(gui.gadgets.First());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "L2");
    EXPECT_EQ(gui.gadgets.Count(), 4u);
}

// --- removal during the walk -------------------------------------------------------------

// A widget that runs an action when it is updated.
class TProbe : public TGadget {
public:
    std::function<void(TProbe&)> action;
    int updates = 0;
    // The count goes up before the action runs, so the action sees updates == 1 on the first walk.
    void Update() override {
        ++updates;
        if (action) action(*this);
    }
};

TEST_F(GUITest, WidgetsRemovedDuringTheWalk) {
    struct TCase {
        const char* name;
        int actor; // index of the probe that acts
        std::function<void(TGUI&, std::vector<std::shared_ptr<TProbe>>&)> action;
        std::vector<int> updates;
        size_t remaining;
    };
    // The button is in front, then probes 0 to 2 in order. A probe removed before the walk reaches
    // it is never updated; one removed after its update keeps its count. "removes a button group"
    // uses the empty pattern, and all three probes are expected to stay, with only probes counted.
    const TCase cases[] = {
        {"removes itself", 1, [](TGUI&, auto& p) { p[1]->Remove(); }, {1, 1, 1}, 2},
        {"removes the next", 0, [](TGUI&, auto& p) { p[1]->Remove(); }, {1, 0, 1}, 2},
        {"removes itself and the next",
         1,
         [](TGUI&, auto& p) {
             p[1]->Remove();
             p[2]->Remove();
         },
         {1, 1, 0},
         1},
        {"clears the container", 0, [](TGUI& g, auto&) { g.Clear(); }, {1, 0, 0}, 0},
        {"removes a button group", 1, [](TGUI& g, auto&) { g.RemoveGadgets(""); }, {1, 1, 1}, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGUI gui;
        std::vector<std::shared_ptr<TProbe>> probes;
        for (int i = 0; i < 3; ++i) {
            auto probe = std::make_shared<TProbe>();
            // Wired by hand the way the kit's own Add methods link a gadget: the owner pointer,
            // plus the link AddLast returns, which Remove needs.
            probe->gui = &gui;
            probe->link = gui.gadgets.AddLast(probe);
            probes.push_back(probe);
        }
        // Acts only on the actor's first update, through references to this case and its probes.
        probes[c.actor]->action = [&](TProbe& self) {
            if (self.updates == 1) c.action(gui, probes);
        };
        Add(gui, 0, 0, "Button"); // in front of the probes
        gui.Update();
        std::vector<int> updates;
        for (const auto& probe : probes) updates.push_back(probe->updates);
        EXPECT_EQ(updates, c.updates);
        size_t left = 0;
        for (const TGadgetPtr& g : gui.gadgets) left += std::dynamic_pointer_cast<TProbe>(g) ? 1 : 0;
        EXPECT_EQ(left, c.remaining);
        for (const auto& probe : probes)
            if (!probe->link.Linked()) {
                EXPECT_EQ(probe->gui, nullptr);
            }
    }
}

// A removed widget is gone for good: removing it again or clearing the container later
// touches nothing.
TEST_F(GUITest, RemovingTwiceIsHarmless) {
    TGUI gui;
    const TButtonPtr a = Add(gui, 0, 0, "A");
    Add(gui, 0, 100, "B");
    // The second Remove on an already unlinked button must leave B alone, and the later Clear must
    // still find only B.
    a->Remove();
    a->Remove();
    EXPECT_EQ(gui.gadgets.Count(), 1u);
    gui.Clear();
    EXPECT_TRUE(gui.gadgets.Empty());
}

// --- input fields ------------------------------------------------------------------------

class InputFieldTest : public GUITest {
protected:
    // Frames of the menus' field update, one character of the queue each.
    static void Frames(int count, int mouseX = 0, int mouseY = 0, bool click = false) {
        // The click is given only in the first frame, so a multi-frame call clicks once.
        for (int i = 0; i < count; ++i) {
            ClearScreen();
            TINPT_FIELD::UpdateAll(mouseX, mouseY, click && i == 0);
        }
    }
};

TEST_F(InputFieldTest, TypingThroughTheFilters) {
    struct TCase {
        uint8_t filter;
        const char* typed;
        const char* text;
    };
    // Filtered characters are dropped and the caret stays at the end. In the last case 0x1E (30)
    // and 0xFF are dropped, while 0x1F and 0xFE go in.
    const TCase cases[] = {
        {0, "Ab 1.\xE4!", "Ab 1.\xE4!"},     {FIELD_NO_LETTERS, "a0.b5Z", "0.5"},
        {FIELD_NO_DIGITS, "a0.b5Z", "a.bZ"}, {FIELD_ONLY_LETTERS_AND_DIGITS, "a0.b5Z_ @[`{", "a0b5Z"},
        {0, "\x1E\x1F\xFE\xFF", "\x1F\xFE"}, // codes up to 30 and 255 are never inserted
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 300, 50, "Level", c.filter);
        field->SetText("", true, 3);
        HeadlessTypeText(c.typed);
        // One frame per typed byte, because each frame takes one character from the queue.
        Frames(static_cast<int>(std::string(c.typed).size()));
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->cursor, field->GetText().size());
        // Remove returns an empty pointer, so assigning it back drops the test's reference.
        field = field->Remove();
        EXPECT_EQ(field, nullptr);
    }
}

TEST_F(InputFieldTest, EditingKeys) {
    struct TCase {
        const char* name;
        uint16_t start; // caret before the frame; the field holds "abc"
        const char* typed;
        int key; // hit in the same frame, 0 for none
        const char* text;
        uint16_t cursor;
        bool focused;
    };
    // The key and the typed text arrive in the same frame. The last case shows that Home is
    // applied before the character: the caret moves from 1 to 0, X goes in there, and the caret
    // ends at 1.
    const TCase cases[] = {
        {"backspace at the end", 3, "\b", 0, "ab", 2, true},
        {"backspace in the middle", 2, "\b", 0, "ac", 1, true},
        {"backspace at 0 does nothing", 0, "\b", 0, "abc", 0, true},
        {"enter ends the focus", 3, "\r", 0, "abc", 3, false},
        {"left", 3, "", KEY_LEFT, "abc", 2, true},
        {"left at 0 stays", 0, "", KEY_LEFT, "abc", 0, true},
        {"right at the end stays", 3, "", KEY_RIGHT, "abc", 3, true},
        {"home", 2, "", KEY_HOME, "abc", 0, true},
        {"end", 1, "", KEY_END, "abc", 3, true},
        {"delete at the caret", 1, "", KEY_DELETE, "ac", 1, true},
        {"delete at the end does nothing", 3, "", KEY_DELETE, "abc", 3, true},
        {"a character goes in at the caret", 1, "X", 0, "aXbc", 2, true},
        {"the character goes in after the caret moved", 1, "X", KEY_HOME, "Xabc", 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that fails mid-way could leave keys in the queue; flushing keeps them from the
        // next case.
        FlushKeys();
        TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 300, 50, "", 0);
        field->SetText("abc", true, 0);
        // Set after SetText so that each case chooses its own starting caret.
        field->cursor = c.start;
        HeadlessTypeText(c.typed);
        if (c.key) {
            HeadlessKeyEvent(c.key, true);
            HeadlessKeyEvent(c.key, false);
        }
        Frames(1);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->cursor, c.cursor);
        EXPECT_EQ(field->focused, c.focused);
        field->Remove();
    }
}

TEST_F(InputFieldTest, CaretMovesAndEditsInTheMiddle) {
    TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 300, 50, "", 0);
    field->SetText("abcd", true, 0);
    const auto press = [](int code) {
        HeadlessKeyEvent(code, true);
        HeadlessKeyEvent(code, false);
        Frames(1);
    };
    // Trace on "abcd": Home gives 0, Right gives 1, Delete removes b to leave "acd", X goes in at
    // 1 to make "aXcd" with the caret at 2. Backspace returns to "acd" with the caret at 1, two
    // Lefts reach 0, and End gives 3.
    press(KEY_HOME);
    press(KEY_RIGHT);
    EXPECT_EQ(field->cursor, 1);
    press(KEY_DELETE);
    EXPECT_EQ(field->GetText(), "acd");
    HeadlessTypeText("X");
    Frames(1);
    EXPECT_EQ(field->GetText(), "aXcd");
    EXPECT_EQ(field->cursor, 2);
    HeadlessTypeText("\b");
    Frames(1);
    EXPECT_EQ(field->GetText(), "acd");
    press(KEY_LEFT);
    press(KEY_LEFT);
    EXPECT_EQ(field->cursor, 0);
    press(KEY_END);
    EXPECT_EQ(field->cursor, 3);
}

// Field a covers (10..310, 10..60) with its left edge outside. A click inside focuses it and puts
// the caret at the end of "first" (5). A click elsewhere keeps the focus, and a click on b moves
// it there, since only one field holds it.
TEST_F(InputFieldTest, FocusByClickAndOnlyOneFieldFocused) {
    TInputFieldPtr a = TINPT_FIELD::Create(10, 10, 300, 50, "A", 0);
    TInputFieldPtr b = TINPT_FIELD::Create(10, 100, 300, 50, "B", 0);
    a->SetText("first", false, 3);
    b->SetText("second", false, 3);
    Frames(1, 50, 30, false); // hovering focuses nothing
    EXPECT_FALSE(a->focused);
    Frames(1, 10, 30, true); // on the edge: outside
    EXPECT_FALSE(a->focused);
    Frames(1, 50, 30, true);
    EXPECT_TRUE(a->focused);
    EXPECT_EQ(a->cursor, 5);
    Frames(1, 500, 500, true); // clicking elsewhere keeps the focus
    EXPECT_TRUE(a->focused);
    HeadlessMouseMove(50, 120);
    // UpdateAll is expected to return true while a field holds the focus after the click, and
    // false once Enter in the next call drops it.
    EXPECT_TRUE(TINPT_FIELD::UpdateAll(50, 120, true));
    EXPECT_FALSE(a->focused);
    EXPECT_TRUE(b->focused);
    HeadlessTypeText("\r");
    EXPECT_FALSE(TINPT_FIELD::UpdateAll(0, 0, false));
    b->Remove();
    a->Remove();
}

// A text set without focus leaves the caret where it was, but never behind the end of the
// new text, where Backspace or Delete would cut outside it.
TEST_F(InputFieldTest, ShorterTextPullsTheCaretBack) {
    TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 300, 50, "", 0);
    field->SetText("0.50", true, 3);
    field->SetText("1", false, 3);
    EXPECT_EQ(field->cursor, 1);
    HeadlessTypeText("\b");
    HeadlessKeyEvent(KEY_DELETE, true);
    Frames(1);
    EXPECT_EQ(field->GetText(), "");
    field->SetText("0.50", false, 3);
    EXPECT_EQ(field->cursor, 0);
    field->Remove();
}

// Only the tail that fits is drawn, the caret at the end of it: the field looks exactly
// like a field holding just that tail.
TEST_F(InputFieldTest, TooWideTextShowsItsTail) {
    // 100 pixels wide: room for (100 - 8) / 8 = 11 characters.
    const std::string full = "ABCDEFGHIJKLMNOPQRST";
    // 20 - 11 = 9, so the tail is "JKLMNOPQRST".
    const std::string tail = full.substr(full.size() - 11);
    std::vector<uint8_t> drawn[2];
    for (int i = 0; i < 2; ++i) {
        SetClearColor(0, 0, 0);
        ClearScreen();
        TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 100, 40, "Name", 0);
        // The long text and the bare tail are drawn the same way; the two pictures are compared
        // byte for byte.
        field->SetText(i == 0 ? full : tail, true, FIELD_CAPTION);
        field->Draw();
        // 130 x 60 covers the 100 x 40 field at (10, 10) with a margin on every side.
        drawn[i] = Region(0, 0, 130, 60);
        field->Remove();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    // Both carets stand right after the 11 characters: at x 10 + 2 + 88, 2 pixels wide,
    // in the caption colour, on the focused fill.
    const auto at = [&](int x, int y) {
        // Same layout as Region: (36 * 130 + 100) * 3 for the first caret pixel.
        const size_t i = (static_cast<size_t>(y) * 130 + x) * 3;
        return TColour{drawn[0][i], drawn[0][i + 1], drawn[0][i + 2]};
    };
    EXPECT_EQ(at(100, 36), (TColour{214, 186, 0}));
    EXPECT_EQ(at(101, 36), (TColour{214, 186, 0}));
    // One pixel past the 2-pixel caret the focused fill shows again.
    EXPECT_EQ(at(102, 36), (TColour{15, 27, 255}));
}

TEST_F(InputFieldTest, RemovedFieldIsNeitherUpdatedNorDrawn) {
    TInputFieldPtr field = TINPT_FIELD::Create(10, 10, 100, 40, "", 0);
    field->SetText("x", true, 0);
    field->Remove();
    SetClearColor(0, 0, 0);
    ClearScreen();
    HeadlessTypeText("y");
    // After Remove the field is out of the list, so UpdateAll finds none to serve, "y" never
    // reaches the text and nothing is drawn.
    EXPECT_FALSE(TINPT_FIELD::UpdateAll(0, 0, false));
    EXPECT_EQ(field->GetText(), "x");
    EXPECT_EQ(Pixel(50, 30), (TColour{0, 0, 0}));
    // "y" is still queued, because no field read it; flushed so it cannot reach another test.
    FlushKeys();
}

} // namespace
