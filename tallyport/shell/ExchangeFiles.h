// Exchange files in the program folder: reading one whole (ReadExchangeFile) and writing one
// atomically, so that an error or a crash never leaves a partly written file: the text goes to a
// temporary file in the same folder, which is then renamed over the old one. Exchange files are
// single-byte Windows-1252; in memory their text is UTF-8.
#pragma once

#include "AppError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

struct Globals;

// Error 75 "Path/File access error: <file>: <reason>", as every file that cannot be written, read,
// moved or deleted is reported.
AppError pathFileAccessError(const std::filesystem::path& file, const std::string& reason);

// The whole text of program folder & "/" & name, line breaks included; "" for an empty file.
// A missing file is error 53.
std::string ReadExchangeFile(const Globals& g, const std::string& name);

// Writes `bytes` unchanged as the whole content of `file`, atomically and flushed to the disk with
// its name (error 75 on failure, and the old file, if any, stays as it was). The new file has the
// permissions `permissions` when given (a copy keeping its source's), else those the user's file
// mask leaves. A link at `file` is replaced, never followed.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::optional<unsigned> permissions = std::nullopt);
// Converts UTF-8 text to Windows-1252 ("?" for what it cannot hold) and writes it atomically.
void writeExchangeFile(const std::filesystem::path& file, std::string_view utf8Text);

// Deletes a file; one that is not there is no error, any other failure is error 75.
void deleteFileIfPresent(const std::filesystem::path& file);

// Whether a regular file of that name exists (an empty one counts).
bool fileExists(const std::filesystem::path& file);
// Reads a whole file's bytes; error 53 when it does not exist, 75 when it cannot be read or is a
// symbolic link or no regular file (nothing is read through a link). `permissions`, when given,
// receives the file's permission bits.
std::string readFileBytes(const std::filesystem::path& file, unsigned* permissions = nullptr);

// Nothing in the program folder is opened through a symbolic link: error 75 naming `file` when it
// is one ("Path/File access error: FILE: it is a symbolic link, which this program does not
// follow"), nothing when it is anything else or missing.
void refuseLink(const std::filesystem::path& file);
AppError linkRefusedError(const std::filesystem::path& file);

}  // namespace tp
