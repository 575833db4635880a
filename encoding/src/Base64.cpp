/*
 * Encodes bytes as standard Base64 with "=" padding, optionally cut into CR LF lines, and decodes
 * it leniently. encode and encodeInLines both go through encodeBroken and differ only in the line
 * length they pass: 0 for none, kLineLength for lines. Only whole three-byte groups count toward a
 * line, so the padded tail never has a break before it. decode gathers six bits per alphabet
 * character and puts out a byte whenever eight are available.
 */
#include "encoding/Base64.h"

namespace tp::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for every character outside the alphabet, "=" and line breaks included, and decode
// skips those.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Encodes the bytes, with CR LF after every complete line of lineLength characters of the whole
// three-byte groups when lineLength is not 0.
std::string encodeBroken(std::string_view bytes, std::size_t lineLength) {
    std::string out;
    // Only a capacity estimate: for 57 bytes in lines it is 76 + 2 + 4, and the string grows if
    // the guess is short.
    out.reserve(bytes.size() / 3 * 4 + (lineLength ? bytes.size() / 57 * 2 : 0) + 4);
    const auto byteAt = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
    };
    const std::size_t whole = bytes.size() / 3 * 3;
    std::size_t column = 0;
    for (std::size_t i = 0; i < whole; i += 3) {
        const unsigned v = (byteAt(i) << 16) | (byteAt(i + 1) << 8) | byteAt(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 0x3F];
        column += 4;
        // 76 characters are 19 groups, which is 57 input bytes per line. With lineLength 0, column
        // is at least 4 here, so no break is ever written.
        if (column == lineLength) {
            out += "\r\n";
            column = 0;
        }
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest > 0) {
        // One leftover byte gives two characters and "==", so "M" becomes "TQ=="; two bytes give
        // three characters and one "=".
        const unsigned v = (byteAt(whole) << 16) | (rest == 2 ? byteAt(whole + 1) << 8 : 0);
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string encode(std::string_view bytes) { return encodeBroken(bytes, 0); }

std::string encodeInLines(std::string_view bytes) { return encodeBroken(bytes, kLineLength); }

std::string decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const int v = valueOf(c);
        if (v < 0) continue;
        // The mask keeps the buffer within 24 bits. For "TQ==", T (19) and then Q (16) give 12
        // bits, 1232, and 1232 >> 4 is 77, "M". The 4 bits left over are dropped at the "=".
        buffer = ((buffer << 6) | static_cast<unsigned>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace tp::base64
