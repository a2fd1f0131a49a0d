#include "salespersons_fixture.h"

#include "clipboard_input.h"
#include "finance/credit/commission_data.h"
#include "platform/operation.h"
#include "platform/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>

// The commission panel of "业务员管理": a click on a salesperson lists his guests' settled stays
// that no posting has covered, proposes an amount by either rule in whole yuan, and "业务员提成"
// marks exactly those stays and writes one record for the salesperson who was listed, in one
// transaction that a stay posted elsewhere meanwhile, or any failed statement, rolls back whole.
using namespace salespersons_test;
using driver::child;

namespace {

// 张三 (01): three settled stays 8101, 8102, 8101 of 赵一, an open one of 钱二 and one of 吴五
// posted before; 李四 (02): 孙三's stays due 300.00 and 250.50; 王五 (03): none; the
// salesperson numbered "无": 周四, registered without a salesperson.
void hotel(fixtures::Hotel &h)
{
    h.salesperson(QStringLiteral("01"), QStringLiteral("张三"))
        .salesperson(QStringLiteral("02"), QStringLiteral("李四"))
        .salesperson(QStringLiteral("03"), QStringLiteral("王五"))
        .salesperson(QStringLiteral("无"), QStringLiteral("没有人"));
    h.guest(QStringLiteral("赵一"), {.left = 1, .salesperson = QStringLiteral("01")});
    settledStay(h, QStringLiteral("赵一"), QStringLiteral("8101"), QStringLiteral("100"));
    settledStay(h, QStringLiteral("赵一"), QStringLiteral("8102"), QStringLiteral("200"));
    settledStay(h, QStringLiteral("赵一"), QStringLiteral("8101"), QStringLiteral("300"));
    h.guest(QStringLiteral("钱二"), {.left = 1, .salesperson = QStringLiteral("01")});
    h.pastStay(QStringLiteral("钱二"), QStringLiteral("8103"), {.due = Money::fromYuan(400), .settled = 0});
    h.guest(QStringLiteral("吴五"), {.left = 1, .salesperson = QStringLiteral("01")});
    settledStay(h, QStringLiteral("吴五"), QStringLiteral("8103"), QStringLiteral("900"));
    h.guest(QStringLiteral("孙三"), {.left = 1, .salesperson = QStringLiteral("02")});
    settledStay(h, QStringLiteral("孙三"), QStringLiteral("8101"), QStringLiteral("300.00"));
    settledStay(h, QStringLiteral("孙三"), QStringLiteral("8102"), QStringLiteral("250.50"));
    h.guest(QStringLiteral("周四"), {.left = 1, .salesperson = QStringLiteral("无")});
    settledStay(h, QStringLiteral("周四"), QStringLiteral("8103"), QStringLiteral("500"));
}

// The hotel with 吴五's stay posted by an earlier commission.
struct CommissionFixture : Fixture {
    CommissionFixture() : Fixture(hotel)
    {
        ready = ready && t().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已提成 = 1 WHERE 姓名 = '吴五'")) && t().commit();
    }
};

const QString kZhangRooms = QStringLiteral("8101;8102;8101");
const QStringList kPostedBefore = {QStringLiteral("吴五|8103")};
const QStringList kZhangsStays = {QStringLiteral("赵一|8101"), QStringLiteral("赵一|8102"), QStringLiteral("赵一|8101")};
const QString kPostedAt = kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

QString record(const QString &who, const QString &amount, const QString &rooms = kZhangRooms)
{
    return who + QLatin1Char('|') + kPostedAt + QLatin1Char('|') + amount + QLatin1Char('|') + rooms;
}

} // namespace

class CommissionTest : public QObject {
    Q_OBJECT
private slots:
    // What a click lists and proposes: the rule chosen computes at once; a changed amount or
    // percentage counts when its rule is clicked again; a click off the rows changes nothing.
    void proposals_data()
    {
        QTest::addColumn<QString>("salesperson");
        QTest::addColumn<QString>("steps");  // "rb_1", "em_1=20", "click:<number>", "heading", "below"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("rooms");

        const QStringList zhang = {"8101", "8102", "8101"};
        const QStringList li = {"8101", "8102"};
        QTest::newRow("by volume: 3 x 50") << "01" << "" << "张三" << "150" << zhang;
        QTest::newRow("per stay changed, not clicked") << "01" << "em_1=20" << "张三" << "150" << zhang;
        QTest::newRow("per stay changed and clicked") << "01" << "em_1=20 rb_1" << "张三" << "60" << zhang;
        QTest::newRow("by room charges: 550.50 x 10%") << "02" << "rb_2" << "李四" << "55" << li;
        QTest::newRow("percent changed, not clicked") << "02" << "rb_2 em_2=20" << "李四" << "55" << li;
        QTest::newRow("percent changed and clicked") << "02" << "rb_2 em_2=20 rb_2" << "李四" << "110" << li;
        QTest::newRow("the rule chosen computes at the click") << "01" << "rb_2 click:02" << "李四" << "55" << li;
        QTest::newRow("the other rule for the next one") << "02" << "rb_2 rb_1 click:01" << "张三" << "150" << zhang;
        QTest::newRow("no stays: 0 by either rule") << "03" << "rb_1 rb_2" << "王五" << "0" << QStringList();
        QTest::newRow("guests of none are never listed") << "无" << "" << "没有人" << "0" << QStringList();
        QTest::newRow("a click on the headings") << "01" << "heading" << "张三" << "150" << zhang;
        QTest::newRow("a click below the rows") << "01" << "below" << "张三" << "150" << zhang;
    }
    void proposals()
    {
        QFETCH(QString, salesperson);
        QFETCH(QString, steps);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QStringList, rooms);
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.clickSalesperson(salesperson));
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("rb_")))
                f.click(qPrintable(step));
            else if (step.startsWith(QLatin1String("em_")))
                f.fill(qPrintable(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1));
            else if (step.startsWith(QLatin1String("click:")))
                QVERIFY(f.clickSalesperson(step.section(QLatin1Char(':'), 1)));
            else if (step == QLatin1String("heading"))
                QVERIFY(driver::clickHeading(f.list()->grid()->horizontalHeader(), QStringLiteral("业务员姓名")));
            else if (step == QLatin1String("below"))
                f.clickRow(0);
        }
        QCOMPARE(f.listedRooms(), rooms);
        QCOMPARE(f.text("sle_1"), name);
        QCOMPARE(f.text("em_3"), amount);
        QCOMPARE(f.messages.count(), 0);
    }

    // The amount per stay takes whole yuan, however a point reaches it: typed or committed by an
    // input method it is refused with the digits typed after it, pasted over the amount it is
    // refused whole, each said; the edit mask takes no drop. The proposal for 张三's three stays
    // is of the whole yuan the field kept.
    void amountPerStayTakesWholeYuan_data()
    {
        QTest::addColumn<QStringList>("steps");  // "clear", "commit:", "paste:" (over the amount), "drop:", else keys typed
        QTest::addColumn<QString>("perStay");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("proposed");
        const QStringList refused{text::kWholeYuanOnly};
        QTest::newRow("typed 5.5") << QStringList{QStringLiteral("clear"), QStringLiteral("5.5")} << "5" << refused << "15";
        QTest::newRow("input method's 。")
            << QStringList{QStringLiteral("clear"), QStringLiteral("5"), QStringLiteral("commit:。"), QStringLiteral("5")} << "5" << refused << "15";
        QTest::newRow("input method's full-width point")
            << QStringList{QStringLiteral("clear"), QStringLiteral("5"), QStringLiteral("commit:．"), QStringLiteral("5")} << "5" << refused << "15";
        QTest::newRow("pasted 5.5") << QStringList{QStringLiteral("paste:5.5")} << "50" << refused << "150";
        QTest::newRow("pasted 20") << QStringList{QStringLiteral("paste:20")} << "20" << QStringList() << "60";
        QTest::newRow("dropped 5.5") << QStringList{QStringLiteral("drop:5.5")} << "50" << QStringList() << "150";
    }
    void amountPerStayTakesWholeYuan()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, perStay);
        QFETCH(QStringList, said);
        QFETCH(QString, proposed);
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.openListing(QStringLiteral("01")));
        auto *field = child<nvo_color_editmask>(*f.window, "em_1");
        QLineEdit *shown = field->findChild<QLineEdit *>();
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, QPoint(shown->width() - 4, shown->height() / 2));
        driver::settle();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == field);
        for (const QString &step : std::as_const(steps)) {
            const QString text = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("commit:"))) {
                QVERIFY(driver::commitInput(focus, text));
            } else if (step.startsWith(QLatin1String("paste:"))) {
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                QVERIFY(driver::paste(focus, text));
            } else if (step.startsWith(QLatin1String("drop:"))) {
                QVERIFY(!driver::drop(field, text));
            } else if (step == QLatin1String("clear")) {
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(focus, Qt::Key_Delete);
            } else {
                QVERIFY(driver::type(focus, step));
            }
        }
        QCOMPARE(f.text("em_1"), perStay);
        QCOMPARE(f.messages.texts(), said);
        f.click("rb_1");
        QCOMPARE(f.text("em_3"), proposed);
    }

    // Whole yuan from the decimal sum, half away from zero.
    void roomChargeProposalRounds_data()
    {
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<int>("percent");
        QTest::addColumn<qint64>("yuan");

        QTest::newRow("55.05") << QStringList{"300.00", "250.50"} << 10 << qint64(55);
        QTest::newRow("5.5 rounds up") << QStringList{"55.00"} << 10 << qint64(6);
        QTest::newRow("5.499") << QStringList{"54.99"} << 10 << qint64(5);
        QTest::newRow("149.9985") << QStringList{"333.33", "333.33", "333.33"} << 15 << qint64(150);
        QTest::newRow("large, beyond single precision") << QStringList{"1234567.85"} << 10 << qint64(123457);
        QTest::newRow("a negative charge") << QStringList{"-55.00"} << 10 << qint64(-6);
        QTest::newRow("nothing due") << QStringList{"0"} << 100 << qint64(0);
    }
    void roomChargeProposalRounds()
    {
        QFETCH(QStringList, dues);
        QFETCH(int, percent);
        QFETCH(qint64, yuan);
        QList<Money> amounts;
        for (const QString &due : dues)
            amounts << *Money::parse(due);
        QCOMPARE(commission::byRoomCharges(amounts, percent), yuan);
    }

    // The posting marks the listed stays and no other, writes one record of the server's time
    // with the rooms in list order, asks about the voucher after the commit (No prints nothing)
    // and empties the panel; the stays posted are never listed again, a new one is.
    void postingMarksExactlyTheListedStays()
    {
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.openListing(QStringLiteral("01")));
        f.messages.answer(2);
        f.click("cb_5");
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示:"));
        QCOMPARE(f.messages.last().text, QStringLiteral(" 业务员张三的此次提成成功,并已入历史帐,是否打印提成单?"));
        QCOMPARE(f.messages.last().icon, msg::Icon::Question);
        QCOMPARE(f.records(), QStringList{record(QStringLiteral("01|张三"), QStringLiteral("150"))});
        QCOMPARE(f.commissioned(), kZhangsStays + kPostedBefore);
        QVERIFY(f.printer.jobs().isEmpty());
        QCOMPARE(f.stays()->rowCount(), 0);
        QCOMPARE(f.text("sle_1"), QString());
        QCOMPARE(f.text("em_3"), QString());

        f.click("cb_5");  // nothing listed: nothing posted
        QCOMPARE(f.records().size(), 1);
        QVERIFY(f.clickSalesperson(QStringLiteral("01")));
        QCOMPARE(f.listedRooms(), QStringList());
        QCOMPARE(f.text("em_3"), QStringLiteral("0"));

        fixtures::Hotel later(f.t());
        later.guest(QStringLiteral("郑六"), {.left = 1, .salesperson = QStringLiteral("01")});
        settledStay(later, QStringLiteral("郑六"), QStringLiteral("8102"), QStringLiteral("80"));
        QVERIFY(later.ok());
        QVERIFY(f.clickSalesperson(QStringLiteral("01")));
        QCOMPARE(f.listedRooms(), QStringList{QStringLiteral("8102")});
        QCOMPARE(f.text("em_3"), QStringLiteral("50"));
        QCOMPARE(f.messages.count(), 1);
    }

    // The record names the salesperson whose stays were listed, as his row was when clicked,
    // wherever the list's current row went since, with the amount as it stands.
    void postingCreditsTheListedSalesperson_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("posted");

        QTest::newRow("as proposed") << "" << record(QStringLiteral("01|张三"), QStringLiteral("150"));
        QTest::newRow("a row added since") << "add" << record(QStringLiteral("01|张三"), QStringLiteral("150"));
        QTest::newRow("his row deleted, unsaved") << "delete" << record(QStringLiteral("01|张三"), QStringLiteral("150"));
        QTest::newRow("his row renamed, unsaved") << "rename" << record(QStringLiteral("01|张三"), QStringLiteral("150"));
        QTest::newRow("another row made current") << "other" << record(QStringLiteral("01|张三"), QStringLiteral("150"));
        QTest::newRow("the amount typed over") << "em_3=88" << record(QStringLiteral("01|张三"), QStringLiteral("88"));
        QTest::newRow("the amount emptied") << "em_3=" << record(QStringLiteral("01|张三"), QStringLiteral("0"));
    }
    void postingCreditsTheListedSalesperson()
    {
        QFETCH(QString, step);
        QFETCH(QString, posted);
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.openListing(QStringLiteral("01")));
        if (step == QLatin1String("add")) {
            f.click("cb_1");
        } else if (step == QLatin1String("delete")) {
            f.messages.answer(1);
            f.click("cb_2");
            QCOMPARE(f.rowOf(QStringLiteral("01")), 0);
        } else if (step == QLatin1String("rename")) {
            QVERIFY(f.type(f.rowOf(QStringLiteral("01")), QStringLiteral("业务员姓名"), QStringLiteral("张老三")));
        } else if (step == QLatin1String("other")) {
            f.list()->setRow(f.rowOf(QStringLiteral("02")));
        } else if (step.startsWith(QLatin1String("em_3="))) {
            f.fill("em_3", step.section(QLatin1Char('='), 1));
        }
        QCOMPARE(f.listedRooms().size(), 3);
        f.messages.answer(2);
        f.click("cb_5");
        QCOMPARE(f.records(), QStringList{posted});
        QCOMPARE(f.commissioned(), kZhangsStays + kPostedBefore);
    }

    // Another PC posted one of the listed stays after the list was read: the posting is refused
    // and nothing of it stays; the panel keeps the list and the amount.
    void aStayPostedElsewhereRefusesThePosting()
    {
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.openListing(QStringLiteral("01")));
        const commission::Stay second{f.stays()->store().itemLong(2, QStringLiteral("历史编号")), QStringLiteral("8102")};
        {
            Transaction there(QStringLiteral("there"));
            QVERIFY(there.connect(f.database.connectionSpec()));
            Operation op(there);
            QVERIFY(commission::post(op, {QStringLiteral("01"), QStringLiteral("张三"), Money::fromYuan(50), {second}, kNow}));
            QVERIFY(op.commit());
        }
        f.click("cb_5");
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QCOMPARE(f.messages.last().text, QStringLiteral("修改客房客人入住历史表信息不成功!"));
        QCOMPARE(f.records(), QStringList{record(QStringLiteral("01|张三"), QStringLiteral("50"), QStringLiteral("8102"))});
        QCOMPARE(f.commissioned(), QStringList{QStringLiteral("赵一|8102")} + kPostedBefore);
        QCOMPARE(f.listedRooms().size(), 3);
        QCOMPARE(f.text("em_3"), QStringLiteral("150"));
    }

    // A failure at any statement of the posting, or of its commit, rolls all of it back and says
    // why with the database's text; the panel keeps the list and the amount for another try.
    void aFailedStatementRollsEverythingBack_data()
    {
        QTest::addColumn<int>("statement");  // 0: the commit
        QTest::addColumn<QString>("message");

        QTest::newRow("the first mark") << 1 << commission::kMarkFailed + QLatin1Char('\n') + Transaction::kInjectedFault;
        QTest::newRow("the last mark") << 3 << commission::kMarkFailed + QLatin1Char('\n') + Transaction::kInjectedFault;
        QTest::newRow("the record") << 4 << commission::kRecordFailed + QLatin1Char('\n') + Transaction::kInjectedFault;
        QTest::newRow("the commit") << 0 << QStringLiteral("提交数据出错!\n") + Transaction::kInjectedFault;
    }
    void aFailedStatementRollsEverythingBack()
    {
        QFETCH(int, statement);
        QFETCH(QString, message);
        CommissionFixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.openListing(QStringLiteral("01")));
        f.t().armFaults({.failStatement = statement, .failCommit = statement == 0, .atStatement = {}});
        f.click("cb_5");
        f.t().disarmFaults();
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QCOMPARE(f.records(), QStringList());
        QCOMPARE(f.commissioned(), kPostedBefore);
        QCOMPARE(f.listedRooms().size(), 3);
        QCOMPARE(f.text("em_3"), QStringLiteral("150"));
        QVERIFY(!f.t().inTransaction());
    }
};

QTEST_MAIN(CommissionTest)
#include "tst_commission.moc"
