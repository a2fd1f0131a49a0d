#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// An amount that takes whole yuan refuses a decimal point ("." "．" "。") however it arrives:
// typed, committed by an input method, pasted or dropped. The field keeps what it held and the
// operator is told (text::kWholeYuanOnly) once the event that brought the point is handled; the
// digits typed straight after a typed point are refused with it, so they never multiply the
// amount.
namespace whole_yuan_input {

bool holdsPoint(const QString &text);

// Watches the keys and input-method commits that `field` receives while `applies()` holds; the
// field's validation asks refuses() of every other text about to be taken (a paste, a drop).
class Guard : public QObject {
    Q_OBJECT
public:
    Guard(QWidget *field, std::function<bool()> applies);

    // True, and the operator told, when the text holds a point and the field takes whole yuan.
    bool refuses(const QString &input);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refusesTyped(const QString &typed);
    void tell();

    std::function<bool()> m_applies;
    bool m_refusingFraction = false;
    bool m_telling = false;
};

// A plain edit of up to `digits` whole yuan.
void guard(QLineEdit *edit, int digits);

} // namespace whole_yuan_input
