#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/interim_settlement/w_trans_pay2.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <tuple>

// The interim settlement window as the cashier uses it: the lines of a guest, moving them
// between the lists, the bank card, posting with the voucher; and the picker of checked-out,
// unsettled guests feeding the settlement window.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
const QString kClerk = QStringLiteral("王五");
const QString kTerminal = QStringLiteral("前台二号机");
const QString kGuest = QStringLiteral("260528001");  // 赵一: 301 (300, dining 35.5) and 302 (50) out, 303 in house
const QString kName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("260528002");  // 钱二: 401 (30) out, in 钱二's merged bill headed by 赵一
const QString kOtherName = QStringLiteral("钱二");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<fixtures::Hotel> hotel;
    QList<str_print_bill_parm> vouchers;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kTerminal);
        if (!database.isReady())
            return;
        registerAllWindows();
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)}).floor(QStringLiteral("三楼"));
        for (const char *room : {"301", "302", "303", "401"})
            hotel->room(QString::fromLatin1(room));
        hotel->guest(kName, {.number = kGuest})
            .guest(kOtherName, {.number = kOther})
            .pastStay(kGuest, QStringLiteral("301"), {.due = yuan("300")})
            .pastStay(kGuest, QStringLiteral("302"), {.due = yuan("50")})
            .stay(kGuest, QStringLiteral("303"), {.occupy = true})
            .pastStay(kOther, QStringLiteral("401"), {.due = yuan("30")})
            .terminal(kTerminal)
            .shift(kTerminal, {.periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
        exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                            "VALUES ('301', ?, 0, 35.5, 0, 0, 0, 0, 0)"),
             {kGuest});
        responses.on(QString::fromLatin1(names::w_list_dwprint), [this](ResponseWindow &) {
            vouchers << message().powerObjectParm.value<str_print_bill_parm>();
        });
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }

    QPointer<w_trans_pay2> open(const QString &guest, const QString &name)
    {
        handover::handToSettlement(guest, name);
        SheetWindow *opened = windows::openByName(QString::fromLatin1(names::w_trans_pay2));
        driver::settle();
        return qobject_cast<w_trans_pay2 *>(opened);
    }
};

QString text(const QObject *window, const char *name)
{
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *edit = window->findChild<nvo_color_editmask *>(QLatin1String(name)))
        return edit->text();
    return QStringLiteral("<none>");
}

void doubleClick(QObject *window, const char *list, int row)
{
    auto *table = window->findChild<QTableWidget *>(QLatin1String(list));
    QVERIFY(table);
    emit table->cellDoubleClicked(row, 0);
}

} // namespace

class WTransPay2Test : public QObject {
    Q_OBJECT

private slots:
    // The guest's lines, the moves between the lists with the total, the bank card, and a
    // new guest's load that takes nothing of the previous guest along.
    void linesAndMoves()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay2> window = f.open(kGuest, kName);
        QVERIFY(window);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(text(window, "st_11"), kGuest);
        QCOMPARE(text(window, "st_16"), QStringLiteral("现金"));
        QCOMPARE(text(window, "t_1"), QStringLiteral("该客人还有1间房未退"));
        QCOMPARE(frame_drive::listed(*window, "dw_4"), (QStringList{"301|300|0|35.5|0", "302|50|0|0|0"}));
        QVERIFY(!child<QCheckBox>(*window, "cbx_2")->isVisibleTo(window));

        doubleClick(window, "dw_4", 0);
        QCOMPARE(frame_drive::listed(*window, "dw_4"), QStringList{"302|50|0|0|0"});
        QCOMPARE(frame_drive::listed(*window, "dw_5"), QStringList{"301|300|0|35.5|0"});
        QCOMPARE(text(window, "st_23"), QStringLiteral("金额合计￥335.5元"));
        QCOMPARE(text(window, "em_1"), QStringLiteral("335.50"));
        doubleClick(window, "dw_4", 3);  // below the last row: nothing
        doubleClick(window, "dw_5", 0);
        QCOMPARE(frame_drive::listed(*window, "dw_4"), (QStringList{"302|50|0|0|0", "301|300|0|35.5|0"}));
        QCOMPARE(text(window, "st_23"), QStringLiteral("金额合计￥0元"));

        auto *card = child<QCheckBox>(*window, "cbx_3");
        QVERIFY(driver::click(card));
        QCOMPARE(text(window, "st_16"), QStringLiteral("银行卡"));
        QCOMPARE(window->paymentKind(), settlement::PaymentKind::BankCard);
        QVERIFY(driver::click(card));
        QCOMPARE(text(window, "st_16"), QStringLiteral("现金"));

        // Another guest through the finder's hand-over: dw_5 starts empty.
        doubleClick(window, "dw_4", 0);
        handover::handToSettlement(kOther, kOtherName);
        QVERIFY(windows::raiseClicked(QString::fromLatin1(names::w_trans_pay2), QStringLiteral("cb_4")));
        QCOMPARE(frame_drive::listed(*window, "dw_4"), QStringList{"401|30|0|0|0"});
        QCOMPARE(frame_drive::listed(*window, "dw_5"), QStringList{});
        QCOMPARE(text(window, "st_23"), QStringLiteral("金额合计￥0元"));
        QCOMPARE(text(window, "t_1"), QStringLiteral("该客人还有0间房未退"));
    }

    // Opened for a guest, the window is as large as its design and each control stands at its
    // numbers: the guest panel with 选择客人 on its upper edge and its rows on their lines, the
    // rooms over their backdrop, the two lists with their captions, the payment row on one
    // line, the buttons and the note. The panel's frame writes in bold 10, its texts in the
    // window's 9.
    void standsAtItsDesign()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 2 WHERE 客人编号 = ?"), {kGuest});  // all four rows shown
        QPointer<w_trans_pay2> window = f.open(kGuest, kName);
        QVERIFY(window);
        QCOMPARE(window->size(), units::rect(0, 0, 2802, 1988).size());
        const auto placedAt = [&](const char *name) {
            QWidget *control = child<QWidget>(*window, name);
            return QRect(control->mapTo(window.data(), QPoint()), control->size());
        };
        QStringList wrong;
        const auto expect = [&](const char *name, const QRect &at, const QRect &designed) {
            if (at != designed)
                wrong << misplaced(QLatin1String(name), at, designed);
        };
        const std::pair<const char *, QRect> places[] = {
            {"gb_2", units::rect(41, 76, 1440, 480)},    {"gb_1", units::rect(1518, 68, 1243, 644)},
            {"st_4", units::rect(1550, 180, 1175, 504)}, {"dw_1", units::rect(1541, 160, 1175, 520)},
            {"gb_3", units::rect(23, 720, 2729, 744)},   {"dw_4", units::rect(46, 820, 1312, 604)},
            {"dw_5", units::rect(1403, 820, 1317, 604)}};
        for (const auto &[name, place] : places)
            expect(name, placedAt(name), place);
        // The buttons, the total and the amount across at their numbers; down, as tall as their
        // larger type at least, about their place's middle.
        const std::pair<const char *, QRect> across[] = {
            {"cb_1", units::rect(78, 56, 411, 96)},     {"cb_2", units::rect(645, 1668, 320, 88)},
            {"cb_3", units::rect(1678, 1668, 320, 88)}, {"st_23", units::rect(32, 1524, 818, 80)},
            {"em_1", units::rect(1120, 1516, 530, 96)}};
        for (const auto &[name, place] : across) {
            const QRect at = placedAt(name);
            if (at.x() != place.x() || at.width() != place.width() || at.height() < place.height()
                || std::abs(at.center().y() - place.center().y()) > 1)
                wrong << misplaced(QLatin1String(name), at, place);
        }
        if (placedAt("cb_1").bottom() >= placedAt("st_2").top())
            wrong << QStringLiteral("cb_1 over the first row");
        // Where the design gives a corner only, the control is as large as its text.
        const std::tuple<const char *, int, int> corners[] = {{"st_30", 1559, 100}, {"st_31", 46, 756},
                                                              {"st_32", 1403, 752}, {"st_20", 41, 624},
                                                              {"st_33", 32, 1796}};
        for (const auto &[name, x, y] : corners) {
            const QRect at = placedAt(name);
            expect(name, at, QRect(units::rect(x, y, 0, 0).topLeft(), at.size()));
        }
        // The guest panel's rows on their lines, inside the panel.
        const int panelRight = units::rect(41, 76, 1440, 480).right();
        const std::pair<int, QList<const char *>> lines[] = {{168, {"st_2", "st_11", "st_1", "st_12"}},
                                                             {264, {"st_7", "st_14", "st_5", "st_15"}},
                                                             {360, {"st_3", "st_13", "st_6", "st_16", "st_8", "st_17"}},
                                                             {456, {"st_9", "st_18", "st_10", "st_19"}}};
        for (const auto &[y, names] : lines) {
            for (const char *name : names) {
                const QRect at = placedAt(name);
                expect(name, at, QRect(at.x(), units::toPixelsY(y), at.width(), at.height()));
                if (at.right() > panelRight)
                    wrong << QStringLiteral("%1 past the panel's edge").arg(QLatin1String(name));
            }
        }
        // The boxes at their x and the captions between the amounts, on the amount's middle line.
        const int line = units::toPixelsY(1516 + 96 / 2);
        const std::pair<const char *, int> onLine[] = {{"cbx_3", 1810}, {"cbx_1", 2130}, {"cbx_2", 2450},
                                                       {"st_24", 850},  {"st_25", 1650}};
        for (const auto &[name, x] : onLine) {
            const QRect at = placedAt(name);
            expect(name, at, QRect(units::toPixelsX(x), line - at.height() / 2, at.width(), at.height()));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

        // The count line at the rooms list's foot, above its sideways scroll bar.
        const auto *rooms = child<QTableWidget>(*window, "dw_1");
        const QWidget *bar = rooms->horizontalScrollBar()->parentWidget();
        QVERIFY(bar->isVisible());
        QVERIFY(child<QWidget>(*window, "t_1")->geometry().bottom() < bar->geometry().top());

        const QFont frame = child<QWidget>(*window, "gb_2")->font();
        QCOMPARE(frame.pointSize(), 10);
        QVERIFY(frame.bold());
        for (const char *text : {"st_2", "st_11", "st_19"}) {
            QCOMPARE(child<QWidget>(*window, text)->font().pointSize(), 9);
            QVERIFY(!child<QWidget>(*window, text)->font().bold());
        }
    }

    // Posting the chosen rooms in cash: the question, the result, the interim voucher with the
    // amount settled, the window closed; the other room stays for later.
    void postWithVoucher()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay2> window = f.open(kGuest, kName);
        QVERIFY(window);
        doubleClick(window, "dw_4", 0);
        f.messages.answer(1).answer(1);

        QVERIFY(driver::click(*window, QStringLiteral("cb_2")));
        driver::settle();

        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("客人[%1]赵一 此次合计实际结账：335.5元，\n客户的付费方式为现金支付，"
                                             "\n以上数据如果正确请按\"是\"完成操作，或按\"否\"取消操作！")
                                  .arg(kGuest),
                              QStringLiteral("结账操作成功，实结款335.5元已记账！\n现在是否打印结账凭证？")}));
        QCOMPARE(f.vouchers.size(), 1);
        QCOMPARE(f.vouchers[0].dwid, QStringLiteral("dw_list_leave62"));
        QCOMPARE(f.vouchers[0].userid, kGuest);
        QCOMPARE(f.vouchers[0].interimAmount, std::optional<Money>(yuan("335.5")));
        QVERIFY(!window);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString().toDouble(), 335.5);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0"), {kGuest}).toInt(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 房间名称 FROM 期内发生明细表 WHERE 营业款 IS NOT NULL")).toString(), QStringLiteral("301"));
    }

    // No to the question writes nothing and keeps the window with its lists.
    void declined()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay2> window = f.open(kGuest, kName);
        doubleClick(window, "dw_4", 1);
        f.messages.answer(2);
        QVERIFY(driver::click(*window, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY(window);
        QCOMPARE(frame_drive::listed(*window, "dw_5"), QStringList{"302|50|0|0|0"});
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 已结账 = 1")).toInt(), 0);
    }

    // With nothing moved to 预结费用, 确认 still asks, for 0, and posts the payment of 0: the
    // rooms stay unsettled, the window closes.
    void nothingChosenStillPosts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_pay2> window = f.open(kGuest, kName);
        f.messages.answer(1).answer(2);
        QVERIFY(driver::click(*window, QStringLiteral("cb_2")));
        driver::settle();
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("客人[%1]赵一 此次合计实际结账：0元，\n客户的付费方式为现金支付，"
                                             "\n以上数据如果正确请按\"是\"完成操作，或按\"否\"取消操作！")
                                  .arg(kGuest),
                              QStringLiteral("结账操作成功，实结款0元已记账！\n现在是否打印结账凭证？")}));
        QVERIFY(!window);
        QVERIFY(f.vouchers.isEmpty());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 0"), {kGuest}).toInt(), 2);
    }

    // The picker over the settlement window: a member of a merged bill is handed on as its head,
    // with the group as i_zbh, and the settlement window loads the head's bill.
    void pickerFeedsSettlement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("INSERT INTO u_bzb (krbh, zbh, xm) VALUES (?, ?, ?), (?, ?, ?)"),
               {kGuest, kGuest, kName, kOther, kGuest, kOtherName});
        handover::handToSettlement(QString(), QString());
        QPointer<SheetWindow> pay = windows::openByName(QString::fromLatin1(names::w_trans_pay));
        driver::settle();
        QVERIFY(pay);
        QStringList listed;
        QList<int> widths;
        f.responses.on(QString::fromLatin1(names::w_xzytwj), [&](ResponseWindow &picker) {
            listed = frame_drive::listed(picker, "dw_1");
            auto *list = picker.findChild<QTableWidget *>(QStringLiteral("dw_1"));
            for (int column = 0; column < list->columnCount(); ++column)
                widths << list->columnWidth(column);
            emit list->cellDoubleClicked(2, 0);  // 钱二's 401
        });
        windows::openByName(QString::fromLatin1(names::w_xzytwj));
        driver::settle();

        QCOMPARE(listed.size(), 3);
        QVERIFY(listed[2].startsWith(QStringLiteral("401|%1|钱二|").arg(kOther)));
        // The columns as wide as the list's design gives them.
        QCOMPARE(widths, (QList<int>{units::toPixelsX(416), units::toPixelsX(416), units::toPixelsX(581),
                                     units::toPixelsX(503), units::toPixelsX(325)}));
        QCOMPARE(handover::current().userid_leavetopay, kGuest);
        QCOMPARE(handover::current().username_leavetopay, kName);
        QCOMPARE(pay->property("i_zbh").toString(), kGuest);
        QCOMPARE(text(pay, "st_11"), kGuest);
    }

    // With nothing to list, 确定 does nothing and the picker stays; 退出 closes it and hands
    // nothing over.
    void pickerEmptyAndExit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1"));
        handover::handToSettlement(kOther, kOtherName);
        bool stayedOpen = false;
        bool closed = false;
        int rows = -1;
        f.responses.on(QString::fromLatin1(names::w_xzytwj), [&](ResponseWindow &picker) {
            rows = picker.findChild<QTableWidget *>(QStringLiteral("dw_1"))->rowCount();
            const auto press = [&](const char *name) {
                picker.findChild<uo_picbutton *>(QLatin1String(name))->findChild<QPushButton *>()->click();
                QCoreApplication::sendPostedEvents();
            };
            press("uo_1");
            stayedOpen = !picker.closeRequested();
            press("uo_2");
            closed = picker.closeRequested();
        });
        windows::openByName(QString::fromLatin1(names::w_xzytwj));
        driver::settle();
        QCOMPARE(rows, 0);
        QVERIFY(stayedOpen);
        QVERIFY(closed);
        QCOMPARE(handover::current().userid_leavetopay, kOther);
        QCOMPARE(handover::current().username_leavetopay, kOtherName);
    }
};

QTEST_MAIN(WTransPay2Test)
#include "tst_w_trans_pay2.moc"
