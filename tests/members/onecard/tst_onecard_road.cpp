#include "form_drive.h"

#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/handover.h"
#include "invariants.h"
#include "members/onecard/w_yktcx.h"
#include "platform/dw_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// A chain store's day with one-card accounts, as the operators go: from 一卡通管理 a stored-value
// card of 500.00, a count card and a range of ten discount cards issued; a guest's bill paid
// from the stored-value card with its password at settlement; the manager then showing the
// card's figures at this store and 一卡通资料查询 finding the cards. The card's balance, its
// journal, its movement and the store's bills agree, and the books balance on both databases.
using driver::child;
using namespace form_drive;

namespace {

const QString kStoredValue = QStringLiteral("V500");
const QString kCount = QStringLiteral("T01");
const QString kGuest = QStringLiteral("26-12-19001");
const QString kTerminal = QStringLiteral("总台1");
const QString kPassword = QStringLiteral("135 7");  // a blank inside: taken as typed

void typeIn(ResponseWindow &w, const char *field, const QString &text)
{
    QLineEdit *edit = form_drive::edit(w, field);
    edit->clear();
    QVERIFY(driver::type(edit, text));
}

// 钱二 left room 301 (380.00) unsettled, registered with the stored-value card.
void guestWithCard(member_desk::Desk &desk)
{
    fixtures::Hotel h = desk.hotel();
    h.type(QStringLiteral("标准间"), {Money::fromYuan(380)})
        .floor(QStringLiteral("三楼"))
        .room(QStringLiteral("301"))
        .guest(QStringLiteral("钱二"), {.number = kGuest})
        .pastStay(kGuest, QStringLiteral("301"), {.due = Money::fromYuan(380)})
        .terminal(kTerminal)
        .shift(kTerminal);
    QVERIFY2(h.ok(), qPrintable(h.error()));
    Transaction &store = desk.database.sqlca();
    QVERIFY(store.execute(QStringLiteral("UPDATE 客人信息表 SET yktkh = ? WHERE 客人编号 = ?"), {kStoredValue, kGuest}));
    QVERIFY(store.commit());
    QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES ('需要')")));
    QVERIFY(desk.sqlhy().commit());
}

} // namespace

class OneCardRoadTest : public QObject {
    Q_OBJECT
private slots:
    void aChainStoresCardsFromIssueToSettlement()
    {
        member_desk::Desk desk({.chain = true, .rights = {2, 8}});
        REQUIRE_MEMBER_DESK(desk);
        tavrinel().g_ykt = 1;
        session::setTerminal(kTerminal);
        QVERIFY(addLevels(desk, {{QStringLiteral("银卡"), QStringLiteral("100")}, {QStringLiteral("金卡"), QStringLiteral("1000")}}));
        QVERIFY(addGoods(desk, {{QStringLiteral("X01"), QStringLiteral("洗浴"), QStringLiteral("XY"), QStringLiteral("康乐")}},
                         {QStringLiteral("康乐")}));
        guestWithCard(desk);

        // 一卡通管理: 发卡 twice, then 批量发卡.
        bool issued = false;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            desk.responses.on(QString::fromLatin1(names::w_zjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", kStoredValue);
                typeIn(w, "sle_2", QStringLiteral("钱二"));
                driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
                typeIn(w, "em_2", QStringLiteral("500.00"));
                typeIn(w, "sle_4", kPassword);
                typeIn(w, "sle_5", kPassword);
                driver::choose(list(w, "ddlb_4"), QStringLiteral("银卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_1")));
            desk.responses.on(QString::fromLatin1(names::w_zjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", kCount);
                driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
                typeIn(w, "em_2", QStringLiteral("300"));
                typeIn(w, "sle_cs", QStringLiteral("10"));
                desk.responses.on(QString::fromLatin1(names::w_xzsb), [](ResponseWindow &picker) {
                    auto *goods = child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
                    QCOMPARE(goods->rowCount(), 1);
                    picker.closeWithReturn(goods->store().itemString(1, QStringLiteral("xmbm")));
                });
                QTest::mouseClick(edit(w, "sle_sb"), Qt::LeftButton);
                driver::settle();
                QCOMPARE(edit(w, "sle_sb")->text(), QStringLiteral("X01"));
                driver::choose(list(w, "ddlb_4"), QStringLiteral("银卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_1")));
            desk.responses.on(QString::fromLatin1(names::w_plzjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", QStringLiteral("8001"));
                typeIn(w, "sle_2", QStringLiteral("8010"));
                driver::choose(list(w, "ddlb_4"), QStringLiteral("金卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_12")));
            auto *cards = child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            issued = cards->rowCount() == 12;
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
        driver::settle();
        QVERIFY2(issued, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("批量发卡成功!")});
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kStoredValue})),
                 Money::fromYuan(500));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT cs FROM xy_hygl WHERE hybh = ?"), {kCount}).toLongLong(), 10);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT sbbm FROM xy_hygl WHERE hybh = ?"), {kCount}).toString(), QStringLiteral("X01"));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hyklx = '折扣卡' AND dqjf = 1000")).toInt(), 10);
        // The two cards sold: bills in the store's database only, their journal rows naming them.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), 2);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jzzd WHERE sph = ? AND xfxm = '会员充值' AND xmzj = 500"),
                                      {kStoredValue})
                     .toInt(),
                 1);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), 2);

        // Settlement: 钱二's bill paid from the card, its password asked.
        handover::handToSettlement(kGuest, QStringLiteral("钱二"));
        QPointer<SheetWindow> pay = windows::openByName(QString::fromLatin1(names::w_trans_pay));
        driver::settle();
        QVERIFY(pay);
        QVERIFY(child<QCheckBox>(*pay, QStringLiteral("cbx_4"))->isChecked());
        desk.responses.on(QString::fromLatin1(names::w_hymm), [](ResponseWindow &prompt) {
            child<QLineEdit>(prompt, QStringLiteral("sle_1"))->setText(kPassword);
            driver::click(prompt, QStringLiteral("cb_2"));
        });
        desk.responses.on(QString::fromLatin1(names::w_list_dwprint), [](ResponseWindow &) {});
        desk.messages.clear();
        desk.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY2(!pay, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);

        // The card, its journal and its movement agree.
        const Money paid = Money::fromVariant(
            desk.memberScalar(QStringLiteral("SELECT xfze FROM xy_hyxf WHERE hykh = ? AND mdmc = ?"), {kStoredValue, member_desk::kStore}));
        QCOMPARE(paid, Money::fromYuan(380));
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kStoredValue})),
                 Money::fromYuan(120));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT lx || '|' || je || '|' || ye FROM xy_hygl_mx WHERE hybh = ? AND lx = '消费'"),
                                   {kStoredValue})
                     .toString()
                     .replace(QStringLiteral(".0|"), QStringLiteral("|")),
                 QStringLiteral("消费|-380|120"));
        const QList<invariants::Violation> broken = invariants::check(desk.database.sqlca(), desk.sqlhy());
        QVERIFY2(broken.isEmpty(), qPrintable(invariants::describe(broken)));

        // 一卡通管理 again: the card's figures at this store.
        QStringList figures;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            auto *cards = child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            const int row = cards->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, kStoredValue));
            QVERIFY(row > 0);
            for (const char *column : {"czje", "bdxf", "bdcs"})
                figures << Money::parseOrZero(cards->store().itemString(row, QString::fromLatin1(column))).toPlain();
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
        driver::settle();
        QCOMPARE(figures, (QStringList{QStringLiteral("120.00"), QStringLiteral("380.00"), QStringLiteral("1.00")}));

        // 一卡通资料查询 steps through the range's cards.
        QPointer<w_yktcx> query = desk.open<w_yktcx>(QStringLiteral("m_一卡通资料查询"), names::w_yktcx);
        QVERIFY(query);
        auto *list = child<dw::DataWindow>(*query, QStringLiteral("dw_1"));
        QCOMPARE(list->rowCount(), 12);
        child<QLineEdit>(*query, QStringLiteral("sle_1"))->setText(QStringLiteral("800"));
        QStringList found;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(driver::click(*query, QStringLiteral("uo_1")));
            found << list->store().itemString(list->getRow(), QStringLiteral("hybh"));
        }
        QCOMPARE(found, (QStringList{QStringLiteral("8001"), QStringLiteral("8002"), QStringLiteral("8003")}));
        // The store's database holds no member row.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), 0);
    }
};

QTEST_MAIN(OneCardRoadTest)
#include "tst_onecard_road.moc"
