#pragma once

#include "app/all_windows.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <optional>

// The salesperson window as the settings operator opens it from the frame menu, over a hotel
// whose salespersons' guests have settled stays: the rows, the clicks and what was stored.
namespace salespersons_test {

inline const QDateTime kNow = at(QStringLiteral("2026-12-19 20:15:00"));
inline const QString kClerk = QStringLiteral("设置员");
inline const QString kLevel = QStringLiteral("设置");
inline const QString kHotelName = QStringLiteral("东方宾馆");

struct Fixture {
    TemporarySettings settings;
    FakeServerClock clock{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;
    bool ready = false;

    // `build` adds the hotel's rows (salespersons, guests, stays) before the frame opens.
    explicit Fixture(const std::function<void(fixtures::Hotel &)> &build = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().hotel_name = kHotelName;
        session::logIn(kClerk, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.level(kLevel, {4}).account(kClerk).type(QStringLiteral("标准间")).floor(QStringLiteral("八楼"));
        for (const char *room : {"8101", "8102", "8103"})
            h.room(QString::fromLatin1(room));
        if (build)
            build(h);
        if (!h.ok())
            return;
        frame.emplace();
        ready = bool(frame->frame);
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // "业务员管理" of the frame menu.
    bool open()
    {
        window = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_业务员管理"), names::w_ywy);
        return window;
    }

    // The window opened and the salesperson's stays listed.
    bool openListing(const QString &number) { return open() && clickSalesperson(number); }

    dw::DataWindow *list() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    dw::DataWindow *stays() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_2")); }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }
    QString text(const char *field) const
    {
        QWidget *w = driver::child<QWidget>(*window, QString::fromLatin1(field));
        if (auto *mask = qobject_cast<nvo_color_editmask *>(w))
            return mask->text();
        return qobject_cast<QLineEdit *>(w)->text();
    }
    // Replaces the text of an edit mask as typed.
    void fill(const char *field, const QString &typed) const
    {
        QWidget *w = driver::child<QWidget>(*window, QString::fromLatin1(field));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        driver::type(w, typed);
        driver::leave(w);
    }

    // A mouse click on a row of the salesperson list (0: below the last row).
    void clickRow(int row) const
    {
        QTableView *view = list()->grid();
        view->scrollToTop();
        const QPoint at = row > 0 ? view->visualRect(view->model()->index(row - 1, 1)).center()
                                  : QPoint(5, view->viewport()->height() - 3);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        driver::settle();
    }
    int rowOf(const QString &number) const { return frame_drive::rowOf(list(), QStringLiteral("业务员编号"), number); }
    bool clickSalesperson(const QString &number) const
    {
        const int row = rowOf(number);
        if (row > 0)
            clickRow(row);
        return row > 0;
    }

    // Types over a cell of the salesperson list; the editor stays open (the value as typed).
    bool type(int row, const QString &column, const QString &typed) const
    {
        return frame_drive::typeInCell(list(), row, column, typed);
    }
    // 增加业务员 and the new row's number and name.
    bool add(const QString &number, const QString &name) const
    {
        click("cb_1");
        const int row = list()->rowCount();
        return (number.isEmpty() || type(row, QStringLiteral("业务员编号"), number))
               && (name.isEmpty() || type(row, QStringLiteral("业务员姓名"), name));
    }

    // The rooms the stays list shows, in order.
    QStringList listedRooms() const
    {
        QStringList rooms;
        for (int row = 1; row <= stays()->rowCount(); ++row)
            rooms << stays()->store().itemString(row, QStringLiteral("房间名称"));
        return rooms;
    }

    // What another PC reads, one text per row, fields joined by "|".
    QStringList read(const QString &sql) const
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList rows;
        for (const Row &row : other.select(sql)) {
            QStringList fields;
            for (int c = 0; c < row.columnCount(); ++c)
                fields << row.value(c).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList salespersons() const { return read(QStringLiteral("SELECT 业务员编号, 业务员姓名 FROM 业务员表 ORDER BY 业务员编号")); }
    // "姓名|房间名称" of the commissioned stays, in the order they were made.
    QStringList commissioned() const
    {
        return read(QStringLiteral("SELECT 姓名, 房间名称 FROM 客房客人入住历史表 WHERE 已提成 = 1 ORDER BY 历史编号"));
    }
    // The commission records as "业务员编号|业务员姓名|日期|提成金额|房间名称".
    QStringList records() const
    {
        QStringList rows;
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        for (const Row &row : other.select(QStringLiteral(
                 "SELECT 业务员编号, 业务员姓名, 日期, 提成金额, 房间名称 FROM 业务员提成表 ORDER BY 编号")))
            rows << QStringList{row.text(QStringLiteral("业务员编号")), row.text(QStringLiteral("业务员姓名")),
                                row.dateTime(QStringLiteral("日期")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                row.money(QStringLiteral("提成金额")).toShortText(), row.text(QStringLiteral("房间名称"))}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

#define REQUIRE_FIXTURE(f)                                                 \
    do {                                                                   \
        REQUIRE_DATABASE((f).database);                                    \
        QVERIFY2((f).ready, qPrintable((f).database.sqlca().sqlerrtext));  \
    } while (false)

// A settled stay of the guest in the room, with the room charge due.
inline void settledStay(fixtures::Hotel &h, const QString &guest, const QString &room, const QString &due)
{
    h.pastStay(guest, room, {.due = Money::parse(due), .settled = 1});
}

} // namespace salespersons_test
