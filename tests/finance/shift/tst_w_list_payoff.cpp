#include "finance/shift/names.h"
#include "finance/shift/payoff_voucher.h"
#include "finance/shift/payoff_voucher_data.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "recording_printer.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The transfer voucher: printed once on the current printer, never shown, with the texts of the
// row's kind; the empty voucher for id 0 and for a row that is not there.
namespace {

const QDateTime kAt = at(QStringLiteral("2026-05-10 20:00:00"));
// A text with a quote in it stands as given (it is set, never spliced into an expression).
const QString kTotal = QStringLiteral("1250.50'元");

struct Fixture {
    TestDatabase database;
    RecordingPrinter printer;

    Fixture() { resetGlobals(); }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    qint64 record(int kind, const QString &giver, const QString &receiver, const QString &remark)
    {
        const auto row = t().selectOne(QStringLiteral("INSERT INTO 交缴接表 (交缴时间, 交缴方式, 交班人员, 接班人员, 预付款, 营业款, 说明) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING 交缴编号"),
                                       {kAt, kind, giver, receiver, QVariant::fromValue(Money::fromCents(30000)),
                                        QVariant::fromValue(Money::fromCents(125050)), remark});
        return row && t().commit() ? row->integer(QStringLiteral("交缴编号")) : 0;
    }

    QStringList printedNames() const
    {
        QStringList names;
        for (const RecordingPrinter::Job &job : printer.jobs()) {
            names << job.job.documentName;
            if (RecordingPrinter::pdfPageCount(job.pdf) != 1)
                names << QStringLiteral("(not one page)");
        }
        return names;
    }
};

QStringList textsOf(const dw::DataStore &voucher)
{
    QStringList texts;
    for (const char *name : {"t_title", "交缴时间_t", "交班人员_t", "接班人员_t", "t_4", "t_3", "t_zj"})
        texts << voucher.text(QString::fromUtf8(name));
    return texts;
}

} // namespace

class ListPayoffTest : public QObject {
    Q_OBJECT
private slots:
    // A row of each kind prints its heading, labels and signature labels; the hand-over's
    // total text stands beside "总额" exactly as given, for that kind only; the stored names
    // print without their blanks.
    void voucherOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("hand-over") << 0 << " 王五 "
                                   << QStringList{"交接单", "交接时间", "交　　班", "接　　班", "交班人签字：", "接班人签字：", kTotal};
        QTest::newRow("cash drop") << 1 << ""
                                   << QStringList{"缴款单", "缴款时间", "缴 款 人", "接 款 人", "缴款人签字：", "接款人签字：", ""};
        QTest::newRow("hand-up") << 1 << "钱六"
                                 << QStringList{"缴款单", "缴款时间", "缴 款 人", "接 款 人", "缴款人签字：", "接款人签字：", ""};
        QTest::newRow("hand-down") << 2 << "钱六"
                                   << QStringList{"放款单", "放款时间", "接 款 人", "放 款 人", "放款人签字：", "收款人签字：", ""};
        QTest::newRow("correction") << 3 << "钱六"
                                    << QStringList{"修款单", "修款时间", "当 班 人", "修 改 人", "修改人签字：", "修改人签字：", ""};
        QTest::newRow("another kind: empty texts") << 7 << "钱六" << QStringList{"", "", "", "", "", "", ""};
    }
    void voucherOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, receiver);
        QFETCH(QStringList, texts);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const qint64 id = f.record(kind, QStringLiteral("  张三 "), receiver, QStringLiteral("夜班冲帐金额:-20元"));
        QVERIFY(id > 0);

        payoff_voucher::print(id, kTotal);

        QCOMPARE(f.printedNames(), QStringList{QStringLiteral("dw_list_payoff %1").arg(id)});
        QVERIFY(!windows::find(QString::fromLatin1(names::w_list_payoff)));
        const auto voucher = payoff_voucher::voucher(f.t(), id, kTotal);
        QCOMPARE(textsOf(*voucher), texts);
        QCOMPARE(voucher->rowCount(), 1);
        QCOMPARE(voucher->itemString(1, QStringLiteral("交班人员")), QStringLiteral("张三"));
        QCOMPARE(voucher->itemString(1, QStringLiteral("接班人员")), receiver.trimmed());
        QCOMPARE(voucher->itemMoney(1, QStringLiteral("预付款")), Money::fromCents(30000));
        QCOMPARE(voucher->itemMoney(1, QStringLiteral("营业款")), Money::fromCents(125050));
        QCOMPARE(voucher->itemDateTime(1, QStringLiteral("交缴时间")), kAt);
        QCOMPARE(voucher->itemString(1, QStringLiteral("说明")), QStringLiteral("夜班冲帐金额:-20元"));
    }

    // Id 0 reads nothing (the journal need not even be there) and a row that is not there reads
    // none: either prints one empty voucher with the layout's own texts.
    void emptyVoucher_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("id 0") << qint64(0);
        QTest::newRow("no such row") << qint64(99999);
    }
    void emptyVoucher()
    {
        QFETCH(qint64, id);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (id == 0)
            QVERIFY(f.t().execute(QStringLiteral("DROP TABLE 交缴接表")) && f.t().commit());

        payoff_voucher::print(id, kTotal);

        QCOMPARE(f.printedNames(), QStringList{QStringLiteral("dw_list_payoff %1").arg(id)});
        const auto voucher = payoff_voucher::voucher(f.t(), id, kTotal);
        QCOMPARE(voucher->rowCount(), 0);
        QCOMPARE(textsOf(*voucher),
                 (QStringList{"", "交接时间:", "交　　班", "接　　班", "交班人签字：", "接班人签字：", ""}));
    }
};

QTEST_MAIN(ListPayoffTest)
#include "tst_w_list_payoff.moc"
