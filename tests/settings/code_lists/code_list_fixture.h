// What the tests of the code-list windows share: a database, every message box recorded, the
// operator's rights, one window open and typing into its list's cells.
#pragma once

#include "app/all_windows.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace code_list_test {

const QString kSaveFailed = QStringLiteral("保存数据不成功!");
const QString kDeleteQuestion = QStringLiteral("你确实想删除吗!");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    QPointer<SheetWindow> window;

    // An operator whose level grants `flags`.
    explicit Fixture(const QList<int> &flags = {4, 5})
    {
        resetGlobals();
        session::Rights rights;
        for (int flag = 1; flag <= session::kRightFlags; ++flag)
            rights.flags[std::size_t(flag - 1)] = flags.contains(flag) ? 1 : 0;
        session::setRights(rights);
        registerAllWindows();
    }
    ~Fixture()
    {
        if (window)
            window->close();
        driver::settle();
    }

    // Runs statements and commits them (the rows a test starts with).
    bool given(const QStringList &statements)
    {
        Transaction &t = database.sqlca();
        for (const QString &sql : statements) {
            if (!t.execute(sql))
                return false;
        }
        return t.commit();
    }

    bool open(const char *name)
    {
        window = windows::openByName(QString::fromLatin1(name));
        driver::settle();
        return window;
    }
    void reopen(const char *name)
    {
        if (window)
            window->close();
        driver::settle();
        open(name);
    }

    dw::DataWindow *list() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    QTableView *view() const { return list()->grid(); }
    QString cell(int row, const QString &column) const { return list()->store().itemString(row, column); }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }

    // Opens the cell's editor as a double click does (the cell left before takes what was typed).
    QWidget *edit(int row, const QString &column) const
    {
        const QModelIndex index = view()->model()->index(row - 1, list()->store().columnNumber(column) - 1);
        view()->setCurrentIndex(index);
        view()->edit(index);
        for (QWidget *w : view()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        }
        return nullptr;
    }
    // Types into the cell key by key, replacing its text; the editor stays open (the value as typed).
    bool type(int row, const QString &column, const QString &text) const
    {
        auto *line = qobject_cast<QLineEdit *>(edit(row, column));
        if (!line)
            return false;
        line->clear();
        return driver::type(line, text);
    }
    bool choose(int row, const QString &column, const QString &item) const
    {
        auto *combo = qobject_cast<QComboBox *>(edit(row, column));
        return combo && driver::choose(combo, item);
    }

    // What another PC reads: the columns of each row joined by "|" ("NULL" for none).
    QStringList rows(const QString &sql) const
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList result;
        for (const Row &row : other.select(sql)) {
            QStringList values;
            for (int c = 0; c < row.columnCount(); ++c)
                values << (row.value(c).isNull() ? QStringLiteral("NULL") : row.value(c).toString());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }
};

} // namespace code_list_test
