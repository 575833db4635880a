// Screenshots: the pictures of the documentation, taken unattended. pictureMenu (tallyport
// --screenshot FILE) saves a picture of the main menu and quits. pictureExchange (tallyport
// --screenshot-exchange FILE) presses "Upload All Info NOW" on the menu, and once the progress
// window shows lines sent it saves a picture of the screen around that window (with the window
// manager's frame and title, when one runs), then presses Cancel, answers the messages that
// follow and quits. pictureReview (tallyport --screenshot-review FILE) presses "Download and Post
// Rent Payments", answers the notice about the payments waiting, saves a picture of the review
// screen once it has painted, and quits without posting. While a picture's start-up runs, answerMessageBoxes answers
// its notices (the payment check's connection and "nothing found" messages) as the user would, with their default.
#pragma once

#include <QString>

#include <memory>

class QTimer;

namespace tp {

class FrmOrvantaMain;

// Accepts every message box that shows while the returned timer lives (looked for every intervalMs).
std::unique_ptr<QTimer> answerMessageBoxes(int intervalMs = 300);
void pictureMenu(FrmOrvantaMain& menu, const QString& file);
void pictureExchange(FrmOrvantaMain& menu, const QString& file);
void pictureReview(FrmOrvantaMain& menu, const QString& file);

}  // namespace tp
