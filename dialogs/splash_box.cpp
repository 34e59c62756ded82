/*
 * Builds the start-up greeting: greetingFor picks its headline from the stored settings version
 * and start counter, and TSplashBox shows it in a window on top that only its own timer closes,
 * after which it deletes itself.
 */
#include "dialogs/splash_box.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/settings/settings_text.h"

namespace pinzo {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

QString greetingFor(const std::string& version, int counter) {
    // Strings compare character by character, so a stored version ordered before the written one
    // counts as older; the first version gets a headline of its own.
    if (version < settings_text::kWrittenVersion)
        return u8(version == settings_text::kFirstVersion ? "ダウンロード" : "バージョンアップ");
    // Counter 40 gives the greeting and 41 gives none; 0 counts too.
    if (counter % 20 == 0) return u8("毎度、ご利用");
    return {};
}

TSplashBox::TSplashBox(const QString& greeting, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("SplashBox"));
    setWindowTitle(u8("お知らせ"));
    auto* layout = new QVBoxLayout(this);
    auto* message = label("MessageLabel", greeting, this);
    QFont f = message->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    message->setFont(f);
    message->setAlignment(Qt::AlignCenter);
    layout->addWidget(message);
    auto* thanks = label("ThanksLabel", u8("ありがとうございます！"), this);
    thanks->setAlignment(Qt::AlignCenter);
    layout->addWidget(thanks);
    layout->addWidget(label("MakerLabel", u8("ピンゾー Ver.4.50  ぱらみ"), this));
}

void TSplashBox::showFor(int milliseconds) {
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
    // Because the timer is tied to this box, it never fires into a deleted one. The flag is set
    // before close() because close() passes through reject(), which refuses until the flag is set.
    QTimer::singleShot(milliseconds, this, [this] {
        timeUp_ = true;
        close();
    });
}

void TSplashBox::reject() {
    if (timeUp_) QDialog::reject();
}

}  // namespace pinzo
