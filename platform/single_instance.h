#pragma once
// One running program per user: a second start asks the first to raise its
// window and ends.

#include <QObject>
#include <QString>

class QLocalServer;

namespace pinzo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The default name is one per user.
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first instance (it then listens for later ones);
    // false when another instance runs, which has been asked to raise its window.
    bool claim();

    static QString defaultName();

signals:
    void raiseRequested();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace pinzo
