#pragma once
// Every message box of the program goes through this interface, so that
// tests can script the answers.

#include <QString>
#include <QStringList>

class QWidget;

namespace pinzo {

enum class Answer { Yes, No, Cancel };
enum class BoxIcon { Stop, Exclamation, Question, None };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Caption "エラー", stop icon, OK; the text is followed by an ideographic space.
    virtual void error(const QString& text) = 0;
    // Caption "警告", exclamation icon, OK; the same trailing space.
    virtual void warning(const QString& text) = 0;
    // Caption "確認", question icon, Yes and No; true on Yes.
    virtual bool confirm(const QString& text) = 0;
    // The same box with No the default: for a question whose Yes throws
    // data away, so that a reflexive Enter keeps it.
    virtual bool confirmDiscard(const QString& text) = 0;
    // Stop icon, Retry and Cancel; true on Retry.
    virtual bool retryCancel(const QString& text, const QString& caption) = 0;
    // Yes, No and Cancel with the given caption and icon.
    virtual Answer yesNoCancel(const QString& text, const QString& caption, BoxIcon icon) = 0;
    // Yes and No with the given caption and icon; No is the default when asked.
    virtual bool yesNo(const QString& text, const QString& caption, BoxIcon icon, bool defaultNo) = 0;
    // A plain box with only an OK button.
    virtual void inform(const QString& text, const QString& caption) = 0;
    // Exclamation icon and one button per caption, the first the default;
    // the index of the button pressed, the last one's when the box is closed.
    virtual int choose(const QString& text, const QString& caption, const QStringList& buttons) = 0;
};

// The real boxes, owned by the given window.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
    void error(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDiscard(const QString& text) override;
    bool retryCancel(const QString& text, const QString& caption) override;
    Answer yesNoCancel(const QString& text, const QString& caption, BoxIcon icon) override;
    bool yesNo(const QString& text, const QString& caption, BoxIcon icon, bool defaultNo) override;
    void inform(const QString& text, const QString& caption) override;
    int choose(const QString& text, const QString& caption, const QStringList& buttons) override;

private:
    QWidget* parent_;
};

}  // namespace pinzo
