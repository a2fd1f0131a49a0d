/*
 * Builds a small fixed-size window with a year field above a month field and two buttons below.
 * The exit button is wired to closing here, while uo_1 is left unconnected for the derived window
 * to attach its own action. Derived windows move the period in and out as a pair of texts through
 * showPeriod and shown, neither of which checks it.
 */
#include "hr/payroll/period_window.h"

#include "platform/controls.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_picbutton.h"

#include <QFont>
#include <QLabel>

namespace payroll {

namespace {

QFont arial10()
{
    return QFont(QStringLiteral("Arial"), 10);
}

nvo_color_editmask *periodField(QWidget *parent, const char *name, int y)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name, units::rect(700, y, 480, 100));
    ui::setTypeSize(field, 10);
    field->setSpin(true);
    field->setSpinIncrement(1);
    return field;
}

QLabel *periodLabel(QWidget *parent, const char *name, const QString &text, int y)
{
    // The label ends at 90 + 590 = 680, 20 units before the fields' left edge at 700; equal y and
    // height put label and field on one row.
    QLabel *label = ui::label(parent, name, text, units::rect(90, y, 590, 100));
    label->setFont(arial10());
    return label;
}

} // namespace

PeriodWindow::PeriodWindow(const QString &name, const QString &title, QWidget *parent) : SheetWindow(name, parent)
{
    setWindowTitle(title);
    // CustomizeWindowHint drops the default title bar buttons, so only the ones listed appear;
    // there is no maximize button, in keeping with the fixed size below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1300), units::toPixelsY(620));

    st_1 = periodLabel(this, "st_1", QStringLiteral("当前工资年度："), 80);
    em_1 = periodField(this, "em_1", 80);
    em_1->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy"));
    st_2 = periodLabel(this, "st_2", QStringLiteral("当前工资月份："), 240);
    em_2 = periodField(this, "em_2", 240);
    em_2->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("##"));
    em_2->setSpinRange(1, 12);

    uo_1 = new uo_picbutton_ok(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->setGeometry(units::rect(220, 420, 360, 104));
    uo_2 = new uo_picbutton_exit(this);
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_2->setGeometry(units::rect(720, 420, 360, 104));
    ui::setTabOrder({em_1, em_2, uo_1, uo_2});

    connect(uo_2, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_2);
}

Period PeriodWindow::shown() const
{
    // The texts are not turned into numbers: " 3" comes back as "3", not as "03".
    return {em_1->text().trimmed(), em_2->text().trimmed()};
}

void PeriodWindow::showPeriod(const Period &period)
{
    em_1->setText(period.year);
    em_2->setText(period.month);
}

} // namespace payroll
