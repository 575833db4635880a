// The Uploader object through its C interface: initial state, properties and
// their log lines, creation and release, reference counting, aggregation,
// identifiers, the string functions and the unload check.
#include "QuentaTestSupport.h"

#include <cstring>
#include <string>

using namespace qt;

namespace {

class QuentaObjectTest : public FolderTest {};

// The lines a release writes, in order: the heading, a blank line, a rule of 102 dashes and two
// blank lines.
const std::string kReleaseBlock[] = {"Releasing Uploader", "", std::string(102, '-'), "", ""};

TEST_F(QuentaObjectTest, NewObjectHasInitialValues) {
    Uploader u;
    // A new object reports status 0, no payments and the operation "upload".
    const Outcome o = u.current();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.payments, "");
    Text operation;
    ASSERT_EQ(u->lpVtbl->get_Operation(u.get(), operation.out()), QUENTA_S_OK);
    EXPECT_EQ(operation.str(), "upload");
}

// The inner braces create and destroy the object, so the log holds just the creation line followed
// by the release block.
TEST_F(QuentaObjectTest, CreationAndReleaseWriteOnlyTheirLogLines) {
    { Uploader u; }
    std::vector<std::string> expected = {"Creating Uploader"};
    expected.insert(expected.end(), std::begin(kReleaseBlock), std::end(kReleaseBlock));
    EXPECT_EQ(logLines(), expected);
    // Every line written starts with the local time stamp and its zone name.
    EXPECT_EQ(logText().rfind("[", 0), 0u);
}

TEST_F(QuentaObjectTest, SettersLogTheirValuesButMaskThePassword) {
    Uploader u;
    // The non-ASCII user name checks that the log keeps the text as given.
    Text url("https://pay.example.test/integration/evendorpay.php"), user("Jürgen");
    Text password("Pa55|word"), date("6/1/2010"), operation("x");
    EXPECT_EQ(u->lpVtbl->put_URL(u.get(), url.get()), QUENTA_S_OK);
    EXPECT_EQ(u->lpVtbl->put_User(u.get(), user.get()), QUENTA_S_OK);
    EXPECT_EQ(u->lpVtbl->put_Password(u.get(), password.get()), QUENTA_S_OK);
    EXPECT_EQ(u->lpVtbl->put_Date(u.get(), date.get()), QUENTA_S_OK);
    EXPECT_EQ(u->lpVtbl->put_Operation(u.get(), operation.get()), QUENTA_S_OK);
    // A null string is accepted and logged as an empty value, "Put:URL:".
    EXPECT_EQ(u->lpVtbl->put_URL(u.get(), nullptr), QUENTA_S_OK);
    // put_Status writes no log line, which is why the expected list below ends with the URL line.
    EXPECT_EQ(u->lpVtbl->put_Status(u.get(), 77), QUENTA_S_OK);

    // The nine-character password is logged as eight asterisks, so the mask does not give away its
    // length.
    const std::vector<std::string> expected = {
        "Creating Uploader",
        "Put:URL:https://pay.example.test/integration/evendorpay.php",
        "Put:User:Jürgen",
        "Put:Password:********",
        "Put:Date:6/1/2010",
        "Put:Operation:x",
        "Put:URL:"};
    EXPECT_EQ(logLines(), expected);
    // No part of the password appears anywhere in the log.
    EXPECT_EQ(logText().find("Pa55"), std::string::npos);

    Text got;
    ASSERT_EQ(u->lpVtbl->get_Operation(u.get(), got.out()), QUENTA_S_OK);
    EXPECT_EQ(got.str(), "x");
    EXPECT_EQ(u.current().status, 77);
}

TEST_F(QuentaObjectTest, LogAppendsAfterEarlierContent) {
    // The log file already has content here, so the checks below show that new lines are appended
    // after it.
    writeFile("QuentaDLL.log", "earlier line\n");
    { Uploader u; }
    const auto lines = logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(lines[1], "Creating Uploader");
}

TEST_F(QuentaObjectTest, NullOutPointersAreRefused) {
    Uploader u;
    EXPECT_EQ(u->lpVtbl->get_Status(u.get(), nullptr), QUENTA_E_POINTER);
    EXPECT_EQ(u->lpVtbl->get_Payments(u.get(), nullptr), QUENTA_E_POINTER);
    EXPECT_EQ(u->lpVtbl->get_Operation(u.get(), nullptr), QUENTA_E_POINTER);
    // The upload calls refuse a null result pointer even when every other argument is null too.
    EXPECT_EQ(u->lpVtbl->UploadTenants(u.get(), nullptr, nullptr, nullptr), QUENTA_E_POINTER);
    EXPECT_EQ(u->lpVtbl->UploadBills(u.get(), nullptr, nullptr, nullptr, nullptr),
              QUENTA_E_POINTER);
    EXPECT_EQ(u->lpVtbl->QueryInterface(u.get(), &QUENTA_IID_IUploader, nullptr),
              QUENTA_E_POINTER);
}

// The count runs 1 after creation, 2 after AddRef, 3 after QueryInterface for IUnknown, then 2 and
// 1 after two Releases, so the object must survive until u.release() drops the last reference.
TEST_F(QuentaObjectTest, ReferenceCountKeepsTheObjectUntilTheLastRelease) {
    Uploader u;
    IUploader* p = u.get();
    EXPECT_EQ(p->lpVtbl->AddRef(p), 2u);
    void* unknown = nullptr;
    ASSERT_EQ(p->lpVtbl->QueryInterface(p, &QUENTA_IID_IUnknown, &unknown), QUENTA_S_OK);
    auto* asUnknown = static_cast<QuentaUnknown*>(unknown);
    EXPECT_EQ(asUnknown->lpVtbl->Release(asUnknown), 2u);
    EXPECT_EQ(p->lpVtbl->Release(p), 1u);
    // Only "Creating Uploader" has been logged, so the release block has not been written yet.
    EXPECT_EQ(logLines().size(), 1u); // still alive
    u.release();
    EXPECT_EQ(logLines().back(), "");
    EXPECT_EQ(logLines()[1], "Releasing Uploader");
}

TEST_F(QuentaObjectTest, UnloadIsAllowedOnlyWithoutObjectsFactoriesOrLocks) {
    const Library& lib = Library::get();
    ASSERT_EQ(lib.canUnloadNow(), QUENTA_S_OK);

    QuentaClassFactory* factory = nullptr;
    ASSERT_EQ(lib.getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory,
                                 reinterpret_cast<void**>(&factory)),
              QUENTA_S_OK);
    // An outstanding factory reference alone is enough to block unloading.
    EXPECT_EQ(lib.canUnloadNow(), QUENTA_S_FALSE);
    IUploader* object = nullptr;
    ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &QUENTA_IID_IUploader,
                                              reinterpret_cast<void**>(&object)),
              QUENTA_S_OK);
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, 1), QUENTA_S_OK);
    factory->lpVtbl->Release(factory);
    EXPECT_EQ(lib.canUnloadNow(), QUENTA_S_FALSE); // object and lock alive
    object->lpVtbl->Release(object);
    // The object is gone, but the lock taken with LockServer(1) still keeps the library loaded.
    EXPECT_EQ(lib.canUnloadNow(), QUENTA_S_FALSE); // lock alive

    // The pointer returned for IUnknown is used through the class-factory table, because the same
    // object answers both interfaces.
    ASSERT_EQ(lib.getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IUnknown,
                                 reinterpret_cast<void**>(&factory)),
              QUENTA_S_OK);
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, 0), QUENTA_S_OK);
    factory->lpVtbl->Release(factory);
    // Unloading is allowed once the lock is undone with LockServer(0) and the factory is released.
    EXPECT_EQ(lib.canUnloadNow(), QUENTA_S_OK);
}

TEST_F(QuentaObjectTest, WrongIdentifiersAreRefused) {
    const Library& lib = Library::get();
    // The non-null starting value lets the checks see that a refused request writes nullptr to the
    // out pointer.
    void* out = reinterpret_cast<void*>(1);
    struct Case {
        const char* name;
        const QuentaGuid* clsid;
        const QuentaGuid* iid;
        QuentaStatus expected;
    };
    // An unknown class id gives CLASS_E_CLASSNOTAVAILABLE, while the right class asked for the
    // wrong interface gives E_NOINTERFACE.
    const Case cases[] = {
        {"type library id as class", &QUENTA_LIBID_Quenta, &QUENTA_IID_IClassFactory,
         QUENTA_CLASS_E_CLASSNOTAVAILABLE},
        {"interface id as class", &QUENTA_IID_IUploader, &QUENTA_IID_IClassFactory,
         QUENTA_CLASS_E_CLASSNOTAVAILABLE},
        {"factory asked as IUploader", &QUENTA_CLSID_Uploader, &QUENTA_IID_IUploader,
         QUENTA_E_NOINTERFACE},
        {"factory asked with app id", &QUENTA_CLSID_Uploader, &QUENTA_APPID_Quenta,
         QUENTA_E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib.getClassObject(c.clsid, c.iid, &out), c.expected);
        EXPECT_EQ(out, nullptr);
    }

    QuentaClassFactory* factory = nullptr;
    ASSERT_EQ(lib.getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory,
                                 reinterpret_cast<void**>(&factory)),
              QUENTA_S_OK);
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &QUENTA_IID_IClassFactory, &out),
              QUENTA_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    factory->lpVtbl->Release(factory);
    // The empty log shows that the interface is checked before any object is created.
    EXPECT_EQ(logText(), ""); // no object was made for a wrong interface

    Uploader u;
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(u->lpVtbl->QueryInterface(u.get(), &QUENTA_IID_IClassFactory, &out),
              QUENTA_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

// An outer object that aggregates the Uploader: it hands out the inner
// IUploader for that interface and counts the references given to it.
struct Outer {
    // This has to stay the first member, because of() turns the QuentaUnknown pointer it is given
    // back into the Outer that contains it.
    QuentaUnknown unknown;
    int references = 1;
    QuentaUnknown* inner = nullptr;

    static Outer* of(QuentaUnknown* self) { return reinterpret_cast<Outer*>(self); }
    static QuentaStatus queryInterface(QuentaUnknown* self, const QuentaGuid* iid, void** out) {
        // Only data1 of the identifier is compared: IUploader requests go to the inner object, and
        // every other interface, IUnknown included, is answered by the outer object itself.
        if (iid->data1 == QUENTA_IID_IUploader.data1) {
            return of(self)->inner->lpVtbl->QueryInterface(of(self)->inner, iid, out);
        }
        *out = self;
        ++of(self)->references;
        return QUENTA_S_OK;
    }
    static uint32_t addRef(QuentaUnknown* self) { return ++of(self)->references; }
    // Release only counts down and never frees anything, since the Outer lives on the test's
    // stack.
    static uint32_t release(QuentaUnknown* self) { return --of(self)->references; }
};
const QuentaUnknownVtbl kOuterTable = {&Outer::queryInterface, &Outer::addRef, &Outer::release};

TEST_F(QuentaObjectTest, AggregatedObjectDelegatesToItsOuterUnknown) {
    Outer outer{{&kOuterTable}, 1, nullptr};
    QuentaClassFactory* factory = nullptr;
    ASSERT_EQ(Library::get().getClassObject(&QUENTA_CLSID_Uploader, &QUENTA_IID_IClassFactory,
                                            reinterpret_cast<void**>(&factory)),
              QUENTA_S_OK);
    void* out = reinterpret_cast<void*>(1);
    // When an outer object is given, anything other than IUnknown is refused with
    // CLASS_E_NOAGGREGATION and the out pointer is cleared.
    EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, &outer.unknown, &QUENTA_IID_IUploader, &out),
              QUENTA_CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    // Asked for IUnknown, the factory stores the inner object's own unknown in outer.inner, and
    // the test keeps it to reach the inner object's interfaces.
    ASSERT_EQ(factory->lpVtbl->CreateInstance(factory, &outer.unknown, &QUENTA_IID_IUnknown,
                                              reinterpret_cast<void**>(&outer.inner)),
              QUENTA_S_OK);
    factory->lpVtbl->Release(factory);

    IUploader* uploader = nullptr;
    ASSERT_EQ(outer.inner->lpVtbl->QueryInterface(outer.inner, &QUENTA_IID_IUploader,
                                                  reinterpret_cast<void**>(&uploader)),
              QUENTA_S_OK);
    // The inner object's interfaces send their reference counts to the outer object, so references
    // goes from 1 to 2.
    EXPECT_EQ(outer.references, 2); // the interface's reference goes to the outer object

    // IUnknown through IUploader is the outer object's identity.
    void* identity = nullptr;
    ASSERT_EQ(uploader->lpVtbl->QueryInterface(uploader, &QUENTA_IID_IUnknown, &identity),
              QUENTA_S_OK);
    EXPECT_EQ(identity, &outer.unknown);
    EXPECT_EQ(outer.references, 3);
    uploader->lpVtbl->AddRef(uploader);
    EXPECT_EQ(outer.references, 4);
    // The second interface delegates to the outer object as well.
    IUploaderProgress* progress = nullptr;
    ASSERT_EQ(outer.inner->lpVtbl->QueryInterface(outer.inner, &QUENTA_IID_IUploaderProgress,
                                                  reinterpret_cast<void**>(&progress)),
              QUENTA_S_OK);
    // The count reaches 5 after QueryInterface for IUnknown (3), the AddRef (4) and this progress
    // interface.
    EXPECT_EQ(outer.references, 5);
    progress->lpVtbl->Release(progress);
    uploader->lpVtbl->Release(uploader);
    uploader->lpVtbl->Release(uploader);
    outer.unknown.lpVtbl->Release(&outer.unknown);
    // The four releases bring the outer count from 5 back to its starting 1.
    EXPECT_EQ(outer.references, 1);

    int32_t status = -1;
    // The uploader still works, because the inner object's own count did not go through the outer
    // object and still holds it alive.
    EXPECT_EQ(uploader->lpVtbl->get_Status(uploader, &status), QUENTA_S_OK);
    EXPECT_EQ(status, 0);

    // Releasing the inner unknown drops the last reference it holds, so the object is destroyed
    // and writes its release block.
    EXPECT_EQ(outer.inner->lpVtbl->Release(outer.inner), 0u);
    EXPECT_EQ(logLines()[1], "Releasing Uploader");
    EXPECT_EQ(Library::get().canUnloadNow(), QUENTA_S_OK);
}

TEST(QuentaStringTest, StringsCarryTheirByteLengthAndATerminatingZero) {
    const Library& lib = Library::get();
    const uint16_t units[] = {'a', 0, 0x20AC};
    QuentaString s = lib.stringAlloc(units, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(lib.stringLength(s), 3u);
    uint32_t byteLength = 0;
    // The four bytes just before the characters hold the byte length: 3 code units at 2 bytes each
    // make 6.
    std::memcpy(&byteLength, reinterpret_cast<const unsigned char*>(s) - 4, 4);
    EXPECT_EQ(byteLength, 6u);
    EXPECT_EQ(s[2], 0x20AC);
    // The embedded zero at s[1] does not shorten the length of 3, and a terminating zero follows
    // the last unit.
    EXPECT_EQ(s[3], 0);
    lib.stringFree(s);

    // A null source with a length of 2 still allocates a string of that length, with its first
    // unit set to zero.
    QuentaString blank = lib.stringAlloc(nullptr, 2);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank[0], 0);
    EXPECT_EQ(lib.stringLength(blank), 2u);
    lib.stringFree(blank);

    // A null string has length 0, and freeing it is accepted.
    EXPECT_EQ(lib.stringLength(nullptr), 0u);
    lib.stringFree(nullptr);
}

} // namespace
