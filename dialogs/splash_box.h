#pragma once
// The greeting window: shown over the main window for a moment at start-up
// after a first start, an upgrade, or every twentieth start.

#include <QDialog>
#include <QString>

#include <string>

namespace pinzo {

// The greeting for the stored settings version and start counter; empty
// when there is none.
QString greetingFor(const std::string& version, int counter);

class TSplashBox : public QDialog {
    Q_OBJECT
public:
    TSplashBox(const QString& greeting, QWidget* parent = nullptr);

    // Shows the greeting on top, closes and deletes it after milliseconds
    // without holding anything up.
    void showFor(int milliseconds);

    // Neither the close box nor Esc closes the greeting; its time does.
    void reject() override;

private:
    bool timeUp_ = false;
};

}  // namespace pinzo
