#pragma once
// The memo list: the memos of the listed page records as read-only text,
// with a forward search.

#include <QDialog>
#include <QTextCursor>
#include <vector>

#include "core/memo_list.h"
#include "dialogs/placed_dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pinzo {

class ScoreBook;

// The search box: a text, match case, whole words, "次を検索". It searches
// downwards only and stays open beside the memo list.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString findText() const;
    void setFindText(const QString& text);
    bool matchCase() const;
    bool wholeWord() const;

signals:
    void findNext();

private:
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QPushButton* next_;
};

class TMemoBox : public PlacedDialog {
    Q_OBJECT
public:
    static constexpr const char* kNotFound = "検索できませんでした...";
    // The find box's first place is worked out for a box of this size.
    static constexpr int kFindWidth = 486;
    static constexpr int kFindHeight = 128;

    // rows: the score list's rows in their shown order (the selected ones,
    // or all when none is selected). The book must outlive the dialog.
    // position: MemoLeft/MemoTop.
    TMemoBox(std::vector<MemoRow> rows, const ScoreBook& book, DialogPosition position, Prompter& prompter,
             QWidget* parent = nullptr);

    QPlainTextEdit* richEdit() const { return edit_; }
    FindDialog* findDialog() const { return find_; }

    // Builds the text, once per opening; the first showing runs it.
    void FormActivate();
    // Opens the search box, with the selected text as its search text.
    void FindButtonClick();
    // Searches from just after the selection to the end of the text.
    bool FindDialogFind();
    bool OkButtonClick() override { return true; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Moves the find box off the match's line when it covers it.
    void keepFindClearOf(const QTextCursor& found);

    std::vector<MemoRow> rows_;
    const ScoreBook& book_;
    bool built_ = false;
    bool findPlaced_ = false;
    QPlainTextEdit* edit_;
    QPushButton* findButton_;
    FindDialog* find_;
};

}  // namespace pinzo
