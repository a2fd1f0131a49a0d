#pragma once

#include <QValidator>

// Limits typed text to a number of GBK bytes (input limits count bytes of the code page).
// Typing stops at the limit; a paste that does not fit keeps its start, as much as fits,
// never half a character. Typed characters GBK cannot hold are refused: they are left out and,
// once the edit is done, the operator is told (text::kNotEncodable).
class GbkLimitValidator : public QValidator {
    Q_OBJECT
public:
    explicit GbkLimitValidator(int maxBytes, QObject *parent = nullptr);
    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    void tellRefused() const;

    int m_maxBytes;
    mutable bool m_telling = false;
};
