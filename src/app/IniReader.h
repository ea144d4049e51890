// The common reader of the game's Key=Value files (descriptions, options, savegame).
#pragma once

#include "platform/Files.h"

#include <string>

// The value of the first line whose key matches, "0" when none does. The search starts
// where the previous one stopped and, with wrap, goes on from the top of the file up to
// that point, so keys read in file order cost one line each. Keys match without regard
// to case and are not trimmed ("SFX =0.5" has the key "SFX "); the value is everything
// after the first "=". After a match the stream stands at the start of the next line.
std::string ReadIniValue(const TStreamPtr& stream, const std::string& key, bool wrap = true);
// The same scan; the first line containing the text (case-sensitive), or "".
std::string FindLineContaining(const TStreamPtr& stream, const std::string& text, bool wrap);
// The leading part of the path up to and including its last "\", or "".
std::string PathOfFile(const std::string& path);
