// Small parts every screen builds with: a label and a button carrying their control names (the
// names tests and users' scripts find them by), centring a window on the screen or over the main
// menu as each screen does when it is loaded, and Escape closing a window.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tp {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent, bool wordWrap = false);
QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent);

// left = (screen width - window width) / 2, top = (screen height - window height) / 2.
void centreOnScreen(QWidget& window);
// Centres a screen over the main menu (frmOrvantaMain) while it is shown, wherever the user moved
// it; on the screen otherwise. Every screen opens this way.
void centreOverMainMenu(QWidget& window);
// Escape closes the window, as it closes a dialog.
void closeOnEscape(QWidget& window);

}  // namespace tp
