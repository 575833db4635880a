// The reference of the desktop program's start: starting Qt and showing an empty window, painted
// once, then quitting, as `tallyport --quit-at-menu` does with the main menu. Not a test; timed by
// scripts/bench.sh as a whole process (it uses the offscreen platform unless QT_QPA_PLATFORM says
// otherwise).
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(720, 546);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        window.repaint();
        QApplication::quit();
    });
    return app.exec();
}
