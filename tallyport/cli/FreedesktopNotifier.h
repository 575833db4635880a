// FreedesktopNotifier: sends a DesktopNotice to the desktop's notification service
// (org.freedesktop.Notifications on the session bus) through Qt D-Bus. Without a session bus
// (DBUS_SESSION_BUS_ADDRESS not set: no one is logged in to a desktop) it sends nothing; a service
// that is missing or slow to answer (at most 2 seconds) makes it give up quietly.
#pragma once

#include "DesktopNotice.h"

namespace tp::cli {

class FreedesktopNotifier : public DesktopNotifier {
public:
    bool send(const DesktopNotice& notice) override;
};

}  // namespace tp::cli
