#pragma once

#include "app/w_login.h"
#include "frame_drive.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "hotel/session.h"
#include "platform/dw_control.h"
#include "platform/program.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "shell/w_main.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// What the hotel-day test does with the windows' controls, as the operator does it, and how it
// reads the database back.
namespace hotel_day {

using frame_drive::chooseInTree;
using frame_drive::clickRoom;
using frame_drive::doubleClickGuest;
using frame_drive::doubleClickStay;
using frame_drive::listed;
using frame_drive::listedRooms;
using frame_drive::popUp;
using frame_drive::rowOf;

using driver::child;

inline Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The rows of a query as "a|b|c"; a column with a leading '$' is an amount ("12.50"), with a
// leading '@' a time ("yyyy-MM-dd HH:mm").
inline QStringList rows(Transaction &t, const QString &table, const QStringList &columns, const QString &rest = {},
                        const QVariantList &binds = {})
{
    QStringList names;
    for (const QString &column : columns)
        names << (column.startsWith(QLatin1Char('$')) || column.startsWith(QLatin1Char('@')) ? column.mid(1) : column);
    const QList<Row> read =
        t.select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest), binds);
    const QString error = t.sqlcode == -1 ? t.sqlerrtext : QString();
    t.rollback();
    if (!error.isEmpty())
        return {QStringLiteral("<%1>").arg(error)};
    QStringList result;
    for (const Row &row : read) {
        QStringList fields;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (row.isNull(names[i]))
                fields << QStringLiteral("(null)");
            else if (columns[i].startsWith(QLatin1Char('$')))
                fields << row.money(names[i]).toPlain();
            else if (columns[i].startsWith(QLatin1Char('@')))
                fields << row.dateTime(names[i]).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            else
                fields << row.text(names[i]).trimmed();
        }
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}

// The text a control shows, whatever kind of field it is.
inline QString text(const QObject &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    return {};
}

inline Money amount(const QObject &w, const char *name)
{
    return Money::parseOrZero(text(w, name).remove(QLatin1Char(',')));
}

// Replaces what a field holds by typing, then leaves it.
inline void retype(QWidget &w, const char *name, const QString &value)
{
    QWidget *field = child<QWidget>(w, QString::fromLatin1(name));
    // Into the field first (what leaving the one before does happens now), then its text cleared.
    field->setFocus();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        mask->setText(QString());
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->isEditable())
        combo->setEditText(QString());
    driver::type(field, value);
    driver::leave(field);
}

inline bool choose(QWidget &w, const char *name, const QString &item)
{
    return driver::choose(child<QComboBox>(w, QString::fromLatin1(name)), item);
}

// Opens a cell's editor as a double click does (the cell left before takes what was typed).
inline QWidget *editCell(dw::DataWindow &list, int row, const QString &column)
{
    QTableView *view = list.grid();
    const QModelIndex index = view->model()->index(row - 1, list.store().columnNumber(column) - 1);
    view->setCurrentIndex(index);
    view->edit(index);
    for (QWidget *w : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
            return w;
    }
    return nullptr;
}

// Types into a cell, replacing its text.
inline bool typeCell(dw::DataWindow &list, int row, const QString &column, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(editCell(list, row, column));
    if (!line)
        return false;
    line->clear();
    return driver::type(line, text);
}

// Picks an item of a cell's drop-down list.
inline bool chooseCell(dw::DataWindow &list, int row, const QString &column, const QString &item)
{
    auto *combo = qobject_cast<QComboBox *>(editCell(list, row, column));
    return combo && driver::choose(combo, item);
}

// The guest of that number picked in the finder and confirmed.
inline bool pickInFinder(ResponseWindow &finder, const QString &guest)
{
    auto *list = child<dw::DataWindow>(finder, QStringLiteral("dw_1"));
    const int row = rowOf(list, QStringLiteral("no"), guest);
    if (row > 0)
        Q_EMIT list->clicked(row, QStringLiteral("name"));
    driver::click(finder, QStringLiteral("cb_4"));
    return row > 0;
}

// The work window of that name, brought to the front (so that the focus moves as it would).
template <typename W = SheetWindow>
QPointer<W> activeWindow(const char *name)
{
    QPointer<W> w = windows::find<W>(QString::fromLatin1(name));
    if (w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s did not become active", name);
    }
    return w;
}

// The program's windows closed, the frame with them.
inline void closeTheProgram()
{
    driver::closeWorkWindows();
    if (w_main *frame = w_main::instance())
        delete frame;
    driver::settle();
}

// The day begins with no windows, fresh globals, and the program's end caught.
inline void beginTheDay()
{
    driver::closeWorkWindows();
    resetGlobals();
    program::resetEnded();
    program::setEndHandler([](int) {});
}

// The day over: the program closed, its end no longer caught, the globals fresh.
inline void endTheDay()
{
    closeTheProgram();
    program::setEndHandler(nullptr);
    program::resetEnded();
    resetGlobals();
}

// The login window as the operator uses it: his name chosen, his password typed, 确定; true when
// it closed on the frame with him logged in.
inline bool logInThroughWindow(const QString &name, const QString &password)
{
    auto *login = new w_login;
    windows::open(login);
    QPointer<w_login> guard = login;
    if (!choose(*login, "ddlb_1", name))
        return false;
    driver::type(child<QLineEdit>(*login, QStringLiteral("sle_1")), password);
    driver::click(*login, QStringLiteral("cb_3"));
    driver::settle();
    return !guard && w_main::instance() && session::current().login_name == name;
}

} // namespace hotel_day
