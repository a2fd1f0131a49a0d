#pragma once

#include "member_desk.h"
#include "members/onecard/names.h"
#include "platform/dw_control.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

// The member card form as the operator reaches it: 一卡通管理, then its 发卡 button; the levels
// and goods the form offers (header only).
namespace form_drive {

struct Level {
    QString name{};    // hydj
    QString points{};  // csjf, as the level set-up keeps it
};

// The levels, numbered in the order given.
inline bool addLevels(member_desk::Desk &desk, const QList<Level> &levels)
{
    int number = 0;
    for (const Level &level : levels) {
        if (!desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES (?, ?, ?, 9)"),
                                  {QString::number(++number), level.name, level.points}))
            return false;
    }
    return desk.sqlhy().commit();
}

struct Item {
    QString code{};      // xmbm
    QString name{};      // xmmc
    QString initials{};  // xmjp
    QString category{};  // xmlb
    QString offered = QStringLiteral("是");  // sfgy
};

// The cash system's goods and categories, in the order given.
inline bool addGoods(member_desk::Desk &desk, const QList<Item> &items, const QStringList &categories)
{
    Transaction &sqlca = desk.database.sqlca();
    for (const QString &category : categories) {
        if (!sqlca.execute(QStringLiteral("INSERT INTO xy_splb (lbmc) VALUES (?)"), {category}))
            return false;
    }
    for (const Item &item : items) {
        if (!sqlca.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, sfjs, xmlb, xmmc, xmjp, ysdj, sfgy) "
                                          "VALUES (?, 9.5, ?, ?, ?, 12.5, ?)"),
                           {item.code, item.category, item.name, item.initials, item.offered}))
            return false;
    }
    return sqlca.commit();
}

// Shows a response window the script answers and makes it active, so that the focus moves in
// it as on the operator's screen.
inline bool shown(ResponseWindow &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// A click on the first row of `list` whose `column` holds `value`, as the operator does it;
// false when no such row is shown.
inline bool clickRow(dw::DataWindow *list, const QString &column, const QString &value)
{
    const int row = list->store().find(dw::where(column, dw::Op::Eq, value));
    QTableView *view = list->grid();
    const QRect cell = view->visualRect(view->model()->index(row - 1, 1));
    if (row < 1 || !cell.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
    return true;
}

// What a test does in the manager around its button: `beforeButton` runs after the row was
// clicked, `afterClose` once the window the button opened has closed.
struct InManager {
    std::function<void(ResponseWindow &manager)> beforeButton{};
    std::function<void(ResponseWindow &manager)> afterClose{};
};

// 一卡通管理, a click on the row of `card` when one is given, then the button `button`: `act`
// gets the window `window` it opens, shown and active. False when that window did not open.
inline bool inManagerWindow(member_desk::Desk &desk, const char *button, const char *window,
                            const std::function<void(ResponseWindow &)> &act, const QString &card = {},
                            const InManager &around = {})
{
    const QString name = QString::fromLatin1(window);
    desk.responses.on(QString::fromLatin1(names::w_yktgl), [&desk, button, name, act, card, around](ResponseWindow &manager) {
        if (!card.isEmpty())
            clickRow(driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1")), QStringLiteral("hybh"), card);
        if (around.beforeButton)
            around.beforeButton(manager);
        desk.responses.on(name, [act](ResponseWindow &form) {
            if (shown(form))
                act(form);
            else
                QFAIL("the card window did not become active");
        });
        driver::click(manager, QString::fromLatin1(button));
        if (around.afterClose)
            around.afterClose(manager);
    });
    const qsizetype before = desk.responses.opened().count(name);
    frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
    driver::settle();
    return desk.responses.opened().count(name) > before;
}

// 一卡通管理 opened from the menu and closed again, as after the next login: it settles the card
// saves this store left pending before it shows the cards, and tells what it took back.
inline void openManagerAgain()
{
    frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
    driver::settle();
}

// 一卡通管理 → 发卡.
inline bool inIssueWindow(member_desk::Desk &desk, const std::function<void(ResponseWindow &)> &act)
{
    return inManagerWindow(desk, "cb_1", names::w_zjhy, act);
}

// 一卡通管理, the card's row, 修改.
inline bool inChangeWindow(member_desk::Desk &desk, const QString &card, const std::function<void(ResponseWindow &)> &act,
                           const InManager &around = {})
{
    return inManagerWindow(desk, "cb_2", names::w_xghy, act, card, around);
}

// 一卡通管理 → 批量发卡.
inline bool inBatchWindow(member_desk::Desk &desk, const std::function<void(ResponseWindow &)> &act)
{
    return inManagerWindow(desk, "cb_12", names::w_plzjhy, act);
}

inline QLineEdit *edit(const QObject &window, const char *name)
{
    return driver::child<QLineEdit>(window, QString::fromLatin1(name));
}

inline QComboBox *list(const QObject &window, const char *name)
{
    return driver::child<QComboBox>(window, QString::fromLatin1(name));
}

inline QString focused()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Enter in a field, as the operator presses it there.
inline void enter(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    driver::settle();
}

inline QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace form_drive
