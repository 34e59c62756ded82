#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace pinzo {

QString dialogFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description already names its pattern: "ｽｺｱﾌｧｲﾙ(*.txt)".
        QString name = parts[i];
        if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        filters << name.replace(QLatin1Char(';'), QLatin1Char(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder, dialogFilter(filter));
}

QString FileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                              const QString& fileName) {
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    QFileDialog dialog(parent, title, start, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace pinzo
