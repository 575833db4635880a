// Uploader: the object, its lifetime and properties (see Uploader.h).
#include "Uploader.h"

#include "BillUpload.h"
#include "Guids.h"
#include "Log.h"
#include "ModuleCounters.h"
#include "QuentaStrings.h"
#include "TenantUpload.h"
#include "UrlPassword.h"

#include <new>
#include <string>

namespace quenta {

// The first three entries of each outward table go through the controlling unknown; the rest
// follow in the order the table type declares them.
const IUploaderVtbl Uploader::kUploaderTable = {
    &Uploader::queryInterface<IUploader>,
    &Uploader::addRef<IUploader>,
    &Uploader::release<IUploader>,
    &Uploader::putUrl,
    &Uploader::putUser,
    &Uploader::putPassword,
    &Uploader::getStatus,
    &Uploader::putStatus,
    &Uploader::uploadTenants,
    &Uploader::getPayments,
    &Uploader::putDate,
    &Uploader::getOperation,
    &Uploader::putOperation,
    &Uploader::uploadBills,
};

const IUploaderProgressVtbl Uploader::kProgressTable = {
    &Uploader::queryInterface<IUploaderProgress>,
    &Uploader::addRef<IUploaderProgress>,
    &Uploader::release<IUploaderProgress>,
    &Uploader::getProgress,
    &Uploader::cancel,
};

// The inner table counts references on this object itself; an aggregating outer object holds it,
// and it is the controlling unknown when there is no outer object.
const QuentaUnknownVtbl Uploader::kInnerTable = {
    &Uploader::innerQueryInterface,
    &Uploader::innerAddRef,
    &Uploader::innerRelease,
};

// Each face pairs a table with this object, so an interface pointer is the address of its face;
// without an outer object the inner face is the controlling unknown.
Uploader::Uploader(QuentaUnknown* outer)
    : uploaderFace_{&kUploaderTable, this}, progressFace_{&kProgressTable, this},
      innerFace_{&kInnerTable, this},
      controlling_(outer != nullptr ? outer : reinterpret_cast<QuentaUnknown*>(&innerFace_)) {
    // Paired with objectDestroyed in the destructor; DllCanUnloadNow reads these counters to
    // decide whether the library may be unloaded.
    ModuleCounters::objectCreated();
    Log::writeLog("Creating Uploader");
}

Uploader::~Uploader() {
    // The separator of 102 dashes between blank lines sets this object's log lines apart from
    // those of the next one.
    Log::writeLog("Releasing Uploader\n\n" + std::string(102, '-') + "\n\n");
    ModuleCounters::objectDestroyed();
}

QuentaStatus Uploader::create(QuentaUnknown* outer, const QuentaGuid* iid, void** out) {
    if (out == nullptr) {
        return QUENTA_E_POINTER;
    }
    *out = nullptr;
    if (iid == nullptr) {
        return QUENTA_E_INVALIDARG;
    }
    // An aggregated object may be asked only for IUnknown at creation, so the outer object
    // receives the inner, non-delegating face.
    if (outer != nullptr && !sameGuid(*iid, QUENTA_IID_IUnknown)) {
        return QUENTA_CLASS_E_NOAGGREGATION;
    }
    if (!sameGuid(*iid, QUENTA_IID_IUnknown) && !sameGuid(*iid, QUENTA_IID_IUploader) &&
        !sameGuid(*iid, QUENTA_IID_IUploaderProgress)) {
        return QUENTA_E_NOINTERFACE;
    }
    // The nothrow form turns a failed allocation into E_OUTOFMEMORY instead of an exception.
    Uploader* object = new (std::nothrow) Uploader(outer);
    if (object == nullptr) {
        return QUENTA_E_OUTOFMEMORY;
    }
    // The temporary reference keeps the object alive through queryInner: on success the count goes
    // 1, 2, then back to 1, held by the caller; on failure releaseInner drops it to 0 and deletes
    // the object.
    object->addRefInner();
    const QuentaStatus status = object->queryInner(iid, out);
    object->releaseInner();
    return status;
}

// Each face is laid out as its table pointer followed by owner, so casting an interface pointer
// back to its face finds the object.
Uploader* Uploader::of(IUploader* self) { return reinterpret_cast<UploaderFace*>(self)->owner; }
Uploader* Uploader::of(QuentaUnknown* self) { return reinterpret_cast<InnerFace*>(self)->owner; }
Uploader* Uploader::of(IUploaderProgress* self) {
    return reinterpret_cast<ProgressFace*>(self)->owner;
}

QuentaStatus Uploader::queryInner(const QuentaGuid* iid, void** out) {
    if (out == nullptr) {
        return QUENTA_E_POINTER;
    }
    *out = nullptr;
    if (iid == nullptr) {
        return QUENTA_E_INVALIDARG;
    }
    // IUnknown gives the inner face and counts on this object directly, even when aggregated, so
    // the outer object's count is not raised by it.
    if (sameGuid(*iid, QUENTA_IID_IUnknown)) {
        *out = &innerFace_;
        addRefInner();
        return QUENTA_S_OK;
    }
    if (sameGuid(*iid, QUENTA_IID_IUploader)) {
        *out = &uploaderFace_;
    } else if (sameGuid(*iid, QUENTA_IID_IUploaderProgress)) {
        *out = &progressFace_;
    } else {
        return QUENTA_E_NOINTERFACE;
    }
    // The other interfaces count through the controlling unknown: with an outer object its count
    // grows, otherwise innerAddRef runs.
    controlling_->lpVtbl->AddRef(controlling_);
    return QUENTA_S_OK;
}

uint32_t Uploader::addRefInner() { return ++references_; }

uint32_t Uploader::releaseInner() {
    const uint32_t left = --references_;
    // left is a local copy, so nothing reads a member after delete this.
    if (left == 0) {
        delete this;
    }
    return left;
}

QuentaStatus Uploader::innerQueryInterface(QuentaUnknown* self, const QuentaGuid* iid,
                                           void** out) {
    return of(self)->queryInner(iid, out);
}
uint32_t Uploader::innerAddRef(QuentaUnknown* self) { return of(self)->addRefInner(); }
uint32_t Uploader::innerRelease(QuentaUnknown* self) { return of(self)->releaseInner(); }

// The shared entries of both outward tables forward to the controlling unknown, so with an outer
// object its identity and reference count stand for this one.
template <class Face>
QuentaStatus Uploader::queryInterface(Face* self, const QuentaGuid* iid, void** out) {
    QuentaUnknown* c = of(self)->controlling_;
    return c->lpVtbl->QueryInterface(c, iid, out);
}
template <class Face>
uint32_t Uploader::addRef(Face* self) {
    QuentaUnknown* c = of(self)->controlling_;
    return c->lpVtbl->AddRef(c);
}
template <class Face>
uint32_t Uploader::release(Face* self) {
    QuentaUnknown* c = of(self)->controlling_;
    return c->lpVtbl->Release(c);
}

// Either output may be null and is then skipped; both numbers come from one atomic read, so they
// always belong together.
QuentaStatus Uploader::getProgress(IUploaderProgress* self, int32_t* answered, int32_t* total) {
    uint32_t done = 0;
    uint32_t all = 0;
    of(self)->control_.progress(done, all);
    if (answered != nullptr) {
        *answered = static_cast<int32_t>(done);
    }
    if (total != nullptr) {
        *total = static_cast<int32_t>(all);
    }
    return QUENTA_S_OK;
}

QuentaStatus Uploader::cancel(IUploaderProgress* self) {
    // S_FALSE means nothing was running; the request is counted either way.
    return of(self)->control_.requestCancel() ? QUENTA_S_OK : QUENTA_S_FALSE;
}

namespace {

// How a property's value shows in the log.
enum class Shown { AsSet, Masked, UrlMasked };

// Stores a property after logging "Put:<name>:" and the value as it is shown in the log.
QuentaStatus putText(std::u16string& field, const char16_t* name, QuentaString value,
                     Shown shown) {
    // Reads and logs before assigning, so a failed allocation leaves the property as it was; the
    // password never reaches the log, and the URL is shown through UrlPassword::mask.
    try {
        std::u16string text = QuentaStrings::read(value);
        std::u16string line = u"Put:";
        line += name;
        line += u':';
        if (shown == Shown::Masked) {
            line += u"********";
        } else if (shown == Shown::UrlMasked) {
            line += UrlPassword::mask(text);
        } else {
            line += text;
        }
        Log::writeLog(line);
        field = std::move(text);
        return QUENTA_S_OK;
    } catch (const std::bad_alloc&) {
        return QUENTA_E_OUTOFMEMORY;
    }
}

// A null destination is refused; when the copy cannot be made the destination is left null.
QuentaStatus copyOut(const std::u16string& text, QuentaString* out) {
    if (out == nullptr) {
        return QUENTA_E_POINTER;
    }
    try {
        *out = QuentaStrings::make(text);
        return QUENTA_S_OK;
    } catch (const std::bad_alloc&) {
        *out = nullptr;
        return QUENTA_E_OUTOFMEMORY;
    }
}

// Runs an operation and hands out its Result.
template <class Operation>
QuentaStatus runOperation(QuentaBool* result, Operation operation) {
    // Result is cleared first, so it reads false whenever the operation ends in bad_alloc.
    if (result == nullptr) {
        return QUENTA_E_POINTER;
    }
    *result = 0;
    try {
        *result = operation() ? 1 : 0;
        return QUENTA_S_OK;
    } catch (const std::bad_alloc&) {
        return QUENTA_E_OUTOFMEMORY;
    }
}

} // namespace

QuentaStatus Uploader::putUrl(IUploader* self, QuentaString value) {
    return putText(of(self)->state_.url, u"URL", value, Shown::UrlMasked);
}
QuentaStatus Uploader::putUser(IUploader* self, QuentaString value) {
    return putText(of(self)->state_.user, u"User", value, Shown::AsSet);
}
QuentaStatus Uploader::putPassword(IUploader* self, QuentaString value) {
    return putText(of(self)->state_.password, u"Password", value, Shown::Masked);
}
QuentaStatus Uploader::putDate(IUploader* self, QuentaString value) {
    return putText(of(self)->state_.date, u"Date", value, Shown::AsSet);
}
QuentaStatus Uploader::putOperation(IUploader* self, QuentaString value) {
    return putText(of(self)->state_.operation, u"Operation", value, Shown::AsSet);
}

QuentaStatus Uploader::getStatus(IUploader* self, int32_t* value) {
    if (value == nullptr) {
        return QUENTA_E_POINTER;
    }
    *value = of(self)->state_.status;
    return QUENTA_S_OK;
}
// Lets the caller set Status directly; the operations store their outcome in the same field.
QuentaStatus Uploader::putStatus(IUploader* self, int32_t value) {
    of(self)->state_.status = value;
    return QUENTA_S_OK;
}
QuentaStatus Uploader::getPayments(IUploader* self, QuentaString* value) {
    return copyOut(of(self)->state_.payments, value);
}
QuentaStatus Uploader::getOperation(IUploader* self, QuentaString* value) {
    return copyOut(of(self)->state_.operation, value);
}

QuentaStatus Uploader::uploadTenants(IUploader* self, QuentaString setup, QuentaString tenant,
                                     QuentaBool* result) {
    Uploader* object = of(self);
    // The inputs are read inside the lambda, so an allocation failure while copying them also ends
    // in E_OUTOFMEMORY with Result false.
    return runOperation(result, [&] {
        return TenantUpload::run(object->state_, object->control_, QuentaStrings::read(setup),
                                 QuentaStrings::read(tenant));
    });
}

QuentaStatus Uploader::uploadBills(IUploader* self, QuentaString recipients,
                                   QuentaString payments, QuentaString pending,
                                   QuentaBool* result) {
    Uploader* object = of(self);
    return runOperation(result, [&] {
        return BillUpload::run(object->state_, object->control_, QuentaStrings::read(recipients),
                               QuentaStrings::read(payments), QuentaStrings::read(pending));
    });
}

} // namespace quenta
