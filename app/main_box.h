#pragma once
// The main window. For now only its frame: menus, the score list and the
// charts come with the main window work.

#include <QMainWindow>

namespace pinzo {

inline constexpr const char* kApplicationTitle = "ピンゾー Ver.4.50";

class TMainBox : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainBox(QWidget* parent = nullptr);
};

}  // namespace pinzo
