/*
 * Loads the component's shared library at run time, resolves its class-factory entry and its three
 * string functions, and creates one Uploader object through the factory, also asking it for the
 * optional progress interface. Each text passed in is turned from UTF-8 into UTF-16 and wrapped in
 * a component string that lives only for the one call. Texts coming back are converted to UTF-8
 * and handed back to the component's free function. The destructor releases the interfaces before
 * closing the library. makeUploaderFor builds an object from a factory and sets its URL, user and
 * password in that order.
 */
#include "UploaderComponent.h"

#include "AppError.h"
#include "ServiceLogin.h"
#include "encoding/Utf16.h"

#include "quenta.h"

#include <dlfcn.h>

#ifndef TP_COMPONENT_DIR_FROM_PROGRAM
#error "TP_COMPONENT_DIR_FROM_PROGRAM must give the installed component's folder, relative to the program's"
#endif

#include <memory>
#include <optional>

namespace tp {
namespace {

// The exception leaves the constructor, so the destructor never runs; every failure after a
// successful dlopen closes the library itself before calling this.
[[noreturn]] void cannotCreate(const std::string& why) {
    throw AppError(err::ComponentNotAvailable, "The uploader component cannot be created: " + why);
}

// Selects the property putText sets; any value other than URL or User falls through to Password.
enum Member { URL, User, Password };

}  // namespace

struct UploaderComponent::StringFunctions {
    QuentaStringAllocFn alloc;
    QuentaStringFreeFn free;
    QuentaStringLengthFn length;

    // A component string for the duration of one call.
    std::unique_ptr<std::uint16_t, QuentaStringFreeFn> make(const std::string& utf8) const {
        // The count passed to alloc is in UTF-16 code units, not bytes; "é" is one unit.
        std::u16string units = utf16::fromUtf8(utf8);
        QuentaString s =
            alloc(reinterpret_cast<const std::uint16_t*>(units.data()), static_cast<std::uint32_t>(units.size()));
        // A null string from alloc is reported as error 7.
        if (!s) throw AppError(err::OutOfMemory, "Out of memory");
        // The component's own free function is the deleter, so the string is released when the
        // caller's unique_ptr goes out of scope, after the component call has returned.
        return {s, free};
    }
};

std::filesystem::path UploaderComponent::defaultLibraryPath() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable; if it cannot be read, ec is set
    // and the current folder is used instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path programDir = ec ? std::filesystem::current_path() : exe.parent_path();
    // In the build tree the component lies beside the program; installed, in the package's private
    // library folder, found from the program's own folder so that the installation can be moved.
    const std::filesystem::path beside = programDir / "libquenta.so";
    // An error while checking counts as absent, so the installed folder is tried.
    if (std::filesystem::exists(beside, ec)) return beside;
    // lexically_normal folds the ".." steps a relative folder brings, so /a/bin/../lib becomes
    // /a/lib.
    return (programDir / TP_COMPONENT_DIR_FROM_PROGRAM / "libquenta.so").lexically_normal();
}

std::optional<std::string> UploaderComponent::versionOf(const std::filesystem::path& library) {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than on a
    // later call. RTLD_LOCAL keeps the library's symbols out of the global namespace.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) return std::nullopt;
    auto version = reinterpret_cast<QuentaVersionFn>(::dlsym(handle, "QuentaVersion"));
    // A library without the version entry still yields a text, so nothing is returned only when
    // loading failed.
    std::string text = version ? version() : "of an unknown version";
    ::dlclose(handle);
    return text;
}

UploaderComponent::UploaderComponent(const std::filesystem::path& library) {
    library_ = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // dlerror's text becomes the reason in the 429 message.
    if (!library_) cannotCreate(::dlerror());
    // Each missing symbol closes the library and throws, so strings_ is only set once all three
    // string functions are found.
    auto resolve = [&](const char* name) {
        void* symbol = ::dlsym(library_, name);
        if (!symbol) {
            ::dlclose(library_);
            cannotCreate(std::string("the library has no ") + name);
        }
        return symbol;
    };
    auto getClassObject = reinterpret_cast<QuentaDllGetClassObjectFn>(resolve("DllGetClassObject"));
    strings_.reset(new StringFunctions{reinterpret_cast<QuentaStringAllocFn>(resolve("QuentaStringAlloc")),
                                       reinterpret_cast<QuentaStringFreeFn>(resolve("QuentaStringFree")),
                                       reinterpret_cast<QuentaStringLengthFn>(resolve("QuentaStringLength"))});
    // The factory is released whether or not CreateInstance succeeded; only the object's own
    // reference is kept.
    QuentaClassFactory* factory = nullptr;
    QuentaStatus status =
        getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (QUENTA_SUCCEEDED(status) && factory) {
        status = factory->lpVtbl->CreateInstance(factory, nullptr, &QUENTA_IID_IUploader,
                                                 reinterpret_cast<void**>(&object_));
        factory->lpVtbl->Release(factory);
    }
    // A success status with no object is also a failure; the numeric status goes into the message.
    if (QUENTA_FAILED(status) || !object_) {
        ::dlclose(library_);
        cannotCreate("status " + std::to_string(status));
    }
    // The progress interface is optional: a component without it simply shows no progress.
    if (QUENTA_FAILED(object_->lpVtbl->QueryInterface(object_, &QUENTA_IID_IUploaderProgress,
                                                      reinterpret_cast<void**>(&progress_))))
        progress_ = nullptr;
}

UploaderComponent::~UploaderComponent() {
    // The interfaces are released before dlclose, because their code lives in the library.
    if (progress_) progress_->lpVtbl->Release(progress_);
    object_->lpVtbl->Release(object_);
    ::dlclose(library_);
}

void UploaderComponent::putText(int member, const std::string& value) {
    auto text = strings_->make(value);
    switch (member) {
    case URL: object_->lpVtbl->put_URL(object_, text.get()); break;
    case User: object_->lpVtbl->put_User(object_, text.get()); break;
    default: object_->lpVtbl->put_Password(object_, text.get()); break;
    }
}

void UploaderComponent::setURL(const std::string& url) { putText(URL, url); }
void UploaderComponent::setUser(const std::string& user) { putText(User, user); }
void UploaderComponent::setPassword(const std::string& password) { putText(Password, password); }

// Both strings stay alive until UploadTenants returns; result starts at 0, so a result the
// component never set reads as false.
bool UploaderComponent::uploadTenants(const std::string& setup, const std::string& tenant) {
    auto setupText = strings_->make(setup);
    auto tenantText = strings_->make(tenant);
    QuentaBool result = 0;
    object_->lpVtbl->UploadTenants(object_, setupText.get(), tenantText.get(), &result);
    return result != 0;
}

bool UploaderComponent::uploadBills(const std::string& recipients, const std::string& payments,
                                    const std::string& pending) {
    auto recipientText = strings_->make(recipients);
    auto paymentText = strings_->make(payments);
    auto pendingText = strings_->make(pending);
    QuentaBool result = 0;
    object_->lpVtbl->UploadBills(object_, recipientText.get(), paymentText.get(), pendingText.get(), &result);
    return result != 0;
}

// Starts at 0, which is what is returned if the component leaves it unset.
std::int32_t UploaderComponent::status() const {
    std::int32_t status = 0;
    object_->lpVtbl->get_Status(object_, &status);
    return status;
}

// A null text gives an empty string; otherwise length gives the number of UTF-16 units to convert
// before the text is freed.
std::string UploaderComponent::payments() const {
    QuentaString text = nullptr;
    object_->lpVtbl->get_Payments(object_, &text);
    std::string out =
        text ? utf16::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), strings_->length(text)))
             : std::string();
    strings_->free(text);
    return out;
}

// Without the progress interface this always reports 0 of 0.
StepProgress UploaderComponent::progress() const {
    std::int32_t answered = 0;
    std::int32_t total = 0;
    if (progress_) progress_->lpVtbl->GetProgress(progress_, &answered, &total);
    return {answered, total};
}

// Without the progress interface a cancel request does nothing, and the operation runs to its end.
void UploaderComponent::cancel() {
    if (progress_) progress_->lpVtbl->Cancel(progress_);
}

const char* UploaderComponent::cancelledText() { return QUENTA_CANCELLED_TEXT; }

const char* UploaderComponent::answerCutText() { return QUENTA_ANSWER_CUT_TEXT; }

// Every call of the returned factory loads the library from defaultLibraryPath and creates a new
// object.
UploaderFactory defaultUploaderFactory() {
    return [] { return std::make_unique<UploaderComponent>(); };
}

// An error from makeUploader propagates unchanged; on success the three properties are set before
// the object is returned.
std::unique_ptr<UploaderComponent> makeUploaderFor(const UploaderFactory& makeUploader, const ServiceLogin& login,
                                                   const std::string& url) {
    std::unique_ptr<UploaderComponent> uploader = makeUploader();
    uploader->setURL(url);
    uploader->setUser(login.ServiceUser);
    uploader->setPassword(login.ServicePassword);
    return uploader;
}

}  // namespace tp
