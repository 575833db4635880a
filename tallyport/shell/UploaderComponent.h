// UploaderComponent: one Uploader object of the Quenta component, loaded at run time from
// libquenta.so (beside the program, or in its installed private library folder) and created by
// its class identifier. Texts go in and come out as UTF-8; the operation's result is a plain bool
// (any non-zero result is true). The object is released when the wrapper goes out of scope. While an operation runs on
// one thread, another may read its progress and ask it to stop (the component's progress interface); nothing else.
#pragma once

#include "LongStep.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct IUploader;
struct IUploaderProgress;

namespace tp {

struct ServiceLogin;

class UploaderComponent {
public:
    // libquenta.so in the folder of the running executable, or else in the installed package's
    // private library folder.
    static std::filesystem::path defaultLibraryPath();
    // The version the component at `library` reports; nothing when it cannot be loaded.
    static std::optional<std::string> versionOf(const std::filesystem::path& library = defaultLibraryPath());

    // Loads the library and creates the object; error 429 when either fails.
    explicit UploaderComponent(const std::filesystem::path& library = defaultLibraryPath());
    ~UploaderComponent();
    UploaderComponent(const UploaderComponent&) = delete;
    UploaderComponent& operator=(const UploaderComponent&) = delete;

    void setURL(const std::string& url);
    void setUser(const std::string& user);
    void setPassword(const std::string& password);

    bool uploadTenants(const std::string& setup, const std::string& tenant);
    bool uploadBills(const std::string& recipients, const std::string& payments, const std::string& pending);

    std::int32_t status() const;
    std::string payments() const;

    // Lines of the running (or last) operation answered so far, and how many it holds.
    StepProgress progress() const;
    // Asks the running operation to stop: lines being sent stop at once; a payment request or bill
    // line in flight is given a short grace to complete (ended at once by a second cancel). It then
    // ends with a false result, Status 9999 and a Payments text that starts with the cancelled
    // line (cancelledText()), or, when a payment request's answer did not arrive whole, with
    // answerCutText().
    void cancel();
    // The seconds a payment request or bill line in flight is given after the first cancel.
    static constexpr int CancelGraceSeconds = 5;
    static const char* cancelledText();
    static const char* answerCutText();

private:
    void putText(int member, const std::string& value);

    void* library_ = nullptr;
    IUploader* object_ = nullptr;
    IUploaderProgress* progress_ = nullptr;
    struct StringFunctions;
    std::unique_ptr<StringFunctions> strings_;
};

// Creates the Uploader for one exchange (tests point it at another library).
using UploaderFactory = std::function<std::unique_ptr<UploaderComponent>()>;
UploaderFactory defaultUploaderFactory();
// Creates the Uploader for one exchange, sent to `url` with the login's user and password.
std::unique_ptr<UploaderComponent> makeUploaderFor(const UploaderFactory& makeUploader, const ServiceLogin& login,
                                                   const std::string& url);

}  // namespace tp
