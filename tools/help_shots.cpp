// Renders the pictures of the help pages from the program itself: the main
// window on the sample with a fixed today, then the main dialogs as their
// commands open them, each tab page of a dialog on a picture of its own.
//
//   QT_QPA_PLATFORM=offscreen pinzo-help-shots SAMPLE OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPixmap>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "dialogs/edit_box.h"
#include "platform/japanese_fonts.h"
#include "platform/qt_text.h"
#include "tests/support/window_support.h"

namespace {

using namespace pinzo;

// Writes one picture; a failed write ends the run with an error, so no page
// is left pointing at a stale picture.
class ShotWriter {
public:
    explicit ShotWriter(QDir folder) : folder_(std::move(folder)) {}
    void save(const QString& name, QWidget& widget) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        const QString path = folder_.filePath(name + QStringLiteral(".png"));
        if (!widget.grab().save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    int failures = 0;

private:
    QDir folder_;
};

// Shows each dialog as the command opens it, takes its picture (one per tab
// page) and closes it as キャンセル does.
class ShotRunner : public DialogRunner {
public:
    explicit ShotRunner(ShotWriter& writer) : writer_(writer) {}
    QString next;      // the picture's name for the next dialog; empty: none
    QList<int> pages;  // the tab pages to show (from 1); empty: every one

    int run(QDialog& dialog) override {
        dialog.show();
        if (!next.isEmpty()) {
            auto* tabs = dialog.findChild<QTabWidget*>();
            if (tabs && tabs->count() > 1) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (!pages.isEmpty() && !pages.contains(i + 1)) continue;
                    tabs->setCurrentIndex(i);
                    writer_.save(next + QLatin1Char('-') + QString::number(i + 1), dialog);
                }
                tabs->setCurrentIndex(0);
            } else {
                writer_.save(next, dialog);
            }
            next.clear();
            pages.clear();
        }
        dialog.reject();
        return QDialog::Rejected;
    }

private:
    ShotWriter& writer_;
};

QString firstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : families) {
        if (installed.contains(f)) return f;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pinzo-help-shots SAMPLE OUTPUT_FOLDER\n");
        return 64;
    }
    const QString sample = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!QFile::exists(sample) || !output.exists()) {
        std::fprintf(stderr, "no sample %s or no folder %s\n", argv[1], argv[2]);
        return 2;
    }

    // The same look on every machine: the toolkit's own style and a Japanese
    // font, whatever the desktop would choose.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString family = firstInstalled(proportionalJapaneseFonts());
    if (family.isEmpty()) {
        std::fprintf(stderr, "no Japanese font installed (fonts-ipafont)\n");
        return 1;
    }
    QApplication::setFont(QFont(family, 10));

    // Settings and the score file in a folder of the run's own: the user's
    // own settings are never read or touched.
    QTemporaryDir folder;
    const QString book = QDir(folder.path()).filePath(QStringLiteral("sample.txt"));
    if (!folder.isValid() || !QFile::copy(sample, book)) {
        std::fprintf(stderr, "cannot copy the sample into a temporary folder\n");
        return 1;
    }
    test::storeStartSettings(folder.path(), book);
    QDir::setCurrent(folder.path());

    ShotWriter writer(output);
    ShotRunner runner(writer);
    test::SilentPrompter prompter;
    test::RecordingDesktop desktop;
    test::ChosenColours colours;
    FixedClock clock{{2026, 12, 13}};
    FileDialogs dialogs;
    QSettingsKeyTree tree;
    TMainBox window(MainBoxServices{.prompter = &prompter,
                                    .clock = &clock,
                                    .dialogs = &dialogs,
                                    .keyTree = &tree,
                                    .desktop = &desktop,
                                    .programFolder = folder.path().toStdString(),
                                    .dialogRunner = &runner,
                                    .colourChooser = &colours,
                                    .greetingMilliseconds = 0});
    window.FormCreate();
    window.move(0, 0);
    window.resize(800, 600);

    // One database view filled in, so that its dialog shows what a view holds.
    DatabaseViewSettings& league = window.scoreFileSettings().DataBase[0];
    league.Title = toCp932(QStringLiteral("リーグ戦"));
    league.Period = 1;
    league.Event1 = toCp932(QStringLiteral("リーグ"));
    league.Event2 = toCp932(QStringLiteral("月例会"));
    league.EventSelect = false;  // 選択: only the days of these events
    window.refreshDatabaseHints();

    // The year view of this year: rows enough for the list and the charts.
    window.action(ActionId::YearAction)->trigger();
    writer.save(QStringLiteral("main"), window);

    // Each dialog as its command opens it.
    struct Shot {
        const char* name;
        ActionId action;
        QList<int> pages;
    };
    const Shot shots[] = {
        {"database", ActionId::DBSetupAction, {}},
        {"colours", ActionId::ColorAction, {}},
        // The distribution, the averages and the games the charts take.
        {"chart", ActionId::ChartAction, {1, 2, 6}},
        {"html", ActionId::HTMLAction, {}},
        {"target", ActionId::TargetAction, {}},
        {"data", ActionId::DataAction, {}},
        {"entry", ActionId::EntryAction, {}},
        {"memo", ActionId::MemoAction, {}},
    };
    for (const Shot& shot : shots) {
        runner.next = QString::fromLatin1(shot.name);
        runner.pages = shot.pages;
        window.action(shot.action)->trigger();
        if (!runner.next.isEmpty()) {
            std::fprintf(stderr, "%s opened no dialog\n", actionEntry(shot.action).name);
            ++writer.failures;
        }
    }

    // A day whose first page continues on the next one.
    runner.next = QStringLiteral("edit");
    window.openEditBox({2026, 5, 10}, 0, EditMode::AddModify);
    runner.next = QStringLiteral("delete");
    window.openEditBox({2026, 5, 10}, 0, EditMode::Delete);

    // The database view chosen: the list holds only its days.
    window.action(ActionId::DataBaseAction1)->trigger();
    writer.save(QStringLiteral("main-db"), window);

    window.setModified(false);
    window.hide();
    return writer.failures == 0 ? 0 : 1;
}
