#include "app/IniReader.h"

#include <cstdint>
#include <functional>

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Key of a line: the text before its first "=", compared without regard to case. A line
// without "=" has the empty key.
bool KeyMatches(const std::string& line, std::size_t eq, const std::string& lowerKey) {
    const std::size_t keyLength = eq == std::string::npos ? 0 : eq;
    if (keyLength != lowerKey.size()) return false;
    for (std::size_t i = 0; i < keyLength; ++i)
        if (LowerAscii(line[i]) != lowerKey[i]) return false;
    return true;
}

// Reads lines from the current position to the end, then (with wrap) from the top up to
// where the search began, until test accepts one. Each line is read at most once per pass.
bool ScanLines(TStream& stream, bool wrap, const std::function<bool(const std::string&)>& test) {
    const int64_t start = stream.Pos();
    do {
        const int64_t before = stream.Pos();
        if (test(stream.ReadLine())) return true;
        if (stream.Pos() <= before) break; // a stream that stops moving ends the search
    } while (!stream.Eof());
    if (!wrap) return false;
    stream.Seek(0);
    while (stream.Pos() < start) {
        const int64_t before = stream.Pos();
        if (test(stream.ReadLine())) return true;
        if (stream.Pos() <= before) break;
    }
    return false;
}

} // namespace

std::string ReadIniValue(const TStreamPtr& stream, const std::string& key, bool wrap) {
    std::string lowerKey = key;
    for (char& c : lowerKey) c = LowerAscii(c);
    std::string value = "0";
    if (!stream) return value;
    ScanLines(*stream, wrap, [&](const std::string& line) {
        const std::size_t eq = line.find('=');
        if (!KeyMatches(line, eq, lowerKey)) return false;
        value = eq == std::string::npos ? line : line.substr(eq + 1);
        return true;
    });
    return value;
}

std::string FindLineContaining(const TStreamPtr& stream, const std::string& text, bool wrap) {
    std::string found;
    if (!stream) return found;
    ScanLines(*stream, wrap, [&](const std::string& line) {
        if (line.find(text) == std::string::npos) return false;
        found = line;
        return true;
    });
    return found;
}

std::string PathOfFile(const std::string& path) {
    const std::size_t last = path.rfind('\\');
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}
