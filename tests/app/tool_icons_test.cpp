#include <QtTest>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "app/action_manager.h"

using pinzo::PinzoActionManager;

namespace {

// The tool bar actions that show a picture, in bar order; the database
// view buttons show text.
const QStringList kPictured = {
    QStringLiteral("NewFileAction"),
    QStringLiteral("OpenFileAction"),
    QStringLiteral("SaveFileAction"),
    QStringLiteral("HTMLAction"),
    QStringLiteral("PrevYearAction"),
    QStringLiteral("PrevMonthAction"),
    QStringLiteral("AppointAction"),
    QStringLiteral("NextMonthAction"),
    QStringLiteral("NextYearAction"),
    QStringLiteral("DataAction"),
    QStringLiteral("MemoAction"),
    QStringLiteral("ChartAction"),
    QStringLiteral("ColorAction"),
    QStringLiteral("TargetAction"),
    QStringLiteral("DBSetupAction"),
    QStringLiteral("EntryAction"),
    QStringLiteral("HelpTopicsAction"),
    QStringLiteral("AddDataAction"),
    QStringLiteral("DeleteDataAction"),
};

struct Coverage {
    int drawn = 0;  // pixels not fully transparent
    int soft = 0;   // of those, pixels only partly covered (blurred edges)
    int right = 0;  // one past the right-most and bottom-most drawn pixel
    int bottom = 0;
    double ink = 0;  // darkness against white, weighted by coverage
};

Coverage measure(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            ++c.drawn;
            if (qAlpha(p) < 255) ++c.soft;
            c.right = std::max(c.right, x + 1);
            c.bottom = std::max(c.bottom, y + 1);
            c.ink += (255 - qGray(p)) * qAlpha(p) / 255.0;
        }
    }
    return c;
}

}  // namespace

class ToolIconsTest : public QObject {
    Q_OBJECT
private slots:
    void exactlyTheDesignedButtonsShowAPicture() {
        PinzoActionManager manager;
        QMainWindow window;
        QStringList pictured;
        for (QToolBar* bar : manager.addToolBars(&window)) {
            QCOMPARE(bar->iconSize(), QSize(16, 16));
            for (QAction* a : bar->actions()) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
                if (button != nullptr && button->toolButtonStyle() != Qt::ToolButtonTextOnly) pictured << a->objectName();
            }
        }
        // A picture that fails to load leaves its button with text: it shows here.
        QCOMPARE(pictured, kPictured);
    }

    void picturesAreDrawnForTheScreenScale_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qreal>("ratio");
        for (const QString& name : kPictured) {
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s at %g", qPrintable(name), ratio) << name << ratio;
        }
    }
    void picturesAreDrawnForTheScreenScale() {
        QFETCH(QString, action);
        QFETCH(qreal, ratio);
        PinzoActionManager manager;
        const QIcon icon = manager.action(action)->icon();
        QVERIFY(!icon.isNull());

        const QPixmap normal = icon.pixmap(QSize(16, 16), ratio, QIcon::Normal);
        const QSize device = QSize(16, 16) * ratio;
        // Device pixels of their own, not a 16 pixel picture the painter stretches.
        QCOMPARE(normal.size(), device);
        QCOMPARE(normal.devicePixelRatio(), ratio);
        const Coverage drawn = measure(normal.toImage());
        QVERIFY2(drawn.drawn * 10 >= device.width() * device.height(), "hardly anything drawn");
        // Filling the square, not a 16 pixel picture in a corner of a larger one.
        QVERIFY2(drawn.right * 10 > device.width() * 7, qPrintable(QString::number(drawn.right)));
        QVERIFY2(drawn.bottom * 10 > device.height() * 7, qPrintable(QString::number(drawn.bottom)));

        const QPixmap disabled = icon.pixmap(QSize(16, 16), ratio, QIcon::Disabled);
        QCOMPARE(disabled.size(), device);
        QCOMPARE(disabled.devicePixelRatio(), ratio);
        QVERIFY(disabled.toImage() != normal.toImage());
        // Plainly paler, at every scale.
        const Coverage pale = measure(disabled.toImage());
        QVERIFY2(pale.ink * 2 <= drawn.ink, qPrintable(QStringLiteral("%1 vs %2").arg(pale.ink).arg(drawn.ink)));
    }

    void doubleScalePicturesAreSharp_data() {
        QTest::addColumn<QString>("action");
        for (const QString& name : kPictured) QTest::newRow(qPrintable(name)) << name;
    }
    void doubleScalePicturesAreSharp() {
        // A 16 pixel picture stretched to 32 gets a blurred rim of partly
        // covered pixels along every edge; drawn afresh at 32 it has fewer.
        QFETCH(QString, action);
        PinzoActionManager manager;
        const QIcon icon = manager.action(action)->icon();
        const QImage twice = icon.pixmap(QSize(16, 16), 2.0).toImage();
        const QImage stretched = icon.pixmap(QSize(16, 16), 1.0)
                                     .toImage()
                                     .scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Coverage sharp = measure(twice);
        const Coverage blurred = measure(stretched);
        QVERIFY(sharp.drawn > 0 && blurred.drawn > 0);
        QVERIFY2(sharp.soft * blurred.drawn * 2 <= blurred.soft * sharp.drawn,
                 qPrintable(QStringLiteral("soft %1/%2 drawn, %3/%4 when stretched")
                                .arg(sharp.soft)
                                .arg(sharp.drawn)
                                .arg(blurred.soft)
                                .arg(blurred.drawn)));
    }
};

QTEST_MAIN(ToolIconsTest)
#include "tool_icons_test.moc"
