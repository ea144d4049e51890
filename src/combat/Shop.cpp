#include "combat/Shop.h"

#include "app/Counters.h"
#include "app/Fingerprint.h"
#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/Player.h"
#include "play/StateFlow.h"

namespace {

constexpr int KEY_C = KEY_A + ('C' - 'A');
constexpr int KEY_M = KEY_A + ('M' - 'A');
constexpr int KEY_X = KEY_A + ('X' - 'A');
constexpr int32_t CHEAT_AMOUNT = 1000;

constexpr const char* KIND_SHIP = "_Ship";
constexpr const char* KIND_WEAPON = "_Weapon";
constexpr const char* KIND_SHIELD = "_Shield";
constexpr const char* EMPTY_SLOT = "Empty";

// Prefixes of the event names (see Shop.h).
const std::string SALE_ITEM = "_Item.";
const std::string OWN_ITEM = "_PlayerItem.";
const std::string PILOT = "PlayerSelect";
const std::string SELL = "Sell";

// The text lines are laid out for the built-in font, 16 pixels high: the pilot's lines
// 20 pixels apart, the description just above the info panel's frame and the info lines
// just inside it.
constexpr float DESCRIPTION_TOP = 492;
constexpr float INFO_TOP = 520;

constexpr float LIST_TOP = 50;
constexpr float LIST_STEP = 28;

const TRgb WHITE{255, 255, 255};
const TRgb BAR_TEXT{0, 0, 0};
const TRgb BAR_TEXT_ACTIVE{0, 0, 255};
const TRgb PILOT_TEXT_ACTIVE{255, 255, 100};
const TRgb LIST_TEXT{190, 215, 255};
const TRgb LIST_TEXT_ACTIVE{255, 255, 100};

// An event split as prefix + kind "." item [".." slot].
struct TItemEvent {
    std::string kind;
    std::string item;
    std::string slot;
    bool hasSlot = false;
};

TItemEvent SplitItemEvent(const std::string& event, const std::string& prefix) {
    TItemEvent parts;
    const std::string rest = event.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    parts.kind = rest.substr(0, dot);
    if (dot == std::string::npos) return parts;
    const std::string tail = rest.substr(dot + 1);
    const std::size_t slot = tail.find("..");
    parts.hasSlot = slot != std::string::npos;
    parts.item = tail.substr(0, slot);
    if (parts.hasSlot) parts.slot = tail.substr(slot + 2);
    return parts;
}

// The last item of the kind's list with exactly this name, or null.
TItemPtr FindItem(const std::vector<TItemPtr>& ships, const std::string& kind, const std::string& name) {
    TItemPtr found;
    const auto scan = [&](const auto& list) {
        for (const auto& item : list)
            if (item && item->Name == name) found = item;
    };
    if (kind == KIND_SHIP)
        scan(ships);
    else if (kind == KIND_WEAPON)
        scan(WeaponTypeList);
    else if (kind == KIND_SHIELD)
        scan(ShieldTypeList);
    return found;
}

void AddBanked(TPlayer& player, int64_t amount) {
    AddToCounter(player.credits[1], amount);
}

} // namespace

// --- entering and leaving ----------------------------------------------------------------

void TShopState::Enter() {
    Gui = std::make_shared<TGUI>();
    Selected = nullptr;
    ChoosingSlot = false;

    float pilotX = 200;
    for (const std::shared_ptr<TPlayer>& pilot : PlayerList) {
        Gui->AddButton(pilotX, 0, pilot->pilotName, "Gfx\\GUI\\ButtonCd.png", 1, "Gfx\\GUI\\ButtonCa.png", 1,
                       PILOT + pilot->pilotName, BUTTON_PUSH, WHITE, PILOT_TEXT_ACTIVE, WHITE);
        pilotX += 200;
    }

    Ships.clear();
    for (const std::string& entry : ListFolder("Data\\Ships")) {
        if (entry.find("Playership.") == std::string::npos) continue;
        if (TItemPtr ship = TItem::Load("Data\\Ships\\" + entry + "\\Ini.txt")) Ships.push_back(ship);
    }
    SortItemsByCost(Ships);

    Background = LoadImage("Gfx\\BGS\\Stars.jpg");
    BarImage = LoadImage("Gfx\\GUI\\ButtonAd.png");
    InfoRectImage = LoadImage("Gfx\\GUI\\InfoRect.png");
    BeepSound = LoadSound("Sfx\\computerbeep4.wav");
    ClickSound = LoadSound("Sfx\\Click_Tavrel-1451.wav");
    MusicSound = LoadSound("Sfx\\wawa.wav");
    MusicChannel = nullptr;
    PauseMusic(); // the shop's own loop plays instead

    const struct {
        const char* name;
        float x;
    } bar[] = {{"Ships", 0}, {"Weapons", 200}, {"Shields", 412}, {"Continue", 824}};
    for (const auto& button : bar)
        Gui->AddButton(button.x, 718, button.name, "Gfx\\GUI\\ButtonAd.png", 1, "Gfx\\GUI\\ButtonAa.png", 1,
                       button.name, BUTTON_PUSH, BAR_TEXT, BAR_TEXT_ACTIVE, WHITE);

    BuyButton = Gui->AddButton(100, 592, "", "Gfx\\GUI\\Buyd.png", 1, "Gfx\\GUI\\Buya.png", 1, "Buy",
                               BUTTON_PUSH, WHITE, WHITE, WHITE);
    SellButton = Gui->AddButton(100, 592, "", "Gfx\\GUI\\SellItemd.png", 1, "Gfx\\GUI\\SellItema.png", 1,
                                "Sell", BUTTON_PUSH, WHITE, WHITE, WHITE);
    for (const TButtonPtr& button : {BuyButton, SellButton}) {
        button->SetHidden(1);
        button->SetState(0);
    }

    Player = PlayerList.First();
    BuildPlayerItemList();
    Trader = TRADER_SHIPS;
}

void TShopState::Leave() {
    if (Gui) Gui->Clear();
    EmitterList.Clear();
    ParticleList.Clear();
    StopChannel(MusicChannel);
    MusicChannel = nullptr;
    ResumeMusic();
}

// --- the frame ---------------------------------------------------------------------------

void TShopState::Process() {
    CheatKeys();
    if (!ChannelPlaying(MusicChannel)) MusicChannel = PlaySound(MusicSound);
    UpdateGameClock();
    ClearScreen();
    DrawScreen();

    Gui->Update();
    UpdateParticles();

    if (ChoosingSlot) {
        const std::string prompt = "choose free weapon slot";
        SetAlpha(0.8f);
        SetBlend(BLEND_ALPHA);
        SetColor(0, 0, 0);
        DrawText(prompt, static_cast<float>(Gui->mouseX + 2), static_cast<float>(Gui->mouseY + 2));
        SetColor(100, 255, 100);
        DrawText(prompt, static_cast<float>(Gui->mouseX), static_cast<float>(Gui->mouseY));
        SetAlpha(1);
        SetColor(255, 255, 255);
    }

    // Handling an event can clear the widgets (by leaving the screen), so the frame's
    // events are taken out first.
    const std::vector<std::string> events = Gui->events;
    for (const std::string& event : events)
        if (!HandleEvent(event)) return;
}

// The M and X hits are taken every frame, so that presses made before C was held do not
// count once it is.
void TShopState::CheatKeys() {
    const int credits = KeyHit(KEY_M);
    const int experience = KeyHit(KEY_X);
    if (!Player || !KeyDown(KEY_C) || (credits == 0 && experience == 0)) return;
    AddBanked(*Player, static_cast<int64_t>(credits) * CHEAT_AMOUNT);
    AddToCounter(Player->xp[1], static_cast<int64_t>(experience) * CHEAT_AMOUNT);
    GameModified = true;
}

void TShopState::DrawScreen() {
    SetColor(255, 255, 255);
    TileImage(Background, 0, 0);
    DrawText("Buymenue", 10, 10);
    DrawText(Trader, 10, 30);

    // The pilot's ship in a framed box on the left.
    const float px = 50 * ScaleX;
    const float py = 290 * ScaleY;
    const float side = 200 * ScaleAvg;
    SetColor(255, 255, 0);
    DrawRect(px - 1, py - 1, side + 2, side + 2);
    SetColor(50, 50, 50);
    DrawRect(px, py, side, side);
    SetColor(255, 255, 255);
    if (Player) {
        SetScale(ScaleAvg, ScaleAvg);
        DrawImage(Player->preview, px, py);
        SetScale(1, 1);
        DrawText(Player->pilotName, 10, 50);
        DrawText("Credits: " + IntToText(Player->credits[1]), 10, 70);
        DrawText("XP: " + IntToText(Player->xp[1]), 10, 90);
        DrawText("Medallien(B/S/G/A): " + IntToText(Player->medals[0]) + "/" + IntToText(Player->medals[1]) +
                     "/" + IntToText(Player->medals[2]) + "/" + IntToText(Player->medals[3]),
                 10, 110);
    }

    DrawImageUniform(InfoRectImage, 50, 510);
    if (Selected) {
        // Too dear for the pilot: shown in red, and the Buy button goes away. An item of
        // the pilot's own equipment (Sell state set) is never too dear.
        const bool tooDear = !SellButton->state && (!Player || Selected->Cost > Player->credits[1]);
        if (tooDear) {
            SetColor(200, 0, 0);
            BuyButton->SetHidden(1);
            BuyButton->SetState(0);
        } else {
            SetColor(100, 255, 100);
        }
        DrawImageUniform(Selected->Icon, 51, 511);
        SetColor(255, 255, 255);
        SetScale(1, 1);
        DrawText(Selected->Description, 50 * ScaleX, DESCRIPTION_TOP * ScaleY);
        Selected->DrawInfo(210 * ScaleX, INFO_TOP);
        if (Selected->Art == ITEM_ART_SHIP) {
            SetScale(ScaleAvg, ScaleAvg);
            DrawImage(Selected->Preview, 255 * ScaleX, 290 * ScaleY);
            SetScale(1, 1);
        }
    }

    for (int i = 0; i < 6; ++i) DrawImageStretched(BarImage, static_cast<float>(200 * i), 718);
}

// --- events ------------------------------------------------------------------------------

// Names are matched by their prefixes (see Shop.h), so that a pilot or an item whose name
// happens to contain "Sell" or "_Item" does not trigger a sale or a selection.
bool TShopState::HandleEvent(const std::string& event) {
    if (ChoosingSlot) {
        if (event.starts_with(OWN_ITEM)) ChooseSlot(event);
        return true;
    }
    if (event == "Continue") {
        PlaySfx(BeepSound);
        GameManager.SetGameState(MakeInGameMenuState());
        return false;
    }
    if (event == "Ships") {
        Trader = TRADER_SHIPS;
        BuildBuyList();
    } else if (event == "Weapons") {
        Trader = TRADER_WEAPONS;
        BuildBuyList();
    } else if (event == "Shields") {
        Trader = TRADER_SHIELDS;
        BuildBuyList();
    } else if (event == "Buy") {
        Buy();
    }

    if (event.starts_with(SELL)) Sell(event);
    if (event.starts_with(SALE_ITEM)) SelectForSale(event);
    if (event.starts_with(OWN_ITEM)) SelectOwn(event);
    if (event.starts_with(PILOT)) SelectPilot(event);
    return true;
}

// A weapon paid for but not mounted was not bought: ending the choice anywhere else than
// on an empty weapon slot gives the price back.
void TShopState::ChooseSlot(const std::string& event) {
    const TItemEvent parts = SplitItemEvent(event, OWN_ITEM);
    if (parts.item != EMPTY_SLOT) return;
    bool mounted = false;
    if (parts.kind == KIND_WEAPON && Player && Selected) {
        const int slot = TextToInt(parts.slot);
        if (slot >= 1 && static_cast<std::size_t>(slot) <= Player->weapons.size())
            mounted = Player->weapons[static_cast<std::size_t>(slot) - 1]->SetType(Selected->Name);
    }
    if (!mounted && Player && Selected) AddBanked(*Player, Selected->Cost);
    ChoosingSlot = false;
    BuildPlayerItemList();
    PlaySfx(ClickSound);
}

// The Buy button shows only what the pilot can afford; the price is not checked again.
void TShopState::Buy() {
    if (!Player || !Selected) return;
    AddBanked(*Player, -static_cast<int64_t>(Selected->Cost));
    DebugLog("Buy: " + Selected->Name);

    if (std::dynamic_pointer_cast<TWeaponItem>(Selected)) {
        if (Player->EmptySlotCount() != 0)
            ChoosingSlot = true;
        else
            AddBanked(*Player, Selected->Cost); // no free slot: nothing bought
    } else if (std::dynamic_pointer_cast<TShieldItem>(Selected)) {
        if (Player->shield) Player->SellItem(Player->shield->Item, 0);
        Player->shield = FindShield(Selected->Name);
        BuildPlayerItemList();
    } else {
        // The old ship goes back at full price; LoadShip sells its weapons.
        for (const TItemPtr& ship : Ships)
            if (ship->Name == Player->typeId) AddBanked(*Player, ship->Cost);
        Player->LoadShip(Selected->Name);
        BuildPlayerItemList();
    }
}

void TShopState::Sell(const std::string& event) {
    if (Player) Player->SellItem(Selected, TextToInt(event.substr(SELL.size())));
    BuildPlayerItemList();
    Selected = nullptr;
    for (const TButtonPtr& button : {BuyButton, SellButton}) {
        button->SetHidden(1);
        button->SetState(0);
    }
}

void TShopState::SelectForSale(const std::string& event) {
    const TItemEvent parts = SplitItemEvent(event, SALE_ITEM);
    Selected = FindItem(Ships, parts.kind, parts.item);
    if (!Selected) return;
    BuyButton->SetHidden(0);
    BuyButton->SetState(1);
    SellButton->SetHidden(1);
    SellButton->SetState(0);
}

void TShopState::SelectOwn(const std::string& event) {
    const TItemEvent parts = SplitItemEvent(event, OWN_ITEM);
    Selected = FindItem(Ships, parts.kind, parts.item);
    BuyButton->SetHidden(1);
    BuyButton->SetState(0);
    SellButton->SetState(1);
    if (!Selected) { // an empty slot
        SellButton->SetHidden(1);
        return;
    }
    SellButton->SetHidden(0);
    // A weapon slot sells by its number; the shield entry by a name that reads as 0 and
    // does not look like an equipment event itself.
    SellButton->eventName = SELL + (parts.hasSlot ? parts.slot : event.substr(1));
}

// With two pilots of the same name, the later one is chosen.
void TShopState::SelectPilot(const std::string& event) {
    const std::string name = event.substr(PILOT.size());
    std::shared_ptr<TPlayer> chosen;
    for (const std::shared_ptr<TPlayer>& pilot : PlayerList)
        if (pilot->pilotName == name) chosen = pilot;
    if (chosen) Player = chosen;
    BuildBuyList();
    BuildPlayerItemList();
}

// --- the lists ---------------------------------------------------------------------------

TButtonPtr TShopState::AddListButton(float x, float y, const std::string& text, const std::string& event) {
    return Gui->AddButton(x, y, text, "Gfx\\GUI\\BuyItemd.png", 1, "Gfx\\GUI\\BuyItema.png", 1, event,
                          BUTTON_PUSH, LIST_TEXT, LIST_TEXT_ACTIVE, WHITE);
}

void TShopState::BuildBuyList() {
    Gui->RemoveGadgets("_Item");
    if (!Player) return;
    float y = LIST_TOP;
    const auto offer = [&](const auto& list, const char* kind) {
        for (const auto& item : list) {
            if (!item->CheckCondition(*Player)) continue;
            y += LIST_STEP;
            AddListButton(640, y, item->Name, SALE_ITEM + kind + "." + item->Name);
        }
    };
    if (Trader == TRADER_SHIPS)
        offer(Ships, KIND_SHIP);
    else if (Trader == TRADER_WEAPONS)
        offer(WeaponTypeList, KIND_WEAPON);
    else if (Trader == TRADER_SHIELDS)
        offer(ShieldTypeList, KIND_SHIELD);
}

void TShopState::BuildPlayerItemList() {
    Gui->RemoveGadgets("_PlayerItem");
    if (!Player) return;
    int i = 1;
    for (const TWeaponPtr& slot : Player->weapons) {
        const float y = LIST_TOP + LIST_STEP * static_cast<float>(i);
        const std::string label = "Weaponslot[" + slot->Label + "]: ";
        const std::string slotEvent = ".." + IntToText(i);
        if (slot->Type)
            AddListButton(315, y, label + slot->Type->Name,
                          OWN_ITEM + KIND_WEAPON + "." + slot->Type->Name + slotEvent);
        else
            AddListButton(315, y, label + EMPTY_SLOT, OWN_ITEM + KIND_WEAPON + "." + EMPTY_SLOT + slotEvent);
        ++i;
    }
    const float y = LIST_TOP + LIST_STEP * static_cast<float>(i);
    const std::string shield =
        Player->shield && Player->shield->Item ? Player->shield->Item->Name : EMPTY_SLOT;
    AddListButton(315, y, "Shieldslot: " + shield, OWN_ITEM + KIND_SHIELD + "." + shield);
}
