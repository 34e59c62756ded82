// The main() of the window tests: GoogleTest inside a QApplication that
// draws off-screen.

#include <QApplication>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>

namespace {

// On Windows the native settings store is the registry, which
// QSettings::setPath does not move: every test gets an empty
// HKEY_CURRENT_USER of its own instead, so that no test sees another's
// settings and the user's own are never read or touched.
class RegistrySandbox : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS ||
            RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot give the test a registry of its own";
        }
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
    }

private:
    std::wstring name_ = L"Software\\pinzo-test-" + std::to_wstring(GetCurrentProcessId());
    HKEY key_ = nullptr;
};

}  // namespace
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistrySandbox);
#endif
    return RUN_ALL_TESTS();
}
