// The stored credentials: the bytes of the settings file read through the credential store, and
// each of the three values shift-decoded as the start-up does. The input itself is also decoded as
// a stored value; what encodes must decode to itself. A refusal of a value that cannot be shifted
// (error 5) is an answer; a crash, a sanitizer report or a value that does not come back is a
// finding.
#include "AppError.h"
#include "CredentialStore.h"
#include "ScratchFolder.h"
#include "SettingShift.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void decode(const std::string& stored) {
    try {
        (void)tp::DecodeSetting(stored);
    } catch (const tp::AppError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    const tp::CredentialStore store(folder.write("Hestora.ini", data, size));
    for (const char* key : {"username", "password", "url"}) decode(store.read(key));

    const std::string text(reinterpret_cast<const char*>(data), size);
    decode(text);
    std::string encoded;
    try {
        encoded = tp::EncodeSetting(text);
    } catch (const tp::AppError&) {
        return 0;
    }
    if (tp::DecodeSetting(encoded) != text) std::abort();
    return 0;
}
