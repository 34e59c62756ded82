#pragma once
// The score edit dialog: one day's pages shown from the page buffer, in one
// of three modes (add/modify, delete, change of date). Every rule and text
// of the pages lives in DayPages; this class shows them and passes the
// user's input in. The small dialogs it opens (calendar, delete method,
// clipboard) sit behind EditBoxHelpers, which the main window implements.

#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/day_pages.h"
#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

namespace Ui {
class TEditBox;
}

class QComboBox;

namespace pinzo {

class NumberEdit;
class ScoreBook;

namespace edit_box_text {
inline constexpr const char* kAddCaption = "データの追加・修正";
inline constexpr const char* kDeleteCaption = "データの削除";
inline constexpr const char* kChangeDateCaption = "投球日の修正";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kDelete = "削除";
inline constexpr const char* kChange = "修正";
inline constexpr const char* kCancel = "キャンセル";
inline constexpr const char* kClose = "閉じる";
inline constexpr const char* kDeleteNotice =
    "※ 削除したいデータを表示させてから、\n    「削除」ボタンをクリックしてください...";
inline constexpr const char* kChangeNotice =
    "※ 修正したいデータを表示させてから、\n    「修正」ボタンをクリックしてください...";
inline constexpr const char* kRemoveName = " を削除します。\nよろしいですか？";
inline constexpr const char* kLines = "行";
inline constexpr const char* kDiscardTyped = "入力中のデータを破棄しますか？";
inline constexpr const char* kCopiedUnsaved = "入力したスコアはクリップボードにコピーしました。";
inline constexpr const char* kRemoveEmptiedDay =
    "すべてのページが空になっています。\nこの日のスコアデータを削除しますか？";
}  // namespace edit_box_text

// The form's Tag: what OK does.
enum class EditMode { AddModify = 0, Delete = 1, ChangeDate = 2 };

// What the main window hands the dialog when it opens it.
struct EditBoxInput {
    Date date;
    int page = 0;  // 0..4
    EditMode mode = EditMode::AddModify;
    bool remainderForm = true;         // Setup\EditDecimalPoint
    std::vector<std::string> centres;  // Shift-JIS, most recent first
    std::vector<std::string> events;
    std::vector<std::string> fixedMemo;        // empty when FixedMemoAction is off
    bool fullMemo = false;                     // FullMemoAction: 48 pixels more memo
    bool clipboardCopy = false;                // ClipBoardCopyAction
    bool clipboardVision = false;              // ClipBoardVisionAction
    std::vector<std::string> clipboardHeader;  // Shift-JIS lines
    std::vector<std::string> clipboardFooter;
    DialogPosition position;  // Position\EditLeft, EditTop
};

// What the main window takes back after the dialog closed, whatever closed it.
struct EditBoxResult {
    bool changed = false;  // the book was changed: mark it modified, redisplay
    bool remainderForm = true;
    std::vector<std::string> centres;
    std::vector<std::string> events;
    DialogPosition position;
};

// The dialogs the edit dialog opens; the window runs them, tests script them.
class EditBoxHelpers {
public:
    virtual ~EditBoxHelpers() = default;
    // The calendar, opened on the shown date; nothing when cancelled.
    virtual std::optional<Date> chooseDate(Date shown) = 0;
    // The delete method; withDateAllowed is false when the index holds one date.
    virtual std::optional<DeleteMethod> chooseDeleteMethod(bool withDateAllowed) = 0;
    // The day text after a save: copied to the clipboard, shown first when show is set.
    virtual void copyAfterSave(const QStringList& lines, bool show) = 0;
};

// The window builds the form once and shows each day in it again: building
// it costs more than a frame, opening a day in it much less.
class TEditBox : public PlacedDialog {
    Q_OBJECT
public:
    // The form alone; prepare() puts a day in it. The memo's size and the
    // room the form was fitted to are fixed here.
    TEditBox(ScoreBook& book, bool fullMemo, Prompter& prompter, EditBoxHelpers& helpers, QWidget* parent = nullptr);
    // The form with the input's day, ready to show.
    TEditBox(ScoreBook& book, EditBoxInput input, Prompter& prompter, EditBoxHelpers& helpers,
             QWidget* parent = nullptr);
    ~TEditBox() override;

    // Everything of the last opening is forgotten, as in a new dialog.
    void prepare(EditBoxInput input);
    // Whether this form can show the input as a new one would: the same
    // memo size, on a screen of the same room.
    bool fits(const EditBoxInput& input) const;

    EditBoxResult editResult() const;
    const DayPages& pages() const { return *pages_; }
    EditMode mode() const { return mode_; }
    int currentPage() const;
    bool editing() const { return editing_; }

    // OK: save (add/modify mode, true when the dialog may close), delete or
    // change the date (the other modes, which stay open).
    bool OkButtonClick() override;
    // "連続入力": save and stay open.
    void ContinueButtonClick();
    void CalenderSpeedButtonClick();
    void DataButtonClick(Navigation to);
    void EditAvgSpeedButtonClick();
    void NextPageCheckBoxClick();
    // Leaving a field; the focus handling calls these, tests may too.
    void EditMemoExit(int game);  // 0..8
    void CenterComboBoxExit();
    void EventComboBoxExit();
    void MemoExit();
    // The memo's lines as it shows them: 72 half-width columns a line.
    QStringList memoLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the close box ask before typed games are thrown away.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm(bool fullMemo);
    void setUpMode();
    void openDate(Date date);
    void displayPage();
    void selectPage(int page);
    void showTotals();
    void showDate();
    void showRecord();
    void focusFirstEmptyField();
    void enterEditing();
    void leaveEditing();
    void updateCount();
    void nameBoxExit(QComboBox* box, std::vector<std::string>& list, bool centre);
    void fillNameBox(QComboBox* box, const std::vector<std::string>& list, int selected, const QString& text);
    void pickName(QComboBox* box, std::vector<std::string>& list, int index);
    bool removeListedName(QComboBox* box, std::vector<std::string>& list);
    bool saveDay();
    // The day text to the clipboard: after a save with the copy option, or always.
    void copyDayText(bool always);
    // True when the user keeps the typed day rather than discard it.
    bool keepTypedDay();
    void deleteDay();
    void changeDay();
    // A refused field: the box, then the field's own repair. Inside a focus
    // change both wait until the focus has arrived.
    void refuse(const QString& message, QWidget* field, std::function<void()> repair);
    int cellIndex(QObject* watched) const;

    std::unique_ptr<Ui::TEditBox> ui_;
    ScoreBook& book_;
    EditBoxInput input_;
    EditBoxHelpers& helpers_;
    // Made anew for each opening, so that nothing of a day before lingers.
    std::optional<DayPages> pages_;
    EditMode mode_ = EditMode::AddModify;
    bool fullMemo_ = false;
    QSize room_;
    std::vector<NumberEdit*> cells_;
    std::vector<std::string> centres_;
    std::vector<std::string> events_;
    QString memoShown_;  // the memo as displayed, to leave an untouched memo as it was
    bool loaded_ = false;
    bool editing_ = false;
    bool suspended_ = false;  // arrow keys browse the names without reordering
    bool inFocusChange_ = false;
    int pendingRefusals_ = 0;
    int refusals_ = 0;  // counts every refusal, to tell whether a field was taken
};

}  // namespace pinzo
