// The end of a level: what every player is paid, the game-over sequence, the sounds let go.
#include "level/Level.h"

#include "app/Counters.h"
#include "app/SoundManager.h"
#include "platform/Text.h"
#include "play/Player.h"

namespace {

// The medal tiers, best first; a player gets the first whose hit ratio he reached. The
// bonus multiplies what the level paid so far, the fixed rewards included.
struct TMedal {
    int32_t minRatio;
    int counter; // index into TPlayer::medals
    const char* announcement;
    double creditFactor;
    double xpFactor; // 0: no experience bonus and no line for it
};
constexpr TMedal MEDALS[] = {
    {75, 3, "Ihnen wurde die Adlermedalie verliehen!", 3.0, 1.0},
    {50, 2, "Ihnen wurde die Goldmedallie verliehen!", 2.0, 0.5},
    {45, 1, "Ihnen wurde die Silbermedallie verliehen!", 1.0, 0.0},
    {30, 0, "Ihnen wurde die Bronzemedallie verliehen!", 0.5, 0.0},
};

// Level counters are int32; sums that would not fit stop at the limit (see Counters.h).
int32_t Sum(double a, double b) {
    return FloatToInt(a + b);
}

} // namespace

void TLevel::GiveReward(TPlayer& player) {
    int32_t& credits = player.credits[0];
    int32_t& xp = player.xp[0];
    std::vector<std::string>& report = player.report;

    if (credits > 0) report.push_back("Credits im Level eingesammelt: " + IntToText(credits) + " Credits");

    for (const std::string& reward : rewards) {
        const std::string entry = Lower(reward);
        const size_t blank = entry.find(' ');
        if (blank == std::string::npos) continue;
        const std::string kind = entry.substr(0, blank);
        const int32_t amount = TextToInt(entry.substr(blank + 1));
        if (kind == "credits") {
            credits = Sum(credits, amount);
            report.push_back("Belohnung fuer Level: " + IntToText(amount) + " Credits");
        } else if (kind == "xp") {
            xp = Sum(xp, amount);
            report.push_back("Belohnung fuer Level: " + IntToText(amount) + " XP");
        }
    }

    // Without a shot fired the hit ratio means nothing, and no medal is given.
    if (noMedals || player.shots[0] == 0) return;
    const int32_t ratio = FloatToInt(100.0 * player.hits[0] / player.shots[0]);
    for (const TMedal& medal : MEDALS) {
        if (ratio < medal.minRatio) continue;
        AddToCounter(player.medals[medal.counter], 1);
        report.push_back(medal.announcement);
        const double creditBonus = medal.creditFactor * credits;
        report.push_back("(Zusaetzlich ein Geldpreis von " + IntToText(FloatToInt(creditBonus)) +
                         " Credits erhalten)");
        credits = Sum(credits, creditBonus);
        if (medal.xpFactor > 0) {
            const double xpBonus = medal.xpFactor * xp;
            report.push_back("(Zusaetzlich ein XP-Preis von " + IntToText(FloatToInt(xpBonus)) +
                             " XP erhalten)");
            xp = Sum(xp, xpBonus);
        }
        return;
    }
}

// The next pass starts a two-second wait; after it the level shows "GAME OVER" and ends
// without rewards. Calling it again starts the wait anew.
void TLevel::GameOver() {
    script.clear();
    activeTimers.clear();
    script.push_back("timer_countdown(2000)");
    script.push_back("waittimer()");
    script.push_back("message(GAME OVER)");
    script.push_back("abbruch()");
}

void TLevel::ReleaseSounds() {
    TSoundManager::FreeAll();
}
