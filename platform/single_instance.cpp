#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#endif

namespace pinzo {

namespace {
#ifdef Q_OS_WIN
// The user a process runs as (its token's TOKEN_USER), copied out.
std::unique_ptr<char[]> processUser(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::unique_ptr<char[]> user = size ? std::make_unique<char[]>(size) : nullptr;
    if (user && !GetTokenInformation(token, TokenUser, user.get(), size, &size)) user.reset();
    CloseHandle(token);
    return user;
}
#endif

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
    const QString name = QStringLiteral("pinzoo-") +
                         QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_UNIX
    // A bare name would lie in the shared temporary folder, where another
    // user could take it first; the runtime folder is the user's alone
    // (the toolkit gives none that is not).
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(name);
#endif
    return name;
}

bool SingleInstance::answeredBySameUser(const QLocalSocket& socket) {
#if defined(Q_OS_LINUX)
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#elif !defined(Q_OS_WIN)
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(static_cast<int>(socket.socketDescriptor()), &uid, &gid) == 0 && uid == ::geteuid();
#else
    // A pipe name is the whole machine's: whoever made it first serves it.
    ULONG pid = 0;
    if (!GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket.socketDescriptor()), &pid)) return false;
    const HANDLE server = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!server) return false;
    const auto theirs = processUser(server);
    CloseHandle(server);
    const auto mine = processUser(GetCurrentProcess());
    return theirs && mine &&
           EqualSid(reinterpret_cast<TOKEN_USER*>(theirs.get())->User.Sid,
                    reinterpret_cast<TOKEN_USER*>(mine.get())->User.Sid);
#endif
}

bool SingleInstance::claim(const QString& file) {
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        // A listener of another user is no earlier start of ours.
        if (probe.waitForConnected(kConnectMs) && answeredBySameUser(probe)) {
            // "raise", or "raise PATH" with the path percent-encoded, so that
            // any name fits on the one line.
            probe.write(file.isEmpty() ? kRaise
                                       : kRaise.trimmed() + ' ' + file.toUtf8().toPercentEncoding() + '\n');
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
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // The request is one line; it may come in parts.
                if (peer->canReadLine()) answer(peer);
            });
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::answer(QLocalSocket* peer) {
    const QByteArray line = peer->readLine().trimmed();
    const QByteArray verb = kRaise.trimmed();
    if (line != verb && !line.startsWith(verb + ' ')) return;
    const QString file = line.size() > verb.size() ? QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(verb.size() + 1))) : QString();
    if (!raise_ || !raise_(file)) {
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
