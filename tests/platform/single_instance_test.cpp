// One running program per user: a second start hands over to the first.

#include "platform/single_instance.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace pinzo {
namespace {

TEST(SingleInstance, ASecondStartHandsOverToTheFirst) {
    const QString name = QStringLiteral("pinzoo-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    bool raised = false;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&raised] { raised = true; });
    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    for (int i = 0; i < 50 && !raised; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace pinzo
