/*
 * Computes MD5 over a byte string. ProcessBlocks runs the compression over whole 64-byte blocks,
 * and Md5Hex then builds the padded tail, feeds it through the same state and prints the four
 * state words as hexadecimal. TMd5State carries the chaining values from the first ProcessBlocks
 * call to the second, so both calls must run in this order on one state.
 */
#include "app/Md5.h"

#include <cstdint>
#include <cstring>

// The text is hashed in place, 64 bytes at a time; only the last one or two blocks, which
// carry the padding and the bit length, are assembled in a small buffer.

namespace {

struct TMd5State {
    // These are the fixed starting values of the algorithm; every hash begins from a freshly
    // constructed state.
    uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
};

inline uint32_t RotateLeft(uint32_t x, int n) {
    // Shift counts here run from 4 to 23, so neither shift reaches 32.
    return (x << n) | (x >> (32 - n));
}

// Bytes are read lowest first, independent of the host's byte order: the bytes 01 02 03 04 give
// 0x04030201.
inline uint32_t LoadLittleEndian(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The four auxiliary functions, written in the forms that need the fewest operations.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
    // Per bit, this picks y where x is 1 and z where x is 0, the same as (x & y) | (~x & z).
    return z ^ (x & (y ^ z));
}
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) {
    return (x & z) | (y & ~z);
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
    return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
    return y ^ (x | ~z);
}

// Two plain statements update the register named as a in place. Each line passes the registers
// rotated one place, so every register is updated at every fourth step.
#define MD5_STEP(f, a, b, c, d, x, t, s)                                                                     \
    a += f(b, c, d) + (x) + (t);                                                                             \
    a = RotateLeft(a, s) + b;

void ProcessBlocks(TMd5State& state, const unsigned char* data, std::size_t blocks) {
    uint32_t a = state.a, b = state.b, c = state.c, d = state.d;
    for (; blocks > 0; --blocks, data += 64) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i) x[i] = LoadLittleEndian(data + 4 * i);
        // These are saved so that the block's result is added onto the values it started from.
        const uint32_t aa = a, bb = b, cc = c, dd = d;

        MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7)
        MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12)
        MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17)
        MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22)
        MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7)
        MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12)
        MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17)
        MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22)
        MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7)
        MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12)
        MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17)
        MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22)
        MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7)
        MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12)
        MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17)
        MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22)

        MD5_STEP(G, a, b, c, d, x[1], 0xf61e2562, 5)
        MD5_STEP(G, d, a, b, c, x[6], 0xc040b340, 9)
        MD5_STEP(G, c, d, a, b, x[11], 0x265e5a51, 14)
        MD5_STEP(G, b, c, d, a, x[0], 0xe9b6c7aa, 20)
        MD5_STEP(G, a, b, c, d, x[5], 0xd62f105d, 5)
        MD5_STEP(G, d, a, b, c, x[10], 0x02441453, 9)
        MD5_STEP(G, c, d, a, b, x[15], 0xd8a1e681, 14)
        MD5_STEP(G, b, c, d, a, x[4], 0xe7d3fbc8, 20)
        MD5_STEP(G, a, b, c, d, x[9], 0x21e1cde6, 5)
        MD5_STEP(G, d, a, b, c, x[14], 0xc33707d6, 9)
        MD5_STEP(G, c, d, a, b, x[3], 0xf4d50d87, 14)
        MD5_STEP(G, b, c, d, a, x[8], 0x455a14ed, 20)
        MD5_STEP(G, a, b, c, d, x[13], 0xa9e3e905, 5)
        MD5_STEP(G, d, a, b, c, x[2], 0xfcefa3f8, 9)
        MD5_STEP(G, c, d, a, b, x[7], 0x676f02d9, 14)
        MD5_STEP(G, b, c, d, a, x[12], 0x8d2a4c8a, 20)

        MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4)
        MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11)
        MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16)
        MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23)
        MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4)
        MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11)
        MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16)
        MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23)
        MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4)
        MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11)
        MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16)
        MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23)
        MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4)
        MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11)
        MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16)
        MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23)

        MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6)
        MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10)
        MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15)
        MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21)
        MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6)
        MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10)
        MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15)
        MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21)
        MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6)
        MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
        MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15)
        MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21)
        MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6)
        MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10)
        MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
        MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21)

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    // The state is written back once after all blocks, which leaves the chaining values for the
    // tail call.
    state.a = a;
    state.b = b;
    state.c = c;
    state.d = d;
}

#undef MD5_STEP

} // namespace

std::string Md5Hex(std::string_view text) {
    TMd5State state;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // For 130 bytes there are two full blocks here, and a rest of 2 bytes goes to the tail.
    const std::size_t fullBlocks = text.size() / 64;
    ProcessBlocks(state, bytes, fullBlocks);

    // The rest, the 0x80 marker, zeros and the length in bits fill one or two blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = text.size() % 64;
    if (rest > 0) std::memcpy(tail, bytes + fullBlocks * 64, rest);
    // The rest is at most 63, so the marker always lands in the first tail block.
    tail[rest] = 0x80;
    // The bit length takes the last 8 bytes. With a rest of 55, the marker sits at 55 and the
    // length at 56 to 63, in one block; with 56 there is no room left, so the length moves to
    // bytes 120 to 127 of a second block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    // The length is stored lowest byte first, and a length beyond 64 bits keeps only its low bits.
    uint64_t bitLength = static_cast<uint64_t>(text.size()) * 8;
    for (int i = 0; i < 8; ++i, bitLength >>= 8)
        tail[tailSize - 8 + i] = static_cast<unsigned char>(bitLength);
    ProcessBlocks(state, tail, tailSize / 64);

    static const char digits[] = "0123456789abcdef";
    std::string hex(32, '0');
    const uint32_t words[4] = {state.a, state.b, state.c, state.d};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) {
            // Each word is printed lowest byte first: a word still holding 0x67452301 would print
            // as 01234567.
            const uint32_t byte = (words[w] >> (8 * i)) & 0xff;
            hex[8 * w + 2 * i] = digits[byte >> 4];
            hex[8 * w + 2 * i + 1] = digits[byte & 0xf];
        }
    return hex;
}
