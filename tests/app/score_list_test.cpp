/*
 * Qt Test cases for the score list's model, view and drawing helpers, run without the rest of the
 * program. Rows reach the model either through the real file reader and list pass (record,
 * monthRows) or built by hand (sortRow), tagged in a hidden cell that tags() reads back to show
 * the row order. The model tests cover captions, alignment, cell texts, stable locale-aware
 * sorting by header clicks with a remembered direction per column, and selection that follows the
 * rows. The widget tests show a view, wait until it is exposed and grab its viewport, checking
 * colours and contrast pixel by pixel; fakeWidth gives the text-fitting cases exact, predictable
 * widths.
 */
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <utility>

#include "app/score_list_delegate.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/statistics.h"
#include "tests/support/sjis.h"

using namespace pinzo;

namespace {

using pinzo::test::sjis;

// A record in the score file's form.
std::string record(const std::string& date, const std::string& score, const char* centre, const char* event) {
    // Each field ends in CRLF and is followed by kMemoLines empty lines: record("20261205", "150",
    // c, e) gives "20261205\r\n", the centre, the event and "150\r\n", each CRLF-terminated, then
    // the empty memo lines.
    std::string out = date + "\r\n" + sjis(centre) + "\r\n" + sjis(event) + "\r\n" + score + "\r\n";
    for (int i = 0; i < kMemoLines; ++i) out += "\r\n";
    return out;
}

std::vector<ScoreRow> monthRows(const std::string& bytes, Date month) {
    ScoreBook book;
    // A failed read gives no rows, so the caller's size check fails instead of reading a
    // half-filled book.
    if (readScoreBook(bytes, book).status != LoadStatus::Loaded) return {};
    ViewState s;
    s.kind = PeriodKind::Month;
    s.reference = month;
    // Today is fixed so the month view never depends on the clock running the test.
    s.today = {2026, 12, 13};
    s.currentYear = 2026;
    s.currentMonth = 12;
    return listPass(book, s, ViewOptions{}).rows;
}

// A row for sorting: a date, a centre and a tag in the hidden "Reserve1"
// cell that tells the rows apart.
ScoreRow sortRow(const char* date, const char* centre, const char* tag) {
    ScoreRow r;
    r.setCell(ColDate, date);
    r.setCell(ColCentre, sjis(centre));
    // Cell 24 lies past the 17 shown columns, so the tag never appears in the list yet goes
    // wherever its row is sorted.
    r.setCell(24, tag);
    return r;
}

QStringList tags(const ScoreListModel& model) {
    QStringList out;
    // Reads the tags in the model's current row order, converting the stored CP932 bytes back to
    // text.
    for (int i = 0; i < model.rowCount(); ++i) out << fromCp932(model.row(i).cellText(24));
    return out;
}

// Full-width characters 12 pixels, the rest 6, like the list's font.
int fakeWidth(const QString& s) {
    int w = 0;
    // Every UTF-16 unit from U+3000 up counts 12, including each half of a surrogate pair, so a
    // character outside the BMP counts 24; "..." counts 18.
    for (QChar c : s) w += c.unicode() >= 0x3000 ? 12 : 6;
    return w;
}

bool hasPixelOf(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& match) {
    // Both edges are inclusive, matching QRect's bottom() and right(); the scan stops at the first
    // matching pixel.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (match(image.pixelColor(x, y))) return true;
    return false;
}

// Strong red with little green or blue, loose enough to catch anti-aliased text pixels.
bool isRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }

}  // namespace

class ScoreListTest : public QObject {
    Q_OBJECT
private slots:
    void headerCaptionsAndAlignment() {
        ScoreListModel model;
        // Only the shown columns: the rows' data cells are not the list's, and
        // a screen reader must not read them.
        const QStringList expected{"投球日", "センター名", "イベント名", "1 ", "2 ", "3 ", "小計", "4 ",   "5 ",
                                   "6 ",     "小計",       "7 ",         "8 ", "9 ", "小計", "合計", "Avg. "};
        // Only the 17 shown columns; asking for column 17 must give an invalid value.
        QCOMPARE(model.columnCount(), 17);
        QStringList captions;
        for (int c = 0; c < model.columnCount(); ++c) captions << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, expected);
        QVERIFY(!model.headerData(17, Qt::Horizontal).isValid());
        for (int c = 0; c < 17; ++c) {
            const auto align = model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Date, centre and event captions are left-aligned, every number column right-aligned.
            QCOMPARE(align & Qt::AlignHorizontal_Mask, c <= 2 ? Qt::AlignLeft : Qt::AlignRight);
        }
        // No row captions, so the vertical header shows nothing.
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    }

    void cellsOfTheListPass() {
        const auto rows = monthRows(record("20261202", "189,201, 95,300,  7", "ボウル西", "練習") +
                                        record("20261205", "150", "ＡＢＣレーン", "リーグ"),
                                    {2026, 12, 1});
        QCOMPARE(rows.size(), std::size_t{2});
        ScoreListModel model;
        model.setRows(rows);
        QCOMPARE(model.rowCount(), 2);
        QStringList first;
        for (int c = 0; c < 17; ++c) first << model.index(0, c).data().toString();
        // Scores fill games 1 to 5 as typed, blanks kept: 189+201+95 is 485, 300+7 is 307 with
        // game 6 "---", the third block has no games so its subtotal is "---", the total 792 is
        // 485+307, and the average 792/5 is 158.40.
        QCOMPARE(first, (QStringList{"2026/12/02", "ボウル西", "練習", "189", "201", " 95", "485", "300", "  7", "---",
                                     "307", "---", "---", "---", "---", " 792", "158.40"}));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("ＡＢＣレーン"));
        // Hidden data cells keep the raw bytes: the centre here is still Shift JIS, while the
        // shown cell is converted.
        QCOMPARE(model.row(1).cellText(ColPage), std::string("1"));
        QCOMPARE(model.row(1).cellText(ColCentre), sjis("ＡＢＣレーン"));
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        // The list is read-only; no cell can be edited in place.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));

        // An empty row list is accepted and leaves no rows.
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }

    void defaultDrawingWhenAllSwitchesAreOff() {
        ColorSettings s;
        // The default settings have colouring on; turning off Score and Series turns it all off,
        // so Total and Avg start off.
        QVERIFY(colourSwitchesOn(s));
        s.Score = s.Series = false;
        QVERIFY(!colourSwitchesOn(s));
        // Each switch alone, set through a member pointer, is enough to turn colouring back on.
        for (bool ColorSettings::*sw :
             {&ColorSettings::Score, &ColorSettings::Series, &ColorSettings::Total, &ColorSettings::Avg}) {
            ColorSettings one = s;
            one.*sw = true;
            QVERIFY(colourSwitchesOn(one));
        }
    }

    void shortenedTexts() {
        struct Case {
            const char* text;
            int width;
            const char* expected;
            bool shortened;
        };
        // With fakeWidth, the ten full-width characters are 120 pixels; at 119 eight of them plus
        // "..." take 114 and a ninth would take 126; at 60, three plus "..." take 54; "ABC..."
        // takes 36 of 40.
        const Case cases[] = {
            {"ボウリングセンター西", 120, "ボウリングセンター西", false},  // exactly as wide as the room
            {"ボウリングセンター西", 119, "ボウリングセンタ...", true},
            {"ボウリングセンター西", 60, "ボウリ...", true},
            {"ボウリングセンター西", 5, "ボ...", true},  // one character always stays
            {"ABCDEFGH", 40, "ABC...", true},
            {"A", 0, "A...", true},
            {"\U00020BB7\U00020BB7\U00020BB7", 30, "\U00020BB7...", true},  // never half a surrogate pair
            {"", 0, "", false},
        };
        for (const Case& c : cases) {
            const FittedText fitted = fitText(QString::fromUtf8(c.text), c.width, fakeWidth);
            QCOMPARE(fitted.text, QString::fromUtf8(c.expected));
            QCOMPARE(fitted.shortened, c.shortened);
        }

        // With the list's real font: whole characters of the name, then "...".
        const QString name = QStringLiteral("北浜ボウリングセンター第二駐車場前店");
        const QFontMetrics metrics(scoreListFont());
        // A room of 108 pixels, measured with the real font's advances instead of fakeWidth.
        const int room = 120 - 12;
        const FittedText fitted = fitText(name, room, [&](const QString& s) { return metrics.horizontalAdvance(s); });
        QVERIFY(fitted.shortened);
        QVERIFY(fitted.text.endsWith(QStringLiteral("...")));
        const QString head = fitted.text.chopped(3);
        QVERIFY(!head.isEmpty());
        QVERIFY(name.startsWith(head));
        QVERIFY(metrics.horizontalAdvance(fitted.text) <= room);
        // One more character before "..." would overflow, so the fit keeps as many whole
        // characters as the room allows.
        QVERIFY(metrics.horizontalAdvance(name.left(head.size() + 1) + QStringLiteral("...")) > room);

        // A shortened text starts at the left in every column.
        for (int column = 1; column <= 16; ++column) {
            // Unshortened text keeps its column's alignment; shortened text is always drawn from
            // the left so its start stays visible.
            const Qt::Alignment whole = drawnTextAlignment(column, false);
            QCOMPARE(whole, (column <= 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            QCOMPARE(drawnTextAlignment(column, true), Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    void sortingByHeaderClicks() {
        ScoreListModel model;
        model.setCollationLocale(QLocale(QLocale::Japanese, QLocale::Japan));
        // The list pass's order: by date, ascending.
        model.setRows({sortRow("2026/12/01", "B", "1"), sortRow("2026/12/02", "A", "2"),
                       sortRow("2026/12/03", "B", "3"), sortRow("2026/12/04", "A", "4"),
                       sortRow("2026/12/05", "C", "5")});
        const QStringList byDate{"1", "2", "3", "4", "5"};

        // The rows start ascending by date, so the first click on the date column turns them to
        // descending.
        model.sortByColumnClick(ColDate);
        QCOMPARE(tags(model), (QStringList{"5", "4", "3", "2", "1"}));
        QVERIFY(!model.ascending(ColDate));
        model.sortByColumnClick(ColDate);
        QCOMPARE(tags(model), byDate);
        QVERIFY(model.ascending(ColDate));

        // First click on another column: descending; equal names keep their order.
        model.sortByColumnClick(ColCentre);
        // First click on the centre column sorts descending: C, then the two B rows, then the two
        // A rows, each pair still in its date order.
        QCOMPARE(tags(model), (QStringList{"5", "1", "3", "2", "4"}));
        QVERIFY(!model.ascending(ColCentre));
        model.sortByColumnClick(ColCentre);
        // The second click sorts ascending, and equal names again keep their date order rather
        // than being reversed.
        QCOMPARE(tags(model), (QStringList{"2", "4", "1", "3", "5"}));
        QVERIFY(model.ascending(ColCentre));
        QVERIFY(model.ascending(ColDate));  // each column keeps its own direction

        // Enough rows that an unstable sort would mix equal names up.
        std::vector<ScoreRow> many;
        // Every third row is "B" and the others "A"; tags 0 to 199 record the original order.
        for (int i = 0; i < 200; ++i)
            many.push_back(sortRow("2026/12/01", i % 3 ? "A" : "B", QByteArray::number(i).constData()));
        model.setRows(many);
        for (int click = 0; click < 2; ++click) {
            model.sortByColumnClick(ColCentre);
            const QString first = model.ascending(ColCentre) ? QStringLiteral("A") : QStringLiteral("B");
            QCOMPARE(model.index(0, ColCentre).data().toString(), first);
            for (int r = 1; r < model.rowCount(); ++r) {
                if (model.row(r).cellText(ColCentre) != model.row(r - 1).cellText(ColCentre)) continue;
                // Within a run of equal names the tags must rise in both directions, which only a
                // stable sort gives.
                QVERIFY2(std::stoi(model.row(r - 1).cellText(24)) < std::stoi(model.row(r).cellText(24)),
                         qPrintable(QStringLiteral("row %1").arg(r)));
            }
        }
    }

    void sortingComparesTextsWithTheLocale() {
        ScoreListModel model;
        model.setCollationLocale(QLocale(QLocale::Japanese, QLocale::Japan));
        // Three-column numbers order by their blanks; lower and upper case differ.
        std::vector<ScoreRow> rows{sortRow("", "a", "1"), sortRow("", "A", "2"), sortRow("", "a", "3")};
        // These cells are compared as text, not as numbers, and the blanks order them.
        rows[0].setCell(3, "300");
        rows[1].setCell(3, "  7");
        rows[2].setCell(3, " 95");
        model.setRows(rows);
        // First click on column 3 is descending: "300", " 95", "  7", giving tags 1, 3, 2; the
        // second click reverses to 2, 3, 1.
        model.sortByColumnClick(3);
        QCOMPARE(tags(model), (QStringList{"1", "3", "2"}));
        model.sortByColumnClick(3);
        QCOMPARE(tags(model), (QStringList{"2", "3", "1"}));

        // Rows reset to "a", "A", "a"; if the collation treated both cases as equal, the stable
        // sort would leave 1, 2, 3 both ways.
        model.setRows(rows);
        model.sortByColumnClick(ColCentre);
        const QStringList down = tags(model);
        model.sortByColumnClick(ColCentre);
        const QStringList up = tags(model);
        // Equal texts would leave 1, 2, 3 in both directions.
        const QStringList oneWay{"1", "3", "2"}, otherWay{"2", "1", "3"};
        // Either case may come first, but the two directions must be exact reverses of the case
        // order.
        QVERIFY2((up == oneWay && down == otherWay) || (up == otherWay && down == oneWay),
                 qPrintable(up.join(',') + " / " + down.join(',')));
    }

    void orderCommandsAndStartUp() {
        ScoreListModel model;
        model.setRows({sortRow("2026/12/02", "", "2"), sortRow("2026/12/01", "", "1"), sortRow("2026/12/03", "", "3")});
        QVERIFY(model.ascending(ColDate));
        // The date column is already marked ascending, so the unsorted 2, 1, 3 stays as it is.
        model.applyDateOrder(true);  // already ascending: no sort
        QCOMPARE(tags(model), (QStringList{"2", "1", "3"}));
        model.applyDateOrder(false);
        QCOMPARE(tags(model), (QStringList{"3", "2", "1"}));
        QVERIFY(!model.ascending(ColDate));
        model.applyDateOrder(true);
        QCOMPARE(tags(model), (QStringList{"1", "2", "3"}));
        QVERIFY(model.ascending(ColDate));

        // This only records the direction, without sorting; the rows stay 1, 2, 3.
        model.setDateDescending(true);
        QVERIFY(!model.ascending(ColDate));
        model.sortByColumnClick(ColDate);  // the first click turns a descending list around
        QCOMPARE(tags(model), (QStringList{"1", "2", "3"}));
        QVERIFY(model.ascending(ColDate));
        model.setRows({sortRow("2026/12/01", "", "1")});
        // Setting new rows does not reset the remembered directions.
        QVERIFY(model.ascending(ColDate));  // the directions outlive a rebuild
    }

    void selectionFollowsSortedRows() {
        ScoreListModel model;
        model.setRows({sortRow("2026/12/01", "", "1"), sortRow("2026/12/02", "", "2"), sortRow("2026/12/03", "", "3")});
        QItemSelectionModel selection(&model);
        selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Row 0 (tag 1) is selected and row 1 is current but not selected, so the check below
        // tells the two apart.
        selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::NoUpdate);
        model.sortByColumnClick(ColDate);
        const QModelIndexList rows = selection.selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(fromCp932(model.row(rows[0].row()).cellText(24)), QStringLiteral("1"));
        // Sorted descending, tag 1 moves from row 0 to row 2 and the selection moves with it,
        // while the current row, tag 2, stays in the middle.
        QCOMPARE(rows[0].row(), 2);
        QCOMPARE(selection.currentIndex().row(), 1);
    }

    void viewSetUp() {
        ScoreListModel model;
        ScoreListView view;
        view.setScoreModel(&model);
        QCOMPARE(view.objectName(), QStringLiteral("ScoreListView"));
        QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view.selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(view.showGrid());
        // The inactive highlight matches the active one, so selected rows look the same when the
        // window loses focus.
        QCOMPARE(view.palette().color(QPalette::Inactive, QPalette::Highlight),
                 view.palette().color(QPalette::Active, QPalette::Highlight));
        // The desktop's text colour, dark theme or light.
        QCOMPARE(view.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        QCOMPARE(view.font().pixelSize(), 12);
        QCOMPARE(view.font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
        // U+6295 must be in the font, so the chosen family actually covers Japanese text.
        QVERIFY(QFontMetrics(view.font()).inFont(QChar(0x6295)));  // 投: a Japanese font is in use
        const ScoreTableSettings defaults;
        // The widths start at the defaults in ScoreTableSettings.
        QCOMPARE(view.columnWidths(), defaults.W);
        for (int c = 0; c < 17; ++c) QVERIFY(!view.isColumnHidden(c));
        QCOMPARE(view.model()->columnCount(), 17);

        std::array<int, kScoreColumns> widths = defaults.W;
        widths[1] = 200;
        widths[16] = 60;
        view.setColumnWidths(widths);
        // A width changed directly, as a drag does, must also show in columnWidths.
        view.setColumnWidth(2, 150);  // as the user drags it
        widths[2] = 150;
        QCOMPARE(view.columnWidths(), widths);
        model.setRows({sortRow("2026/12/01", "B", "1")});
        // Setting rows must not reset the column widths or the column count.
        QCOMPARE(view.columnWidths(), widths);
        QCOMPARE(view.model()->columnCount(), 17);
    }

    void headerSizesAreQtsOwnAsTheFontAndStyleChange() {
        // The list's header keeps the sizes of its captions: they stay what a
        // plain header measures after each change that changes them.
        ScoreListModel model;
        ScoreListView view;
        view.setScoreModel(&model);
        QHeaderView* kept = view.horizontalHeader();
        // A plain header with the same model, sort indicator and zero minimum section size is the
        // reference for what Qt itself measures.
        QHeaderView plain(Qt::Horizontal);
        plain.setModel(&model);
        plain.setSortIndicatorShown(true);
        plain.setMinimumSectionSize(0);
        // Collects the header's height hint followed by every section's size hint, over all
        // kScoreColumns sections.
        const auto sizes = [](const QHeaderView* header) {
            QList<int> out{header->sizeHint().height()};
            for (int c = 0; c < kScoreColumns; ++c) out << header->sectionSizeHint(c);
            return out;
        };
        const auto both = [&](const std::function<void(QHeaderView*)>& change) {
            for (QHeaderView* header : {kept, &plain}) change(header);
        };
        const auto withFont = [kept](int pixels) {
            QFont font = kept->font();
            font.setPixelSize(pixels);
            return [font](QHeaderView* header) { header->setFont(font); };
        };
        const auto withSheet = [](const char* sheet) {
            return [sheet](QHeaderView* header) { header->setStyleSheet(QString::fromLatin1(sheet)); };
        };
        const std::function<void(QHeaderView*)> changes[] = {
            withFont(20),
            withFont(12),
            // A new style sheet may keep the style object.
            withSheet("QHeaderView::section { padding: 6px; }"),
            withSheet("QHeaderView::section { padding: 12px; }"),
            withSheet("QHeaderView::section:disabled { padding: 9px; }"),
            [](QHeaderView* header) { header->setEnabled(false); },
        };
        QList<int> before = sizes(kept);
        for (const auto& change : changes) {
            both(change);
            QCOMPARE(sizes(kept), sizes(&plain));
            // Each change must really move the sizes, so a header that ignored every change could
            // not pass just by staying equal.
            QVERIFY(sizes(kept) != before);
            // New rows must not bring back sizes from before the change.
            model.setRows({sortRow("2026/12/01", "A", "1")});
            QCOMPARE(sizes(kept), sizes(&plain));
            before = sizes(kept);
        }
    }

    void headerClickSortsTheView() {
        ScoreListModel model;
        model.setRows({sortRow("2026/12/01", "A", "1"), sortRow("2026/12/02", "B", "2")});
        ScoreListView view;
        view.setScoreModel(&model);
        view.resize(700, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView* header = view.horizontalHeader();
        // Clicks 10 pixels into the centre caption, halfway down, the same as a user's click on
        // that header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(ColCentre) + 10, header->height() / 2));
        // A first click on the centre column sorts descending, so B comes before A in both the
        // model and the view.
        QCOMPARE(tags(model), (QStringList{"2", "1"}));
        QCOMPARE(view.model()->index(0, ColCentre).data().toString(), QStringLiteral("B"));
    }

    void paintsTheColourClasses() {
        std::vector<ScoreRow> rows(1);
        rows[0].setCell(ColDate, "2026/12/01");
        rows[0].setCell(3, "240");
        rows[0].setCell(4, "101");
        // "---" is also set so cell 5 holds text with no score.
        rows[0].setCell(5, "---");
        ScoreListModel model;
        model.setRows(rows);
        ScoreListView view;
        view.setScoreModel(&model);
        view.resize(700, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        auto cellImage = [&](int column) {
            const QImage image = view.viewport()->grab().toImage();
            // The cell's rectangle, shrunk by a pixel on each side to leave out the grid lines.
            return std::make_pair(image, view.visualRect(model.index(0, column)).adjusted(1, 1, -1, -1));
        };
        auto [image, rect240] = cellImage(3);
        // 240 is drawn in red; 101 gets no red, but some dark pixels show its text is drawn in
        // black.
        QVERIFY2(hasPixelOf(image, rect240, isRed), "240 in the high colour");
        const QRect rect101 = view.visualRect(model.index(0, 4)).adjusted(1, 1, -1, -1);
        QVERIFY(!hasPixelOf(image, rect101, isRed));
        QVERIFY2(hasPixelOf(image, rect101, [](QColor c) { return c.lightness() < 100; }), "101 in black");

        ColorSettings off;
        off.Score = off.Series = false;
        view.setColorSettings(off);
        // Grabbed again after the switch, since the first image shows the old drawing.
        auto [plain, rect] = cellImage(3);
        QVERIFY(!hasPixelOf(plain, rect, isRed));
        QVERIFY2(hasPixelOf(plain, rect, [](QColor c) { return c.lightness() < 100; }), "drawn by the list");
    }

    // A dark desktop theme: every cell's text, plain or in a class colour,
    // reads on the list's background, and so it does in a light one.
    void textReadsInLightAndDarkPalettes() {
        std::vector<ScoreRow> rows(1);
        rows[0].setCell(ColDate, "2026/12/01");
        rows[0].setCell(3, "240");  // high: red
        rows[0].setCell(4, "150");  // no class
        rows[0].setCell(5, "80");   // low: blue
        ScoreListModel model;
        model.setRows(rows);
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QPalette light;
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
        light.setColor(QPalette::Text, Qt::black);
        for (const QPalette& palette : {light, dark}) {
            ScoreListView view;
            view.setPalette(palette);
            view.setScoreModel(&model);
            view.resize(700, 120);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            const QImage image = view.viewport()->grab().toImage();
            for (int column : {static_cast<int>(ColDate), 3, 4, 5}) {
                const QRect rect = view.visualRect(model.index(0, column)).adjusted(1, 1, -1, -1);
                // The inner rectangle's top-left pixel is taken as the cell's background.
                const QColor base = image.pixelColor(rect.topLeft());
                // A ratio of 1 is the least possible, so a cell with no text pixels stays at 1 and
                // fails the 4.5 check.
                double best = 1;
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        best = std::max(best, contrastRatio(image.pixelColor(x, y), base));
                // At least one pixel in each cell, plain or in a class colour, must reach a
                // contrast of 4.5 with that background, in both palettes.
                QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("column %1 on %2: contrast %3")
                                                     .arg(column)
                                                     .arg(base.name())
                                                     .arg(best)));
            }
        }
    }

    void readableColours() {
        const struct {
            QColor colour, background;
        } cases[] = {
            {Qt::red, Qt::white},    {Qt::blue, Qt::white},          {Qt::blue, QColor(0x2b, 0x2b, 0x2b)},
            {Qt::red, Qt::black},    {QColor(0, 160, 0), Qt::white}, {Qt::yellow, Qt::white},
            {Qt::black, Qt::black},  {Qt::white, Qt::white},         {QColor(0x30, 0x8c, 0xc6), QColor(0x30, 0x8c, 0xc6)},
        };
        for (const auto& c : cases) {
            const QColor drawn = readableOn(c.colour, c.background);
            QVERIFY2(contrastRatio(drawn, c.background) >= 4.5, qPrintable(c.colour.name() + " on " + c.background.name()));
            // A colour already readable on its background is returned unchanged.
            if (contrastRatio(c.colour, c.background) >= 4.5) QCOMPARE(drawn, c.colour);
        }
        // Made readable, a class colour keeps its hue.
        QCOMPARE(readableOn(Qt::blue, QColor(0x2b, 0x2b, 0x2b)).hue(), QColor(Qt::blue).hue());
        QCOMPARE(readableOn(Qt::yellow, Qt::white).hue(), QColor(Qt::yellow).hue());
    }

    void rebuildOfALargeBook() {
        // 5000 copies of one row, so the sort below compares nothing but equal names.
        std::vector<ScoreRow> rows(5000, sortRow("2026/12/01", "ボウル西", "x"));
        ScoreListModel model;
        ScoreListView view;
        view.setScoreModel(&model);
        model.setRows(std::move(rows));
        QCOMPARE(model.rowCount(), 5000);
        QCOMPARE(model.index(4999, ColCentre).data().toString(), QStringLiteral("ボウル西"));
        model.sortByColumnClick(ColCentre);
        QCOMPARE(model.rowCount(), 5000);
        QCOMPARE(model.index(0, ColCentre).data().toString(), QStringLiteral("ボウル西"));
    }
};

// QTEST_MAIN makes the application object the widgets need; the moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(ScoreListTest)
#include "score_list_test.moc"
