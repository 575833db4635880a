// Exports: the functions the library exports by name, the entry points a
// caller resolves after loading it.
#include "ClassFactory.h"
#include "Guids.h"
#include "ModuleCounters.h"
#include "QuentaStrings.h"
#include "quenta.h"

using namespace quenta;

extern "C" {

// Clears *out right after the null check, so the caller finds null behind every failure that
// follows; only the Uploader class id is served, and the requested interface is left to
// ClassFactory::get.
QUENTA_API QuentaStatus DllGetClassObject(const QuentaGuid* clsid, const QuentaGuid* iid,
                                          void** out) {
    if (out == nullptr) {
        return QUENTA_E_POINTER;
    }
    *out = nullptr;
    if (clsid == nullptr || iid == nullptr) {
        return QUENTA_E_INVALIDARG;
    }
    if (!sameGuid(*clsid, QUENTA_CLSID_Uploader)) {
        return QUENTA_CLASS_E_CLASSNOTAVAILABLE;
    }
    return ClassFactory::get(iid, out);
}

// Answers S_FALSE while ModuleCounters::canUnload is false; Uploader's constructor and destructor
// feed those counters, so this follows the objects still alive.
QUENTA_API QuentaStatus DllCanUnloadNow(void) {
    return ModuleCounters::canUnload() ? QUENTA_S_OK : QUENTA_S_FALSE;
}

// Forwards to QuentaStrings, the same store the Uploader reads its string properties from and
// makes its answers in.
QUENTA_API QuentaString QuentaStringAlloc(const uint16_t* units, uint32_t count) {
    return QuentaStrings::allocate(units, count);
}

QUENTA_API void QuentaStringFree(QuentaString s) { QuentaStrings::free(s); }

QUENTA_API uint32_t QuentaStringLength(QuentaString s) { return QuentaStrings::length(s); }

QUENTA_API const char* QuentaVersion(void) { return QUENTA_VERSION; }

} // extern "C"
