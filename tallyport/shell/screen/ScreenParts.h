// Small parts every screen builds with: a label and a button carrying their control names (the
// names tests and users' scripts find them by), and centring a window on the screen as each
// screen does when it is loaded.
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

}  // namespace tp
