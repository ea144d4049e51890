// Conversions and 1-based text helpers. Game text is 8-bit Latin-1, one byte a character.
#pragma once

#include <cstdint>
#include <string>

std::string IntToText(int64_t value);
std::string FloatToText(float value); // "%#.9g": 0.2 -> "0.200000003"
// Skips leading blanks, optional sign, decimal digits ("$" hex, "%" binary) up to the
// first other character; no digits give 0. Wraps instead of overflowing.
int32_t TextToInt(const std::string& text);
float TextToFloat(const std::string& text); // as atof
// Truncates toward zero; NaN gives 0, values beyond the int32 range clamp to it.
int32_t FloatToInt(double value);

// 1-based positions, as the game's scripts count them.
std::string Mid(const std::string& text, int start, int count = -1);
std::string Left(const std::string& text, int n);
std::string Right(const std::string& text, int n);
int Instr(const std::string& text, const std::string& sub, int start = 1); // 0 when absent
std::string Lower(const std::string& text); // only A-Z change
std::string Upper(const std::string& text); // only a-z change
std::string Trim(const std::string& text);  // blanks and control characters at both ends

std::string Latin1ToUtf8(const std::string& latin1);
std::string Utf8ToLatin1(const std::string& utf8); // characters above 255 are dropped
