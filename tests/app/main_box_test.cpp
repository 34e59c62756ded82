#include <QtTest>

#include "app/main_box.h"

class MainBoxTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheApplicationTitle() {
        pinzo::TMainBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), QStringLiteral("ピンゾー Ver.4.50"));
        QCOMPARE(box.minimumSize(), QSize(640, 480));
    }
};

QTEST_MAIN(MainBoxTest)
#include "main_box_test.moc"
