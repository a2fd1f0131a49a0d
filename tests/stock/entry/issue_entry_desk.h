#pragma once

#include "back_office_desk.h"
#include "misplaced.h"

#include "platform/dw_control.h"
#include "platform/units.h"
#include "stock/entry/names.h"
#include "stock/entry/w_issue_entry.h"
#include "stock/lists/names.h"
#include "stock/lists/w_stock_list.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>

// The issue entry window as the operator reaches it: 库存管理 > 部门领料, then 领料; the stock it
// issues from, seeded once.
namespace issue_desk {

inline const QDate kToday(2026, 12, 21);

// A stock row: its item, warehouse, short code (null when empty), texts, batch and stock.
struct Stock {
    qint64 item;
    const char *warehouse;
    const char *code;
    const char *name;
    const char *model;
    const char *origin;
    const char *supplier;
    const char *unit;
    const char *batch;
    const char *kc;
};

inline bool addStock(Transaction &t, const Stock &s)
{
    const QVariant code = *s.code ? QVariant(QString::fromUtf8(s.code)) : QVariant(QMetaType(QMetaType::QString));
    return t.execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, cjf, spmc, gg, cd, jxs, dw, kh, kc, gjsl) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                     {s.item, QString::fromUtf8(s.warehouse), code, QString::fromUtf8(s.name), QString::fromUtf8(s.model),
                      QString::fromUtf8(s.origin), QString::fromUtf8(s.supplier), QString::fromUtf8(s.unit),
                      QString::fromLatin1(s.batch), QString::fromLatin1(s.kc)});
}

inline bool addNames(Transaction &t, const QString &sql, const QStringList &names)
{
    for (const QString &name : names) {
        if (!t.execute(sql, {name}))
            return false;
    }
    return true;
}

// The warehouses in the order they are read, the departments unsorted.
inline bool addWarehousesAndDepartments(Transaction &t, const QStringList &warehouses)
{
    return addNames(t, QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES (?)"), warehouses)
           && addNames(t, QStringLiteral("INSERT INTO jd_kfllbmb (mc) VALUES (?)"), {QStringLiteral("客房部"), QStringLiteral("厨房")});
}

inline QString stockOf(Transaction &t, qint64 item, const QString &warehouse)
{
    const auto row = t.selectOne(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"), {item, warehouse});
    return row ? row->money(QStringLiteral("kc")).toPlain() : QStringLiteral("none");
}

inline int issueLines(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_ckb"));
    return row ? int(row->integer(QStringLiteral("n"))) : -1;
}

// The road to an entry window: the menu item of its document list, the list and the window.
struct Road {
    const char *menuItem;
    const char *list;
    const char *window;
};
inline const Road kIssue{"m_出库", names::w_ck, names::w_cklr};
inline const Road kReturn{"m_入库退货", names::w_rkth, names::w_rkthlr};
inline const Road kTransfer{"m_仓库调拨", names::w_ckdb, names::w_ckdblr};

// Opens the road's list from the menu (unless it is open) and clicks its entry button; `work`
// runs in the entry window, shown and active, before it closes. The list stays open. False when
// a step could not be done.
inline bool inEntryWindowOf(const Road &road, back_office::Desk &desk, const std::function<void(w_issue_entry &)> &work,
                            QPointer<w_stock_list> *list = nullptr)
{
    QPointer<w_stock_list> lines = windows::find<w_stock_list>(QString::fromLatin1(road.list));
    if (!lines)
        lines = frame_drive::fromMenu<w_stock_list>(QString::fromUtf8(road.menuItem), road.list);
    if (!lines)
        return false;
    if (list)
        *list = lines;
    bool ran = false;
    desk.responses.on(QString::fromLatin1(road.window), [&](ResponseWindow &response) {
        auto *entry = dynamic_cast<w_issue_entry *>(&response);
        if (!entry)
            return;
        entry->show();
        entry->activateWindow();
        if (!QTest::qWaitForWindowActive(entry))
            return;
        ran = true;
        work(*entry);
    });
    return driver::click(lines->cb_1) && ran;
}

// 库存管理 > 部门领料, then 领料.
inline bool inEntryWindow(back_office::Desk &desk, const std::function<void(w_issue_entry &)> &work,
                          QPointer<w_stock_list> *list = nullptr)
{
    return inEntryWindowOf(kIssue, desk, work, list);
}

// Takes the goods whose code is `code` from the list by Enter (none when empty), then types the
// quantity.
inline void takeAndType(w_issue_entry &w, const QString &code, const QString &quantity)
{
    if (!code.isEmpty()) {
        w.sle_spmc->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w.sle_spmc, code);
        QTest::keyPress(w.sle_spmc, Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    w.sle_sl->clear();
    driver::type(w.sle_sl, quantity);
}

template <typename T = QLineEdit>
T *field(w_issue_entry &w, const char *name)
{
    return driver::child<T>(w, QString::fromLatin1(name));
}

// The boxes shown, each as "title|text", joined by " / ".
inline QString boxes(const MessageRecorder &messages)
{
    QStringList shown;
    for (const msg::Box &box : messages.boxes())
        shown << box.title + QLatin1Char('|') + box.text;
    return shown.join(QStringLiteral(" / "));
}

// A control's place as the window's design gives it, in layout units.
struct Place {
    const char *control;
    int x;
    int y;
    int width;
    int height;
};

// The places the return and the transfer windows share.
inline const QList<Place> kSharedPlaces{
    {"ddlb_ck", 375, 32, 521, 88},   {"gb_1", 37, 128, 1979, 808},    {"sle_ckdh", 375, 192, 521, 88},
    {"sle_spmc", 1426, 192, 521, 88}, {"sle_gg", 375, 328, 521, 88},    {"sle_cd", 1426, 328, 521, 88},
    {"sle_jxs", 375, 464, 1573, 88},  {"sle_dw", 375, 600, 343, 88},    {"sle_sl", 969, 600, 302, 88},
    {"sle_1", 1577, 600, 366, 88},    {"em_fhrq", 375, 784, 347, 88},   {"sle_bz", 1029, 784, 901, 88},
    {"cb_1", 526, 980, 407, 88},      {"cb_2", 1097, 980, 407, 88},
};

// Whether `placed` stands where `designed` is: the same left edge and width, and over the
// designed rows (a field taller for its text reaches above and below them).
inline bool standsAt(const QRect &placed, const QRect &designed)
{
    return placed.x() == designed.x() && placed.width() == designed.width() && placed.top() <= designed.top()
        && placed.bottom() >= designed.bottom();
}

// The controls of `w` that stand elsewhere than `places` give, each as "name x,y width×height"
// in pixels beside the design's.
inline QStringList misplaced(w_issue_entry &w, const QList<Place> &places)
{
    QStringList off;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.control);
        const QRect designed = units::rect(place.x, place.y, place.width, place.height);
        const QWidget *control = w.findChild<QWidget *>(name);
        if (!control) {
            off << name + QStringLiteral(" missing");
            continue;
        }
        const QRect placed = control->geometry();
        if (!standsAt(placed, designed))
            off << misplaced(name, placed, designed);
    }
    return off;
}

inline QString focused(w_issue_entry &w)
{
    return w.focusWidget() ? w.focusWidget()->objectName() : QString();
}

} // namespace issue_desk
