#include "dialogs/placed_dialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "dialogs/accessible_names.h"
#include "dialogs/dialog_text.h"
#include "dialogs/number_edit.h"

namespace pinzo {

PlacedDialog::PlacedDialog(DialogPosition position, Prompter& prompter, QWidget* parent)
    : QDialog(parent), position_(position), prompter_(prompter) {}

std::pair<QPushButton*, QPushButton*> addOkCancelButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QString::fromUtf8(dialog_text::kOk), dialog);
    ok->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(QString::fromUtf8(dialog_text::kCancel), dialog);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return {ok, cancel};
}

QButtonGroup* radioGroup(QGroupBox* box) {
    auto* group = new QButtonGroup(box);
    for (int i = 0;; ++i) {
        auto* item = box->findChild<QRadioButton*>(box->objectName() + QStringLiteral("Item") + QString::number(i));
        if (!item) break;
        group->addButton(item, i);
    }
    return group;
}

void PlacedDialog::addOkCancelRow(QBoxLayout* layout) {
    const auto [ok, cancel] = addOkCancelButtons(this, layout);
    bindOkCancel(ok, cancel);
}

void PlacedDialog::bindOkCancel(QPushButton* ok, QPushButton* cancel) {
    ok_ = ok;
    cancel_ = cancel;
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &PlacedDialog::okPressed);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PlacedDialog::finishForm() {
    for (auto* edit : findChildren<NumberEdit*>()) edit->checkOnLeave(&prompter_, cancel_);
    for (auto* upDown : findChildren<UpDown*>()) {
        if (upDown->buddy()) continue;
        const QString suffix = QStringLiteral("UpDown");
        QString name = upDown->objectName();
        if (!name.endsWith(suffix)) continue;
        name.chop(suffix.size());
        if (auto* edit = findChild<NumberEdit*>(name + QStringLiteral("EditMemo"))) upDown->setBuddy(edit);
    }
    nameForScreenReaders(*this);
    fitScreen();
    place();
}

QSize PlacedDialog::screenRoom() const {
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    // Room for the window's frame and title bar.
    return screen->availableGeometry().size() - QSize(16, 48);
}

void PlacedDialog::fitScreen() {
    QLayout* top = layout();
    const QSize room = screenRoom();
    if (!room.isValid() || !top) return;
    const QSize hint = sizeHint();
    if (hint.height() <= room.height() && hint.width() <= room.width()) return;
    // On a small screen or with large fonts the form's largest part scrolls,
    // so that OK and キャンセル stay on the screen.
    QWidget* largest = nullptr;
    for (int i = 0; i < top->count(); ++i) {
        QWidget* w = top->itemAt(i)->widget();
        if (w && (!largest || w->sizeHint().height() > largest->sizeHint().height())) largest = w;
    }
    if (!largest) return;
    auto* area = new QScrollArea(this);
    area->setObjectName(largest->objectName() + QStringLiteral("ScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    delete top->replaceWidget(largest, area);
    area->setWidget(largest);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMaximumSize(room);
    resize(std::min(hint.width() + bar, room.width()), std::min(hint.height(), room.height()));
}

void PlacedDialog::placeAt(DialogPosition position) {
    // A panel with a layout of its own learns that its texts grew only in the
    // event loop, and a dialog shown before is not laid out anew when shown:
    // it would first show them at the sizes of the last showing. Inner panels
    // first, as their sizes make the outer ones'.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        if (QLayout* inner = (*it)->layout()) inner->activate();
    }
    position_ = position;
    place();
}

void PlacedDialog::place() {
    if (!findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) adjustSize();
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize size = frameGeometry().size();
    const QPoint stored(position_.Left, position_.Top);
    QScreen* screen = position_.placed() ? QGuiApplication::screenAt(stored) : nullptr;
    // A place on a screen that is gone, or one the dialog would hang over
    // the edge of, is no place to open at.
    const bool onScreen = screen && screen->availableGeometry().contains(QRect(stored, size));
    if (onScreen) {
        move(stored);
    } else if (main) {
        // Halves truncated toward zero, as the stored places were computed.
        const QRect m = main->frameGeometry();
        move(m.x() + (m.width() - size.width()) / 2, m.y() + (m.height() - size.height()) / 2);
    } else if (position_.placed()) {
        QScreen* first = QGuiApplication::primaryScreen();
        const QRect area = first ? first->availableGeometry() : QRect(0, 0, 1024, 768);
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    }
    if (main || position_.placed()) position_ = {x(), y()};
}

void PlacedDialog::okPressed() {
    if (OkButtonClick()) accept();
}

void PlacedDialog::done(int result) {
    position_ = {x(), y()};
    QDialog::done(result);
}

}  // namespace pinzo
