// Starts the main window as the program does, with the score file given on
// the command line (none: an empty book), and ends as soon as the first view
// is shown. Timed as a whole process against a start with an empty book.

#include <QApplication>
#include <QTimer>

#include "bench/window_support.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pinzo::bench::MeasuredWindow measured(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    measured.window().FormCreate();
    QTimer::singleShot(0, &app, [&] {
        measured.window().setModified(false);
        measured.window().hide();
        QApplication::quit();
    });
    return QApplication::exec();
}
