#include "hotel/photos.h"
#include "members/vip/w_search_jfdhcx.h"
#include "members/vip/w_vipjfdh.h"
#include "members/vip/w_vipkhtx.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "platform/dialect.h"
#include "platform/dw_preview.h"
#include "profile_window.h"
#include "query_drive.h"
#include "uikit/uo_comctl_datetime.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>

// A VIP customer's way through the VIP windows of a chain store, as the operators go: the
// profile filled from an earlier guest of the store (usual items and rooms gathered), given a
// card number and a photo; found by telephone in the query with the card's points, its card
// printed; listed among the birthdays over the year end; part of the points redeemed; the
// redemption in the report with its total. Every member row lands in the head office's
// database, none in the store's.
using driver::child;

namespace {

const QString kId = QStringLiteral("110101198012280031");
const QString kCard = QStringLiteral("K8");
const QString kPhone = QStringLiteral("13900001111");
const QString kVip = QStringLiteral("261220001");

// A key pressed in a field and released where the focus then is, as at a keyboard.
void keyIn(QWidget *field, Qt::Key key)
{
    QTest::keyPress(field, key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

// The row of a list showing `vip`, clicked twice on its name.
void doubleClickRow(dw::DataWindow *list, const QString &vip)
{
    const int row = frame_drive::rowOf(list, QStringLiteral("vipbh"), vip);
    QVERIFY2(row > 0, qPrintable(vip));
    QTableView *grid = list->grid();
    const QPoint centre =
        grid->visualRect(grid->model()->index(row - 1, list->store().columnNumber(QStringLiteral("khmc")) - 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    driver::settle();
}

void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    driver::type(field, text);
}

// Two stays of 钱二 at the store, with what he consumed; his birthday on 12-28.
void earlierGuest(member_desk::Desk &desk)
{
    Transaction &store = desk.database.sqlca();
    fixtures::Hotel h(store);
    h.type(QStringLiteral("标准间")).floor(QStringLiteral("三楼")).room(QStringLiteral("301")).room(QStringLiteral("302"));
    h.guest(QStringLiteral("钱二"), {.left = 1, .registered = QDateTime(QDate(2025, 5, 2), QTime(10, 0)), .idNumber = kId});
    const QString older = h.guestNumber(QStringLiteral("钱二"));
    h.guest(QStringLiteral("钱二"), {.left = 1, .registered = QDateTime(QDate(2026, 11, 10), QTime(10, 0)), .idNumber = kId});
    const QString newer = h.guestNumber(QStringLiteral("钱二"));
    h.pastStay(older, QStringLiteral("302")).pastStay(newer, QStringLiteral("301"));
    QVERIFY(h.ok());
    for (const auto &[guest, item] : {std::pair{older, QStringLiteral("茶")}, std::pair{newer, QStringLiteral("红茶")}})
        QVERIFY(store.execute(QStringLiteral("INSERT INTO u_xfsyb (krbh, xmmc, dj, je, sl) VALUES (?, ?, 10, 10, 1)"), {guest, item}));
    QVERIFY(store.execute(QStringLiteral("UPDATE 客人信息表 SET 出生日期 = ? WHERE 姓名 = '钱二'"),
                          {QDateTime(QDate(1980, 12, 28), QTime(0, 0))}));
    QVERIFY(store.commit());
}

} // namespace

class VipRoadTest : public QObject {
    Q_OBJECT
private slots:
    void aVipCustomersWayThroughTheVipWindows()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        earlierGuest(desk);
        QVERIFY(desk.members().card(kCard, {.points = 800}).ok());
        QTemporaryDir folder;
        const QByteArray photo = pictureBytes("BMP", Qt::red);
        const QString photoFile = profile_window::writeFile(folder, QStringLiteral("钱二.bmp"), photo);

        // VIP客户资料管理: a new profile from the earlier guest, with a card and a telephone.
        {
            profile_window::Window v(desk);
            QVERIFY(v.w);
            desk.frame->frame->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(desk.frame->frame));
            QVERIFY(v.click("cb_2"));
            QCOMPARE(v.text("sle_bh"), kVip);
            QLineEdit *name = v.c("sle_khmc");
            name->setFocus();
            QVERIFY(driver::type(name, QStringLiteral("钱")));
            keyIn(name, Qt::Key_Return);
            QCOMPARE(v.text("sle_sfz"), kId);
            QCOMPARE(v.text("sle_xf"), QStringLiteral("红茶;茶;"));
            QCOMPARE(v.text("sle_zf"), QStringLiteral("东城店301;东城店302;"));
            QVERIFY(v.retype("sle_hykh", kCard));
            QVERIFY(v.retype("sle_lxdh", kPhone));
            QVERIFY(v.click("cb_3"));
            QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
            QCOMPARE(desk.memberScalar(QStringLiteral("SELECT khmc || '|' || hykh || '|' || xf FROM u_vipkh WHERE vipbh = ?"), {kVip})
                         .toString(),
                     QStringLiteral("钱二|K8|红茶;茶;"));

            // 修改 and 修改照片: the photo chosen and stored.
            QVERIFY(v.click("cb_5"));
            desk.responses.on(QString::fromLatin1(names::w_picxg), [&](ResponseWindow &window) {
                desk.files.answer(photoFile);
                QVERIFY(driver::click(window, QStringLiteral("cb_1")));
                QVERIFY(driver::click(window, QStringLiteral("cb_2")));
            });
            QVERIFY(v.click("cb_1"));
            QCOMPARE(desk.memberScalar(QStringLiteral("SELECT photo FROM u_vipkh WHERE vipbh = ?"), {kVip}).toByteArray(), photo);
            QCOMPARE(v.photo(), QColor(Qt::red));
        }

        // VIP客户资料查询: found by telephone, with the card's points; its card printed.
        desk.messages.clear();
        {
            const QPointer<w_vipkhcx> query = query_drive::openQuery(desk);
            QVERIFY(query);
            retype(child<QLineEdit>(*query, QStringLiteral("sle_1")), kPhone);
            QVERIFY(driver::click(*query, QStringLiteral("cb_1")));
            dw::DataWindow *list = query_drive::list(*query);
            QCOMPARE(list->store().itemString(list->getRow(), QStringLiteral("vipbh")), kVip);
            QCOMPARE(query_drive::figures(list->store(), list->getRow()).first(), QStringLiteral("800"));
            QCOMPARE(query_drive::photoColour(*query), QColor(Qt::red));
            QVERIFY(query_drive::doubleClickRow(*query, list->getRow()));
            QPointer<w_vipkh_card> card = windows::find<w_vipkh_card>(QString::fromLatin1(names::w_vipkh_card));
            QVERIFY(card);
            QVERIFY(driver::click(*card, QStringLiteral("uo_1")));
            QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
            QVERIFY(preview);
            QCOMPARE(preview->printView()->store().itemString(1, QStringLiteral("khmc")), QStringLiteral("钱二"));
            QCOMPARE(preview->printView()->store().item(1, QStringLiteral("ljjf")).toInt(), 800);
            preview->close();
            card->close();
            driver::settle();
        }

        // VIP客户生日提醒: the default span of thirty days runs over the year end to 12-28.
        {
            const QPointer<w_vipkhtx> birthdays = desk.open<w_vipkhtx>(QStringLiteral("m_vip客户生日提醒"), names::w_vipkhtx);
            QVERIFY(birthdays);
            QVERIFY(driver::click(*birthdays, QStringLiteral("cb_1")));
            dw::DataWindow *list = child<dw::DataWindow>(*birthdays, QStringLiteral("dw_1"));
            QVERIFY(frame_drive::rowOf(list, QStringLiteral("vipbh"), kVip) > 0);
        }

        // 客户会员积分兑换: 300 of the card's 800 points at 0.5.
        {
            const QPointer<w_vipjfdh> redeem = desk.open<w_vipjfdh>(QStringLiteral("m_客户积分兑换"), names::w_vipjfdh);
            QVERIFY(redeem);
            doubleClickRow(child<dw::DataWindow>(*redeem, QStringLiteral("dw_1")), kVip);
            QCOMPARE(child<QLineEdit>(*redeem, QStringLiteral("sle_2"))->text(), QStringLiteral("800"));
            retype(child<QLineEdit>(*redeem, QStringLiteral("sle_3")), QStringLiteral("300"));
            retype(child<QLineEdit>(*redeem, QStringLiteral("sle_4")), QStringLiteral("0.5"));
            QCOMPARE(child<QLineEdit>(*redeem, QStringLiteral("sle_5"))->text(), QStringLiteral("150.00"));
            desk.messages.answer(1);
            QVERIFY(driver::click(*redeem, QStringLiteral("cb_2")));
            QCOMPARE(desk.messages.texts().last(), QStringLiteral("兑换积分成功!"));
        }
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {kCard}).toInt(), 500);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = ?"), {kVip}).toInt(), 500);
        const QDateTime redeemedAt =
            Dialect::toDateTime(desk.memberScalar(QStringLiteral("SELECT rq FROM u_djb WHERE vipbh = ?"), {kVip}));
        QVERIFY(redeemedAt.isValid());

        // 客户积分兑换报表 over the redemption's day: the row and its total.
        {
            const QPointer<w_search_jfdhcx> report =
                desk.open<w_search_jfdhcx>(QStringLiteral("m_客户积分兑换报表"), names::w_search_jfdhcx);
            QVERIFY(report);
            child<uo_comctl_datetime>(*report, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(redeemedAt.date(), QTime(0, 0)));
            child<uo_comctl_datetime>(*report, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(redeemedAt.date(), QTime(0, 0)));
            QVERIFY(driver::click(*report, QStringLiteral("cb_2")));
            const dw::DataStore &rows = report->store();
            QCOMPARE(rows.rowCount(), 1);
            QCOMPARE(rows.itemString(1, QStringLiteral("vipbh")), kVip);
            QCOMPARE(rows.item(1, QStringLiteral("yjf")).toInt(), 800);
            QCOMPARE(rows.item(1, QStringLiteral("xjf")).toInt(), 500);
            QCOMPARE(Money::fromVariant(rows.evaluate(QStringLiteral("compute_1"))), Money::fromCents(15000));
        }

        // The store's own database holds no member row.
        for (const char *table : {"u_vipkh", "u_djb", "xy_hygl"})
            QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(), 0);
    }
};

QTEST_MAIN(VipRoadTest)
#include "tst_vip_road.moc"
