// The system's "open": a web address reaches it exactly as it was built.

#include "platform/desktop.h"

#include <gtest/gtest.h>

namespace pinzo {
namespace {

// Records the program and arguments instead of starting anything, and reports success so open()
// goes on as if the launch worked.
class RecordingStarts : public Desktop {
public:
    QString program;
    QStringList arguments;

protected:
    bool startDetached(const QString& p, const QStringList& a) override {
        program = p;
        arguments = a;
        return true;
    }
};

#if !defined(Q_OS_WIN)
TEST(Desktop, AWebAddressIsHandedOverUnchanged) {
    // Percent escapes, plus signs, tildes and an upper-case scheme are each things that
    // re-encoding or case folding would change.
    for (const char* address : {"http://example.com/rank.cgi?name=A+%31&team=%7Ex&pw=~%2B",
                                "HTTPS://example.com/a%2Fb?q=%41%42"}) {
        RecordingStarts desktop;
        ASSERT_TRUE(desktop.open(QString::fromLatin1(address)));
        // The address must arrive as a single argument, byte for byte as given.
        EXPECT_EQ(desktop.arguments, QStringList{QString::fromLatin1(address)});
#if defined(Q_OS_MACOS)
        EXPECT_EQ(desktop.program, "open");
#else
        EXPECT_EQ(desktop.program, "xdg-open");
#endif
    }
}
#endif

}  // namespace
}  // namespace pinzo
