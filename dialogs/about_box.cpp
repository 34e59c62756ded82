/*
 * Builds the about dialog: a bold title at one and a half times the default point size, with the
 * maker and licence lines centred beneath it, and a default OK button that accepts.
 */
#include "dialogs/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_text.h"

namespace pinzo {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(product_text::kApplicationTitle), this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    for (const char* line : {product_text::kMakerLine1, product_text::kMakerLine2, product_text::kLicenceLine}) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        layout->addWidget(l, 0, Qt::AlignHCenter);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The dialog is sized to its contents first so that rect() is final, then centred over the
    // parent's geometry; without a parent it is not moved.
    if (parent) {
        adjustSize();
        move(parent->geometry().center() - rect().center());
    }
}

}  // namespace pinzo
