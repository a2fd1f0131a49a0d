#pragma once

#include <QValidator>

// Limits typed text to a number of GBK bytes (input limits count bytes of the code page).
// Typing stops at the limit; a paste that does not fit keeps its start, as much as fits,
// never half a character.
class GbkLimitValidator : public QValidator {
    Q_OBJECT
public:
    explicit GbkLimitValidator(int maxBytes, QObject *parent = nullptr);
    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    int m_maxBytes;
};
