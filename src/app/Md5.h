// MD5 (RFC 1321) of a text, as 32 lower-case hexadecimal digits. Each character is one
// input byte; used by the data fingerprint and the highscore file.
#pragma once

#include <string>
#include <string_view>

std::string Md5Hex(std::string_view text);
