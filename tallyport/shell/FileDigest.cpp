#include "FileDigest.h"

#include "ExchangeFiles.h"

#include <openssl/sha.h>

namespace tp {

// The crypto library's SHA-256 uses the processor's own instructions where it has them: a payment
// file of tens of thousands of payments is hashed in a few milliseconds.
std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * SHA256_DIGEST_LENGTH);
    for (const unsigned char byte : digest) {
        text += Hex[byte >> 4];
        text += Hex[byte & 0x0f];
    }
    return text;
}

std::string fileSha256(const std::filesystem::path& file) { return sha256Hex(readFileBytes(file)); }

}  // namespace tp
