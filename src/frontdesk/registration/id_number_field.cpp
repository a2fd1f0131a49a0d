#include "frontdesk/registration/id_number_field.h"

#include "hotel/id_number.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

namespace id_number_field {

namespace {

template <typename T>
T *field(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("registration window %s has no %s", qPrintable(window->objectName()), name);
    return found;
}

struct Fields {
    Fields(QWidget *window, Origin origin)
        : type(field<QComboBox>(window, "ddlb_3")),
          number(field<QLineEdit>(window, "sle_7")),
          nativePlace(field<QLineEdit>(window, "sle_6")),
          address(field<QLineEdit>(window, "sle_3")),
          birth(field<nvo_color_editmask>(window, "em_2")),
          male(field<QRadioButton>(window, "rb_1")),
          female(field<QRadioButton>(window, "rb_2")),
          from(origin == Origin::FromRegion ? field<QLineEdit>(window, "sle_4") : nullptr)
    {
    }

    // The fields that hold the region's name and lose it on a wrong number.
    void clearPlaces() const
    {
        nativePlace->clear();
        if (from)
            from->clear();
    }

    // The type as the check compares it: list texts may carry trailing spaces.
    QString typeText() const { return text::trimSpaces(type->currentText()); }

    // Shows the refusal and hands the number back to the operator, all of it selected.
    void report(const id_number::Outcome &outcome) const
    {
        msg::messageBox(outcome.title, outcome.message);
        number->setFocus();
        number->setSelection(0, int(number->text().size()));
    }

    QComboBox *type;
    QLineEdit *number;
    QLineEdit *nativePlace;
    QLineEdit *address;
    nvo_color_editmask *birth;  // an invalid date shows empty
    QRadioButton *male;
    QRadioButton *female;
    QLineEdit *from;  // 从何处, when the check fills it
};

// 代码全名 of the region's row, trimmed; none when no row was read.
std::optional<QString> regionFullName(Transaction &t, const QString &regionCode)
{
    const std::optional<Row> row =
        t.selectOne(QStringLiteral("SELECT 代码全名 FROM 行政代码表 WHERE 代码数字 = ?"), {regionCode});
    if (!row)
        return std::nullopt;
    return text::trimSpaces(row->text(QStringLiteral("代码全名")));
}

} // namespace

void runCheck(QWidget *window, Origin origin)
{
    using id_number::Verdict;
    const Fields f(window, origin);
    const QString birthBefore = f.birth->text();
    f.clearPlaces();
    const id_number::Outcome outcome = id_number::check(f.typeText(), f.number->text());
    if (outcome.verdict == Verdict::NotIdCard)
        return;
    if (outcome.verdict == Verdict::Length) {
        f.report(outcome);
        return;
    }

    if (const std::optional<QString> region = regionFullName(db::sqlca(), outcome.regionCode)) {
        f.nativePlace->setText(*region);
        if (f.from)
            f.from->setText(*region);
        f.address->setText(*region);
    }
    f.birth->setText(outcome.birthText);
    if (outcome.verdict == Verdict::Date) {
        f.report(outcome);
        return;
    }

    (*outcome.male ? f.male : f.female)->setChecked(true);
    if (outcome.verdict == Verdict::CheckCharacter) {
        // A wrong number tells no birth date: the one typed or filled before stays.
        f.clearPlaces();
        f.birth->setText(birthBefore);
        f.report(outcome);
        return;
    }
    if (outcome.number18 != outcome.number)  // a 15-character number, now in its 18-character form
        f.number->setText(outcome.number18);
}

void connectCheck(QWidget *window, Origin origin)
{
    QLineEdit *number = field<QLineEdit>(window, "sle_7");
    QObject::connect(number, &QLineEdit::editingFinished, window, [window, number, origin] {
        if (!number->isModified())
            return;
        number->setModified(false);
        runCheck(window, origin);
    });
}

} // namespace id_number_field
