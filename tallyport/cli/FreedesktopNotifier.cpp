/*
 * Makes one blocking Notify call on the session bus and reports true only when a reply message
 * comes back.
 */
#include "FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <cstdlib>
#include <optional>

namespace tp::cli {

bool FreedesktopNotifier::send(const DesktopNotice& notice) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Checked before any Qt object exists, so without a session bus Qt is never started.
    if (!address || !*address) return false;
    // Qt D-Bus wants an application object; it shows nothing.
    static char name[] = "tallyport-cli";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    std::optional<QCoreApplication> application;
    // Made only when no application exists yet; the optional destroys it on return, and the static
    // argv outlives it.
    if (!QCoreApplication::instance()) application.emplace(argc, argv);
    bool shown = false;
    {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage call =
                QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                               "org.freedesktop.Notifications", "Notify");
            // Notify's arguments: application name, replaces-id 0 for a new notice, icon, summary,
            // body, no actions, no hints, and -1 for the server's default expiry.
            call << QString("Tallyport") << 0u << QString("tallyport") << QString::fromStdString(notice.summary)
                 << QString::fromStdString(notice.body) << QStringList() << QVariantMap() << -1;
            constexpr int TimeoutMs = 2000;
            shown = bus.call(call, QDBus::Block, TimeoutMs).type() == QDBusMessage::ReplyMessage;
        }
    }
    return shown;
}

}  // namespace tp::cli
