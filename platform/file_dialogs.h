#pragma once
// The open and save dialogs behind one seam, so that tests can choose files.

#include <QString>

class QWidget;

namespace pinzo {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty when the user cancels. filter is in the old "text|*.ext|..." form.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder);
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder,
                             const QString& fileName);
};

// "ｽｺｱﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*" in the toolkit's form.
QString dialogFilter(const QString& pipeFilter);

}  // namespace pinzo
