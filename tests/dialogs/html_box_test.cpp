// The export dialog: its form, the size modes of both charts, the page to
// the browser and to a file, the chart images in both formats, the range
// check and every failure message.

#include "dialogs/html_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "dialogs/number_edit.h"
#include "platform/qt_text.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::child;
using test::ChosenFiles;
using test::ScriptedPrompter;
using test::TempDir;

using test::q;
// Builds the QString form of a filesystem path from its narrow string, so the paths the dialog
// reports can be compared with the ones the test built.
QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The user's own folder for the browser's page inside the shared one.
std::filesystem::path ownFolder(const std::filesystem::path& shared) {
    // The tests expect the browser page to go into this subfolder, named by
    // test::privateFolderName(), and never straight into the shared temporary folder.
    return shared / test::privateFolderName();
}

// The window's side: a page, two charts of their own colour, the open
// command and the status bar, all recorded.
class FakeWindow : public ExportAccess {
public:
    // The page is held as CP932 bytes; the browser and save tests compare the written file with
    // these bytes exactly.
    std::string page = toCp932(q("<html>\r\n<title>年間スコア</title>\r\n</html>\r\n"));
    // The title feeds the suggested file names, so the chart cases expect it after the chart's
    // prefix, as in "得点分布_年間スコア [2026年]".
    QString title = q("年間スコア [2026年]");
    // The Point chart reports this size as its screen size, and the Avg chart reports it 10 larger
    // each way, so the original-size mode exports 333x187 and 343x197.
    QSize screen{333, 187};
    // Returned by openFile, so a test can make opening the page in the browser fail.
    bool opens = true;
    // Every path passed to openFile and every status text is appended here, so a test can check
    // both what was sent and how many times.
    QStringList opened, statuses;
    // Mutable because chartImage is const yet logs each size it is asked to draw.
    mutable std::vector<QSize> drawn;

    std::string htmlPage() const override { return page; }
    QString periodTitle() const override { return title; }
    QSize chartSize(ExportChart chart) const override {
        // Adding QSize(10, 10) to the Avg chart keeps the two charts' original sizes apart, so a
        // mixed-up chart shows up as a wrong image size.
        return chart == ExportChart::Point ? screen : screen + QSize(10, 10);
    }
    QImage chartImage(ExportChart chart, const QSize& size) const override {
        drawn.push_back(size);
        QImage image(size, QImage::Format_RGB32);
        // Red for Point and blue for Avg lets the image test tell, from the middle pixel, which
        // chart was exported.
        image.fill(chart == ExportChart::Point ? Qt::red : Qt::blue);
        return image;
    }
    bool openFile(const QString& path) override {
        opened << path;
        return opens;
    }
    void showStatus(const QString& text) override { statuses << text; }
};

// Each test case builds a fresh Fixture, so no settings, recorded calls or files carry over from
// one case to the next.
struct Fixture {
    TempDir dir;
    FakeWindow window;
    HtmlSettings settings;
    ScriptedPrompter prompter;
    ChosenFiles files;

    Fixture() {
        // The HTML folder is the temporary directory itself; the two chart folders are subpaths
        // that are never created, and the tests expect the save dialog to be offered exactly these
        // strings.
        settings.HTMLInitDir = toCp932(qpath(dir.path()));
        settings.PointChartLInitDir = toCp932(qpath(dir / "point"));
        settings.AvgChartInitDir = toCp932(qpath(dir / "avg"));
    }
    // The dialog gets a default position and has its temporary folder set to dir/tmp before it is
    // shown; the folder is created only after setTemporaryFolder, and one failure test points it
    // at a folder that never exists.
    std::unique_ptr<THTMLBox> open() {
        auto box = std::make_unique<THTMLBox>(window, settings, DialogPosition{}, prompter, files);
        box->setTemporaryFolder(qpath(dir / "tmp"));
        std::filesystem::create_directories(dir / "tmp");
        box->show();
        return box;
    }
};

// The tests expect OK to export a chart only while the chart tab is current; otherwise it exports
// the HTML page.
void chartPage(THTMLBox& box) {
    auto* pages = child<QTabWidget>(box, "HTMLPageControl");
    pages->setCurrentWidget(child<QWidget>(box, "ChartTabSheet"));
}

// click goes through QAbstractButton::click, so the button emits its signals just as it would for
// a user's click.
void click(QWidget& box, const char* name) { child<QAbstractButton>(box, name)->click(); }
bool checked(QWidget& box, const char* name) { return child<QAbstractButton>(box, name)->isChecked(); }
NumberEdit* edit(QWidget& box, const char* name) { return child<NumberEdit>(box, name); }

TEST(HTMLBox, CaptionsAndTheFormsOwnSettings) {
    Fixture f;
    auto box = f.open();
    EXPECT_EQ(box->windowTitle(), q("ブラウザorファイルに出力"));
    auto* pages = child<QTabWidget>(*box, "HTMLPageControl");
    // Exactly two tabs are expected, with the HTML tab current when the dialog opens.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), q("HTML形式(*.htm) 出力"));
    EXPECT_EQ(pages->tabText(1), q("チャート出力"));
    EXPECT_EQ(pages->currentWidget()->objectName(), q("HTMLTabSheet"));
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"HTMLRadioGroupItem0", "ブラウザでファイル内容を確認する(&B)"},
        {"HTMLRadioGroupItem1", "ファイルをディスクに保存する(&S)"},
        {"PointChartRadioButton", "得点分布表(&P)"},
        {"AvgChartRadioButton", "アベレージ表(&A)"},
        {"StandardRadioButton", "標準 200x160(&S)"},
        {"ExistRadioButton", "原寸(&E)"},
        {"DesignateRadioButton", "指定(&D)"},
        {"OkButton", "OK"},
        {"CancelButton", "キャンセル"},
    };
    // Streaming the object name after each check names the failing button when a caption differs.
    for (const auto& [name, caption] : buttons) EXPECT_EQ(child<QAbstractButton>(*box, name)->text(), q(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> groups = {
        {"HTMLRadioGroup", " ファイルの処理方法 "},
        {"ChartGroupBox", " 対象となるチャート "},
        {"SizeGroupBox", " ファイル出力する大きさ "},
    };
    for (const auto& [name, title] : groups) EXPECT_EQ(child<QGroupBox>(*box, name)->title(), q(title)) << name;
    EXPECT_EQ(child<QLabel>(*box, "ChartWidthLabel")->text(), q("幅(&W) :"));
    EXPECT_EQ(child<QLabel>(*box, "ChartHeightLabel")->text(), q("高さ(&H) :"));
    // The defaults are the browser mode and the Point chart.
    EXPECT_TRUE(checked(*box, "HTMLRadioGroupItem0"));
    EXPECT_TRUE(checked(*box, "PointChartRadioButton"));
    EXPECT_TRUE(child<QPushButton>(*box, "OkButton")->isDefault());
    const struct {
        const char* field;
        int minimum, maximum;
        const char* upDown;
    } fields[] = {{"ChartWidthEditMemo", 160, 1600, "ChartWidthUpDown"},
                  {"ChartHeightEditMemo", 120, 1200, "ChartHeightUpDown"}};
    // Width takes 160 to 1600 and height 120 to 1200, each at most 4 characters, and each spin
    // control steps by 10 and is tied to its own field as buddy.
    for (const auto& c : fields) {
        EXPECT_EQ(edit(*box, c.field)->minimum(), c.minimum) << c.field;
        EXPECT_EQ(edit(*box, c.field)->maximum(), c.maximum) << c.field;
        EXPECT_EQ(edit(*box, c.field)->maxLength(), 4) << c.field;
        EXPECT_EQ(child<UpDown>(*box, c.upDown)->increment(), 10) << c.upDown;
        EXPECT_EQ(child<UpDown>(*box, c.upDown)->buddy(), edit(*box, c.field)) << c.upDown;
    }
}

// Each case stores one size mode for the Avg chart while the Point chart is fixed at the
// designated mode, so switching charts must change the shown mode and sizes.
TEST(HTMLBox, EachChartShowsItsOwnSizeMode) {
    const struct {
        int stored;
        const char* radio;
        bool fieldsOn;
        int keptAs;
    } cases[] = {
        {0, "StandardRadioButton", false, 0},
        {1, "ExistRadioButton", false, 1},
        {2, "DesignateRadioButton", true, 2},
        {7, "StandardRadioButton", false, 0},  // an unknown mode shows, and becomes, the standard size
    };
    for (const auto& c : cases) {
        Fixture f;
        f.settings.AvgSize = c.stored;
        f.settings.AvgWidth = 640;
        f.settings.AvgHeight = 480;
        f.settings.PointSize = 2;
        f.settings.PointWidth = 2000;  // outside the spin range
        f.settings.PointHeight = 130;
        auto box = f.open();
        chartPage(*box);
        // The Point chart is shown first: its mode 2 checks the designated button, its width 2000
        // is shown clamped to 1600, and the height 130 is in range and shown as it is.
        EXPECT_TRUE(checked(*box, "DesignateRadioButton"));
        EXPECT_EQ(edit(*box, "ChartWidthEditMemo")->text(), q("1600"));
        EXPECT_EQ(edit(*box, "ChartHeightEditMemo")->text(), q("130"));

        // Switching to the Avg chart must show that chart's own mode and sizes in place of the
        // Point chart's.
        click(*box, "AvgChartRadioButton");
        EXPECT_TRUE(checked(*box, c.radio)) << c.stored;
        EXPECT_EQ(edit(*box, "ChartWidthEditMemo")->text(), q("640"));
        EXPECT_EQ(edit(*box, "ChartHeightEditMemo")->text(), q("480"));
        // All six size widgets are enabled only in the designated mode, which is case 2.
        for (const char* name : {"ChartWidthLabel", "ChartWidthEditMemo", "ChartWidthUpDown", "ChartHeightLabel",
                                 "ChartHeightEditMemo", "ChartHeightUpDown"}) {
            EXPECT_EQ(child<QWidget>(*box, name)->isEnabled(), c.fieldsOn) << c.stored << " " << name;
        }
        // For the unknown mode 7, showing the chart also rewrites its stored mode to 0.
        EXPECT_EQ(box->settings().AvgSize, c.keptAs);
        EXPECT_EQ(box->settings().PointSize, 2);
        EXPECT_EQ(box->settings().PointWidth, 2000) << "shown within range, stored only when changed";
    }
}

TEST(HTMLBox, SizeChoicesAreKeptPerChartAtOnce) {
    Fixture f;
    auto box = f.open();
    chartPage(*box);
    // A size choice is stored as soon as it is clicked, without waiting for OK.
    click(*box, "ExistRadioButton");
    EXPECT_EQ(box->settings().PointSize, 1);
    click(*box, "AvgChartRadioButton");
    click(*box, "DesignateRadioButton");
    EXPECT_EQ(box->settings().AvgSize, 2);
    EXPECT_EQ(box->settings().PointSize, 1);
    // The spin buttons step by 10 and store what they show.
    auto buttons = child<UpDown>(*box, "ChartWidthUpDown")->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The first tool button steps up: the default width of 200 becomes 210; further down, the
    // second steps the default height of 160 down to 150.
    buttons[0]->click();
    EXPECT_EQ(edit(*box, "ChartWidthEditMemo")->text(), q("210"));
    EXPECT_EQ(box->settings().AvgWidth, 210);
    child<UpDown>(*box, "ChartHeightUpDown")->findChildren<QToolButton*>()[1]->click();
    EXPECT_EQ(box->settings().AvgHeight, 150);
    // The Avg chart's spin buttons leave the Point chart's default width of 200 unchanged.
    EXPECT_EQ(box->settings().PointWidth, 200);
    // Letters are refused.
    NumberEdit* width = edit(*box, "ChartWidthEditMemo");
    width->setFocus();
    width->selectAll();
    // Typing over the whole selection with "3a0x0" keeps only the digits, which gives "300".
    QTest::keyClicks(width, "3a0x0");
    EXPECT_EQ(width->text(), q("300"));
}

TEST(HTMLBox, PageToTheBrowserThroughATemporaryFile) {
    Fixture f;
    auto box = f.open();
    // The page is expected under the private subfolder with the fixed name スコア一覧.htm.
    const auto file = ownFolder(f.dir / "tmp") / std::filesystem::path(u8"スコア一覧.htm");
    // A page of the same name that someone left in the shared folder is not ours.
    test::writeBytes(f.dir / "tmp" / std::filesystem::path(u8"スコア一覧.htm"), "someone else's");
    click(*box, "OkButton");
    EXPECT_EQ(test::readBytes(file), f.window.page);
    // The private folder is expected to carry owner permissions only and no group or other bits.
    EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(test::readBytes(f.dir / "tmp" / std::filesystem::path(u8"スコア一覧.htm")), "someone else's");
    EXPECT_EQ(f.window.opened, QStringList{qpath(file)});
    EXPECT_TRUE(f.window.statuses.isEmpty());
    EXPECT_TRUE(box->isVisible()) << "OK leaves the dialog open";
    // The browser mode never asks for a file name.
    EXPECT_EQ(f.files.saveAsked, 0);
    // A longer earlier file is left in place, so the second export must truncate it: the file must
    // equal the new page exactly, without the old tail.
    test::writeBytes(file, "an earlier page, longer than the new one ......");
    click(*box, "OkButton");
    EXPECT_EQ(test::readBytes(file), f.window.page);
    EXPECT_EQ(f.window.opened.size(), 2);
    // Neither export showed any message box.
    EXPECT_TRUE(f.prompter.boxes.empty());
}

#ifndef _WIN32
// (The temporary folder of Windows is the user's own: nobody else plants there.)
TEST(HTMLBox, WhatAnotherUserPlantedInTheSharedFolderIsNeverWrittenThrough) {
    // Four things another user could leave at the private folder's path: a link to a folder, a
    // link to a file, a plain file, and a real folder that everyone may open.
    enum Plant { LinkToFolder, LinkToFile, File, OpenFolder };
    const struct {
        Plant plant;
        const char* message;
    } cases[] = {
        {LinkToFolder, "HTML形式のファイルが出力できません。\n「%1」はフォルダではないため、一時フォルダとして使えません。"},
        {LinkToFile, "HTML形式のファイルが出力できません。\n「%1」はフォルダではないため、一時フォルダとして使えません。"},
        {File, "HTML形式のファイルが出力できません。\n「%1」はフォルダではないため、一時フォルダとして使えません。"},
        {OpenFolder, "HTML形式のファイルが出力できません。\n一時フォルダ「%1」はほかのユーザーも開けるため使えません。"},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto box = f.open();
        std::filesystem::create_directories(f.dir / "home");
        const auto score = f.dir / "home" / "score.txt";
        test::writeBytes(score, "the victim's");
        // Each plant is made at the exact path of the private folder before OK is pressed.
        const auto planted = ownFolder(f.dir / "tmp");
        switch (c.plant) {
        case LinkToFolder: std::filesystem::create_directory_symlink(f.dir / "home", planted); break;
        case LinkToFile: std::filesystem::create_symlink(score, planted); break;
        case File: test::writeBytes(planted, "planted"); break;
        case OpenFolder:
            std::filesystem::create_directory(planted);
            ::chmod(planted.c_str(), 0777);
            break;
        }
        // OkButtonClick returns false when nothing was exported.
        EXPECT_FALSE(box->OkButtonClick());
        ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.plant;
        EXPECT_EQ(f.prompter.boxes[0].kind, q("error"));
        // %1 is filled with the planted path; the three kinds that are not a real folder share one
        // message, and the folder open to everyone gets its own.
        EXPECT_EQ(f.prompter.boxes[0].text, q(c.message).arg(qpath(planted)));
        // The file that a link points to keeps its content, and its folder still holds only that
        // file, so nothing was written through either link.
        EXPECT_EQ(test::readBytes(score), "the victim's");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir / "home"), {}), 1) << "nothing written there";
        EXPECT_TRUE(f.window.opened.isEmpty());
    }
}

#endif

TEST(HTMLBox, PageToAChosenFileRemembersItsFolder) {
    Fixture f;
    // The title contains '/', '<' and '>', each of which is expected to become '_' in the
    // suggested name "DB_1 _年間_", while the space stays.
    f.window.title = q("DB/1 <年間>");
    auto box = f.open();
    click(*box, "HTMLRadioGroupItem1");
    std::filesystem::create_directories(f.dir / "pages");
    // The stub returns this path as the user's choice of file.
    f.files.save = qpath(f.dir / "pages" / "mine.htm");
    click(*box, "OkButton");
    EXPECT_EQ(test::readBytes(f.dir / "pages" / "mine.htm"), f.window.page);
    // The save dialog is expected to open in HTMLInitDir, which the fixture set to the temporary
    // directory.
    EXPECT_EQ(f.files.asked.folder, qpath(f.dir.path()));
    EXPECT_EQ(f.files.asked.fileName, q("DB_1 _年間_")) << "a title as a file name";
    EXPECT_EQ(f.files.asked.defaultSuffix, q("htm"));
    // The filter is written as description|pattern pairs.
    EXPECT_EQ(f.files.asked.filter, q("HTMLファイル(*.htm;*.html)|*.htm;*.html"));
    // After a save, HTMLInitDir holds the folder of the chosen file, as CP932.
    EXPECT_EQ(box->settings().HTMLInitDir, toCp932(qpath(f.dir / "pages")));
    EXPECT_EQ(f.window.statuses, QStringList{q("HTML形式でファイル出力しました。")});
    // Saving to a file does not open the page in the browser.
    EXPECT_TRUE(f.window.opened.isEmpty());
    EXPECT_TRUE(box->isVisible());

    f.files.save.clear();  // cancelled
    // Cancelling the file choice returns false and adds neither a status text nor a message box.
    EXPECT_FALSE(box->OkButtonClick());
    EXPECT_EQ(f.window.statuses.size(), 1);
    EXPECT_TRUE(f.prompter.boxes.empty());
}

TEST(HTMLBox, ChartImagesInEverySizeModeAndBothFormats) {
    enum Mode { Standard, Exist, Designate };
    const struct {
        bool avg;
        Mode mode;
        // filter is the filter index the stub reports as chosen: 1 for BMP and 2 for JPEG, and the
        // file's extension matches it.
        int filter;
        QSize size;
        const char* format;
        const char* name;
    } cases[] = {
        {false, Standard, 1, {200, 160}, "bmp", "得点分布_年間スコア [2026年]"},
        {false, Exist, 2, {333, 187}, "jpeg", "得点分布_年間スコア [2026年]"},
        {false, Designate, 1, {1600, 120}, "bmp", "得点分布_年間スコア [2026年]"},
        {true, Standard, 2, {200, 160}, "jpeg", "月間アベ_年間スコア [2026年]"},
        {true, Exist, 1, {343, 197}, "bmp", "月間アベ_年間スコア [2026年]"},
        {true, Designate, 2, {160, 1200}, "jpeg", "月間アベ_年間スコア [2026年]"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Both charts store sizes at the ends of their ranges, so the designated mode must export
        // 1600x120 or 160x1200 unchanged.
        f.settings.PointWidth = f.settings.AvgWidth = c.avg ? 160 : 1600;
        f.settings.PointHeight = f.settings.AvgHeight = c.avg ? 1200 : 120;
        auto box = f.open();
        chartPage(*box);
        if (c.avg) click(*box, "AvgChartRadioButton");
        click(*box, c.mode == Standard ? "StandardRadioButton"
                    : c.mode == Exist  ? "ExistRadioButton"
                                       : "DesignateRadioButton");
        std::filesystem::create_directories(f.dir / "images");
        const auto file = f.dir / "images" / (std::string("chart.") + c.format);
        f.files.save = qpath(file);
        f.files.saveFilter = c.filter;
        // The clipboard is filled first so the test can show that exporting an image does not put
        // it there.
        QApplication::clipboard()->setText(q("the user's own text"));
        EXPECT_TRUE(box->OkButtonClick()) << c.name;

        QImageReader reader(qpath(file));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), c.size) << c.name;
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        // JPEG shifts the colours a little, so the check is a threshold on the chart's own channel
        // and not an exact colour.
        EXPECT_EQ(c.avg ? middle.blue() > 200 : middle.red() > 200, true) << c.name << " is the chosen chart";
        EXPECT_EQ(f.files.asked.fileName, q(c.name));
        // Each chart's save dialog opens in that chart's own initial folder.
        EXPECT_EQ(f.files.asked.folder, qpath(f.dir / (c.avg ? "avg" : "point")));
        // The default suffix is bmp whichever filter is chosen.
        EXPECT_EQ(f.files.asked.defaultSuffix, q("bmp"));
        EXPECT_EQ(f.files.asked.filter, q("BMPファイル(*.bmp)|*.bmp|JPEGファイル(*.jpg)|*.jpg"));
        const std::string folder = toCp932(qpath(f.dir / "images"));
        // Only the exported chart's folder becomes the images folder; the other chart's folder
        // keeps its fixture value.
        EXPECT_EQ(c.avg ? box->settings().AvgChartInitDir : box->settings().PointChartLInitDir, folder);
        EXPECT_EQ(c.avg ? box->settings().PointChartLInitDir : box->settings().AvgChartInitDir,
                  toCp932(qpath(f.dir / (c.avg ? "point" : "avg"))));
        EXPECT_EQ(f.window.statuses, QStringList{q("チャート表をファイル出力しました。")});
        EXPECT_EQ(QApplication::clipboard()->text(), q("the user's own text")) << "the clipboard is left alone";
        EXPECT_TRUE(f.prompter.boxes.empty());
        EXPECT_TRUE(box->isVisible());
    }
}

TEST(HTMLBox, JpegIsWrittenAtQuality75) {
    // A larger file at a higher quality: the same picture at 75 and at 100.
    Fixture f;
    // With the original size, the export is a 400x300 red picture, the same as the one built
    // below.
    f.window.screen = {400, 300};
    auto box = f.open();
    chartPage(*box);
    click(*box, "ExistRadioButton");
    f.files.save = qpath(f.dir / "chart.jpg");
    f.files.saveFilter = 2;
    ASSERT_TRUE(box->OkButtonClick());
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray at75, at100;
    {
        QBuffer buffer(&at75);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 75);
    }
    {
        QBuffer buffer(&at100);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 100);
    }
    // Qt's encodings at 75 and at 100 must differ, otherwise the byte comparison below could not
    // tell which quality was used.
    ASSERT_NE(at75.size(), at100.size());
    // The written file must be byte for byte the same as Qt's own JPEG encoding at quality 75.
    EXPECT_EQ(test::readBytes(f.dir / "chart.jpg"), at75.toStdString());
}

TEST(HTMLBox, EveryFailureKeepsTheDialogOpenAndTheFolders) {
    enum Export { Browser, Save, Bmp, Jpeg };
    const struct {
        Export what;
        const char* message;
    } cases[] = {
        {Browser, "HTML形式のファイルが出力できません。\n一時フォルダ「%1」を作成できません。"},
        {Save, "HTML形式のファイルが出力できません。"},
        {Bmp, "BMP形式のファイルが出力できません。"},
        {Jpeg, "JPEG形式のファイルが出力できません。"},
    };
    for (const auto& c : cases) {
        Fixture f;
        const HtmlSettings before = f.settings;
        auto box = f.open();
        // A folder that does not exist takes no file.
        box->setTemporaryFolder(qpath(f.dir / "gone"));
        f.files.save = qpath(f.dir / "gone" / "out.file");
        if (c.what == Save) click(*box, "HTMLRadioGroupItem1");
        if (c.what == Bmp || c.what == Jpeg) chartPage(*box);
        // Filter 2 selects JPEG; every other case reports filter 1, which is BMP.
        f.files.saveFilter = c.what == Jpeg ? 2 : 1;
        EXPECT_FALSE(box->OkButtonClick()) << c.message;
        ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.message;
        EXPECT_EQ(f.prompter.boxes[0].kind, q("error"));
        // Only the browser case names a folder: the private subfolder under gone, which cannot be
        // created.
        EXPECT_EQ(f.prompter.boxes[0].text, c.what == Browser ? q(c.message).arg(qpath(ownFolder(f.dir / "gone")))
                                                              : q(c.message));
        EXPECT_TRUE(f.window.statuses.isEmpty()) << c.message;
        EXPECT_TRUE(f.window.opened.isEmpty()) << c.message;
        // A failed export leaves every setting as it was, remembered folders included.
        EXPECT_EQ(box->settings(), before) << c.message;
        // No kind of export creates the missing folder.
        EXPECT_FALSE(std::filesystem::exists(f.dir / "gone"));
        EXPECT_TRUE(box->isVisible());
    }
    // Only a page that cannot be written in the user's own folder points to the disk.
    Fixture f;
    auto box = f.open();
    // A directory placed at the page's file name makes the write fail inside a private folder that
    // exists; the chmod to 0700 lets that folder pass the permission check, so the failure comes
    // only from the write itself.
    std::filesystem::create_directories(ownFolder(f.dir / "tmp") / std::filesystem::path(u8"スコア一覧.htm"));
#ifndef _WIN32
    ::chmod(ownFolder(f.dir / "tmp").c_str(), 0700);
#endif
    EXPECT_FALSE(box->OkButtonClick());
    ASSERT_EQ(f.prompter.boxes.size(), 1u);
    EXPECT_EQ(f.prompter.boxes[0].text,
              q("HTML形式のファイルが出力できません。\n対策：ハードディスクの空き容量を増やしてください..."));
}

TEST(HTMLBox, ADesignatedSizeOutOfRangeIsNotExported) {
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"ChartWidthEditMemo", "50", "正しい数値 ( 160 から 1600 まで ) を入力してください。"},
        {"ChartWidthEditMemo", "", "正しい数値 ( 160 から 1600 まで ) を入力してください。"},
        {"ChartHeightEditMemo", "1210", "正しい数値 ( 120 から 1200 まで ) を入力してください。"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Mode 2 is the designated size, so the typed width and height decide the export.
        f.settings.PointSize = 2;
        auto box = f.open();
        chartPage(*box);
        // setText changes the field without leaving it, so no editing-finished step has stored the
        // value.
        edit(*box, c.field)->setText(q(c.text));
        f.files.save = qpath(f.dir / "chart.bmp");
        EXPECT_FALSE(box->OkButtonClick());
        ASSERT_EQ(f.prompter.boxes.size(), 1u) << c.field << " " << c.text;
        EXPECT_EQ(f.prompter.boxes[0].text, q(c.message));
        // The range is checked before any file name is asked for.
        EXPECT_EQ(f.files.saveAsked, 0);
        // The fixture's default designated size of 200x160 stays stored when the typed value is
        // refused.
        EXPECT_EQ(box->settings().PointWidth, 200) << "the old designated size stays";
        EXPECT_EQ(box->settings().PointHeight, 160);
    }
    // A size typed and not yet left is the one exported.
    Fixture f;
    f.settings.PointSize = 2;
    auto box = f.open();
    chartPage(*box);
    // 800 lies inside 160..1600, so the export takes it with the stored height of 160 and stores
    // it as the width.
    edit(*box, "ChartWidthEditMemo")->setText(q("800"));
    f.files.save = qpath(f.dir / "chart.bmp");
    ASSERT_TRUE(box->OkButtonClick());
    EXPECT_EQ(QImage(qpath(f.dir / "chart.bmp")).size(), QSize(800, 160));
    EXPECT_EQ(box->settings().PointWidth, 800);
}

}  // namespace
}  // namespace pinzo
