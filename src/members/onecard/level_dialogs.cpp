/*
 * Builds the dialogs that add or change a member level on one shared base, which holds the
 * controls, the Enter path and the save. The mode given to the constructor decides whether there
 * is a number field and where the number comes from. In Change mode onOpen() loads the row first,
 * and save() relies on that loaded row. A successful save closes the dialog and returns the
 * level's number.
 */
#include "members/onecard/level_dialogs.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Enter in `field` moves the focus to `next`.
void enterMovesTo(QLineEdit *field, QWidget *next)
{
    // With `next` as the context object, the connection ends when that widget is destroyed.
    QObject::connect(field, &QLineEdit::returnPressed, next, [next] { next->setFocus(Qt::TabFocusReason); });
}

} // namespace

LevelDialog::LevelDialog(const QString &name, Mode mode, QWidget *parent) : w_renskin(name, parent), m_mode(mode)
{
    const bool adding = mode == Mode::Add;
    // The number's row comes first when adding, a row's step above the others.
    constexpr int kRowStep = 150;
    // Adding starts the name row at 80 + 150 = 230, with points at 380, rate at 530 and the
    // buttons at 730; in Change mode the same rows are at 80, 230, 380 and 580.
    const int top = adding ? 80 + kRowStep : 80;
    if (adding) {
        cb_6 = caption_buttons::caption(this, "cb_6", QStringLiteral("等级编号:"), units::rect(110, 80, 330, 92));
        sle_bh = ui::make<QLineEdit>(this, "sle_bh", units::rect(450, 84, 700, 84));
    }
    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("会员等级:"), units::rect(110, top, 330, 92));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(450, top + 4, 700, 84));
    cb_2 = caption_buttons::caption(this, "cb_2", QStringLiteral("初始积分:"), units::rect(110, top + kRowStep, 330, 92));
    // One member serves both modes, but the control's name differs, so a lookup by name must take
    // the mode into account.
    points = ui::make<QLineEdit>(this, adding ? "sle_2" : "em_1", units::rect(450, top + kRowStep + 4, 700, 84));
    // Limits typing to at most four digits and still accepts an empty field. When adding there is
    // no such limit, and the text reaches levels::check() as typed.
    if (!adding)
        points->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), points));
    cb_3 = caption_buttons::caption(this, "cb_3", QStringLiteral("折扣比率:"), units::rect(110, top + 2 * kRowStep, 330, 92));
    em_2 = ui::make<QLineEdit>(this, "em_2", units::rect(450, top + 2 * kRowStep + 4, 700, 84));
    cb_4 = caption_buttons::command(this, "cb_4", QStringLiteral("确定"), units::rect(250, top + 500, 300, 110));
    cb_5 = caption_buttons::command(this, "cb_5", QStringLiteral("取消"), units::rect(700, top + 500, 300, 110));
    ole_1->hide();

    ui::setTabOrder({sle_1, sle_bh, points, em_2, cb_4, cb_5});
    if (adding)
        enterMovesTo(sle_bh, points);
    enterMovesTo(sle_1, points);
    enterMovesTo(points, em_2);
    connect(em_2, &QLineEdit::returnPressed, this, [this] {
        cb_4->setFocus(Qt::TabFocusReason);
        save();
    });
    connect(cb_4, &QPushButton::clicked, this, &LevelDialog::save);
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
}

void LevelDialog::refuse(levels::Check check)
{
    msg::messageBox(QStringLiteral("提示"), levels::checkText(check), msg::Icon::Information);
    switch (check) {
    case levels::Check::Name:
    case levels::Check::NameTaken:
        sle_1->setFocus();
        break;
    case levels::Check::Points:
        points->setFocus();
        break;
    case levels::Check::Rate:
        em_2->setFocus();
        break;
    case levels::Check::NumberTaken:
        sle_bh->setFocus();
        break;
    case levels::Check::None:
        break;
    }
}

// levels::check() turns the typed texts into `level`, levels::clash() compares that with the
// database, and only then is it written. Each early return leaves the dialog open with the typed
// texts in place.
void LevelDialog::save()
{
    const bool adding = m_mode == Mode::Add;
    const levels::Typed typed{adding ? sle_bh->text() : QString(), sle_1->text(), points->text(), em_2->text()};
    levels::Level level;
    levels::Check failed = levels::check(typed, level);
    if (failed != levels::Check::None) {
        refuse(failed);
        return;
    }
    if (!adding) {
        // Without a loaded row there is no number to keep, and dereferencing m_loaded further down
        // would be undefined.
        if (!m_loaded) {
            msg::messageBox(QStringLiteral("错误提示"), levels::goneText(ls_hydjbh), msg::Icon::StopSign);
            return;
        }
        // The number has no field in Change mode, so it is taken from the loaded row. This has to
        // happen before the clash check and the closing return, which both read it from `level`.
        level.number = m_loaded->number;
    }
    failed = levels::clash(db::sqlhy(), level, adding ? std::nullopt : std::optional<QString>(level.number));
    if (failed != levels::Check::None) {
        refuse(failed);
        return;
    }
    if (!(adding ? levels::add(level) : levels::change(*m_loaded, level)))
        return;
    closeWithReturn(QStringList{level.number});
}

w_hysz_xzhy::w_hysz_xzhy(QWidget *parent) : LevelDialog(QString::fromLatin1(names::w_hysz_xzhy), Mode::Add, parent)
{
    setWindowTitle(QStringLiteral("新增会员等级"));
    setFixedSize(units::toPixelsX(1312), units::toPixelsY(1036));
}

w_hysz_xghy::w_hysz_xghy(QWidget *parent) : LevelDialog(QString::fromLatin1(names::w_hysz_xghy), Mode::Change, parent)
{
    setWindowTitle(QStringLiteral("修改会员等级"));
    setFixedSize(units::toPixelsX(1234), units::toPixelsY(952));
}

// The base opening runs first, then the level number is taken from the window's message. It is
// kept even when no row is found, because save() names it in its message; the fields then stay
// unfilled.
void w_hysz_xghy::onOpen()
{
    LevelDialog::onOpen();
    ls_hydjbh = message().stringParm;
    m_loaded = levels::load(db::sqlhy(), ls_hydjbh);
    if (!m_loaded)
        return;
    sle_1->setText(m_loaded->name);
    points->setText(QString::number(m_loaded->points));
    em_2->setText(m_loaded->rate.toPlain());
}
