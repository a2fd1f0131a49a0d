#include "app/all_windows.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/w_gprint.h"
#include "frontdesk/vouchers/w_list_dwprint.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The printed-amount editor of the settlement vouchers: the four fees as the voucher shows them,
// typed over and written back literally with their total; only with the room-price right, and
// never into the database.
using driver::child;
namespace l = vouchers::layouts;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("王五");
const QStringList kFees{QStringLiteral("t_kff"), QStringLiteral("t_dhf"), QStringLiteral("t_cyf"), QStringLiteral("t_zf")};
const QStringList kFields{QStringLiteral("sle_1"), QStringLiteral("sle_2"), QStringLiteral("sle_3"), QStringLiteral("sle_4")};
const QString kPaidColumn = QStringLiteral("客人信息表_实付款");

struct Fixture {
    TemporarySettings settings;
    MessageRecorder messages;
    ResponseScript responses;
    std::shared_ptr<dw::DataStore> voucher;

    explicit Fixture(const char *dwid, bool right = true)
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setMenuGrants(right ? 1 : 0, QStringLiteral("0"));
        const std::optional<dw::Definition> layout = vouchers::layout(QString::fromLatin1(dwid));
        voucher = std::make_shared<dw::DataStore>(layout.value_or(dw::Definition()));
        voucher->insertRow(0);
        voucher->setItem(1, kPaidColumn, QVariant::fromValue(Money::fromYuan(300)));
        const QStringList shown{QStringLiteral("200.00"), QStringLiteral("10.00"), QStringLiteral("80.00"), QStringLiteral("10")};
        for (int i = 0; i < kFees.size(); ++i)
            voucher->setText(kFees[i], shown[i]);
        voucher->setText(QStringLiteral("t_je"), QStringLiteral("300"));
        m_dwid = QString::fromLatin1(dwid);
    }
    ~Fixture() { resetGlobals(); }

    // Opens the editor on the voucher and runs `act` while it is open.
    void edit(const std::function<void(ResponseWindow &)> &act)
    {
        const QString editor = QString::fromLatin1(names::w_gprint);
        responses.on(editor, act);
        bool opened = false;
        windows::openByNameWithParm(editor, QVariant::fromValue(str_gprint_parm{voucher.get(), m_dwid, 1}), &opened);
        QVERIFY(opened);
        QVERIFY(responses.opened().contains(editor));
    }
    QStringList fees() const
    {
        QStringList texts;
        for (const QString &fee : kFees)
            texts << voucher->text(fee);
        return texts;
    }

private:
    QString m_dwid;
};

QStringList fields(ResponseWindow &w)
{
    QStringList texts;
    for (const QString &field : kFields)
        texts << child<QLineEdit>(w, field)->text();
    return texts;
}

void typeFees(ResponseWindow &w, const QStringList &typed)
{
    for (int i = 0; i < kFields.size(); ++i) {
        auto *edit = child<QLineEdit>(w, kFields[i]);
        edit->clear();
        QVERIFY(driver::type(edit, typed.value(i)));
    }
}

// A settled guest's settlement voucher in the voucher window, as the settlement leaves it.
struct VoucherDesk {
    TestDatabase database;
    FakeServerClock clock{kNow};
    QString guest;

    VoucherDesk()
    {
        if (!database.isReady())
            return;
        session::setTerminal(kDesk);
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).room(QStringLiteral("101")).guest(QStringLiteral("赵一"), {.left = 1});
        guest = h.guestNumber(QStringLiteral("赵一"));
    }
    QString paid() const
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}))
            .toPlain();
    }
    // Opens the voucher window, presses its 改打印费用 with `inEditor` run in the editor it
    // opens, and returns the voucher's room fee and total then shown, "fee/total".
    QString pressEdit(Fixture &f, const std::function<void(ResponseWindow &)> &inEditor)
    {
        str_print_bill_parm parm;
        parm.userid = guest;
        parm.dwid = QString::fromLatin1(l::dw_list_leave61);
        parm.settlement.room = Money::fromYuan(200);
        parm.settlement.total = Money::fromYuan(200);
        QString shown;
        f.responses.on(QString::fromLatin1(names::w_gprint), inEditor);
        f.responses.on(QString::fromLatin1(names::w_list_dwprint), [&](ResponseWindow &w) {
            auto *voucher = dynamic_cast<w_list_dwprint *>(&w);
            QVERIFY(voucher);
            QVERIFY(driver::click(w, QStringLiteral("cb_5")));
            shown = voucher->voucher().text(QStringLiteral("t_kff")) + QLatin1Char('/') +
                    voucher->voucher().text(QStringLiteral("t_je"));
        });
        windows::openByNameWithParm(QString::fromLatin1(names::w_list_dwprint), QVariant::fromValue(parm));
        return shown;
    }
};

} // namespace

class PrintedAmountEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The fees go on the voucher exactly as typed; the total counts what is a number.
    void typedFeesAndTheirTotal_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("total");
        QTest::newRow("plain") << QStringList{QStringLiteral("120.00"), QStringLiteral("5"), QStringLiteral("0"), QString()}
                               << QStringLiteral("125");
        QTest::newRow("fractions") << QStringList{QStringLiteral("12.5"), QStringLiteral("0.25"), QString(), QString()}
                                   << QStringLiteral("12.75");
        QTest::newRow("a word") << QStringList{QStringLiteral("免收"), QStringLiteral("10"), QString(), QString()}
                                << QStringLiteral("10");
        QTest::newRow("quotes") << QStringList{QStringLiteral("1'2"), QStringLiteral("\"3\""), QStringLiteral("4"),
                                               QStringLiteral("t_je='9'")}
                                << QStringLiteral("4");
    }
    void typedFeesAndTheirTotal()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, total);
        Fixture f(l::dw_list_leave61);
        const QString label = f.voucher->text(QStringLiteral("t_jel"));
        f.edit([&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("改打印费用"));
            QCOMPARE(fields(w), (QStringList{QStringLiteral("200.00"), QStringLiteral("10.00"), QStringLiteral("80.00"),
                                             QStringLiteral("10")}));
            typeFees(w, typed);
            QVERIFY(driver::click(w, QStringLiteral("cb_1")));
        });
        QCOMPARE(f.fees(), typed);
        QCOMPARE(f.voucher->text(QStringLiteral("t_je")), total);
        QCOMPARE(f.voucher->text(QStringLiteral("t_jel")), label);
        QCOMPARE(f.voucher->itemMoney(1, kPaidColumn).toPlain(), QStringLiteral("300.00"));
        QCOMPARE(f.messages.count(), 0);
    }

    // Confirmed unchanged: the texts stay and the total becomes their sum; on the reprint layout
    // the total goes into the row's paid amount, and no total text is touched.
    void confirmedUnchanged_data()
    {
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("paid");
        QTest::newRow("dw_list_leave61") << QString::fromLatin1(l::dw_list_leave61) << QStringLiteral("350")
                                         << QStringLiteral("300.00");
        QTest::newRow("dw_list_leave6") << QString::fromLatin1(l::dw_list_leave6) << QString()  // it has no total text
                                        << QStringLiteral("350.00");
    }
    void confirmedUnchanged()
    {
        QFETCH(QString, dwid);
        QFETCH(QString, totalText);
        QFETCH(QString, paid);
        Fixture f(qPrintable(dwid));
        f.voucher->setText(QStringLiteral("t_kff"), QStringLiteral("250"));
        f.edit([&](ResponseWindow &w) { QVERIFY(driver::click(w, QStringLiteral("cb_1"))); });
        QCOMPARE(f.fees(), (QStringList{QStringLiteral("250"), QStringLiteral("10.00"), QStringLiteral("80.00"),
                                        QStringLiteral("10")}));
        QCOMPARE(f.voucher->text(QStringLiteral("t_je")), totalText);
        QCOMPARE(f.voucher->itemMoney(1, kPaidColumn).toPlain(), paid);
    }

    // 退出 leaves the voucher as it was.
    void exitChangesNothing()
    {
        Fixture f(l::dw_list_leave61);
        f.edit([&](ResponseWindow &w) {
            typeFees(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
            QVERIFY(driver::click(w, QStringLiteral("cb_2")));
        });
        QCOMPARE(f.fees(), (QStringList{QStringLiteral("200.00"), QStringLiteral("10.00"), QStringLiteral("80.00"),
                                        QStringLiteral("10")}));
        QCOMPARE(f.voucher->text(QStringLiteral("t_je")), QStringLiteral("300"));
    }

    // Without the room-price right 确定 says so and changes nothing.
    void refusedWithoutTheRight()
    {
        Fixture f(l::dw_list_leave61, false);
        f.edit([&](ResponseWindow &w) {
            typeFees(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
            QVERIFY(driver::click(w, QStringLiteral("cb_1")));
        });
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, vouchers::kNoPrintedAmountRightTitle);
        QCOMPARE(f.messages.last().text, vouchers::kNoPrintedAmountRight);
        QCOMPARE(f.fees(), (QStringList{QStringLiteral("200.00"), QStringLiteral("10.00"), QStringLiteral("80.00"),
                                        QStringLiteral("10")}));
        QCOMPARE(f.voucher->text(QStringLiteral("t_je")), QStringLiteral("300"));
    }

    // From the voucher window's 改打印费用: with the right the editor works on that voucher,
    // without it the voucher window says so and opens no editor; the guest's account keeps its
    // figures either way.
    void fromTheVoucherWindow_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with the right") << true << QStringLiteral("150/150");
        QTest::newRow("without") << false << QStringLiteral("200/200");
    }
    void fromTheVoucherWindow()
    {
        QFETCH(bool, right);
        QFETCH(QString, shown);
        Fixture f(l::dw_list_leave61, right);
        VoucherDesk desk;
        REQUIRE_DATABASE(desk.database);
        const QString paidBefore = desk.paid();
        const QString editor = QString::fromLatin1(names::w_gprint);
        const QString shownAfter = desk.pressEdit(f, [&](ResponseWindow &w) {
            typeFees(w, {QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
            QVERIFY(driver::click(w, QStringLiteral("cb_1")));
        });
        QCOMPARE(shownAfter, shown);
        QCOMPARE(f.responses.opened().contains(editor), right);
        QCOMPARE(f.messages.count(), right ? 0 : 1);
        QCOMPARE(desk.paid(), paidBefore);
    }

    // Opened from the voucher window, the editor is as large as its design and each field,
    // caption and button stands at its numbers: the fields at x 398 four lines apart, the
    // captions at x 87 on their lines, the buttons under them.
    void standsAtItsDesign()
    {
        Fixture f(l::dw_list_leave61);
        VoucherDesk desk;
        REQUIRE_DATABASE(desk.database);
        QSize size;
        QStringList wrong;
        desk.pressEdit(f, [&](ResponseWindow &w) {
            size = w.size();
            const std::pair<const char *, QRect> places[] = {
                {"sle_1", units::rect(398, 52, 457, 104)},  {"sle_2", units::rect(398, 220, 457, 104)},
                {"sle_3", units::rect(398, 388, 457, 104)}, {"sle_4", units::rect(398, 556, 457, 104)},
                {"st_1", units::rect(87, 52, 311, 104)},    {"st_2", units::rect(87, 220, 311, 104)},
                {"st_3", units::rect(87, 388, 311, 104)},   {"st_4", units::rect(87, 556, 311, 104)},
                {"cb_1", units::rect(91, 708, 270, 104)},   {"cb_2", units::rect(517, 708, 270, 104)}};
            for (const auto &[name, place] : places) {
                const QRect at = child<QWidget>(w, QLatin1String(name))->geometry();
                if (at != place)
                    wrong << misplaced(QLatin1String(name), at, place);
            }
        });
        QCOMPARE(size, units::rect(0, 0, 946, 936).size());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(PrintedAmountEditorTest)
#include "tst_w_gprint.moc"
