#include "form_drive.h"
#include "member_desk.h"
#include "members/onecard/names.h"
#include "platform/dw_control.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "recording_printer.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

// The one-card report windows as the operator opens them from 会员一卡通管理: 一卡通充值充次查询
// (the cash system's top-up bills, or in a chain the head office's top-up records) and
// 一卡通消费查询 (the card movements): their periods, the card filters, the place column,
// the totals, printing through the print tool and the text export.
namespace {

using Play = std::function<void(ResponseWindow &)>;

const QString kTopUps = QStringLiteral("m_一卡通充值充次查询");
const QString kMovements = QStringLiteral("m_一卡通消费查询");

// Opens the menu item's window and plays `play` on it while it is open.
bool inWindow(member_desk::Desk &desk, const QString &item, const char *window, const Play &play)
{
    bool opened = false;
    desk.responses.on(QString::fromLatin1(window), [&](ResponseWindow &w) {
        opened = true;
        play(w);
    });
    return frame_drive::chooseMenuItem(item) && opened;
}

QDateTime at(const char *canonical)
{
    return QDateTime::fromString(QString::fromLatin1(canonical), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct Line {
    QString card;  // sph
    QString item;  // xfxm
};

// A cash-system bill (xy_jz) with its lines (xy_jzzd).
void bill(member_desk::Desk &desk, const QString &dh, const char *amount, const char *when, const QVariant &note,
          const QList<Line> &lines)
{
    Transaction &t = desk.database.sqlca();
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_jz (dh, zj, jdsj, jjfs, czy, bz) VALUES (?, ?, ?, '现金结帐', '张三', ?)"),
                       {dh, QString::fromLatin1(amount), at(when), note}),
             qPrintable(t.sqlerrtext));
    for (const Line &line : lines)
        QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm) VALUES (?, ?, ?)"), {dh, line.card, line.item}),
                 qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
}

// A top-up record of the member database (xy_hygl_hycz); a null time when `when` is null.
void record(member_desk::Desk &desk, const QString &dh, const QString &card, const char *when, const QString &store)
{
    Transaction &t = desk.sqlhy();
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_hygl_hycz (dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, "
                                      "czy, mdmc) VALUES (?, ?, '持卡人', 10.00, 100.00, '1', 100.00, 110.00, ?, '张三', ?)"),
                       {dh, card, when ? QVariant(at(when)) : QVariant(QMetaType(QMetaType::QDateTime)), store}),
             qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
}

// A card movement (xy_hyxf).
void movement(member_desk::Desk &desk, const QString &card, const QString &dh, const char *total, const char *paid,
              const char *when)
{
    Transaction &t = desk.sqlhy();
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, dh, zj, zk, xfze, rq, czy, czd, mdmc) "
                                      "VALUES (?, ?, ?, 9, ?, ?, '张三', '客房', '本店')"),
                       {card, dh, QString::fromLatin1(total), QString::fromLatin1(paid), at(when)}),
             qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
}

dw::DataWindow *list(const QWidget &w)
{
    return driver::child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

// Each shown row's values of `columns`, joined by "|", sorted (the lists have no order).
QStringList rowsOf(const QWidget &w, const QStringList &columns)
{
    const dw::DataStore &rows = list(w)->store();
    QStringList shown;
    for (int row = 1; row <= rows.rowCount(); ++row) {
        QStringList values;
        for (const QString &column : columns)
            values << rows.itemString(row, column);
        shown << values.join(QLatin1Char('|'));
    }
    shown.sort();
    return shown;
}

// The total as the line under the list shows it.
QString totalOf(const QWidget &w, const char *computed)
{
    return list(w)->summaryText(QString::fromLatin1(computed));
}

void setField(const QWidget &w, const char *name, const QString &text)
{
    driver::child<nvo_color_editmask>(w, QString::fromLatin1(name))->setText(text);
}

QString fieldText(const QWidget &w, const char *name)
{
    return driver::child<nvo_color_editmask>(w, QString::fromLatin1(name))->text();
}

// Replaces the box's text as the operator types it, and confirms it with Enter.
void typeCard(const QWidget &w, const QString &card)
{
    auto *box = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    driver::type(box, card);
    QTest::keyClick(box, Qt::Key_Return);
    driver::settle();
}

void setPicker(const QWidget &w, const char *name, const QDate &day)
{
    driver::child<uo_comctl_datetime>(w, QString::fromLatin1(name))->of_setdatetime(QDateTime(day, QTime(12, 0)));
}

// The bills around the default period of 2026-12-20 09:00 (server clock): 2026-11-20 00:00:00
// to 2026-12-20 09:00:00.
void topUpBills(member_desk::Desk &desk)
{
    const Line value{QStringLiteral("C1"), QStringLiteral("会员充值")};
    bill(desk, QStringLiteral("B1"), "100.50", "2026-11-20 00:00:00", QStringLiteral("客房充值C1"), {value});
    // Two matching lines: the bill is listed, and counted, twice.
    bill(desk, QStringLiteral("B2"), "30.00", "2026-12-20 09:00:00", QVariant(QMetaType(QMetaType::QString)),
         {{QStringLiteral("C2"), QStringLiteral("会员充次")}, {QStringLiteral("C2"), QStringLiteral("会员充值")}});
    bill(desk, QStringLiteral("B3"), "7.00", "2026-11-19 23:59:59", QStringLiteral("客房充值C1"), {value});
    bill(desk, QStringLiteral("B4"), "8.00", "2026-12-20 09:00:01", QStringLiteral("客房充值C1"), {value});
    bill(desk, QStringLiteral("B5"), "9.00", "2026-12-01 10:00:00", QStringLiteral("客房充值C1"),
         {{QStringLiteral("C1"), QStringLiteral("商品")}, {QStringLiteral("C1"), QStringLiteral("会员消费")}});
    bill(desk, QStringLiteral("B6"), "0.05", "2026-12-05 10:00:00", QStringLiteral("a客房"),
         {value, {QStringLiteral("C1"), QStringLiteral("餐费")}});
    bill(desk, QStringLiteral("B7"), "2.00", "2026-12-06 10:00:00", QStringLiteral("ab"), {{QStringLiteral("C3"), QStringLiteral("会员充值")}});
}

const QStringList kBillColumns{QStringLiteral("dh"), QStringLiteral("xy_jzzd_sph"), QStringLiteral("xy_jzzd_xfxm"),
                               QStringLiteral("xy_jz_zj"), QStringLiteral("bz")};

} // namespace

class OnecardReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Opening lists the top-up lines of the last 30 days to the server's now, both ends
    // included, only 会员充值 and 会员充次, a bill once per such line; the note shows as its
    // first four GBK bytes and 中心, no note as none; the total is the amounts listed.
    void topUpsOfTheDefaultPeriod()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        desk.pc.set(QDateTime(QDate(2027, 3, 1), QTime(8, 0)));  // the server's clock decides
        topUpBills(desk);
        QVERIFY(inWindow(desk, kTopUps, names::w_bb_hyczcx, [&](ResponseWindow &w) {
            QCOMPARE(fieldText(w, "em_1"), QStringLiteral("2026-11-20 00:00:00"));
            QCOMPARE(fieldText(w, "em_2"), QStringLiteral("2026-12-20 09:00:00"));
            QCOMPARE(rowsOf(w, kBillColumns), (QStringList{"B1|C1|会员充值|100.50|客房中心", "B2|C2|会员充值|30.00|",
                                                           "B2|C2|会员充次|30.00|", "B6|C1|会员充值|0.05|a客中心",
                                                           "B7|C3|会员充值|2.00|ab中心"}));
            QCOMPARE(totalOf(w, "compute_zj"), QStringLiteral("162.55"));

            // The bill number and the place of the row clicked on the light blue, of the others on white.
            QVERIFY(form_drive::clickRow(list(w), QStringLiteral("dh"), QStringLiteral("B7")));
            const dw::DataStore &rows = list(w)->store();
            const int clicked = rows.find(dw::where(QStringLiteral("dh"), dw::Op::Eq, QStringLiteral("B7")));
            const QAbstractItemModel *model = list(w)->grid()->model();
            const auto background = [&](int row, const char *column) {
                return model->index(row - 1, rows.columnNumber(QString::fromLatin1(column)) - 1).data(Qt::BackgroundRole);
            };
            const QColor blue(160, 200, 240);
            QCOMPARE(background(clicked, "dh").value<QColor>(), blue);
            QCOMPARE(background(clicked, "bz").value<QColor>(), blue);
            QVERIFY(!background(clicked, "xy_jz_zj").isValid());
            QCOMPARE(background(clicked == 1 ? 2 : 1, "dh").value<QColor>(), QColor(Qt::white));
        }));
    }

    // 刷新 moves the end to the server's now (B4, B8 come in), keeps the start em_1 shows (B1
    // stays out), and narrows to the
    // card typed, spaces around it dropped; the total follows. 统计 afterwards lists the typed
    // period without the card again.
    void refreshNarrowsToTheCard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QString>("total");
        const QStringList all{"B2", "B2", "B4", "B6", "B7", "B8"};
        QTest::newRow("no card") << "" << all << "90.05";
        QTest::newRow("spaces only") << "   " << all << "90.05";
        QTest::newRow("card between spaces") << "  C1 " << QStringList{"B4", "B6", "B8"} << "28.05";
        QTest::newRow("part of a card") << "C" << QStringList{} << "0.00";
        QTest::newRow("an expression") << "C1' OR '1'='1" << QStringList{} << "0.00";
    }
    void refreshNarrowsToTheCard()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, bills);
        QFETCH(QString, total);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        topUpBills(desk);
        QVERIFY(inWindow(desk, kTopUps, names::w_bb_hyczcx, [&](ResponseWindow &w) {
            setField(w, "em_1", QStringLiteral("2026-12-02 00:00:00"));
            desk.server.set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
            bill(desk, QStringLiteral("B8"), "20.00", "2026-12-21 10:00:00", QStringLiteral("客房充值C1"),
                 {{QStringLiteral("C1"), QStringLiteral("会员充值")}});
            auto *box = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            box->setFocus();
            driver::type(box, typed);
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QCOMPARE(fieldText(w, "em_1"), QStringLiteral("2026-12-02 00:00:00"));
            QCOMPARE(fieldText(w, "em_2"), QStringLiteral("2026-12-21 10:00:00"));
            QStringList shown = rowsOf(w, {QStringLiteral("dh")});
            QCOMPARE(shown, bills);
            QCOMPARE(totalOf(w, "compute_zj"), total);
            if (!bills.isEmpty())
                QVERIFY(rowsOf(w, {QStringLiteral("bz")}).contains(QStringLiteral("客房中心")));

            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            QCOMPARE(rowsOf(w, {QStringLiteral("dh")}), (QStringList{"B2", "B2", "B4", "B6", "B7", "B8"}));
            QVERIFY(driver::click(w, QStringLiteral("cb_7")));
        }));
    }

    // In a chain the item opens the records of the head office's member database: every
    // store's, both ends included, none without a time; values as stored; 刷新 keeps the card.
    void chainListsTheHeadOfficeRecords()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        topUpBills(desk);  // the store's bills are not this list's
        record(desk, QStringLiteral("R1"), QStringLiteral("C1"), "2026-11-20 00:00:00", QStringLiteral("东城店"));
        record(desk, QStringLiteral("R2"), QStringLiteral("C2"), "2026-12-20 09:00:00", QStringLiteral("西城店"));
        record(desk, QStringLiteral("R3"), QStringLiteral("C1"), "2026-12-10 09:00:00", QStringLiteral("西城店"));
        record(desk, QStringLiteral("R4"), QStringLiteral("C1"), "2026-11-19 23:59:59", QStringLiteral("东城店"));
        record(desk, QStringLiteral("R5"), QStringLiteral("C1"), "2026-12-20 09:00:01", QStringLiteral("东城店"));
        record(desk, QStringLiteral("R6"), QStringLiteral("C1"), nullptr, QStringLiteral("东城店"));
        QVERIFY(inWindow(desk, kTopUps, names::w_bb_hyczcx_ls, [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("一卡通充值充次查询"));
            const QStringList columns{QStringLiteral("dh"), QStringLiteral("hykbh"), QStringLiteral("ccczje"),
                                      QStringLiteral("mdmc")};
            QCOMPARE(rowsOf(w, columns), (QStringList{"R1|C1|100.00|东城店", "R2|C2|100.00|西城店", "R3|C1|100.00|西城店"}));
            auto *box = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            box->setFocus();
            driver::type(box, QStringLiteral(" C1 "));
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QCOMPARE(rowsOf(w, {QStringLiteral("dh")}), (QStringList{"R1", "R3"}));
            QVERIFY(list(w)->store().definition().computeds().isEmpty());
        }));
    }

    // 打印 hands the rows shown to the print tool, which prints them; 导出 saves them as text to
    // the file chosen and nothing when cancelled; an empty list is neither printed nor saved.
    void printAndExportTheTopUps_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("single hotel") << false;
        QTest::newRow("chain") << true;
    }
    void printAndExportTheTopUps()
    {
        QFETCH(bool, chain);
        RecordingPrinter printer;
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        topUpBills(desk);
        record(desk, QStringLiteral("R1"), QStringLiteral("C1"), "2026-12-10 09:00:00", QStringLiteral("东城店"));
        const int listed = chain ? 1 : 5;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("topups.xls"));
        const char *window = chain ? names::w_bb_hyczcx_ls : names::w_bb_hyczcx;
        QVERIFY(inWindow(desk, kTopUps, window, [&](ResponseWindow &w) {
            QCOMPARE(list(w)->rowCount(), listed);
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            QPointer<QWidget> tool = windows::find(QString::fromLatin1(names::w_printtool));
            QVERIFY(tool);
            QTRY_COMPARE(driver::child<print_tool::ReportCopy>(*tool, QStringLiteral("dw_2"))->store().rowCount(), listed);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_6")));
            QCOMPARE(printer.jobs().size(), 1);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_cancel")));
            QVERIFY(tool.isNull());

            desk.files.answer(QString()).answer(file);
            QVERIFY(driver::click(w, QStringLiteral("cb_6")));
            QVERIFY(!QFile::exists(file));
            QVERIFY(driver::click(w, QStringLiteral("cb_6")));
            QCOMPARE(desk.files.titles(), (QStringList{"请选择文件", "请选择文件"}));
            QCOMPARE(desk.files.filters().last(), QStringLiteral("EXCEL 文件 (*.xls)"));
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll().count("\r\n"), listed);
            QCOMPARE(desk.messages.count(), 0);

            // A period that ends before it starts lists nothing.
            setField(w, "em_1", QStringLiteral("2026-12-20 00:00:00"));
            setField(w, "em_2", QStringLiteral("2026-12-19 00:00:00"));
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            QCOMPARE(list(w)->rowCount(), 0);
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            QVERIFY(driver::click(w, QStringLiteral("cb_6")));
            QCOMPARE(desk.messages.texts(), (QStringList{"无打印内容.", "无内容."}));
            QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
            QVERIFY(!windows::find(QString::fromLatin1(names::w_printtool)));
            QCOMPARE(desk.files.titles().size(), 2);
            QCOMPARE(printer.jobs().size(), 1);
        }));
    }

    // 一卡通消费查询 opens on the last 31 days by the PC's clock, from the first day's 00:00:00
    // to today's 23:59:59, with the sums of 总金 and 支付金额; in a chain from the head office.
    void movementsOfTheDefaultPeriod_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("single hotel") << false;
        QTest::newRow("chain") << true;
    }
    void movementsOfTheDefaultPeriod()
    {
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        desk.server.set(QDateTime(QDate(2027, 3, 1), QTime(8, 0)));  // the PC's clock decides
        movement(desk, QStringLiteral("C1"), QStringLiteral("D1"), "10.00", "9.00", "2026-11-20 00:00:00");
        movement(desk, QStringLiteral("C2"), QStringLiteral("D2"), "20.50", "18.45", "2026-12-20 23:59:59");
        movement(desk, QStringLiteral("C1"), QStringLiteral("D3"), "5.00", "5.00", "2026-11-19 23:59:59");
        movement(desk, QStringLiteral("C1"), QStringLiteral("D4"), "6.00", "6.00", "2026-12-21 00:00:00");
        QVERIFY(inWindow(desk, kMovements, names::w_hyxxxx, [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("一卡通消费查询"));
            QCOMPARE(rowsOf(w, {QStringLiteral("dh"), QStringLiteral("hykh"), QStringLiteral("zj"), QStringLiteral("xfze")}),
                     (QStringList{"D1|C1|10.00|9.00", "D2|C2|20.50|18.45"}));
            QCOMPARE(totalOf(w, "compute_zj"), QStringLiteral("30.50"));
            QCOMPARE(totalOf(w, "compute_xfze"), QStringLiteral("27.45"));
            QVERIFY(list(w)->isReadOnly());
        }));
    }

    // The card filter of the consumption query: a card confirmed in the box narrows the rows
    // retrieved, without reading the pickers, as typed; an empty box keeps the rows with an
    // empty card number; 查询 retrieves, then narrows to a card in the box; 刷新 lists all.
    // The sums follow the rows shown.
    void movementCardFilter_data()
    {
        QTest::addColumn<QStringList>("typed");  // confirmed in turn
        QTest::addColumn<QString>("button");     // then clicked; empty: none
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QString>("paid");
        QTest::newRow("a card") << QStringList{"C1"} << "" << QStringList{"D1", "D3"} << "14.00";
        QTest::newRow("a second card") << QStringList{"C1", "C2"} << "" << QStringList{"D2"} << "18.45";
        QTest::newRow("as typed, not trimmed") << QStringList{" C1"} << "" << QStringList{} << "0.00";
        QTest::newRow("empty box") << QStringList{"C1", ""} << "" << QStringList{"D5"} << "1.00";
        QTest::newRow("查询 with a card") << QStringList{"C2"} << "cb_2" << QStringList{"D2", "D4"} << "24.45";
        QTest::newRow("查询, empty box") << QStringList{"C1", ""} << "cb_2" << QStringList{"D2", "D3", "D4", "D5"} << "30.45";
        QTest::newRow("刷新 after a card") << QStringList{"C1"} << "cb_3" << QStringList{"D2", "D3", "D4", "D5"} << "30.45";
    }
    void movementCardFilter()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, bills);
        QFETCH(QString, paid);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        movement(desk, QStringLiteral("C1"), QStringLiteral("D1"), "10.00", "9.00", "2026-12-01 10:00:00");
        movement(desk, QStringLiteral("C2"), QStringLiteral("D2"), "20.50", "18.45", "2026-12-02 10:00:00");
        movement(desk, QStringLiteral("C1"), QStringLiteral("D3"), "5.00", "5.00", "2026-12-03 10:00:00");
        movement(desk, QStringLiteral(""), QStringLiteral("D5"), "1.00", "1.00", "2026-12-04 10:00:00");
        QVERIFY(inWindow(desk, kMovements, names::w_hyxxxx, [&](ResponseWindow &w) {
            // Changed since the list was read: only a retrieval applies the new movement and start.
            movement(desk, QStringLiteral("C2"), QStringLiteral("D4"), "6.00", "6.00", "2026-12-20 10:00:00");
            setPicker(w, "uo_1", QDate(2026, 12, 2));
            for (const QString &card : typed)
                typeCard(w, card);
            if (!button.isEmpty())
                QVERIFY(driver::click(w, button));
            QCOMPARE(rowsOf(w, {QStringLiteral("dh")}), bills);
            QCOMPARE(totalOf(w, "compute_xfze"), paid);
        }));
    }

    // 打印 of the consumption query prints the rows shown through the print tool and does
    // nothing for an empty list; 导出 saves the list, an empty one too, and nothing when
    // cancelled; neither shows a message.
    void printAndExportTheMovements()
    {
        RecordingPrinter printer;
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        movement(desk, QStringLiteral("C1"), QStringLiteral("D1"), "10.00", "9.00", "2026-12-01 10:00:00");
        movement(desk, QStringLiteral("C2"), QStringLiteral("D2"), "20.50", "18.45", "2026-12-02 10:00:00");
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("movements.xls"));
        const QString empty = folder.filePath(QStringLiteral("empty.xls"));
        QVERIFY(inWindow(desk, kMovements, names::w_hyxxxx, [&](ResponseWindow &w) {
            typeCard(w, QStringLiteral("C2"));
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            QPointer<QWidget> tool = windows::find(QString::fromLatin1(names::w_printtool));
            QVERIFY(tool);
            QTRY_COMPARE(driver::child<print_tool::ReportCopy>(*tool, QStringLiteral("dw_2"))->store().rowCount(), 1);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_6")));
            QCOMPARE(printer.jobs().size(), 1);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_cancel")));

            desk.files.answer(QString()).answer(file).answer(empty);
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            QCOMPARE(bytes.count("\r\n"), 1);
            QVERIFY(bytes.startsWith("\"C2\"\t\"D2\"\t"));

            typeCard(w, QStringLiteral("C9"));
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            QVERIFY(!windows::find(QString::fromLatin1(names::w_printtool)));
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            QVERIFY(QFile::exists(empty));
            QCOMPARE(desk.files.titles(), (QStringList{"请选择文件", "请选择文件", "请选择文件"}));
            QCOMPARE(printer.jobs().size(), 1);
            QCOMPARE(desk.messages.count(), 0);
        }));
    }
};

QTEST_MAIN(OnecardReportsTest)
#include "tst_onecard_reports.moc"
