#pragma once
// The open and save dialogs behind one seam, so that tests can choose files.

#include <QString>

class QWidget;

namespace pinzo {

// A file chosen in a save dialog with several filters; an empty path when
// the user cancels.
struct SaveChoice {
    QString path;
    int filter = 1;  // which filter was chosen, counted from 1
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty when the user cancels. filter is in the old "text|*.ext|..." form.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder);
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                             const QString& fileName);
    // The save dialog that asks before overwriting: a name typed without an
    // extension gets the chosen filter's, or defaultSuffix.
    virtual SaveChoice saveFileAs(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                                  const QString& fileName, const QString& defaultSuffix);
};

// "ｽｺｱﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*" in the toolkit's form; all
// files are "*" where a file needs no extension.
QString dialogFilter(const QString& pipeFilter);

}  // namespace pinzo
