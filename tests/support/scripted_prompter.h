#pragma once
// A prompter that records every box and answers from a script.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prompter.h"

namespace pinzo::test {

struct Box {
    QString kind;  // error, warning, confirm, retry, yesNoCancel, yesNo, inform, choose
    QString text;
    QString caption;
    bool defaultNo = false;  // a question whose No is the default button
};

class ScriptedPrompter : public Prompter {
public:
    std::vector<Box> boxes;
    std::deque<int> answers;  // 1 = Yes/Retry, 0 = No/Cancel, 2 = Cancel of three
    std::function<void(const Box&)> onAsk;  // called as a question box comes up

    void error(const QString& text) override { boxes.push_back({"error", text, "エラー"}); }
    void warning(const QString& text) override { boxes.push_back({"warning", text, "警告"}); }
    bool confirm(const QString& text) override { return next("confirm", text, "確認") == 1; }
    bool confirmDiscard(const QString& text) override { return next("confirm", text, "確認", true) == 1; }
    bool retryCancel(const QString& text, const QString& caption) override { return next("retry", text, caption) == 1; }
    Answer yesNoCancel(const QString& text, const QString& caption, BoxIcon) override {
        const int a = next("yesNoCancel", text, caption);
        return a == 1 ? Answer::Yes : a == 0 ? Answer::No : Answer::Cancel;
    }
    bool yesNo(const QString& text, const QString& caption, BoxIcon, bool defaultNo) override {
        return next("yesNo", text, caption, defaultNo) == 1;
    }
    void inform(const QString& text, const QString& caption) override { boxes.push_back({"inform", text, caption}); }
    // The answer is the index of the button.
    int choose(const QString& text, const QString& caption, const QStringList& buttons) override {
        choices.push_back(buttons);
        return next("choose", text, caption);
    }
    std::vector<QStringList> choices;  // the buttons of each choose box

private:
    int next(const char* kind, const QString& text, const QString& caption, bool defaultNo = false) {
        boxes.push_back({kind, text, caption, defaultNo});
        if (onAsk) onAsk(boxes.back());
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected box: " << kind << " " << text.toStdString();
            return 0;
        }
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace pinzo::test
