#pragma once

#include "member_desk.h"
#include "members/onecard/names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

// The member card form as the operator reaches it: 一卡通管理, then its 发卡 button; the levels
// and goods the form offers (header only).
namespace form_drive {

struct Level {
    QString name;    // hydj
    QString points;  // csjf, as the level set-up keeps it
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
    QString code;      // xmbm
    QString name;      // xmmc
    QString initials;  // xmjp
    QString category;  // xmlb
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

// 一卡通管理 → 发卡: `act` gets the issue window, shown and active. False when it did not open.
inline bool inIssueWindow(member_desk::Desk &desk, const std::function<void(ResponseWindow &)> &act)
{
    desk.responses.on(QString::fromLatin1(names::w_yktgl), [&desk, act](ResponseWindow &manager) {
        desk.responses.on(QString::fromLatin1(names::w_zjhy), [act](ResponseWindow &form) {
            if (shown(form))
                act(form);
            else
                QFAIL("the issue window did not become active");
        });
        driver::click(manager, QStringLiteral("cb_1"));
    });
    const qsizetype before = desk.responses.opened().count(QString::fromLatin1(names::w_zjhy));
    frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
    driver::settle();
    return desk.responses.opened().count(QString::fromLatin1(names::w_zjhy)) > before;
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
