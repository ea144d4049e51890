// Standard output, the debug log and the modal notice box.
#pragma once

#include <functional>
#include <string>

void PrintLine(const std::string& text); // Latin-1, written as UTF-8 with a line end
// A diagnostic sink with no visible effect in the game. The headless runner writes it to
// standard error; tests and the data checker install their own sink.
void DebugLog(const std::string& text);
using TDebugLogSink = std::function<void(const std::string&)>;
void SetDebugLogSink(TDebugLogSink sink); // an empty function discards the text
// Modal message box with an OK button; returns when it is closed. Headless: one line
// "NOTICE: " + text on standard output, answered at once.
void Notify(const std::string& text, bool serious = false);
