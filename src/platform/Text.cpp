#include "platform/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// Numbers in data files always use "." whatever locale the host runs in, so formatting and
// parsing switch the calling thread to the "C" locale for the duration of the call.
class TCLocaleScope {
public:
    TCLocaleScope() {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        if (cLocale) previous = uselocale(cLocale);
    }
    ~TCLocaleScope() {
        if (previous) uselocale(previous);
    }
    TCLocaleScope(const TCLocaleScope&) = delete;
    TCLocaleScope& operator=(const TCLocaleScope&) = delete;

private:
    locale_t previous = locale_t(0);
};

int DigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool IsTrimmed(unsigned char c) {
    return c <= ' ';
}

// Clamps the 1-based window [start, start + count) to the text and returns it as a
// 0-based offset and length; count < 0 means "to the end".
std::string Window(const std::string& text, int64_t start, int64_t count) {
    const int64_t size = static_cast<int64_t>(text.size());
    int64_t first = start;
    int64_t end = count < 0 ? size + 1 : start + count;
    first = std::max<int64_t>(first, 1);
    end = std::min<int64_t>(end, size + 1);
    if (end <= first) return {};
    return text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(end - first));
}

} // namespace

std::string IntToText(int64_t value) {
    return std::to_string(value);
}

std::string FloatToText(float value) {
    TCLocaleScope cLocale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
    return buffer;
}

int32_t TextToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32, which is the documented overflow behaviour.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(static_cast<unsigned char>(text[i]));
        if (digit >= base) break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

float TextToFloat(const std::string& text) {
    double value;
    {
        TCLocaleScope cLocale;
        value = std::strtod(text.c_str(), nullptr);
    }
    // Narrowing a double beyond the float range is undefined; everything from half an ulp
    // above FLT_MAX on rounds to infinity, as the float parser would have it.
    if (std::isfinite(value) && std::fabs(value) >= 0x1.ffffffp127) return value > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(value);
}

int32_t FloatToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value <= -2147483649.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string Mid(const std::string& text, int start, int count) {
    return Window(text, start, count);
}

std::string Left(const std::string& text, int n) {
    return Window(text, 1, std::max(n, 0));
}

std::string Right(const std::string& text, int n) {
    const int64_t size = static_cast<int64_t>(text.size());
    return Window(text, size - std::max(n, 0) + 1, -1);
}

int Instr(const std::string& text, const std::string& sub, int start) {
    const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
    if (from > text.size()) return 0;
    const size_t found = text.find(sub, from);
    return found == std::string::npos ? 0 : static_cast<int>(found + 1);
}

std::string Lower(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string Upper(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsTrimmed(static_cast<unsigned char>(text[first]))) ++first;
    while (end > first && IsTrimmed(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(first, end - first);
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Decodes strictly (no overlong forms, no surrogates, nothing above U+10FFFF). A byte that
// does not start a complete valid sequence is dropped on its own and decoding resumes at
// the next byte, so one bad byte never swallows the characters after it.
std::string Utf8ToLatin1(const std::string& utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    const size_t size = utf8.size();
    size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            latin1 += static_cast<char>(lead);
            ++i;
            continue;
        }
        int length;
        uint32_t code;
        uint32_t minimum;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07u, minimum = 0x10000;
        } else {
            ++i;
            continue;
        }
        bool valid = i + static_cast<size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            ++i;
            continue;
        }
        if (code <= 0xFF) latin1 += static_cast<char>(code);
        i += static_cast<size_t>(length);
    }
    return latin1;
}
