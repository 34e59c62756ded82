#include "app/main_box.h"

namespace pinzo {

TMainBox::TMainBox(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainBox");
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setMinimumSize(640, 480);
    resize(800, 600);
}

}  // namespace pinzo
