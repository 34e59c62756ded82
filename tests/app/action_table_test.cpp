/*
 * Qt Test suite that builds a PinzoActionManager in each test and checks the command table it
 * produces. It covers the main menu bar's six menus and their item order, that every managed
 * action is reachable exactly once, and the exact set of shortcuts. It also checks texts and
 * integer tags, the exclusive radio groups, how triggering changes check marks, the six tool bars
 * and their buttons, and the edit popup. The describe helpers flatten a menu or tool bar into one
 * space-separated string of object names, so a whole layout compares in a single QCOMPARE and a
 * mismatch shows as a readable string diff. Every test makes its own manager and window, so
 * nothing carries over from one test to the next.
 */
#include <QtTest>

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include "app/action_manager.h"

using pinzo::PinzoActionManager;

namespace {

// "A B - C(D E)": object names in order, "-" for a separator, a submenu's
// items in brackets behind its parent item.
QString describe(const QMenu* menu) {
    // Submenus are described recursively, so nesting shows as brackets: a menu holding X, a
    // separator and Y with a submenu holding Z gives "X - Y(Z)". Separators carry no useful object
    // name, so they become "-".
    QStringList parts;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            parts << QStringLiteral("-");
        } else if (a->menu() != nullptr) {
            parts << a->objectName() + u'(' + describe(a->menu()) + u')';
        } else {
            parts << a->objectName();
        }
    }
    return parts.join(u' ');
}

// Tool bars hold no submenus here, so one flat pass is enough, with the same "-" rule for
// separators.
QString describe(const QToolBar* bar) {
    QStringList parts;
    for (const QAction* a : bar->actions()) parts << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return parts.join(u' ');
}

// Walks depth-first and puts a parent item before its submenu's items, skipping separators. It
// appends to into without clearing it, so a caller can seed the list first.
void collect(const QMenu* menu, QList<QAction*>& into) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        into << a;
        if (a->menu() != nullptr) collect(a->menu(), into);
    }
}

// Keeps order and duplicates, which the reachability test relies on: a duplicate in the list
// survives as an extra name.
QStringList names(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out << a->objectName();
    return out;
}

}  // namespace

class ActionTableTest : public QObject {
    Q_OBJECT
private slots:
    // One row per top-level menu; index is the menu's position in the menu bar.
    void menuBarHoldsTheSixMenusInOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("items");
        // The expected strings are the full layout spec, so a moved item or a missing separator
        // fails the whole row.
        QTest::newRow("file") << 0 << QStringLiteral("ファイル(&F)")
            << QStringLiteral("NewFileAction OpenFileAction SaveFileAction SaveAsFileAction - CenterEntryAction "
                              "DelRegAction(DelPositionAction DelScoreTableAction DelChartAction DelDataBaseAction "
                              "DelEntryAction DelOptionAction DelHistoryAction DelOthersAction DelAllAction) - "
                              "HTMLAction CSVAction - HistoryAction1 HistoryAction2 HistoryAction3 HistoryAction4 "
                              "HistoryAction5 HistoryAction6 HistoryAction7 HistoryAction8 HistoryAction9 "
                              "HistoryAction0 - CloseAction");
        QTest::newRow("edit") << 1 << QStringLiteral("編集(&E)")
            << QStringLiteral("AddDataAction DeleteDataAction - ModifyDateAction");
        QTest::newRow("view") << 2 << QStringLiteral("表示(&V)")
            << QStringLiteral("LifeAction YearAction MonthAction FullYearAction HalfYearAction ThirdYearAction "
                              "QuaterYearAction - PrevYearAction PrevMonthAction AppointAction NextMonthAction "
                              "NextYearAction - DataAction MemoAction - DataBaseMainAction(DataBaseAction0 "
                              "DataBaseAction1 DataBaseAction2 DataBaseAction3 DataBaseAction4 DataBaseAction5 "
                              "DataBaseAction6 DataBaseAction7 DataBaseAction8 DataBaseAction9) - "
                              "ToolBarAction(FileAction EditAction VisionAction SetupAction DBAction HelpAction) "
                              "StatusBarAction");
        QTest::newRow("setup") << 3 << QStringLiteral("設定(&S)")
            << QStringLiteral("ChartAction ColorAction TargetAction DBSetupAction EntryAction - "
                              "PrevMonthStandardAction FiscalYearAction DBTitleAction ShortPeriodAction WeekAction "
                              "DecimalPointAction OrderAction(LatestAction AscendAction DownAction) "
                              "CulcAction(CulcPageAction CulcNextAction CulcRecordAction) "
                              "CloseDayAction(CloseDay30Action CloseDay15Action CloseDay20Action CloseDay25Action) "
                              "ScoreEditAction(AddEditAction DataModifyAction - FixedMemoAction FullMemoAction) - "
                              "HistoryFileAction IniFileAction");
        QTest::newRow("option") << 4 << QStringLiteral("オプション(&O)")
            << QStringLiteral("ClipBoardCopyAction - HeaderAction FooterAction TitleAction ClipBoardVisionAction");
        // The F1 and Ctrl+C commands have no item here (see the shortcut test).
        QTest::newRow("help") << 5 << QStringLiteral("ヘルプ(&H)")
            << QStringLiteral("HelpTopicsAction AboutAction - WebPageAction");
    }
    void menuBarHoldsTheSixMenusInOrder() {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, items);
        PinzoActionManager manager;
        QWidget window;
        QMenuBar* bar = manager.createMainMenuBar(&window);
        QCOMPARE(bar->objectName(), QStringLiteral("PinzoActionMainMenuBar"));
        QCOMPARE(bar->statusTip(), QStringLiteral("メニューを選択します。"));
        QCOMPARE(bar->toolTip(), QString());
        // The count is checked before at(index), so a wrong number of menus fails here instead of
        // indexing past the end.
        QCOMPARE(bar->actions().size(), 6);
        QMenu* menu = bar->actions().at(index)->menu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), title);
        QCOMPARE(describe(menu), items);
    }

    void everyActionIsReachableExactlyOnce() {
        PinzoActionManager manager;
        QWidget window;
        QMenuBar* bar = manager.createMainMenuBar(&window);
        // The list is seeded with the window's own actions because the F1 and Ctrl+C commands hang
        // on the window and have no menu item.
        QList<QAction*> reached = window.actions();
        // Only each top menu's contents are collected, not the top-level menu actions themselves.
        // The comparison below therefore holds only if manager.actions() leaves those out.
        for (const QAction* top : bar->actions()) collect(top->menu(), reached);
        QStringList reachedNames = names(reached);
        QStringList all = names(manager.actions());
        // A set no smaller than the list means no object name appears twice.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());  // names are unique
        reachedNames.sort();
        all.sort();
        // Comparing the sorted name lists catches an action that can't be reached (one name short)
        // and one reachable twice (one name extra).
        QCOMPARE(reachedNames, all);
        // Lookup by object name must round-trip to the same pointer, and an unknown name must give
        // nullptr.
        for (QAction* a : manager.actions()) QCOMPARE(manager.action(a->objectName()), a);
        QCOMPARE(manager.action(QStringLiteral("NoSuchAction")), nullptr);
    }

    void shortcutsAreExactlyTheDesignedOnes() {
        PinzoActionManager manager;
        QMap<QString, QString> shortcuts;
        for (const QAction* a : manager.actions()) {
            // Actions without a shortcut stay out of the map, so the comparison below fails on any
            // extra shortcut as well as on a missing or changed one.
            if (!a->shortcut().isEmpty()) shortcuts.insert(a->objectName(), a->shortcut().toString());
        }
        const QMap<QString, QString> expected{
            {QStringLiteral("NewFileAction"), QStringLiteral("Ctrl+N")},
            {QStringLiteral("OpenFileAction"), QStringLiteral("Ctrl+O")},
            {QStringLiteral("SaveFileAction"), QStringLiteral("Ctrl+S")},
            {QStringLiteral("AddDataAction"), QStringLiteral("Ctrl+E")},
            {QStringLiteral("HelpF1Action"), QStringLiteral("F1")},
            {QStringLiteral("CBCopyAction"), QStringLiteral("Ctrl+C")},
            {QStringLiteral("CloseAction"), QStringLiteral("Ctrl+Q")},  // as desktop programs quit
        };
        QCOMPARE(shortcuts, expected);
    }

    // The two commands without a menu item still answer their keys.
    void itemlessCommandsFireOnTheirKeys() {
        PinzoActionManager manager;
        QMainWindow window;
        window.setMenuBar(manager.createMainMenuBar(&window));
        // The window's own actions are exactly the two itemless commands, in this order.
        QCOMPARE(names(window.actions()), (QStringList{QStringLiteral("HelpF1Action"), QStringLiteral("CBCopyAction")}));
        // The window is shown and made active before the key clicks, because a shortcut reaches
        // its action only through the active window.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QAction* help = manager.action(QStringLiteral("HelpF1Action"));
        QAction* copy = manager.action(QStringLiteral("CBCopyAction"));
        QVERIFY(help->isEnabled() && copy->isEnabled());
        QSignalSpy helpSpy(help, &QAction::triggered);
        QSignalSpy copySpy(copy, &QAction::triggered);
        // Both spies are checked after each key, so one key firing both commands would fail.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(helpSpy.count(), 1);
        QCOMPARE(copySpy.count(), 0);
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copySpy.count(), 1);
        QCOMPARE(helpSpy.count(), 1);
    }

    // How a hint becomes tool tip and status text, and a tag the action's
    // data; what the commands do is tested through the window's menus.
    void actionTexts_data() {
        // Rows cover a hint split into separate tool tip and status text, one text used for both,
        // and a negative tag.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<int>("tag");
        QTest::newRow("split hint") << QStringLiteral("NewFileAction") << QStringLiteral("新規作成(&N)...")
            << QStringLiteral("新規作成") << QStringLiteral("スコアファイルを新規に作成します。") << 0;
        QTest::newRow("one text for both") << QStringLiteral("SaveAsFileAction")
            << QStringLiteral("名前を付けて保存(&A)...") << QStringLiteral("スコアファイルに名前を付けて保存します。")
            << QStringLiteral("スコアファイルに名前を付けて保存します。") << 0;
        QTest::newRow("negative tag") << QStringLiteral("PrevYearAction") << QStringLiteral("前年(&P)")
            << QStringLiteral("前年") << QStringLiteral("前年のスコアを表示します。") << -12;
    }
    void actionTexts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(int, tag);
        PinzoActionManager manager;
        const QAction* a = manager.action(name);
        QVERIFY(a != nullptr);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->toolTip(), toolTip);
        QCOMPARE(a->statusTip(), statusTip);
        // The data must hold an int itself, not a string or other type that toInt would also
        // convert.
        QCOMPARE(a->data().metaType(), QMetaType::fromType<int>());
        QCOMPARE(a->data().toInt(), tag);
    }

    void radioGroups_data() {
        // index is the argument to radioGroup; only 1 to 5 are valid, as the initial-check test
        // shows.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("checked");
        QTest::newRow("period") << 1
            << QStringLiteral("LifeAction YearAction MonthAction FullYearAction HalfYearAction ThirdYearAction "
                              "QuaterYearAction")
            << QStringLiteral("LifeAction");
        QTest::newRow("database view") << 2
            << QStringLiteral("DataBaseAction0 DataBaseAction1 DataBaseAction2 DataBaseAction3 DataBaseAction4 "
                              "DataBaseAction5 DataBaseAction6 DataBaseAction7 DataBaseAction8 DataBaseAction9")
            << QStringLiteral("DataBaseAction0");
        // The settings pick the member of the last three groups.
        QTest::newRow("date order") << 3 << QStringLiteral("LatestAction AscendAction DownAction") << QString();
        QTest::newRow("calculation") << 4 << QStringLiteral("CulcPageAction CulcNextAction CulcRecordAction")
                                     << QString();
        QTest::newRow("close day") << 5
            << QStringLiteral("CloseDay30Action CloseDay15Action CloseDay20Action CloseDay25Action") << QString();
    }
    void radioGroups() {
        QFETCH(int, index);
        QFETCH(QString, members);
        QFETCH(QString, checked);
        PinzoActionManager manager;
        QActionGroup* group = manager.radioGroup(index);
        QVERIFY(group != nullptr);
        QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        QCOMPARE(names(group->actions()).join(u' '), members);
        // A null checked action maps to an empty string, so rows whose group starts with nothing
        // checked compare against QString().
        QCOMPARE(group->checkedAction() ? group->checkedAction()->objectName() : QString(), checked);

        // Choosing a member checks it alone, whichever was checked before.
        const QList<QAction*> list = group->actions();
        // Last, first, last moves the check from one end to the other and back. This covers a
        // group that starts with nothing checked, a group whose checked member moves away, and
        // returning to a member that was checked before.
        for (QAction* chosen : {list.last(), list.first(), list.last()}) {
            chosen->trigger();
            // After each trigger exactly the chosen member is checked.
            for (const QAction* a : list) QCOMPARE(a->isChecked(), a == chosen);
        }
    }

    void onlyTheDesignedActionsStartChecked() {
        PinzoActionManager manager;
        QStringList checked;
        for (const QAction* a : manager.actions()) {
            if (a->isChecked()) checked << a->objectName();
        }
        // The order follows manager.actions(), so this list also pins the relative order of these
        // five actions in that list.
        QCOMPARE(checked, (QStringList{QStringLiteral("LifeAction"), QStringLiteral("DataBaseAction0"),
                                       QStringLiteral("StatusBarAction"), QStringLiteral("DecimalPointAction"),
                                       QStringLiteral("HistoryFileAction")}));
        // Group indices outside 1 to 5 give nullptr.
        QVERIFY(manager.radioGroup(0) == nullptr && manager.radioGroup(6) == nullptr);
    }

    // What choosing an item does to its check mark: commands have none,
    // switches flip, and the marks that show a state (lines exist) are left
    // to the command, which sees the state from before the click.
    void checkMarks_data() {
        // Rows are commands, with no check mark; switches, which flip; and state marks, which are
        // checkable but left alone by the trigger.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flips");
        QTest::newRow("command") << QStringLiteral("NewFileAction") << false << false;
        QTest::newRow("submenu parent") << QStringLiteral("DelRegAction") << false << false;
        QTest::newRow("dialog") << QStringLiteral("ChartAction") << false << false;
        QTest::newRow("status bar, on") << QStringLiteral("StatusBarAction") << true << true;
        QTest::newRow("tool bar switch") << QStringLiteral("DBAction") << true << true;
        QTest::newRow("view option") << QStringLiteral("WeekAction") << true << true;
        QTest::newRow("settings file") << QStringLiteral("IniFileAction") << true << true;
        QTest::newRow("copy option") << QStringLiteral("ClipBoardCopyAction") << true << true;
        QTest::newRow("header lines") << QStringLiteral("HeaderAction") << true << false;
        QTest::newRow("footer lines") << QStringLiteral("FooterAction") << true << false;
        QTest::newRow("fixed memo lines") << QStringLiteral("FixedMemoAction") << true << false;
    }
    void checkMarks() {
        QFETCH(QString, name);
        QFETCH(bool, checkable);
        QFETCH(bool, flips);
        PinzoActionManager manager;
        QAction* a = manager.action(name);
        QVERIFY(a != nullptr);
        QCOMPARE(a->isCheckable(), checkable);
        const bool before = a->isChecked();
        // seen starts at the opposite of the initial state, so for an item that must not flip, a
        // triggered signal that never arrives fails the comparison below.
        bool seen = !before;
        // The handler records the check state a command sees when it runs, which must match the
        // state after the trigger.
        connect(a, &QAction::triggered, this, [&seen, a] { seen = a->isChecked(); });
        a->trigger();
        QCOMPARE(a->isChecked(), flips ? !before : before);
        QCOMPARE(seen, a->isChecked());
        if (checkable && !flips) {
            // The command's own decision sticks.
            connect(a, &QAction::triggered, this, [a] { a->setChecked(true); });
            a->trigger();
            QVERIFY(a->isChecked());
        }
    }

    void toolBars_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("buttons");
        // Only the edit tool bar starts a new row, which means a tool bar break comes before it.
        QTest::addColumn<bool>("startsRow");
        QTest::newRow("file") << 0 << QStringLiteral("FileToolBar")
                              << QStringLiteral("NewFileAction OpenFileAction SaveFileAction - HTMLAction") << false;
        QTest::newRow("vision") << 1 << QStringLiteral("VisionToolBar")
            << QStringLiteral("PrevYearAction PrevMonthAction AppointAction NextMonthAction NextYearAction - "
                              "DataAction MemoAction")
            << false;
        QTest::newRow("setup") << 2 << QStringLiteral("SetupToolBar")
            << QStringLiteral("ChartAction ColorAction TargetAction DBSetupAction EntryAction") << false;
        QTest::newRow("help") << 3 << QStringLiteral("HelpToolBar") << QStringLiteral("HelpTopicsAction") << false;
        QTest::newRow("edit") << 4 << QStringLiteral("EditToolBar") << QStringLiteral("AddDataAction DeleteDataAction")
                              << true;
        QTest::newRow("database") << 5 << QStringLiteral("DBToolBar")
            << QStringLiteral("DataBaseAction0 - DataBaseAction1 DataBaseAction2 DataBaseAction3 DataBaseAction4 "
                              "DataBaseAction5 DataBaseAction6 DataBaseAction7 DataBaseAction8 DataBaseAction9")
            << false;
    }
    void toolBars() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, buttons);
        QFETCH(bool, startsRow);
        PinzoActionManager manager;
        QMainWindow window;
        // The bars come back in index order and become children of the window, which is why
        // findChild finds them by name.
        const QList<QToolBar*> bars = manager.addToolBars(&window);
        QCOMPARE(bars.size(), 6);
        QToolBar* bar = bars.at(index);
        QCOMPARE(bar->objectName(), name);
        QCOMPARE(window.findChild<QToolBar*>(name), bar);
        QVERIFY(bar->isMovable());
        QCOMPARE(window.toolBarArea(bar), Qt::TopToolBarArea);
        QCOMPARE(window.toolBarBreak(bar), startsRow);
        QCOMPARE(describe(bar), buttons);
        // No button may come out blank: a picture, or else its short text.
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            // Each non-separator action must be shown by a QToolButton whose default action is
            // that action, so the button follows the action's state.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            QVERIFY(button != nullptr);
            QCOMPARE(button->defaultAction(), a);
            // A text-only button needs text; any other style needs an icon, so no button can come
            // out blank.
            if (button->toolButtonStyle() == Qt::ToolButtonTextOnly) {
                QVERIFY2(!button->text().isEmpty(), qPrintable(a->objectName()));
            } else {
                QVERIFY2(!button->icon().isNull(), qPrintable(a->objectName()));
            }
        }
    }

    void toolButtonTexts_data() {
        QTest::addColumn<QString>("action");
        // The "<icon>" marker is what buttonText returns for an icon-only button that has an icon.
        QTest::addColumn<QString>("shown");  // the button's text, or "<icon>" for a picture alone
        QTest::addColumn<QString>("tip");
        QTest::newRow("html") << QStringLiteral("HTMLAction") << QStringLiteral("<icon>") << QStringLiteral("HTML出力");
        QTest::newRow("appoint") << QStringLiteral("AppointAction") << QStringLiteral("<icon>") << QStringLiteral("指定");
        QTest::newRow("memo") << QStringLiteral("MemoAction") << QStringLiteral("<icon>") << QStringLiteral("メモ一覧");
        QTest::newRow("entry") << QStringLiteral("EntryAction") << QStringLiteral("<icon>")
                               << QStringLiteral("エントリー");
        QTest::newRow("database setup")
            << QStringLiteral("DBSetupAction") << QStringLiteral("<icon>") << QStringLiteral("データベース");
        QTest::newRow("standard view") << QStringLiteral("DataBaseAction0") << QStringLiteral("標準")
                                       << QStringLiteral("標準表示");
        QTest::newRow("view 3") << QStringLiteral("DataBaseAction3") << QStringLiteral("DB3") << QStringLiteral("DB3(3)");
    }
    void toolButtonTexts() {
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(QString, tip);
        PinzoActionManager manager;
        QMainWindow window;
        manager.addToolBars(&window);
        // The button is looked up again on every call, searching every tool bar in the window;
        // nullptr means no bar shows the action.
        const auto button = [&] {
            for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
                if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(manager.action(action)))) return b;
            }
            return static_cast<QToolButton*>(nullptr);
        };
        // Icon-and-text and other styles map to a marker that no row expects, so those styles
        // fail.
        const auto buttonText = [&] {
            QToolButton* b = button();
            if (b == nullptr) return QString();
            switch (b->toolButtonStyle()) {
            case Qt::ToolButtonTextOnly: return b->text();
            // An icon-only button without an icon gives an empty string, which fails against
            // "<icon>".
            case Qt::ToolButtonIconOnly: return b->icon().isNull() ? QString() : QStringLiteral("<icon>");
            default: return QStringLiteral("<icon and text>");
            }
        };
        QCOMPARE(buttonText(), shown);
        // A picture alone still names its command when the mouse rests on it.
        QCOMPARE(button()->toolTip(), tip);
        if (action.startsWith(QStringLiteral("DataBaseAction"))) {
            // A run-time caption of a database view leaves its button short.
            manager.action(action)->setText(QStringLiteral("練習(&3)..."));
            QCOMPARE(buttonText(), shown);
        }
    }

    void editPopupMenuSharesTheEditActions() {
        PinzoActionManager manager;
        QWidget owner;
        QMenu* popup = manager.createEditPopupMenu(&owner);
        QCOMPARE(popup->objectName(), QStringLiteral("EditPopupMenuActionBar"));
        QCOMPARE(describe(popup), QStringLiteral("AddDataAction DeleteDataAction - ModifyDateAction"));
        // The popup holds the same QAction objects as the edit menu, so enabling, checking or
        // triggering through either one affects both.
        QCOMPARE(popup->actions().first(), manager.action(QStringLiteral("AddDataAction")));
    }
};

// QTEST_MAIN supplies main(). Because the Q_OBJECT class is defined in a .cpp file, the moc output
// has to be included at the end of the file.
QTEST_MAIN(ActionTableTest)
#include "action_table_test.moc"
