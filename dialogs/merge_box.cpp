/*
 * Builds the merge dialog in code: the title across the top, the two texts side by side in
 * read-only panes that do not wrap, and three buttons in a row below. Either keep button stores
 * its choice in keptOurs_ and accepts. Cancel rejects and leaves keptOurs_ at false, so a caller
 * must tell a rejection from a kept file version by the dialog's result.
 */
#include "dialogs/merge_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pinzo {

namespace {
namespace merge_text {
inline constexpr const char* kCaption = "変更の確認";
inline constexpr const char* kOurs = "このウィンドウの内容";
inline constexpr const char* kTheirs = "ファイルの内容";
inline constexpr const char* kKeepOurs = "このウィンドウの内容を残す(&W)";
inline constexpr const char* kKeepTheirs = "ファイルの内容を残す(&F)";
inline constexpr const char* kCancel = "キャンセル";
}  // namespace merge_text

QString u8(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TMergeBox::TMergeBox(const QString& title, const QString& ours, const QString& theirs, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MergeBox"));
    setWindowTitle(u8(merge_text::kCaption));
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("TitleLabel"));
    grid->addWidget(heading, 0, 0, 1, 2);
    // Puts a caption in row 1 and its pane in row 2 of the given column; each pane gets an object
    // name so it can be found by name.
    const auto pane = [this, grid](int column, const char* caption, const QString& text, const char* name) {
        grid->addWidget(new QLabel(u8(caption), this), 1, column);
        auto* view = new QPlainTextEdit(text, this);
        view->setObjectName(QString::fromLatin1(name));
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setMinimumSize(260, 220);
        grid->addWidget(view, 2, column);
    };
    pane(0, merge_text::kOurs, ours, "OursMemo");
    pane(1, merge_text::kTheirs, theirs, "TheirsMemo");
    auto* buttons = new QHBoxLayout;
    // No button is auto-default, so Enter by itself does not pick a version.
    const auto button = [this, buttons](const char* caption, const char* name) {
        auto* b = new QPushButton(u8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* keepOurs = button(merge_text::kKeepOurs, "OursButton");
    QPushButton* keepTheirs = button(merge_text::kKeepTheirs, "TheirsButton");
    // The stretch pushes Cancel to the right, away from the two keep buttons.
    buttons->addStretch();
    QPushButton* cancel = button(merge_text::kCancel, "CancelButton");
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The choice is stored before accept() so that it is set by the time the caller sees the
    // dialog accepted.
    connect(keepOurs, &QPushButton::clicked, this, [this] {
        keptOurs_ = true;
        accept();
    });
    connect(keepTheirs, &QPushButton::clicked, this, [this] {
        keptOurs_ = false;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace pinzo
