#pragma once

#include <QDialog>

namespace pinzo {

// The program's title with its version and the maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace pinzo
