#include "app/all_windows.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The take and refund windows of a chosen stay as the operator meets them: the tree of stays,
// the room a board handed over chosen at opening, the guest-number lookup and a click on one of
// the guest's rooms, and the summary and voucher that come only after a commit.
using driver::child;

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kName = QStringLiteral("赵一");

QList<str_print_bill_parm> &printed()
{
    static QList<str_print_bill_parm> list;
    return list;
}
QStringList &printedBy()
{
    static QStringList list;
    return list;
}

class VoucherStandIn : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override
    {
        printed() << message().powerObjectParm.value<str_print_bill_parm>();
        printedBy() << windowName();
    }
};

// 赵一 in 101 (300 of deposit) and 102 (100); 钱二 in 103 without one; the clerk is on duty.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    QString guest;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        printed().clear();
        printedBy().clear();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .guest(kName)
            .guest(QStringLiteral("钱二"))
            .stay(kName, QStringLiteral("101"), {.occupy = true})
            .stay(kName, QStringLiteral("102"), {.occupy = true})
            .stay(QStringLiteral("钱二"), QStringLiteral("103"), {.occupy = true})
            .deposit(kName, Money::fromYuan(300), {.room = QStringLiteral("101")})
            .deposit(kName, Money::fromYuan(100), {.room = QStringLiteral("102")})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = Money::fromYuan(1000)});
        guest = h.guestNumber(kName);
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    QPointer<SheetWindow> open(const char *name, const QString &room = QString())
    {
        if (!room.isEmpty())
            handover::pickRoom(room);
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(name));
        driver::settle();
        return w;
    }
    QString stayDeposit(const QString &room) const
    {
        return Money::fromVariant(database.scalar(
                                      QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                      {guest, room}))
            .toPlain();
    }
};

QString field(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return {};
}

QStringList treeRooms(QWidget &w)
{
    auto *tree = child<GuestTree>(w, QStringLiteral("tv_1"));
    QStringList rooms;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rooms << tree->topLevelItem(i)->text(0);
    return rooms;
}

void typeAmount(QWidget &w, const QString &amount)
{
    auto *em = child<nvo_color_editmask>(w, QStringLiteral("em_2"));
    em->setFocus();
    em->setText(QString());
    driver::type(em, amount);
    driver::leave(em);
}

} // namespace

class DepositWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *name : {names::w_list_dwprint, names::w_list_dwprint_e}) {
            const QString window = QString::fromLatin1(name);
            windows::registerResponseWindow(window, [window] { return new VoucherStandIn(window); });
        }
    }

    // The tree lists every stay; the room a board handed over is chosen at opening with the
    // stay's own deposit; each edition shows its own texts.
    void opensWithTheBoardsRoomChosen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("amountCaption");
        QTest::addColumn<bool>("bankCard");
        QTest::newRow("take") << QString::fromLatin1(names::w_trans_jnyj) << QStringLiteral("交纳押金")
                              << QStringLiteral("保存(&S)") << QStringLiteral("交纳押金：") << true;
        QTest::newRow("English take") << QString::fromLatin1(names::w_trans_jnyj_e) << QStringLiteral("Pay deposit")
                                      << QStringLiteral("Ok(&S)") << QStringLiteral("Pay deposit") << true;
        QTest::newRow("refund") << QString::fromLatin1(names::w_trans_tfyj) << QStringLiteral("退返押金")
                                << QStringLiteral("保存(&S)") << QStringLiteral("退返押金：") << false;
    }
    void opensWithTheBoardsRoomChosen()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, save);
        QFETCH(QString, amountCaption);
        QFETCH(bool, bankCard);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(!f.guest.isEmpty());
        QPointer<SheetWindow> w = f.open(qPrintable(window), QStringLiteral("102"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(field(*w, "cb_1"), save);
        QCOMPARE(field(*w, "st_5"), amountCaption);
        QCOMPARE(child<QWidget>(*w, QStringLiteral("cbx_1"))->isVisibleTo(w), bankCard);
        QCOMPARE(treeRooms(*w), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
        QCOMPARE(field(*w, "sle_1"), QStringLiteral("102"));
        QCOMPARE(field(*w, "sle_2"), kName);
        QCOMPARE(field(*w, "em_1"), QStringLiteral("100.00"));  // the stay's share, not the account's 400
        QCOMPARE(f.messages.count(), 0);
    }

    // The English design writes the whole window in 9 points, the kit's buttons and masks too;
    // the tree keeps its 宋体 10 and the Chinese windows the kit's own sizes.
    void typeSizes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("masks");
        QTest::newRow("take") << QString::fromLatin1(names::w_trans_jnyj) << 12 << 12;
        QTest::newRow("English take") << QString::fromLatin1(names::w_trans_jnyj_e) << 9 << 9;
    }
    void typeSizes()
    {
        QFETCH(QString, window);
        QFETCH(int, buttons);
        QFETCH(int, masks);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        const auto font = [&](const char *name) { return child<QWidget>(*w, QString::fromLatin1(name))->font(); };
        for (const char *button : {"cb_1", "cb_2"})
            QVERIFY2(font(button).pointSize() == buttons && !font(button).bold(), button);
        for (const char *mask : {"em_1", "em_2"})
            QVERIFY2(font(mask).pointSize() == masks && !font(mask).bold(), mask);
        QCOMPARE(font("tv_1").pointSize(), 10);
        QCOMPARE(font("tv_1").family(), QStringLiteral("宋体"));
    }

    // A guest number and Enter list the guest's rooms and clear the choice; a click on a room
    // chooses it with the account's deposit; the refund then commits, and only then come the
    // summary and, on Yes, the voucher of the guest with the amount.
    void lookupClickAndCommit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(!f.guest.isEmpty());
        QPointer<SheetWindow> w = f.open(names::w_trans_tfyj);
        QVERIFY(w);
        QCOMPARE(field(*w, "sle_1"), QString());
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        driver::type(sle_bh, f.guest);
        QTest::keyClick(sle_bh, Qt::Key_Return);
        driver::settle();
        auto *dw_1 = child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QCOMPARE(dw_1->rowCount(), 2);
        int row102 = 0;
        for (int row = 1; row <= dw_1->rowCount(); ++row) {
            if (dw_1->store().itemString(row, QStringLiteral("房间名称")).trimmed() == QStringLiteral("102"))
                row102 = row;
        }
        QVERIFY(row102 > 0);
        Q_EMIT dw_1->clicked(row102, QStringLiteral("房间名称"));
        driver::settle();
        QCOMPARE(field(*w, "sle_1"), QStringLiteral("102"));
        QCOMPARE(field(*w, "em_1"), QStringLiteral("400.00"));

        // Above the deposit shown: refused before the question, nothing written.
        typeAmount(*w, QStringLiteral("400.01"));
        driver::click(child<QWidget>(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.stayDeposit(QStringLiteral("102")), QStringLiteral("100.00"));
        QVERIFY(printed().isEmpty());

        // No to the confirmation: nothing written, no summary.
        f.messages.clear();
        typeAmount(*w, QStringLiteral("40"));
        f.messages.answer(2);
        driver::click(child<QWidget>(*w, QStringLiteral("cb_1")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.stayDeposit(QStringLiteral("102")), QStringLiteral("100.00"));

        // Yes, then Yes to the summary: committed, then the voucher.
        f.messages.clear();
        f.messages.answer(1).answer(1);
        driver::click(child<QWidget>(*w, QStringLiteral("cb_1")));
        driver::settle();
        QCOMPARE(f.stayDeposit(QStringLiteral("102")), QStringLiteral("60.00"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("操作成功"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("押金合计：￥360元")));
        QCOMPARE(printed().size(), 1);
        QCOMPARE(printedBy().first(), QString::fromLatin1(names::w_list_dwprint));
        QCOMPARE(printed().first().userid, f.guest);
        QCOMPARE(printed().first().dwid, QString::fromLatin1(vouchers::layouts::dw_list_register_tf));
        QCOMPARE(printed().first().deposit.value_or(Money()).toPlain(), QStringLiteral("40.00"));
        QCOMPARE(field(*w, "sle_1"), QString());  // cleared for the next one
    }
};

QTEST_MAIN(DepositWindowTest)
#include "tst_w_trans_jnyj.moc"
