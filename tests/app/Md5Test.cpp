#include "app/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TMd5Case {
    std::string text;
    const char* digest;
};

TEST(Md5Test, KnownDigests) {
    const TMd5Case cases[] = {
        // The test suite of RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // 8-bit characters are single bytes, and a NUL is a byte like any other.
        {"\xFC", "cf0eece3a23b680f6266a21aabba4d32"},
        {"F\xFCnf \xB4\xFF\x80", "97b71333514d6bd6b3e98e4eb5a44565"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        // Around the padding: 55 bytes still fit the length into the last block, 56 do not;
        // 64 fill a block exactly.
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
        {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
        {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
        {std::string(128, 'x'), "d69cb61a6ee87200676eb0d4b90edbcb"},
    };
    for (const TMd5Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << "length " << c.text.size();
}

TEST(Md5Test, EveryByteValueOverManyBlocks) {
    std::string text;
    for (int repeat = 0; repeat < 4096; ++repeat)
        for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
    EXPECT_EQ(Md5Hex(text), "c35cc7d8d91728a0cb052831bc4ef372");
}

} // namespace
