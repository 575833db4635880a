/*
 * Creates labels and buttons carrying object names, and places windows either centred on the
 * primary screen or over the visible main menu.
 */
#include "ScreenParts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace tp {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent, bool wordWrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wordWrap);
    return label;
}

QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void centreOnScreen(QWidget& window) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For a 1920-pixel-wide screen and a 400-pixel window, left is (1920 - 400) / 2 = 760.
        // Without a primary screen the window stays where it is.
        window.move((area.width() - window.width()) / 2, (area.height() - window.height()) / 2);
    }
}

void centreOverMainMenu(QWidget& window) {
    // The size the window shows with: its layout settled first.
    window.ensurePolished();
    // Activating the layout makes width() and height() final before the centre is computed.
    if (QLayout* layout = window.layout()) layout->activate();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Only a visible top-level window with the main menu's name, other than this window
        // itself, counts; the first one found is used.
        if (top != &window && top->objectName() == "frmOrvantaMain" && top->isVisible()) {
            const QRect menu = top->frameGeometry();
            // With the menu's centre at (500, 400) and a 300×200 window, the window moves to (350,
            // 300).
            window.move(menu.center() - QPoint(window.width() / 2, window.height() / 2));
            return;
        }
    }
    centreOnScreen(window);
}

void closeOnEscape(QWidget& window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // close, not reject, so the window's closeEvent handling runs.
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace tp
