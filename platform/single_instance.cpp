#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace pinzo {

namespace {
constexpr int kConnectMs = 1000;
// Room for a first instance that is busy for a moment before it answers.
constexpr int kAnswerMs = 3000;
const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName() {
    // One per user without USER or USERNAME, which a program started from
    // Finder or a service may lack and which may hold any character: the
    // home folder, as a short hash of plain letters.
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("pinzoo-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

bool SingleInstance::claim() {
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(kConnectMs)) {
            probe.write(kRaise);
            probe.waitForBytesWritten(kConnectMs);
            // Only a first instance that raised its window lets this one end:
            // one that is shutting down may still accept, but shows nothing.
            QByteArray reply;
            const QDeadlineTimer deadline(kAnswerMs);
            while (!reply.contains('\n') && probe.state() == QLocalSocket::ConnectedState &&
                   probe.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                reply += probe.readAll();
            }
            reply += probe.readAll();
            if (reply.startsWith(kRaised)) return false;
        }
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A server file left by a program that crashed or that does not
        // answer: this instance takes the name over.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { answer(peer); });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::answer(QLocalSocket* peer) {
    if (!peer->readAll().startsWith(kRaise.trimmed())) return;
    if (!raise_ || !raise_()) {
        peer->disconnectFromServer();
        return;
    }
    peer->write(kRaised);
    peer->flush();
}

void SingleInstance::release() {
    if (!server_) return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

}  // namespace pinzo
