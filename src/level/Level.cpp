#include "level/Level.h"

#include "app/Options.h"
#include "app/SoundManager.h"
#include "app/WorldLists.h"
#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "platform/Diagnostics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <cmath>
#include <iterator>
#include <unordered_set>

// --- script lines ----------------------------------------------------------------------

TScriptLine SplitScriptLine(const std::string& line) {
    TScriptLine parsed;
    const size_t open = line.find('(');
    if (open == std::string::npos) {
        if (!line.empty()) parsed.arguments = line.substr(0, line.size() - 1);
        return parsed;
    }
    parsed.command = Lower(line.substr(0, open));
    parsed.arguments = line.substr(open + 1);
    if (!parsed.arguments.empty()) parsed.arguments.pop_back();
    return parsed;
}

std::string ScriptField(const std::string& arguments, int index, bool toEnd) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t comma = arguments.find(',', start);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
    if (toEnd) return arguments.substr(start);
    const size_t comma = arguments.find(',', start);
    return arguments.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

namespace {

// The value of a header line: everything after its first "=", or the whole line.
std::string HeaderValue(const std::string& line) {
    const size_t equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Replaces every occurrence, left to right, without looking again at what was put in.
std::string ReplaceAll(const std::string& text, const std::string& tag, const std::string& by) {
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, from)) {
        result.append(text, from, at - from);
        result += by;
        from = at + tag.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

constexpr float PLAY_AREA_PERCENT_X = 8.64f; // 864 pixels wide
constexpr float PLAY_AREA_PERCENT_Y = 7.68f; // 768 pixels high

} // namespace

// --- loading ---------------------------------------------------------------------------

TLevelPtr TLevel::Read(TStream& stream) {
    auto level = std::make_shared<TLevel>();
    while (!stream.Eof()) {
        std::string line = stream.ReadLine();
        const size_t comment = line.find('\'');
        if (comment != std::string::npos) line.resize(comment);
        if (!line.empty()) level->script.push_back(std::move(line));
    }

    // Header lines are recognised by what they contain, each rule on its own, so one line
    // may set several properties ("Description=Name of the game" sets both).
    while (!level->script.empty()) {
        const std::string line = std::move(level->script.front());
        level->script.pop_front();
        if (Contains(line, "ENDPREINFO")) break;
        if (Contains(line, "Name")) level->Name = HeaderValue(line);
        if (Contains(line, "Description")) level->Description = HeaderValue(line);
        if (Contains(line, "Reward")) level->rewards.push_back(HeaderValue(line));
        if (Contains(line, "AddNextLevel")) level->nextLevels.push_back(HeaderValue(line));
    }
    return level;
}

TLevelPtr TLevel::Load(const std::string& path) {
    const TStreamPtr stream = OpenRead(path);
    if (!stream) {
        PrintLine("Fehler beim laden von Level " + path);
        return nullptr;
    }
    TLevelPtr level = Read(*stream);
    stream->Close();
    TBackground::SetSpeedFactors(1.0f, 1.0f);
    PrintLine("Loaded Level: " + level->Name);
    return level;
}

// --- the frame -------------------------------------------------------------------------

bool TLevel::Step() {
    if (finished) return false;

    for (const TBackgroundPtr& layer : backgrounds) layer->Update();
    for (const TLevelTimerPtr& timer : activeTimers) timer->Update();
    // Asked in order; the first that holds the script ends the question for this frame, so
    // the timers behind it are not asked (and a mouse click stays counted for them).
    for (const TLevelTimerPtr& timer : activeTimers)
        if (timer->IsWaiting()) return true;
    for (size_t i = 0; i < activeTimers.size(); ++i) DebugLog("Timer killed");
    activeTimers.clear();

    messages.clear();
    messageWidth = 0;
    messageHeight = 0;
    enemyTypesRequested = false;

    // Lines pushed by a command go to the front, behind the walk, so this pass only sees
    // the lines that were there when it began. The executed line is removed by its text:
    // the first line from the front that equals it goes. Before the walk's position lie
    // only the lines pushed in this pass (newest first) and the walked lines that stayed
    // because a pushed line of their text was taken in their place (oldest first), so the
    // first equal line is the newest pushed one of that text, else the oldest stayed one,
    // else the line itself. Looking it up by text keeps a pass linear in its lines.
    passLines.clear();
    auto current = script.begin();
    while (current != script.end()) {
        const std::string line = *current;
        const TScriptLine parsed = SplitScriptLine(line);
        DebugLog("Prefix: <" + parsed.command + ">" + " Worth: <" + parsed.arguments + ">");
        const TFlow flow = Execute(parsed);
        const auto next = std::next(current);
        const auto same = passLines.find(line);
        if (same == passLines.end() || (same->second.pushed.empty() && same->second.stayed.empty())) {
            script.erase(current);
        } else if (!same->second.pushed.empty()) {
            script.erase(same->second.pushed.back());
            same->second.pushed.pop_back();
            same->second.stayed.push_back(current);
        } else {
            script.erase(same->second.stayed.front());
            same->second.stayed.pop_front();
            same->second.stayed.push_back(current);
        }
        if (flow == TFlow::EndPass) return true;
        if (flow == TFlow::EndLevel) return false;
        current = next;
    }
    return true;
}

void TLevel::PushFront(const std::string& line) {
    script.push_front(line);
    passLines[line].pushed.push_back(script.begin());
}

const TLevel::TCommand TLevel::commands[] = {
    {"message", &TLevel::Message},
    {"createbg", &TLevel::CreateBg},
    {"set_bg_speed", &TLevel::SetBgSpeed},
    {"load_enemy", &TLevel::LoadEnemy},
    {"load_sfx", &TLevel::LoadSound},
    {"play_sfx", &TLevel::PlaySound},
    {"nomedals", &TLevel::NoMedals},
    {"music", &TLevel::Music},
    {"setkiscript", &TLevel::SetKIScript},
    {"addsinglekicommand", &TLevel::AddSingleKICommand},
    {"addkicommand", &TLevel::AddKICommand},
    {"create_enemy", &TLevel::CreateEnemy},
    {"timer_countdown", &TLevel::TimerCountdown},
    {"timer_enemycount", &TLevel::TimerEnemyCount},
    {"timer_bonicount", &TLevel::TimerBoniCount},
    {"timer_keyhit", &TLevel::TimerKeyHit},
    {"timer_mousehit", &TLevel::TimerMouseHit},
    {"waittimer", &TLevel::WaitTimer},
    {"change_difficulty", &TLevel::ChangeDifficulty},
    {"end", &TLevel::End},
    {"endlevel", &TLevel::EndLevel},
    {"abbruch", &TLevel::Abbruch},
};

bool TLevel::IsCommand(const std::string& command) {
    for (const TCommand& known : commands)
        if (command == known.name) return true;
    return false;
}

TLevel::TFlow TLevel::Execute(const TScriptLine& line) {
    for (const TCommand& command : commands)
        if (line.command == command.name) return (this->*command.handler)(line.arguments);
    DebugLog("Command: " + line.command + " does not exist");
    return TFlow::Next;
}

// --- commands --------------------------------------------------------------------------

TLevel::TFlow TLevel::Message(const std::string& arguments) {
    const TPlayerPtr first = PlayerList.First();
    const std::string pilot = first ? first->pilotName : std::string();
    const std::string text = ReplaceAll(ReplaceAll(arguments, "<player>", pilot), "<Player>", pilot);
    messages.push_back(text);
    messageWidth = std::max(messageWidth, int32_t(TextWidth(text)));
    messageHeight += TextHeight(text);
    return TFlow::Next;
}

TLevel::TFlow TLevel::CreateBg(const std::string& arguments) {
    const std::string ySpeed = ScriptField(arguments, 2, true);
    DebugLog("BG Yspeed: " + ySpeed);
    const TBackgroundPtr layer = TBackground::Create(
        ScriptField(arguments, 0), TextToFloat(ScriptField(arguments, 1)), TextToFloat(ySpeed));
    if (layer) backgrounds.push_back(layer);
    return TFlow::Next;
}

TLevel::TFlow TLevel::SetBgSpeed(const std::string& arguments) {
    TBackground::SetSpeedFactors(TextToFloat(ScriptField(arguments, 1)),
                                 TextToFloat(ScriptField(arguments, 2, true)));
    return TFlow::Next;
}

TLevel::TFlow TLevel::LoadEnemy(const std::string&) {
    if (enemyTypesRequested) return TFlow::Next;
    enemyTypesRequested = true;
    std::unordered_set<std::string> requested;
    for (const std::string& line : script) {
        const TScriptLine parsed = SplitScriptLine(line);
        if (parsed.command != "create_enemy") continue;
        const std::string typeName = ScriptField(parsed.arguments, 0);
        if (requested.insert(typeName).second) TEnemyType::Load(typeName);
    }
    return TFlow::Next;
}

TLevel::TFlow TLevel::LoadSound(const std::string& arguments) {
    TSoundManager::LoadSound(ScriptField(arguments, 0), ScriptField(arguments, 1, true));
    return TFlow::Next;
}

TLevel::TFlow TLevel::PlaySound(const std::string& arguments) {
    TSoundManager::PlaySound(arguments);
    return TFlow::Next;
}

// The level's track from here on (with the screens' fade); the same track again plays on.
TLevel::TFlow TLevel::Music(const std::string& arguments) {
    PlayMusicTrack(arguments);
    return TFlow::Next;
}

TLevel::TFlow TLevel::NoMedals(const std::string&) {
    noMedals = true;
    return TFlow::Next;
}

TLevel::TFlow TLevel::SetKIScript(const std::string& arguments) {
    kiScript = arguments == "0" ? std::string() : arguments;
    return TFlow::Next;
}

TLevel::TFlow TLevel::AddSingleKICommand(const std::string& arguments) {
    if (const TEnemyPtr enemy = EnemyList.Last()) enemy->SetSingleKICommand(arguments);
    return TFlow::Next;
}

TLevel::TFlow TLevel::AddKICommand(const std::string& arguments) {
    if (const TEnemyPtr enemy = EnemyList.Last()) enemy->AddKICommand(arguments);
    return TFlow::Next;
}

// Positions are given in percent of the play area; an enemy without a position comes in
// above the top edge at a random x.
TLevel::TFlow TLevel::CreateEnemy(const std::string& arguments) {
    std::string typeName;
    float x = 0;
    float y = 0;
    if (arguments.find(',') == std::string::npos) {
        typeName = arguments;
        x = float(Rand(100, 764));
        y = -100;
    } else {
        typeName = ScriptField(arguments, 0);
        x = TextToFloat(ScriptField(arguments, 1)) * PLAY_AREA_PERCENT_X;
        const std::string yPercent = ScriptField(arguments, 2, true);
        if (!yPercent.empty()) y = TextToFloat(yPercent) * PLAY_AREA_PERCENT_Y;
    }
    DebugLog("Set EnemyposX = " + FloatToText(x));
    DebugLog("Set EnemyposY = " + FloatToText(y));
    DebugLog("<< Erstelle Feind: " + typeName);

    const TEnemyPtr enemy = TEnemyType::CreateEnemy(typeName, x, y);
    if (enemy && !kiScript.empty()) enemy->SetKIScript(kiScript);
    return TFlow::Next;
}

TLevel::TFlow TLevel::TimerCountdown(const std::string& arguments) {
    activeTimers.push_back(TCountdownTimer::Create(TextToInt(arguments)));
    return TFlow::Next;
}

TLevel::TFlow TLevel::TimerEnemyCount(const std::string& arguments) {
    activeTimers.push_back(TEnemyCountTimer::Create(TextToInt(arguments)));
    return TFlow::Next;
}

TLevel::TFlow TLevel::TimerBoniCount(const std::string& arguments) {
    activeTimers.push_back(TBoniCountTimer::Create(TextToInt(arguments)));
    return TFlow::Next;
}

// The next pass starts with a short countdown and a wait, so that the control that
// satisfied this timer is not taken at once by a key wait that follows.
TLevel::TFlow TLevel::TimerKeyHit(const std::string& arguments) {
    activeTimers.push_back(TKeyHitTimer::Create(TextToInt(arguments)));
    PushFront("Waittimer()");
    PushFront("Timer_Countdown(100)");
    return TFlow::Next;
}

TLevel::TFlow TLevel::TimerMouseHit(const std::string&) {
    activeTimers.push_back(TMouseHitTimer::Create());
    return TFlow::Next;
}

TLevel::TFlow TLevel::WaitTimer(const std::string&) {
    DebugLog("Auf Timer warten");
    return TFlow::EndPass;
}

// Difficulty is kept in the options file, so a factor that would make it infinite or NaN
// ("1e39", "nan") is refused rather than stored.
TLevel::TFlow TLevel::ChangeDifficulty(const std::string& arguments) {
    const float factor = TextToFloat(arguments);
    DebugLog("Change Difficult on " + FloatToText(factor));
    const float changed = Difficulty * factor;
    if (std::isfinite(changed))
        Difficulty = changed;
    else
        DebugLog("Difficulty factor " + arguments + " ignored");
    return TFlow::Next;
}

// The next pass waits for no enemy, a second of game time and no pickup, all at once, and
// then ends the level with its rewards.
TLevel::TFlow TLevel::End(const std::string&) {
    DebugLog("Init End Level, collectingcommand");
    PushFront("endlevel()");
    PushFront("WaitTimer()");
    PushFront("Timer_BoniCount(0)");
    PushFront("Timer_Countdown(1000)");
    PushFront("Timer_EnemyCount(0)");
    return TFlow::Next;
}

TLevel::TFlow TLevel::EndLevel(const std::string&) {
    DebugLog("Beende Level");
    for (const TPlayerPtr& player : PlayerList) GiveReward(*player);
    finished = true;
    return TFlow::EndLevel;
}

TLevel::TFlow TLevel::Abbruch(const std::string&) {
    DebugLog("Abbruch, beende Level");
    finished = true;
    return TFlow::EndLevel;
}
