// The widgets of a screen found and clicked by object name, as the screen tests drive them.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QtTest>

namespace tp::test {

// The child widget `name` of `parent`. A screen without it stops the test program: every later
// step of the test relies on the screen's layout.
template <class T>
T* childOf(const QObject& parent, const char* name) {
    T* widget = parent.findChild<T*>(name);
    if (!widget) qFatal("no widget %s", name);
    return widget;
}

// Clicks the button (push, radio or check button) `name` of `parent` with the mouse; a screen
// without it fails the test.
inline void click(const QObject& parent, const char* name) {
    auto* button = parent.findChild<QAbstractButton*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace tp::test
