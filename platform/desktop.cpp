/*
 * Provides the real clipboard, opener and network check behind Desktop's seams; web addresses skip
 * Qt's URL parsing and go to the system's opener as written.
 */
#include "platform/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QProcess>
#include <QUrl>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

namespace pinzo {

void Desktop::copyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

bool Desktop::open(const QString& target) {
    const bool web = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // A local file whose name starts like a web address still opens as that file.
    if (web && !QFileInfo::exists(target)) return openAddress(target);
    const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                               : QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool Desktop::openAddress(const QString& address) {
#if defined(Q_OS_WIN)
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", reinterpret_cast<LPCWSTR>(address.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32.
    return started > 32;
#elif defined(Q_OS_MACOS)
    return startDetached(QStringLiteral("open"), {address});
#else
    return startDetached(QStringLiteral("xdg-open"), {address});
#endif
}

bool Desktop::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Desktop::online() {
    // The backend is loaded on the first call and stays in the instance for later calls.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        return true;  // nobody can tell: let the browser try
    }
    const auto r = QNetworkInformation::instance()->reachability();
    // Unknown reachability counts as online, just as having no backend does.
    return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}

}  // namespace pinzo
