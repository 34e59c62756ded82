// The main window beside other programs: a file changed elsewhere is never
// overwritten blind, and unsaved changes are offered again after a crash.

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <set>

#include "app/main_box.h"
#include "app/main_box_text.h"
#include "app/score_document.h"
#include "core/book_merge.h"
#include "core/csv_export.h"
#include "core/file_fingerprint.h"
#include "core/score_file.h"
#include "core/settings/settings_text.h"
#include "dialogs/merge_box.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {

namespace changes_text {
inline constexpr const char* kRecoveryQuestion = "前回保存されなかった変更があります。復元しますか？";
inline constexpr const char* kUnnamedBook = "(名前のないスコアファイル)";
// Joined onto the folder that recoveryFile chooses.
inline constexpr const char* kRecoveryFile = "pinzo4.recovery";
inline constexpr const char* kChanged = "「%1」はこのウィンドウが読み込んだ後で、ほかのプログラムによって変更されています。";
inline constexpr const char* kChangedWithEdits = "\nこのウィンドウの変更をどうしますか？";
inline constexpr const char* kChangedReload = "\n読み込み直しますか？";
inline constexpr const char* kMerge = "両方の変更をまとめる(&M)";
inline constexpr const char* kReload = "読み込み直す(&R)";
inline constexpr const char* kSaveAs = "別の名前で保存する(&A)";
inline constexpr const char* kCancel = "キャンセル";
inline constexpr const char* kReloadQuestion =
    "このウィンドウの変更を捨てて「%1」を読み込み直しますか？\nこのウィンドウの内容は「%2」に残します。";
inline constexpr const char* kKeptAside = "_未保存の変更";
inline constexpr const char* kCannotKeepAside = "「%1」に書き込みできません。読み込み直しをやめました。";
inline constexpr const char* kBothChanged = "%1 の日は、このウィンドウとほかのプログラムの両方で変更されています。\n残す方を選んでください。";
inline constexpr const char* kNoDay = "(この日のデータはありません)";
inline constexpr const char* kCentre = "センター: ";
inline constexpr const char* kEvent = "イベント: ";
inline constexpr const char* kScores = "スコア: ";
inline constexpr const char* kMemo = "メモ: ";
}  // namespace changes_text

QString u8(const char* text) { return QString::fromUtf8(text); }

// A day as the side-by-side view shows it, page after page.
QString dayText(const ScoreBook& book, const std::string& date) {
    // Each page takes kLinesPerPage lines. Offsets 1, 2 and 3 hold centre, event and scores, and
    // the kMemoLines memo lines start at offset 4. Offset 0 is not shown.
    const std::vector<std::string> lines = dayRecordLines(book, date);
    if (lines.empty()) return u8(changes_text::kNoDay);
    QStringList out;
    // Only whole pages are read. If fewer than kLinesPerPage lines remain, they are skipped.
    for (std::size_t at = 0; at + kLinesPerPage <= lines.size(); at += kLinesPerPage) {
        // A blank line separates one page from the next.
        if (at > 0) out << QString();
        out << u8(changes_text::kCentre) + fromCp932(lines[at + 1]);
        out << u8(changes_text::kEvent) + fromCp932(lines[at + 2]);
        out << u8(changes_text::kScores) + fromCp932(lines[at + 3]);
        for (int m = 0; m < kMemoLines; ++m) {
            const std::string& memo = lines[at + 4 + static_cast<std::size_t>(m)];
            // Empty memo lines are left out, so a page with no memo shows three lines.
            if (!memo.empty()) out << u8(changes_text::kMemo) + fromCp932(memo);
        }
    }
    return out.join(QLatin1Char('\n'));
}

QString slashedDate(const std::string& key) {
    // The eight-character key is split into four, two and two characters and joined with slashes.
    return QString::fromStdString(key.substr(0, 4) + "/" + key.substr(4, 2) + "/" + key.substr(6, 2));
}

// A name beside the score file that is not taken: "score_未保存の変更.txt",
// then "(2)" and on.
QString asideName(const QString& path) {
    const QFileInfo file(path);
    // completeBaseName keeps everything before the last dot. "a.b.txt" gives the stem "a.b" plus
    // the marker, and the suffix ".txt".
    const QString stem = file.completeBaseName() + u8(changes_text::kKeptAside);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    QString name = file.dir().filePath(stem + suffix);
    // The first try has no number. Numbers then count up from 2 until a name is free.
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = file.dir().filePath(stem + QStringLiteral("(%1)").arg(n) + suffix);
    }
    return name;
}

}  // namespace

std::filesystem::path TMainBox::recoveryFile() const {
    std::filesystem::path folder = services_.recoveryFolder;
    // The order of choice is: the folder the services give, then the program folder in ini mode,
    // then the platform's user data place.
    if (folder.empty() && document_->settings().iniMode()) folder = services_.programFolder;
    if (folder.empty()) {
#ifdef Q_OS_WIN
        // The settings are in the registry: the maker's folder of the user's data.
        folder = toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
                 toPath(u8(settings_text::kMaker));
#else
        const QSettings native(QSettings::NativeFormat, QSettings::UserScope, u8(settings_text::kMaker),
                               u8(settings_text::kProduct));
        // Uses the folder that holds the native settings file for this maker and product.
        folder = toPath(QFileInfo(native.fileName()).absolutePath());
#endif
    }
    return folder / changes_text::kRecoveryFile;
}

bool TMainBox::offerRecovery() {
    const std::optional<RecoveryCopy> copy = document_->pendingRecovery();
    // With no recovery copy waiting, nothing is asked.
    if (!copy) return false;
    waitForGreeting();
    const QString name = copy->bookPath.empty() ? u8(changes_text::kUnnamedBook)
                                                : QFileInfo(QString::fromStdString(copy->bookPath)).fileName();
    const QString text = u8(changes_text::kRecoveryQuestion) + QLatin1Char('\n') + name + QLatin1Char('\n') +
                         QString::fromStdString(copy->savedAt);
    // No keeps the copy for the next start, until a save or a discard.
    if (!services_.prompter->yesNo(text, u8(main_box_text::kConfirmCaption), BoxIcon::Question, false)) return false;
    // The copy's content replaces the document's, with its book path and time as shown in the
    // question.
    document_->restore(*copy);
    return true;
}

bool TMainBox::writeBook() {
    // Nothing is written while a change made elsewhere is unsettled. settleChangedFile returns
    // true only when nothing changed elsewhere or when a merge was adopted.
    if (!settleChangedFile()) return false;
    return document_->write();
}

bool TMainBox::settleChangedFile() {
    if (!document_->changedElsewhere()) return true;
    // While this flag is set, checkFileOnActivation asks nothing. The activation changes caused by
    // these dialogs therefore cannot open a second question. Done clears the flag on every return.
    settling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{settling_};
    const QString path = document_->path();
    const QString fileName = QFileInfo(path).fileName();
    const QString changed = u8(changes_text::kChanged).arg(fileName);
    if (!document_->modified()) {
        // Nothing of the window's is lost: reloading is all there is to do.
        const int c = services_.prompter->choose(changed + u8(changes_text::kChangedReload),
                                                 u8(main_box_text::kConfirmCaption),
                                                 {u8(changes_text::kReload), u8(changes_text::kCancel)});
        // Both answers return false, so the caller's write never follows. After a reload there is
        // nothing of the window's left to save.
        if (c == 0) openPath(path);
        return false;
    }
    const int c = services_.prompter->choose(
        changed + u8(changes_text::kChangedWithEdits), u8(main_box_text::kConfirmCaption),
        {u8(changes_text::kMerge), u8(changes_text::kReload), u8(changes_text::kSaveAs), u8(changes_text::kCancel)});
    // Reload: the window's book is first written to a free name beside the file. If that write
    // fails, the reload is given up, so the edits are never lost.
    if (c == 1) {
        const QString aside = asideName(path);
        if (!services_.prompter->yesNo(u8(changes_text::kReloadQuestion).arg(fileName, QFileInfo(aside).fileName()),
                                       u8(main_box_text::kConfirmCaption), BoxIcon::Exclamation, true)) {
            return false;
        }
        if (!writeWholeFile(toPath(aside), scoreFileBytes(document_->book()))) {
            services_.prompter->error(u8(changes_text::kCannotKeepAside).arg(QFileInfo(aside).fileName()));
            return false;
        }
        // The recovery copy is dropped because the edits now live in the file kept aside.
        document_->dropRecoveryCopy();
        openPath(path);
        return false;
    }
    if (c == 2) {
        // Save As runs its own save. Returning false keeps the caller from writing to the changed
        // file as well.
        SaveAsFileActionExecute();
        return false;
    }
    // Cancel and a closed prompt both end here with nothing changed.
    if (c != 0) return false;

    // Merge: the file's version is read as it is now, day by day against
    // what this window read.
    const FileFingerprint version = fingerprintOf(toPath(path));
    ScoreBook theirs;
    if (loadScoreFile(toPath(path), theirs).status != LoadStatus::Loaded) {
        services_.prompter->error(u8(score_file_text::kCannotRead) + QLatin1Char('\n') + path);
        return false;
    }
    const ScoreBook& base = document_->loadedBook();
    const ScoreBook& ours = document_->book();
    std::set<std::string> oursFor;
    // Conflicts are days that both sides changed compared with what the window read. Rejecting any
    // one of the questions gives up the whole merge.
    for (const std::string& date : planMerge(base, ours, theirs).conflicts) {
        TMergeBox box(u8(changes_text::kBothChanged).arg(slashedDate(date)), dayText(ours, date),
                      dayText(theirs, date), this);
        if (services_.dialogRunner->run(box) != QDialog::Accepted) return false;
        // Days the user did not keep from this window take the other program's version in the
        // merge.
        if (box.keptOurs()) oursFor.insert(date);
    }
    ScoreBook merged = mergeBooks(base, ours, theirs, oursFor);
    // The file's book becomes the new loaded base, so a later change is compared against it.
    document_->adoptMerge(std::move(merged), std::move(theirs), version);
    // The view is rebuilt to show the merged book.
    PinzoTabControlChange();
    return true;
}

void TMainBox::checkFileOnActivation() {
    // Nothing is asked while a question is already open, while the window is busy or while any
    // modal dialog is up.
    if (settling_ || busy_ || QApplication::activeModalWidget() || !document_->changedElsewhere()) return;
    // Asked once per version of the file; a save checks again anyway.
    const FileFingerprint now = fingerprintOf(toPath(document_->path()));
    // A version already reported is not asked about again, even if the user cancelled that time.
    if (now.hash == reportedVersion_) return;
    reportedVersion_ = now.hash;
    settleChangedFile();
}

void TMainBox::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The zero-delay timer runs the check after the activation event has been handled, not
        // from inside it.
        QTimer::singleShot(0, this, [this] { checkFileOnActivation(); });
    }
}

}  // namespace pinzo
