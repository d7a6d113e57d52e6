// The floor that bench/run holds the whole program against: a bare Qt program that shows one frameless
// window of the main window's size, and nothing else.
//   bare-window              shows the window until it is ended by a signal
//   bare-window --timer MS   also runs a timer of MS milliseconds that does nothing, like the position
//                            timer of an idle player
// With SORVEL_REPORT_SHOWN set it prints "shown NS" on standard error once the window is on the screen,
// NS being CLOCK_MONOTONIC in nanoseconds, as the player does.
#include "app/ReportShown.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle("Bare window");
    window.setGeometry(358, 256, 297, 121);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf("--timer"); at >= 0 && at + 1 < arguments.size())
        timer.start(arguments[at + 1].toInt());

    ReportShown report;
    const char* wanted = std::getenv("SORVEL_REPORT_SHOWN");
    if (wanted && *wanted) app.installEventFilter(&report);
    window.show();
    return app.exec();
}
