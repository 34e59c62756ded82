#pragma once
// One running program per user: a second start asks the first to raise its
// window and ends once the first has said that it did.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace pinzo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Raises the window for a later start, which may hand it a file to
    // open (empty: none); false when there is no window to raise (the
    // program is ending), and the later start then goes on.
    using RaiseHandler = std::function<bool(const QString& file)>;

    // The default name is one per user, reachable by the user alone.
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    void setRaiseHandler(RaiseHandler handler) { raise_ = std::move(handler); }

    // True when this is the first instance (it then listens for later ones);
    // false when another instance runs and has raised its window, after
    // handing it file if one is given. An instance that does not answer in
    // time counts as none.
    bool claim(const QString& file = {});
    // Stops answering later starts, e.g. once the window has closed.
    void release();

    // In the user's runtime folder where there is one.
    static QString defaultName();
    // Whether the other end of a connected socket runs as this user.
    static bool answeredBySameUser(const QLocalSocket& socket);

private:
    void answer(QLocalSocket* peer);

    QString name_;
    RaiseHandler raise_;
    QLocalServer* server_ = nullptr;
};

}  // namespace pinzo
