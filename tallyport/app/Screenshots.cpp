#include "Screenshots.h"

#include "FrmOrvantaMain.h"
#include "FrmProgress.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace tp {

std::unique_ptr<QTimer> answerMessageBoxes(int intervalMs) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    timer->start(intervalMs);
    return timer;
}

void pictureMenu(FrmOrvantaMain& menu, const QString& file) {
    QTimer::singleShot(500, &menu, [&menu, file] {
        menu.grab().save(file);
        QApplication::quit();
    });
}

void pictureExchange(FrmOrvantaMain& menu, const QString& file) {
    struct State {
        int paintedTicks = 0;
        bool saved = false;
    };
    auto state = std::make_shared<State>();
    auto* poll = new QTimer(&menu);
    QObject::connect(poll, &QTimer::timeout, &menu, [state, file, &menu] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* progress = qobject_cast<FrmProgress*>(modal)) {
            if (state->saved || progress->findChild<QProgressBar*>("prgProgress")->value() <= 0) return;
            if (++state->paintedTicks < 10) return;  // a second for the window manager to draw the frame
            // The menu down to a little below the window over it, with room for the title bars the
            // window manager adds; in 256 colours, which the plain widgets need, to keep it small.
            QRect area = (menu.geometry() + QMargins(4, 24, 4, 4)).united(progress->geometry());
            area.setBottom(progress->geometry().bottom() + 40);
            progress->screen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
                .save(file);
            state->saved = true;
            progress->findChild<QPushButton*>("cmdCancel")->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        } else if (!modal && state->saved) {
            QApplication::quit();
        }
    });
    poll->start(100);
    QTimer::singleShot(300, &menu, [&menu] { menu.findChild<QPushButton*>("cmdUploadAll")->click(); });
}

void pictureReview(FrmOrvantaMain& menu, const QString& file) {
    auto ticks = std::make_shared<int>(0);
    auto* poll = new QTimer(&menu);
    QObject::connect(poll, &QTimer::timeout, &menu, [ticks, file] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
        } else if (modal && modal->objectName() == "frmDownload") {
            if (++*ticks < 5) return;  // half a second to lay out and paint the grid
            modal->grab().save(file);
            QApplication::exit(0);  // every event loop ends, the review's too; nothing is posted
        }
    });
    poll->start(100);
    QTimer::singleShot(300, &menu, [&menu] { menu.findChild<QPushButton*>("cmdDownloadPayment")->click(); });
}

}  // namespace tp
