#include "guests_desk.h"
#include "platform/messagebox.h"
#include "reports/guests/guest_detail_data.h"
#include "reports/guests/names.h"
#include "reports/guests/w_search_user_info.h"
#include "refused_updates.h"
#include "uikit/uo_xpbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// "客人详细资料": one guest's record as the guest query opens it (by name, with his number), the
// fields that show only where they apply, and the save of the seven personal columns.
namespace {

const QDate kDay{2026, 3, 10};
const QString kJia = QStringLiteral("26-03-10001");   // in house, cash, names stored with blanks
const QString kYi = QStringLiteral("26-03-10002");    // sign bill, blacklisted, in house
const QString kBing = QStringLiteral("26-03-10003");  // left, 性别 null, 付费方式 5
const QString kDing = QStringLiteral("26-03-10004");  // registered only, 性别 2, 付费方式 null

void guests(fixtures::Hotel &h)
{
    const auto at = [](int hour, int minute) { return QDateTime(kDay, QTime(hour, minute)); };
    h.guest(QStringLiteral("甲"), {.number = kJia, .registered = at(8, 0), .idType = QStringLiteral("身份证"),
                                   .idNumber = QStringLiteral("110101")})
        .guest(QStringLiteral("乙"), {.number = kYi, .sex = 0, .registered = at(8, 30), .payment = 2, .blacklisted = 1,
                                     .reason = QStringLiteral("逃单"), .signUnit = QStringLiteral("东方公司")})
        .guest(QStringLiteral("丙"), {.number = kBing, .left = 1, .registered = at(7, 0), .payment = 5,
                                     .leftAt = at(9, 15)})
        .guest(QStringLiteral("丁"), {.number = kDing, .sex = 2, .left = 3, .registered = at(9, 0)});
}

bool retype(QLineEdit *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    return text.isEmpty() || driver::type(field, text);
}

} // namespace

class TestGuestDetail : public QObject {
    Q_OBJECT

    // The front desk of an operator holding 查询处理 (2), and 预定接待 (17) unless said.
    struct Desk : GuestsDesk {
        explicit Desk(const QList<int> &rights = {2, 17}) : GuestsDesk(QDateTime(kDay, QTime(10, 0)), rights, guests)
        {
            // What the builder does not write: blanks around texts, amounts, a phone and a remark.
            ready = ready
                && write(QStringLiteral("UPDATE 客人信息表 SET 姓名 = ?, 民族 = ?, 籍贯 = ?, 住址 = ?, 预付款 = 12.5, "
                                        "从何处 = ?, 到何处 = ? WHERE 客人编号 = ?"),
                         {QStringLiteral("  甲  "), QStringLiteral(" 汉 "), QStringLiteral("北京"),
                          QStringLiteral("长安街1号"), QStringLiteral("老客"), QStringLiteral("139"), kJia})
                && write(QStringLiteral("UPDATE 客人信息表 SET 具体签单人 = ?, 预付款 = 300 WHERE 客人编号 = ?"),
                         {QStringLiteral(" 王经理 "), kYi})
                && write(QStringLiteral("UPDATE 客人信息表 SET 性别 = NULL, 实付款 = 88.8 WHERE 客人编号 = ?"), {kBing})
                && write(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = NULL WHERE 客人编号 = ?"), {kDing});
        }

        // Opens the detail as the guest query does, modal, with `number`; `act` runs while it is open.
        void open(const QString &number, const std::function<void(w_search_user_info &)> &act)
        {
            responses.on(QString::fromLatin1(names::w_search_user_info),
                         [&act](ResponseWindow &w) { act(static_cast<w_search_user_info &>(w)); });
            windows::openByNameWithParm(QString::fromLatin1(names::w_search_user_info), number);
        }
        QString column(const char *column, const QString &number)
        {
            return value(QStringLiteral("SELECT %1 FROM 客人信息表 WHERE 客人编号 = ?").arg(QString::fromUtf8(column)), {number});
        }
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Each guest as read: blanks trimmed, sex "男" only for 1, the payment text (any kind but 1 to
    // 4 reads as cash), amounts to the cent without trailing zeros, and the sign-bill, departure
    // and blacklist fields shown only where they apply; a guest who left cannot be saved.
    void shown()
    {
        struct Case {
            QString number;
            QString name, sex, payment, deposit;
            bool signBill, left, blacklisted;
            QStringList extra;  // field=text of the fields shown only where they apply
        };
        const QList<Case> cases{
            {kJia, QStringLiteral("甲"), QStringLiteral("男"), QStringLiteral("现金支付"), QStringLiteral("12.5"), false, false,
             false, {QStringLiteral("sle_5=汉"), QStringLiteral("sle_10=北京"), QStringLiteral("sle_dh=139"),
                     QStringLiteral("sle_bz=老客"), QStringLiteral("sle_6=2026-03-10 08:00:00")}},
            {kYi, QStringLiteral("乙"), QStringLiteral("女"), QStringLiteral("签单支付"), QStringLiteral("300"), true, false, true,
             {QStringLiteral("sle_14=东方公司"), QStringLiteral("sle_15=王经理"), QStringLiteral("sle_18=逃单")}},
            {kBing, QStringLiteral("丙"), QStringLiteral("女"), QStringLiteral("现金支付"), QStringLiteral("0"), false, true,
             false, {QStringLiteral("sle_16=2026-03-10 09:15:00"), QStringLiteral("sle_19=88.8")}},
            {kDing, QStringLiteral("丁"), QStringLiteral("女"), QStringLiteral("现金支付"), QStringLiteral("0"), false, false,
             false, {}},
        };
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        for (const Case &c : cases) {
            bool opened = false;
            desk.open(c.number, [&](w_search_user_info &w) {
                opened = true;
                QCOMPARE(w.windowTitle(), QStringLiteral("客人详细资料"));
                QCOMPARE(w.sle_1->text(), c.number);
                QCOMPARE(w.sle_2->text(), c.name);
                QCOMPARE(w.sle_3->text(), c.sex);
                QCOMPARE(w.sle_7->text(), c.payment);
                QCOMPARE(w.sle_13->text(), c.deposit);
                for (QWidget *field : std::initializer_list<QWidget *>{w.sle_14, w.sle_15, w.st_14, w.st_15})
                    QCOMPARE(field->isVisibleTo(&w), c.signBill);
                for (QWidget *field : std::initializer_list<QWidget *>{w.sle_16, w.sle_17, w.sle_19, w.st_16, w.st_17, w.st_19})
                    QCOMPARE(field->isVisibleTo(&w), c.left);
                QCOMPARE(w.sle_18->isVisibleTo(&w), c.blacklisted);
                QCOMPARE(w.cb_1->isEnabled(), !c.left);
                QCOMPARE(w.cb_1->text(), QStringLiteral("保存"));
                for (const QString &extra : c.extra) {
                    const QString name = extra.section(QLatin1Char('='), 0, 0);
                    QCOMPARE(w.findChild<QLineEdit *>(name)->text(), extra.section(QLatin1Char('='), 1));
                }
                QVERIFY(driver::click(w.uo_1));
            });
            QVERIFY2(opened, qPrintable(c.number));
        }
        QCOMPARE(desk.messages.count(), 0);
    }

    // The save stores the seven columns as typed (the name trimmed at the read stays trimmed);
    // the sex is 1 only for exactly "男"; phone and remark are not stored.
    void save()
    {
        struct Case {
            QString sex;
            QString stored;
        };
        const QList<Case> cases{{QStringLiteral("男"), QStringLiteral("1")},
                                {QStringLiteral("男 "), QStringLiteral("0")},
                                {QStringLiteral("女"), QStringLiteral("0")},
                                {QString(), QStringLiteral("0")}};
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        for (const Case &c : cases) {
            desk.messages.clear();
            desk.open(kJia, [&](w_search_user_info &w) {
                QVERIFY(retype(w.sle_3, c.sex));
                QVERIFY(retype(w.sle_11, QStringLiteral("220202")));
                QVERIFY(retype(w.sle_dh, QStringLiteral("000")));
                QVERIFY(retype(w.sle_bz, QStringLiteral("改")));
                QVERIFY(driver::click(w.cb_1));
                QVERIFY(driver::click(w.uo_1));
            });
            QCOMPARE(desk.messages.texts(), QStringList{guest_detail::kSaved});
            QCOMPARE(desk.column("性别", kJia), c.stored);
            QCOMPARE(desk.column("姓名", kJia), QStringLiteral("甲"));
            QCOMPARE(desk.column("民族", kJia), QStringLiteral("汉"));
            QCOMPARE(desk.column("证件号码", kJia), QStringLiteral("220202"));
            QCOMPARE(desk.column("到何处", kJia), QStringLiteral("139"));
            QCOMPARE(desk.column("从何处", kJia), QStringLiteral("老客"));
        }
        // A cleared name is stored empty, not null.
        desk.open(kJia, [&](w_search_user_info &w) {
            QVERIFY(retype(w.sle_2, QString()));
            QVERIFY(driver::click(w.cb_1));
        });
        QCOMPARE(desk.column("姓名", kJia), QString());
    }

    // A save that may not or cannot change the guest: one message saying why, nothing stored, the
    // transaction rolled back. A guest checked out on another PC meanwhile, an empty parameter,
    // and an operator without 预定接待 (17).
    void refused()
    {
        {
            Desk desk;
            REQUIRE_DATABASE(desk.database);
            QVERIFY(desk.ready);
            desk.open(kJia, [&](w_search_user_info &w) {
                QVERIFY(desk.write(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = ?"), {kJia}));
                QVERIFY(retype(w.sle_2, QStringLiteral("冒名")));
                QVERIFY(driver::click(w.cb_1));
                QVERIFY(w.cb_1->isEnabled());
            });
            QCOMPARE(desk.messages.texts(), QStringList{guest_detail::kLeftOrGone});
            QCOMPARE(desk.messages.last().title, guest_detail::kTitle);
            QCOMPARE(desk.column("姓名", kJia), QStringLiteral("  甲  "));
            QVERIFY(!desk.database.sqlca().inTransaction());

            desk.messages.clear();
            desk.open(QString(), [&](w_search_user_info &w) {
                QCOMPARE(w.sle_1->text(), QString());
                QVERIFY(driver::click(w.cb_1));
            });
            QCOMPARE(desk.messages.texts(), (QStringList{guest_detail::kEmptyNumber, guest_detail::kLeftOrGone}));

            desk.messages.clear();
            desk.open(QStringLiteral("26-03-10999"), [&](w_search_user_info &w) {
                QCOMPARE(w.sle_1->text(), QStringLiteral("26-03-10999"));
                QCOMPARE(w.sle_2->text(), QString());
            });
            QCOMPARE(desk.messages.texts(), QStringList{guest_detail::kReadFailed});
        }
        Desk desk({2});
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        desk.open(kYi, [&](w_search_user_info &w) {
            QVERIFY(retype(w.sle_11, QStringLiteral("999")));
            QVERIFY(driver::click(w.cb_1));
        });
        QCOMPARE(desk.messages.texts(), QStringList{guest_detail::kNoRight});
        QCOMPARE(desk.column("证件号码", kYi), QStringLiteral("null"));
        QVERIFY(!desk.database.sqlca().inTransaction());
    }

    // An update the database refuses shows its text alone under "提示"; nothing is stored, the
    // transaction is rolled back and the typed name stays for another try.
    void refusedByTheDatabase()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready);
        QVERIFY(fixtures::refuseUpdates(desk.database.sqlca(), QStringLiteral("客人信息表")));
        desk.open(kJia, [&](w_search_user_info &w) {
            QVERIFY(retype(w.sle_2, QStringLiteral("甲乙")));
            QVERIFY(driver::click(w.cb_1));
            QCOMPARE(w.sle_2->text(), QStringLiteral("甲乙"));
        });
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, guest_detail::kTitle);
        QVERIFY2(desk.messages.last().text.contains(QStringLiteral("refused")), qPrintable(desk.messages.last().text));
        QVERIFY(!desk.messages.last().text.contains(guest_detail::kNotSaved));
        QCOMPARE(desk.column("姓名", kJia), QStringLiteral("  甲  "));
        QVERIFY(!desk.database.sqlca().inTransaction());
    }
};

QTEST_MAIN(TestGuestDetail)
#include "tst_guests_detail.moc"
