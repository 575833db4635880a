// ExchangeScreenshot: for the documentation (tallyport --screenshot-exchange FILE). It presses
// "Upload All Info NOW" on the menu, and once the progress window shows lines sent it saves a
// picture of the screen around that window (with the window manager's frame and title, when one
// runs), then presses Cancel, answers the messages that follow and quits.
#pragma once

#include <QString>

namespace tp {

class FrmOrvantaMain;

void pictureExchange(FrmOrvantaMain& menu, const QString& file);

}  // namespace tp
