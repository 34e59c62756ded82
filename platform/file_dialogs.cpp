/*
 * Turns the program's pipe-separated filters into Qt's form and runs Qt file dialogs with them;
 * saveFileAs also reports which filter was chosen and makes the added extension follow it.
 */
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace pinzo {

QString dialogFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in pairs of description and pattern; an unpaired last part is dropped, and an empty
    // filter gives none. "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*)" outside
    // Windows.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description already names its pattern: "ｽｺｱﾌｧｲﾙ(*.txt)".
        QString name = parts[i];
        if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
#ifndef Q_OS_WIN
        // "*.*" would hide the many files here that have no extension.
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
#endif
        filters << name.replace(QLatin1Char(';'), QLatin1Char(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder, dialogFilter(filter));
}

QString FileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                              const QString& fileName) {
    // A file name is joined to the folder, so the dialog opens with it filled in.
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    QFileDialog dialog(parent, title, start, dialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // Cancelling, or choosing no file, gives an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

SaveChoice FileDialogs::saveFileAs(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                                   const QString& fileName, const QString& defaultSuffix) {
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    // The list is kept so that the chosen filter's place among them can be found.
    const QStringList filters = dialogFilter(filter).split(QStringLiteral(";;"));
    QFileDialog dialog(parent, title, start, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The extension follows the filter, as the system's own dialog does it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& chosen) {
        // The first "*.ext" of the chosen filter gives the suffix: "Text (*.txt *.log)" adds txt,
        // while "All (*)" falls back to defaultSuffix.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosen);
        dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : defaultSuffix);
    });
    // Cancelling returns a default SaveChoice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const auto chosen = filters.indexOf(dialog.selectedNameFilter());
    // Filters count from 1; a filter that is not found counts as the first.
    return {dialog.selectedFiles().first(), chosen < 0 ? 1 : static_cast<int>(chosen) + 1};
}

}  // namespace pinzo
