/*
 * Runs vouchers::compose(), footerLines(), balanceOf() and plainNumber() over tables of rows and
 * compares what comes back with literal texts. A composing test builds a parameter with parmFor()
 * and a set of facts with facts(), overrides the fields its row is about, and looks the written
 * texts up by name through textsOf(). No state passes from one test to another: the shared
 * constants are read only, and the helper functions return new values on each call. The expected
 * literals repeat the hotel name, contact values and times set in the helpers, so both sides have
 * to be changed together.
 */
#include "frontdesk/vouchers/voucher_layouts.h"
#include "frontdesk/vouchers/voucher_model.h"

#include <QTest>

// What the voucher window writes into a voucher, by layout and edition: titles, notice or footer
// lines, the deposit, the settlement's figures and its balance against the deposit.
using vouchers::Language;
namespace l = vouchers::layouts;

// QTest::addColumn() and QFETCH need their type known to Qt's meta-type system. The macro has to
// stand outside any namespace and ahead of the first use as a column type, hence its place before
// the helpers.
Q_DECLARE_METATYPE(vouchers::Language)
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

const QString kHotel = QStringLiteral("山水宾馆");
// Five different texts, so that a notice landing on the wrong line shows up as a mismatch in
// titles().
const QStringList kNotices = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                              QStringLiteral("五")};

// Amounts go in as decimal text, not as floating-point literals, so pairs one cent apart such as
// 100.10 and 100.09 reach the parser exactly as typed.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Sets every contact value; footer() takes a copy and clears one at a time. The phone and fax
// reappear in footerThanks(), the remaining values in the address and home lines of footer_data().
vouchers::Contact fullContact()
{
    vouchers::Contact c;
    c.phone = QStringLiteral("0871-1234567");
    c.fax = QStringLiteral("0871-7654321");
    c.address = QStringLiteral("春城路8号");
    c.postcode = QStringLiteral("650000");
    c.webPage = QStringLiteral("www.shanshui.cn");
    c.email = QStringLiteral("desk@shanshui.cn");
    return c;
}

// The facts common to all vouchers. The guest and the settled figures stay at their defaults here,
// so a test that needs an account or stored figures has to add them itself.
vouchers::Facts facts()
{
    vouchers::Facts f;
    f.hotelName = kHotel;
    f.notices = kNotices;
    f.contact = fullContact();
    // The 59 seconds are deliberate input for interimVoucher(): the expected text is 14:30, so the
    // time must be cut to the minute and not rounded up to 14:31.
    f.now = QDateTime(QDate(2026, 5, 10), QTime(14, 30, 59));
    f.operatorName = QStringLiteral("王五");
    return f;
}

// Deposit, settlement figures and interim amount are left at their defaults; tests set the one
// they examine after this call.
str_print_bill_parm parmFor(const QString &dwid)
{
    str_print_bill_parm parm;
    parm.userid = QStringLiteral("26-05-08001");
    parm.dwid = dwid;
    return parm;
}

// The texts written, by name; absent names are left to the layout.
QHash<QString, QString> textsOf(const vouchers::Voucher &voucher)
{
    // The lookup drops the order in which the texts were written, and a name written twice keeps
    // the later value, with a warning in the log. Callers must use contains() or a default value
    // to tell an absent text from an empty one, since value() gives an empty string for both.
    QHash<QString, QString> texts;
    for (const auto &[name, value] : voucher.texts) {
        if (texts.contains(name))
            qWarning("%s written twice", qPrintable(name));
        texts.insert(name, value);
    }
    return texts;
}

QString footerThanks()
{
    return QStringLiteral("感谢你的光临，欢迎下次惠顾！\u3000联系电话：0871-1234567\u3000传真：0871-7654321");
}

} // namespace

class VoucherModelTest : public QObject {
    Q_OBJECT
private slots:
    // The window title and the title line follow the layout's family in each edition; deposit
    // vouchers get the five notice lines, every other layout the hotel's footer lines.
    void titles_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("notices");  // else the footer lines
        const QString deposit = QStringLiteral("住宿及押金凭证");
        const QString settlement = QStringLiteral("结账凭证");
        const QString interim = QStringLiteral("中途结账凭证");
        // The Chinese deposit layouts share one expectation, so a layout that drops out of the
        // family fails under its own row name. The heading joins hotel name and title without a
        // space, unlike the English headings below.
        for (const char *dwid : {l::dw_list_register_zs, l::dw_list_register_sz, l::dw_list_register_re,
                                 l::dw_list_register_yf, l::dw_list_register_yjyf, l::dw_list_register_jnyj,
                                 l::dw_list_register_bd, l::dw_list_register_tf})
            QTest::addRow("Chinese %s", dwid) << Language::Chinese << QString::fromLatin1(dwid) << deposit
                                              << kHotel + deposit << true;
        QTest::newRow("Chinese leave61") << Language::Chinese << QString::fromLatin1(l::dw_list_leave61) << settlement
                                         << kHotel + settlement << false;
        QTest::newRow("Chinese leave6") << Language::Chinese << QString::fromLatin1(l::dw_list_leave6) << settlement
                                        << kHotel + settlement << false;
        QTest::newRow("Chinese leave62") << Language::Chinese << QString::fromLatin1(l::dw_list_leave62) << interim
                                         << kHotel + interim << false;
        // A missing or unknown layout name is no error: the Chinese edition falls back to the
        // settlement title and the footer lines.
        QTest::newRow("Chinese, no layout named") << Language::Chinese << QString() << settlement << kHotel + settlement << false;
        QTest::newRow("Chinese, unknown layout") << Language::Chinese << QStringLiteral("dw_nothing") << settlement
                                                 << kHotel + settlement << false;
        // Deposit layouts are recognised per edition. The English check-in layout is not one of
        // the Chinese edition's, so it gets the same fallback as an unknown name.
        QTest::newRow("Chinese, an English deposit layout")
            << Language::Chinese << QString::fromLatin1(l::dw_list_register_sz_e) << settlement << kHotel + settlement << false;

        const QString certificate = QStringLiteral("Cash Deposit Certificate");
        // In the English edition the names ending in _e form the deposit family. The heading puts
        // a space between hotel name and title.
        for (const char *dwid : {l::dw_list_register_sz_e, l::dw_list_register_zs_e, l::dw_list_register_yf_e,
                                 l::dw_list_register_yjyf_e, l::dw_list_register_jnyj_e, l::dw_list_register_bd_e})
            QTest::addRow("English %s", dwid) << Language::English << QString::fromLatin1(dwid) << certificate
                                              << kHotel + QStringLiteral(" Cash Deposit Certificate") << true;
        const QString receipt = QStringLiteral("Guestroom Receipt");
        // Here window title and heading differ: "Guestroom Receipt" for the window, but only
        // "Receipt" after the hotel name. The layout counts as no deposit voucher for titles and
        // notices, although depositText() expects its t_yj to be filled.
        QTest::newRow("English, the Chinese new-price extension")
            << Language::English << QString::fromLatin1(l::dw_list_register_yjyf) << receipt << kHotel + QStringLiteral(" Receipt")
            << false;
        QTest::newRow("English, the Chinese check-in voucher")
            << Language::English << QString::fromLatin1(l::dw_list_register_sz) << receipt << kHotel + QStringLiteral(" Receipt")
            << false;
        QTest::newRow("English leave61") << Language::English << QString::fromLatin1(l::dw_list_leave61) << receipt
                                         << kHotel + QStringLiteral(" Receipt") << false;
        // The interim title is the same Chinese text in both editions, so this row must not follow
        // the English receipt rows.
        QTest::newRow("English leave62") << Language::English << QString::fromLatin1(l::dw_list_leave62) << interim
                                         << kHotel + interim << false;
    }
    void titles()
    {
        QFETCH(Language, language);
        QFETCH(QString, dwid);
        QFETCH(bool, notices);
        const vouchers::Voucher v = vouchers::compose(vouchers::edition(language), parmFor(dwid), facts());
        const QHash<QString, QString> texts = textsOf(v);
        // QTEST compares with the named column directly, which is why title and heading are not
        // fetched above.
        QTEST(v.windowTitle, "title");
        QTEST(texts.value(QStringLiteral("t_1")), "heading");
        // Notice i goes to t_(i+2): the first to t_2, the fifth to t_6, as t_1 holds the heading.
        if (notices) {
            for (int i = 0; i < 5; ++i)
                QCOMPARE(texts.value(QStringLiteral("t_%1").arg(i + 2)), kNotices.at(i));
        } else {
            // The footer uses t_2 to t_4, the same names as the first three notices. Only t_5 and
            // t_6 are peculiar to the notices, so their absence shows that no notices were
            // written.
            QCOMPARE(texts.value(QStringLiteral("t_2")), footerThanks());
            QVERIFY(!texts.contains(QStringLiteral("t_5")));
            QVERIFY(!texts.contains(QStringLiteral("t_6")));
        }
    }

    // The footer lines from the hotel's row: an ideographic space before the fax and the
    // postcode, a plain one before the e-mail; a value missing leaves its line to the layout;
    // without the row, the thanks alone.
    void footer_data()
    {
        QTest::addColumn<QString>("missing");  // the value left null; "row": no row at all
        QTest::addColumn<QStringList>("lines");  // t_2, t_3, t_4; "-": not written
        const QString thanks = footerThanks();
        const QString address = QStringLiteral("地址：春城路8号\u3000邮编：650000");
        const QString home = QStringLiteral("主页：www.shanshui.cn 电子邮件：desk@shanshui.cn");
        QTest::newRow("all there") << QString() << QStringList{thanks, address, home};
        // Without the row, t_3 and t_4 are still expected, with empty text. That differs from "-",
        // where the name must not appear in the result at all.
        QTest::newRow("no row") << QStringLiteral("row") << QStringList{QStringLiteral("感谢你的光临，欢迎下次惠顾！"), QString(), QString()};
        // One missing value drops the whole line: without the fax, t_2 is not written, and the
        // thanks and the phone number go with it.
        QTest::newRow("no fax") << QStringLiteral("fax") << QStringList{QStringLiteral("-"), address, home};
        QTest::newRow("no postcode") << QStringLiteral("postcode") << QStringList{thanks, QStringLiteral("-"), home};
        QTest::newRow("no e-mail") << QStringLiteral("email") << QStringList{thanks, address, QStringLiteral("-")};
    }
    void footer()
    {
        QFETCH(QString, missing);
        QFETCH(QStringList, lines);
        std::optional<vouchers::Contact> contact = fullContact();
        if (missing == QLatin1String("row"))
            contact.reset();
        else if (missing == QLatin1String("fax"))
            contact->fax.reset();
        else if (missing == QLatin1String("postcode"))
            contact->postcode.reset();
        else if (missing == QLatin1String("email"))
            contact->email.reset();
        // Builds the expected table from the row, skipping the "-" entries. With the postcode
        // missing it holds t_2 and t_4 but no t_3, so the comparison also catches a line that
        // should have been left out.
        TextTable expected;
        for (int i = 0; i < 3; ++i) {
            if (lines.at(i) != QLatin1String("-"))
                expected.append({QStringLiteral("t_%1").arg(i + 2), lines.at(i)});
        }
        QCOMPARE(vouchers::footerLines(contact), expected);
    }

    void balance_data()
    {
        QTest::addColumn<Money>("deposit");
        QTest::addColumn<Money>("settled");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Money>("amount");
        // The amount is always expected without a sign; the label alone tells the direction. 500
        // against 300 and 300 against 500 both give 200, once under 退回 and once under 补收. The
        // plain literals become QString through QTest's own overload, which reads them as UTF-8.
        QTest::newRow("deposit larger: handed back") << yuan("500") << yuan("300") << "退回：" << yuan("200");
        QTest::newRow("deposit smaller: collected") << yuan("300") << yuan("500") << "补收：" << yuan("200");
        // Fixes the boundary: a deposit equal to the settled sum falls on the 补收 side with amount
        // 0, so 退回 needs a strictly larger deposit.
        QTest::newRow("equal: collected, nothing") << yuan("320") << yuan("320") << "补收：" << yuan("0");
        QTest::newRow("no deposit") << yuan("0") << yuan("320") << "补收：" << yuan("320");
        QTest::newRow("a cent more deposit") << yuan("100.10") << yuan("100.09") << "退回：" << yuan("0.01");
    }
    void balance()
    {
        QFETCH(Money, deposit);
        QFETCH(Money, settled);
        QFETCH(QString, label);
        QFETCH(Money, amount);
        // The extra parentheses keep the comma inside the braces from being taken as a separator
        // between macro arguments.
        QCOMPARE(vouchers::balanceOf(deposit, settled), (vouchers::Balance{label, amount}));
    }

    void plainNumber_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<QString>("text");
        // Trailing zeros of the fraction are dropped, and the point with them when nothing
        // follows: 180.50 gives 180.5 and 200 gives 200. The voucher tests below rely on this form
        // in their expected amounts.
        QTest::newRow("whole") << yuan("200") << "200";
        QTest::newRow("tenths") << yuan("180.50") << "180.5";
        QTest::newRow("cents") << yuan("12.34") << "12.34";
        QTest::newRow("zero") << yuan("0") << "0";
        QTest::newRow("negative") << yuan("-12.30") << "-12.3";
        QTest::newRow("no grouping") << yuan("1234567.89") << "1234567.89";
    }
    void plainNumber()
    {
        QFETCH(Money, amount);
        QTEST(vouchers::plainNumber(amount), "text");
    }

    // dw_list_leave61 prints this settlement's figures and joint parts as handed over, and its
    // balance against the deposit of the settlement; the account gives the days label and the
    // sign-bill unit.
    void settlementVoucher_data()
    {
        QTest::addColumn<bool>("guestFound");
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("signUnit");
        QTest::addColumn<QString>("daysLabel");  // empty: left to the layout
        QTest::newRow("monthly guest") << true << QStringLiteral("包月") << QStringLiteral("市政府") << QStringLiteral("实住月数");
        // The days label depends on the stay type containing 包月, not on its being equal to it.
        QTest::newRow("monthly in a longer type") << true << QStringLiteral("协议包月") << QString() << QStringLiteral("实住月数");
        QTest::newRow("by the day") << true << QStringLiteral("散客") << QString() << QString();
        QTest::newRow("no account") << false << QString() << QString() << QString();
    }
    void settlementVoucher()
    {
        QFETCH(bool, guestFound);
        QFETCH(QString, stayType);
        QFETCH(QString, signUnit);
        QFETCH(QString, daysLabel);
        str_print_bill_parm parm = parmFor(QString::fromLatin1(l::dw_list_leave61));
        // The figures agree with one another: 300 + 12.5 + 40 + 7.5 is the total of 360, and 160
        // cash + 150 sign bill + 50 card is 360 again. The deposit is 500. The values are given by
        // position, so a change in the member order of the settlement would shift them.
        parm.settlement = {yuan("300"), yuan("12.5"), yuan("40"), yuan("7.5"), yuan("360"), yuan("500"),
                           yuan("160"), yuan("150"), yuan("50"), yuan("160")};
        vouchers::Facts f = facts();
        // The stored amounts 999, 1, 2 and 3 occur nowhere in the expectations. If the voucher
        // took a figure from the account instead of the settlement, one of them would turn up and
        // fail the test.
        if (guestFound)
            f.guest = vouchers::GuestFacts{stayType, signUnit, yuan("999"), yuan("1"), yuan("2"), yuan("3")};
        const QHash<QString, QString> texts = textsOf(vouchers::compose(vouchers::edition(Language::Chinese), parm, f));
        QCOMPARE(texts.value(QStringLiteral("t_je")), QStringLiteral("360"));
        // The deposit against the cash part: the card and the sign bill pay the rest.
        QCOMPARE(texts.value(QStringLiteral("t_17")), QStringLiteral("退回："));
        // 500 deposit less 160 cash leaves 340. Setting the deposit against the full 360 would
        // give 140.
        QCOMPARE(texts.value(QStringLiteral("t_zh")), QStringLiteral("340"));
        QCOMPARE(texts.value(QStringLiteral("t_kff")), QStringLiteral("300"));
        QCOMPARE(texts.value(QStringLiteral("t_dhf")), QStringLiteral("12.5"));
        QCOMPARE(texts.value(QStringLiteral("t_cyf")), QStringLiteral("40"));
        QCOMPARE(texts.value(QStringLiteral("t_zf")), QStringLiteral("7.5"));
        // The parts of this settlement, not those stored on the account.
        QCOMPARE(texts.value(QStringLiteral("t_xj")), QStringLiteral("160"));
        QCOMPARE(texts.value(QStringLiteral("t_gz")), QStringLiteral("150"));
        QCOMPARE(texts.value(QStringLiteral("t_yhk")), QStringLiteral("50"));
        // The sign-bill unit is written even when it is empty or there is no account. The
        // contains() check is needed because comparing the value alone would also pass if the text
        // were absent.
        QVERIFY(texts.contains(QStringLiteral("t_gzdw")));
        QCOMPARE(texts.value(QStringLiteral("t_gzdw")), signUnit);
        // Unlike the unit, the days label must not be written at all when it does not apply.
        QCOMPARE(texts.contains(QStringLiteral("ts_t")), !daysLabel.isEmpty());
        QCOMPARE(texts.value(QStringLiteral("ts_t")), daysLabel);
    }

    // dw_list_leave6, reprinted later, takes every figure from what was stored; a part of the
    // joint payment left null leaves its text to the layout.
    void reprint()
    {
        str_print_bill_parm parm = parmFor(QString::fromLatin1(l::dw_list_leave6));
        parm.settlement.total = yuan("1");  // a settlement's figures do not reach the reprint
        vouchers::Facts f = facts();
        // Charges come from these settled figures and payment parts from the guest below. Both
        // sides add up to 575.25: 480 + 35 + 50 + 10.25, and 300 + 275.25.
        f.settled = {yuan("480"), yuan("35"), yuan("50"), yuan("10.25")};
        // The third amount, the sign-bill part, is null, so t_gz must be absent while its
        // neighbours t_xj and t_yhk are still filled. The 800 is the stored deposit, which this
        // test does not look at.
        f.guest = vouchers::GuestFacts{QStringLiteral("包月"), QStringLiteral("市政府"), yuan("800"), yuan("300"),
                                       std::nullopt, yuan("275.25")};
        const vouchers::Voucher v = vouchers::compose(vouchers::edition(Language::Chinese), parm, f);
        const QHash<QString, QString> texts = textsOf(v);
        QCOMPARE(texts.value(QStringLiteral("t_kff")), QStringLiteral("480"));
        QCOMPARE(texts.value(QStringLiteral("t_dhf")), QStringLiteral("35"));
        QCOMPARE(texts.value(QStringLiteral("t_cyf")), QStringLiteral("50"));
        QCOMPARE(texts.value(QStringLiteral("t_zf")), QStringLiteral("10.25"));
        QCOMPARE(texts.value(QStringLiteral("t_xj")), QStringLiteral("300"));
        QVERIFY(!texts.contains(QStringLiteral("t_gz")));
        QCOMPARE(texts.value(QStringLiteral("t_yhk")), QStringLiteral("275.25"));
        QCOMPARE(texts.value(QStringLiteral("ts_t")), QStringLiteral("实住月数"));
        QCOMPARE(texts.value(QStringLiteral("t_gzdw")), QStringLiteral("市政府"));
        // Total, balance label and balance belong to the settlement voucher alone, so they must be
        // absent here even though a total was handed over in the parameter.
        for (const char *settlementOnly : {"t_je", "t_17", "t_zh"})
            QVERIFY2(!texts.contains(QString::fromLatin1(settlementOnly)), settlementOnly);
    }

    // The interim voucher: its own title in both editions, the amount handed over, the PC's
    // time to the minute and the operator logged in.
    void interimVoucher_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<std::optional<Money>>("amount");
        QTest::addColumn<QString>("amountText");  // "-": not written
        // The value is wrapped explicitly because QTest checks at run time that each value has
        // exactly its column's type; a bare Money would not match an optional column.
        QTest::newRow("Chinese") << Language::Chinese << std::optional<Money>(yuan("350.5")) << "350.5";
        QTest::newRow("English") << Language::English << std::optional<Money>(yuan("120")) << "120";
        QTest::newRow("no amount handed over") << Language::Chinese << std::optional<Money>() << "-";
    }
    void interimVoucher()
    {
        QFETCH(Language, language);
        QFETCH(std::optional<Money>, amount);
        QFETCH(QString, amountText);
        str_print_bill_parm parm = parmFor(QString::fromLatin1(l::dw_list_leave62));
        parm.interimAmount = amount;
        const vouchers::Voucher v = vouchers::compose(vouchers::edition(language), parm, facts());
        const QHash<QString, QString> texts = textsOf(v);
        QCOMPARE(v.windowTitle, QStringLiteral("中途结账凭证"));
        QCOMPARE(texts.value(QStringLiteral("t_1")), kHotel + QStringLiteral("中途结账凭证"));
        // The "-" default turns an absent text into the marker used in the table, so one
        // comparison covers both the written and the unwritten case.
        QCOMPARE(texts.value(QStringLiteral("t_je"), QStringLiteral("-")), amountText);
        QCOMPARE(texts.value(QStringLiteral("t_rq")), QStringLiteral("26-05-10 14:30"));
        QCOMPARE(texts.value(QStringLiteral("t_czr")), QStringLiteral("王五"));
    }

    // t_yj: the deposit the opener handed over, else the account's stored deposit; the reprint
    // of the check-in voucher and the settlement vouchers have none.
    void depositText_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<std::optional<Money>>("handedOver");
        QTest::addColumn<bool>("guestFound");
        QTest::addColumn<QString>("text");  // "-": not written
        const std::optional<Money> none;
        const std::optional<Money> paid = yuan("800");
        QTest::newRow("check-in") << Language::Chinese << QString::fromLatin1(l::dw_list_register_sz) << paid << true << "800";
        QTest::newRow("refund") << Language::Chinese << QString::fromLatin1(l::dw_list_register_tf)
                                << std::optional<Money>(yuan("150.5")) << true << "150.5";
        // The fallback row: with no deposit handed over, the account's 1234.50 set in
        // depositText() is printed, as 1234.5. Without an account as well, the next row expects no
        // text at all.
        QTest::newRow("nothing handed over: stored") << Language::Chinese << QString::fromLatin1(l::dw_list_register_zs) << none
                                                     << true << "1234.5";
        QTest::newRow("nothing handed over, no account") << Language::Chinese << QString::fromLatin1(l::dw_list_register_zs)
                                                         << none << false << "-";
        // Here 800 is handed over and 1234.50 is stored, and neither may appear: the layout
        // decides before the amounts are considered. The settlement and English reprint rows work
        // the same way.
        QTest::newRow("reprint") << Language::Chinese << QString::fromLatin1(l::dw_list_register_bd) << paid << true << "-";
        QTest::newRow("settlement") << Language::Chinese << QString::fromLatin1(l::dw_list_leave61) << paid << true << "-";
        QTest::newRow("English check-in") << Language::English << QString::fromLatin1(l::dw_list_register_zs_e) << paid << true
                                          << "800";
        // Counterpart to the row of the same name in titles_data(): the English edition titles
        // this layout as a receipt but still prints its deposit.
        QTest::newRow("English, the Chinese new-price extension")
            << Language::English << QString::fromLatin1(l::dw_list_register_yjyf) << paid << true << "800";
        QTest::newRow("English reprint") << Language::English << QString::fromLatin1(l::dw_list_register_bd_e) << paid << true
                                         << "-";
    }
    void depositText()
    {
        QFETCH(Language, language);
        QFETCH(QString, dwid);
        QFETCH(std::optional<Money>, handedOver);
        QFETCH(bool, guestFound);
        QFETCH(QString, text);
        str_print_bill_parm parm = parmFor(dwid);
        parm.deposit = handedOver;
        vouchers::Facts f = facts();
        // The stored deposit of 1234.50 differs from every amount handed over, so the printed text
        // shows which source was used. The payment parts stay null.
        if (guestFound)
            f.guest = vouchers::GuestFacts{QStringLiteral("散客"), QString(), yuan("1234.50"), {}, {}, {}};
        const QHash<QString, QString> texts = textsOf(vouchers::compose(vouchers::edition(language), parm, f));
        QCOMPARE(texts.value(QStringLiteral("t_yj"), QStringLiteral("-")), text);
    }

    // "改打印费用" shows for the two summary settlement vouchers only.
    void changesPrintedAmounts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("dwid");
        QTest::addColumn<bool>("shown");
        // Both editions get the same expectations, so the flag depends on the layout and not on
        // the language. The edition name goes into the row name to keep the rows distinct.
        for (Language language : {Language::Chinese, Language::English}) {
            const char *edition = language == Language::Chinese ? "Chinese" : "English";
            QTest::addRow("%s leave61", edition) << language << QString::fromLatin1(l::dw_list_leave61) << true;
            QTest::addRow("%s leave6", edition) << language << QString::fromLatin1(l::dw_list_leave6) << true;
            QTest::addRow("%s leave62", edition) << language << QString::fromLatin1(l::dw_list_leave62) << false;
            QTest::addRow("%s check-in", edition) << language << QString::fromLatin1(l::dw_list_register_sz) << false;
            // An empty layout name gets the settlement title in titles_data(), yet the flag stays
            // false: the fallback covers the title, not this option.
            QTest::addRow("%s none", edition) << language << QString() << false;
        }
    }
    void changesPrintedAmounts()
    {
        QFETCH(Language, language);
        QFETCH(QString, dwid);
        QTEST(vouchers::compose(vouchers::edition(language), parmFor(dwid), facts()).changesPrintedAmounts, "shown");
    }
};

// Supplies the main() that runs the private slots. The class is defined in a .cpp file, so its
// generated moc code has to be included after the definition for Q_OBJECT to link.
QTEST_MAIN(VoucherModelTest)
#include "tst_voucher_model.moc"
