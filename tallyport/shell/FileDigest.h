// FileDigest: the SHA-256 of a file's bytes, as lowercase hexadecimal, to tell whether a file is
// still the one that was read earlier (the payment file a review loaded, when it is posted).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tp {

std::string sha256Hex(std::string_view bytes);
// The digest of a whole file; error 53 when it does not exist, 75 when it cannot be read.
std::string fileSha256(const std::filesystem::path& file);

}  // namespace tp
