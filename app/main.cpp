#include <QApplication>

#include "app/main_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(pinzo::kApplicationTitle));
    pinzo::TMainBox window;
    window.show();
    return QApplication::exec();
}
