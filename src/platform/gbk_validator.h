#pragma once

#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Limits typed text to a number of GBK bytes (input limits count bytes of the code page); 0 means
// no limit. Typing stops at the limit; a paste that does not fit keeps its start, as much as fits,
// never half a character. Characters GBK cannot hold and control characters (text::storable) that
// the operator types or pastes are refused, with or without a limit: they are left out whole (both
// halves of a pair) and, once the edit is done, the operator is told (text::kNotEncodable). A text
// the program sets is shown as it is, and a password field keeps its own rule.
class GbkLimitValidator : public QValidator {
    Q_OBJECT
public:
    explicit GbkLimitValidator(int maxBytes, QObject *parent = nullptr);
    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    bool isOperatorInput() const;

    int m_maxBytes;
};

// The one guard of stored texts: every editable text the program keeps refuses, with
// text::kNotEncodable, what is not storable (text::storable: what GBK cannot hold, a control
// character), whether or not it has a length limit.
namespace gbk_input {

// What an edit's validation does with a change: the characters a text of one line may not hold
// are left out of the text before `position` (where typing and pasting put theirs; the text after
// it stays whole), the position moves with it and the operator is told. False when there were
// none.
bool refuseUnencodable(QString &input, int &position);

// After the edit being handled: "不能输入无法识别的字符（如表情符号），请重新输入！" (once for
// the edits of one event).
void tellRefused();

// A line edit (an editable list's too) without a validator gets a GbkLimitValidator with no
// limit; one whose validator decides what it takes (numbers, amounts, a limit) and a password
// field keep theirs.
void guard(QLineEdit *edit);
// A multi-line box refuses what the operator types or pastes as a line edit does, but for the
// tabs and line breaks it takes; a text the program sets is shown as it is.
void guard(QPlainTextEdit *edit);
void guard(QTextEdit *edit);
// Every line edit and multi-line box of a window, as opened (the window functions guard each).
void guardAll(QWidget *window);

} // namespace gbk_input
