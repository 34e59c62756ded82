// One running program per user: a second start hands over to the first, but
// only to a first that says it raised its window.

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace pinzo {
namespace {

QString uniqueName(const char* what) {
    return QStringLiteral("pinzoo-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(what));
}

// An earlier start runs in a thread of its own, as it runs in a process of
// its own: a later start waits for its answer.
class OtherStart {
public:
    // windowShown: what its window answers when asked to come up.
    OtherStart(const QString& name, bool windowShown) {
        context_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            &context_,
            [this, name, windowShown] {
                instance_ = std::make_unique<SingleInstance>(name);
                instance_->setRaiseHandler([this, windowShown](const QString& file) {
                    {
                        const std::lock_guard lock(handedMutex_);
                        handed_ = file;
                    }
                    ++asked;
                    return windowShown;
                });
                claimed = instance_->claim();
            },
            Qt::BlockingQueuedConnection);
    }
    ~OtherStart() {
        QMetaObject::invokeMethod(&context_, [this] { instance_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    OtherStart(const OtherStart&) = delete;
    OtherStart& operator=(const OtherStart&) = delete;

    bool claimed = false;
    std::atomic<int> asked = 0;
    // The file the last later start named.
    QString handed() {
        const std::lock_guard lock(handedMutex_);
        return handed_;
    }

private:
    std::mutex handedMutex_;
    QString handed_;
    QThread thread_;
    QObject context_;
    std::unique_ptr<SingleInstance> instance_;
};

TEST(SingleInstance, TheDefaultNameIsOnePerHomeFolderWhateverUserSays) {
    const QString name = SingleInstance::defaultName();
#ifdef Q_OS_WIN
    // A pipe name: the machine's, so a start checks whose server answers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^pinzoo-[0-9a-f]{16}$")).match(name).hasMatch()) << name.toStdString();
#else
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/pinzoo-[0-9a-f]{16}$")).match(name).hasMatch()) << name.toStdString();
    // Its folder is the user's alone: nobody else can put a listener there.
    struct stat folder {};
    ASSERT_EQ(::lstat(QFileInfo(name).absolutePath().toLocal8Bit().constData(), &folder), 0) << name.toStdString();
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_uid, ::geteuid());
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
#endif
    // Finder and services may start the program without USER or USERNAME,
    // or with a name in Japanese.
    const QByteArray user = qgetenv("USER"), userName = qgetenv("USERNAME");
    qunsetenv("USER");
    qunsetenv("USERNAME");
    EXPECT_EQ(SingleInstance::defaultName(), name);
    qputenv("USER", QByteArrayLiteral("\xe3\x81\xbb\xe3\x81\x8b"));
    qputenv("USERNAME", QByteArrayLiteral("other"));
    EXPECT_EQ(SingleInstance::defaultName(), name);
    user.isNull() ? qunsetenv("USER") : qputenv("USER", user);
    userName.isNull() ? qunsetenv("USERNAME") : qputenv("USERNAME", userName);
}

TEST(SingleInstance, ASecondStartHandsOverToTheFirstThatRaisedItsWindow) {
    const QString name = uniqueName("raised");
    OtherStart first(name, true);
    ASSERT_TRUE(first.claimed);
    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(first.handed(), QString());
}

// pinzo FILE while the program runs: the running window gets the file, any
// name it may be.
TEST(SingleInstance, ALaterStartHandsItsFileToTheFirst) {
    const QString name = uniqueName("file");
    OtherStart first(name, true);
    ASSERT_TRUE(first.claimed);
    for (const QString& file : {QStringLiteral("/home/a/スコア 2026.txt"), QStringLiteral("/tmp/x%20y+1.txt"),
                               QStringLiteral("/tmp/line\nbreak.txt")}) {
        SingleInstance later(name);
        EXPECT_FALSE(later.claim(file));
        EXPECT_EQ(first.handed(), file);
    }
    EXPECT_EQ(first.asked, 3);
}

TEST(SingleInstance, AFirstThatRaisesNoWindowLetsTheSecondStart) {
    const QString name = uniqueName("closing");
    OtherStart first(name, false);  // its window has gone, the process lingers
    ASSERT_TRUE(first.claimed);
    OtherStart second(name, true);
    EXPECT_TRUE(second.claimed);
    EXPECT_EQ(first.asked, 1);

    // The name is the second's now: a third start hands over to it.
    SingleInstance third(name);
    EXPECT_FALSE(third.claim());
    EXPECT_EQ(second.asked, 1);
    EXPECT_EQ(first.asked, 1);
}

TEST(SingleInstance, AFirstThatNeverAnswersLetsTheSecondStart) {
    // Accepts the connection in the kernel's queue and reads nothing, as a
    // process does whose event loop has ended.
    const QString name = uniqueName("silent");
    QLocalServer silent;
    QLocalServer::removeServer(name);
    ASSERT_TRUE(silent.listen(name));
    SingleInstance second(name);
    EXPECT_TRUE(second.claim());
}

#ifndef Q_OS_WIN
// A listener of another user on the name, in a folder everyone may write
// to, that claims to have raised a window; ends after one answer. (Under
// Windows a start asks the pipe's server process for its user instead,
// which needs a second account to try.)
pid_t impostor(const QString& name, uid_t uid) {
    const QByteArray path = name.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::alarm(20);
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) ::_exit(3);
    const int peer = ::accept(fd, nullptr, nullptr);
    char buffer[16];
    if (::read(peer, buffer, sizeof buffer) > 0 && ::write(peer, "raised\n", 7) == 7) ::_exit(0);
    ::_exit(4);
}

TEST(SingleInstance, AnotherUsersListenerCannotStopAStart) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can listen as another user";
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(shared.path().toLocal8Bit().constData(), 01777), 0);
    const QString name = QDir(shared.path()).filePath(QStringLiteral("pinzoo-taken"));
    const pid_t other = impostor(name, 65534);
    for (int i = 0; i < 200 && !QFileInfo::exists(name); ++i) QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(name));
    SingleInstance start(name);
    EXPECT_TRUE(start.claim()) << "the start went on";
    ::kill(other, SIGTERM);
    int status = 0;
    ::waitpid(other, &status, 0);
}
#endif

TEST(SingleInstance, AReleasedNameIsFreeForTheNextStart) {
    const QString name = uniqueName("released");
    SingleInstance first(name);
    first.setRaiseHandler([](const QString&) { return true; });
    ASSERT_TRUE(first.claim());
    first.release();
    SingleInstance second(name);
    EXPECT_TRUE(second.claim());
}

}  // namespace
}  // namespace pinzo
