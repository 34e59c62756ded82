// The help names every command of the menus by the caption the menu shows
// and every form by its title, so that a reader finds each one and a renamed
// command cannot go unnoticed.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/action_table.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;

std::string allPages() {
    std::string text;
    for (const auto& entry : fs::directory_iterator(fs::path(PINZO_DATA) / "help")) {
        if (entry.path().extension() != ".html") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        text += s.str();
    }
    return text;
}

// The caption as the menu shows it: "データの追加・修正(&A)..." reads
// "データの追加・修正(A)...", "&&" a single "&" (written "&amp;" in a page).
std::string shown(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += "&amp;";
            ++i;
        }
    }
    return out;
}

void expectNamed(const std::string& pages, std::string_view caption, int& named) {
    const std::string quoted = "「" + shown(caption) + "」";
    EXPECT_NE(pages.find(quoted), std::string::npos) << "the help never names " << quoted;
    ++named;
}

void expectItems(const std::string& pages, std::span<const char* const> names, int& named) {
    for (const char* name : names) {
        if (name == nullptr) continue;
        const ActionEntry* a = findActionEntry(name);
        ASSERT_NE(a, nullptr) << name;
        expectNamed(pages, a->caption, named);
    }
}

TEST(HelpCoverage, EveryMenuCommandByItsCaption) {
    const std::string pages = allPages();
    ASSERT_FALSE(pages.empty());
    int named = 0;
    for (const MenuDef& menu : mainMenus()) {
        expectNamed(pages, menu.title, named);
        for (const MenuItem& item : menu.items) {
            if (item.action == nullptr) continue;
            // The file history's items show file names, known only at run time.
            if (std::string_view(item.action).starts_with("HistoryAction")) continue;
            const ActionEntry* a = findActionEntry(item.action);
            ASSERT_NE(a, nullptr) << item.action;
            // A hidden item is only its shortcut, told with the key.
            if (!a->visible) continue;
            expectNamed(pages, a->caption, named);
            expectItems(pages, item.submenu, named);
        }
    }
    // The walk reached every command there is: each visible action lies in
    // some menu.
    int commands = 0;
    for (const ActionEntry& a : actionEntries()) {
        if (a.visible && !std::string_view(a.name).starts_with("HistoryAction")) ++commands;
    }
    EXPECT_EQ(named, commands + static_cast<int>(mainMenus().size()));
}

// Each dialog drawn as a form is named by its title, as the reader sees it.
TEST(HelpCoverage, EveryFormByItsTitle) {
    const std::string pages = allPages();
    const std::string before = R"(<property name="windowTitle"><string>)";
    int forms = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(PINZO_DIALOGS))) {
        if (entry.path().extension() != ".ui") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const std::string form = s.str();
        const std::size_t at = form.find(before);
        ASSERT_NE(at, std::string::npos) << entry.path() << " has no title";
        const std::size_t start = at + before.size();
        const std::string title = form.substr(start, form.find('<', start) - start);
        EXPECT_NE(pages.find("「" + title + "」"), std::string::npos) << "the help never names 「" << title << "」";
        ++forms;
    }
    EXPECT_GT(forms, 0) << "no forms found in dialogs/";
}

TEST(HelpCoverage, CaptionsAsTheMenuShowsThem) {
    EXPECT_EQ(shown("データの追加・修正(&A)..."), "データの追加・修正(A)...");
    EXPECT_EQ(shown("昇順＆最新(&N)"), "昇順＆最新(N)");
    EXPECT_EQ(shown("A&&B"), "A&amp;B");
}

}  // namespace
}  // namespace pinzo
