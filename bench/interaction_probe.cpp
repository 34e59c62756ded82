// One thing a user does in the main window, for counting its instructions:
// starts the window off-screen on a copy of BOOK (settings in a folder of
// their own), waits until it is idle, performs ACTION once through the
// action or widget a user would use, waits until idle again and ends. The
// cost of ACTION is this run minus the run with "none".
//
//   pinzo-interaction-probe BOOK ACTION
//
// Every run first defines the database view DB1 on the centre of the
// newest day, so that "none" does all the rest runs do before the action.
// "prev" starts in the year view (a lifetime view has no period before it):
// its cost is against "none-year", which starts there too.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "bench/window_support.h"
#include "dialogs/edit_box.h"
#include "dialogs/html_box.h"
#include "dialogs/number_edit.h"
#include "platform/qt_text.h"

namespace {

using namespace pinzo;
using test::child;
using test::press;

// Runs what is posted until nothing is left for a few rounds.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// The list row of the newest day (the last such row, as the list shows it).
int newestRow(const ScoreListModel& m) {
    int best = -1;
    for (int r = 0; r < m.rowCount(); ++r) {
        if (best < 0 || m.row(r).date >= m.row(best).date) best = r;
    }
    return best;
}

void selectRow(TMainBox& b, int row) {
    b.scoreListView()->selectionModel()->select(b.scoreListModel()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The newest page's centre; DB1 shows only that centre, in its own lifetime view.
void defineDatabaseView(bench::MeasuredWindow& measured) {
    TMainBox& b = measured.window();
    if (b.book().pageCount() == 0) return;
    const QString centre = fromCp932(b.book().page(b.book().pageCount() - 1).centre());
    measured.dialogs().scripts.push_back([](QDialog& d) {
        child<QLineEdit>(d, "TitleEdit")->setText(QStringLiteral("probe"));
        press(d, "CenterButton");
        press(d, "OkButton");
    });
    measured.dialogs().scripts.push_back([centre](QDialog& d) {
        child<QComboBox>(d, "ConditionComboBox")->setEditText(centre);
        press(d, "OkButton");
    });
    b.action(ActionId::DBSetupAction)->trigger();
}

// What the action does, and whether it did it (so that a changed window
// cannot turn a measurement into one of nothing).
struct Action {
    std::function<void(bench::MeasuredWindow&)> run;
    std::function<bool(bench::MeasuredWindow&)> done;
};

bool ran(bench::MeasuredWindow& m, const char* dialog) { return m.dialogs().ran == QStringList{QString::fromLatin1(dialog)}; }

const std::map<std::string, Action>& actions() {
    static const std::map<std::string, Action> table = {
        {"none", {[](bench::MeasuredWindow&) {}, [](bench::MeasuredWindow&) { return true; }}},
        {"none-year", {[](bench::MeasuredWindow&) {}, [](bench::MeasuredWindow&) { return true; }}},
        {"open-edit",
         {[](bench::MeasuredWindow& m) {
              selectRow(m.window(), newestRow(*m.window().scoreListModel()));
              m.dialogs().scripts.push_back([](QDialog& d) { press(d, "CancelButton"); });
              m.window().action(ActionId::AddDataAction)->trigger();
          },
          [](bench::MeasuredWindow& m) { return ran(m, "EditBox") && !m.window().modified(); }}},
        {"edit-ok",
         {[](bench::MeasuredWindow& m) {
              selectRow(m.window(), newestRow(*m.window().scoreListModel()));
              m.dialogs().scripts.push_back([](QDialog& d) {
                  auto& box = dynamic_cast<TEditBox&>(d);
                  auto* game = child<NumberEdit>(box, "EditMemo1");
                  const int was = game->text().toInt();
                  game->setText(QString::number(was >= 300 ? 299 : was + 1));
                  box.EditMemoExit(0);
                  press(d, "OkButton");
              });
              m.window().action(ActionId::AddDataAction)->trigger();
          },
          [](bench::MeasuredWindow& m) { return ran(m, "EditBox") && m.window().modified(); }}},
        {"tab",
         {[](bench::MeasuredWindow& m) { child<QTabBar>(m.window(), "PinzoTabControl")->setCurrentIndex(1); },
          [](bench::MeasuredWindow& m) { return m.window().currentTab() == 1; }}},
        {"db",
         {[](bench::MeasuredWindow& m) { m.window().action(ActionId::DataBaseAction1)->trigger(); },
          [](bench::MeasuredWindow& m) { return m.window().action(ActionId::DataBaseAction1)->isChecked(); }}},
        {"sort",
         {[](bench::MeasuredWindow& m) { emit m.window().scoreListView()->horizontalHeader()->sectionClicked(3); },
          [](bench::MeasuredWindow& m) {
              return m.window().scoreListView()->horizontalHeader()->sortIndicatorSection() == 3;
          }}},
        {"memo-list",
         {[](bench::MeasuredWindow& m) { m.window().action(ActionId::MemoAction)->trigger(); },
          [](bench::MeasuredWindow& m) { return ran(m, "MemoBox"); }}},
        {"save",
         {[](bench::MeasuredWindow& m) { m.window().action(ActionId::SaveFileAction)->trigger(); },
          [](bench::MeasuredWindow& m) {
              return QFileInfo(m.window().document().path()).lastModified().date().year() > 2000;
          }}},
        {"html-file",
         {[](bench::MeasuredWindow& m) {
              m.files().save = m.folder() + QStringLiteral("/list.htm");
              m.dialogs().scripts.push_back([](QDialog& d) {
                  child<QRadioButton>(d, "HTMLRadioGroupItem1")->click();
                  press(d, "OkButton");
                  press(d, "CancelButton");
              });
              m.window().action(ActionId::HTMLAction)->trigger();
          },
          [](bench::MeasuredWindow& m) { return QFileInfo(m.files().save).size() > 0; }}},
        {"prev",
         {[](bench::MeasuredWindow& m) { m.window().action(ActionId::PrevYearAction)->trigger(); },
          [](bench::MeasuredWindow& m) { return m.window().referenceDate().year == 2025; }}},
        {"browse",
         {[](bench::MeasuredWindow& m) {
              m.dialogs().scripts.push_back([](QDialog& d) { press(d, "OkButton"); });
              m.window().action(ActionId::DataAction)->trigger();
          },
          [](bench::MeasuredWindow& m) { return ran(m, "DataBox"); }}},
    };
    return table;
}

int usage() {
    std::fputs("usage: pinzo-interaction-probe BOOK ACTION\nACTION:", stderr);
    for (const auto& [name, action] : actions()) std::fprintf(stderr, " %s", name.c_str());
    std::fputc('\n', stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return usage();
    const auto found = actions().find(argv[2]);
    if (found == actions().end()) return usage();
    const std::string name = argv[2];
    const bool yearView = name == "prev" || name == "none-year";

    // A copy, so that saving never touches the book measured.
    QTemporaryDir copyFolder;
    const QString book = copyFolder.path() + QStringLiteral("/book.txt");
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), book)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // An old time, so that a save shows in the file's time.
    {
        QFile old(book);
        if (!old.open(QIODevice::ReadWrite) || !old.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                                                QFileDevice::FileModificationTime)) {
            std::fputs("cannot set the copy's time\n", stderr);
            return 1;
        }
    }
    bench::MeasuredWindow measured(book);
    TMainBox& window = measured.window();
    // The progress bar is advanced at most every 40 ms. Under callgrind a
    // run is some 50 times slower than a real one, so that the bar would be
    // repainted, with the window around it, many times where a real load
    // or save of these books shows it once: the count would measure the
    // slowed clock, not the program.
    window.document().setProgressInterval(std::chrono::hours(1));
    window.FormCreate();
    settle();
    defineDatabaseView(measured);
    if (yearView) window.action(ActionId::YearAction)->trigger();
    settle();
    if (name != "none" && name != "none-year" && window.scoreListModel()->rowCount() == 0) {
        std::fputs("the view shows no rows to act on\n", stderr);
        return 1;
    }
    measured.dialogs().ran.clear();
    found->second.run(measured);
    settle();
    if (!found->second.done(measured)) {
        std::fprintf(stderr, "%s did not take effect\n", name.c_str());
        return 1;
    }
    window.setModified(false);
    window.hide();
    return 0;
}
