#include "app/all_windows.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/transfer.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

// 费用转帐 as the operator meets it: the items chosen in the two trees, the question and the
// outcome, the source list switched to the guests gone without settling. What the transfer
// writes is tested with the action; here only that the window hands it the right choice.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kZhao = QStringLiteral("26-05-08001");  // 赵一, in 101 (200) and 102 (100)
const QString kQian = QStringLiteral("26-05-08002");  // 钱二, in 103 (50)
const QString kSun = QStringLiteral("26-05-08003");   // 孙三, gone from 104 without settling (80)

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    QPointer<SheetWindow> w;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kNow);
        if (!database.isReady())
            return;
        fixtures::Hotel h(database.sqlca());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .room(QStringLiteral("104"))
            .guest(QStringLiteral("赵一"), {.number = kZhao})
            .guest(QStringLiteral("钱二"), {.number = kQian, .sex = 0})
            .guest(QStringLiteral("孙三"), {.number = kSun})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .stay(kZhao, QStringLiteral("102"), {.occupy = true})
            .stay(kQian, QStringLiteral("103"), {.occupy = true})
            .pastStay(kSun, QStringLiteral("104"), {.checkOut = at(QStringLiteral("2026-05-10 12:00:00"))})
            .deposit(kZhao, Money::fromYuan(200), {.room = QStringLiteral("101")})
            .deposit(kZhao, Money::fromYuan(100), {.room = QStringLiteral("102")})
            .deposit(kQian, Money::fromYuan(50), {.room = QStringLiteral("103")})
            .deposit(kSun, Money::fromYuan(80));
        if (!h.ok())
            return;
        w = windows::openByName(QString::fromLatin1(names::w_trans_zz));
        driver::settle();
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    GuestTree *tree(const char *name) { return child<GuestTree>(*w, QString::fromLatin1(name)); }
    QString edit(const char *name) { return child<QLineEdit>(*w, QString::fromLatin1(name))->text(); }
    // Selects the tree's item of the room, as a single click does.
    bool pick(const char *treeName, const QString &room)
    {
        GuestTree *t = tree(treeName);
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            if (t->topLevelItem(i)->text(0) == room) {
                t->setCurrentItem(t->topLevelItem(i));
                return true;
            }
        }
        return false;
    }
    QString account(const QString &guest) const
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest})).toPlain()
            + QLatin1Char('|')
            + database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toString();
    }
    QString owner(const char *table, const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 客人编号 FROM %1 WHERE 房间名称 = ?").arg(QString::fromUtf8(table)), {room})
            .toString();
    }
};

QStringList labels(GuestTree *tree)
{
    QStringList found;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        found << tree->topLevelItem(i)->text(0) + QLatin1Char(':') + GuestTree::guestOf(tree->topLevelItem(i));
    return found;
}

} // namespace

class TransferWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // Both trees list the stays in house by room; a double-click shows name and room; 转帐 asks
    // first (No writes nothing), then moves room 101 onto 钱二 with its share of the deposit,
    // says so, empties the edits and lists the trees again.
    void transfersTheChosenRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        const QStringList inHouse{QStringLiteral("101:") + kZhao, QStringLiteral("102:") + kZhao,
                                  QStringLiteral("103:") + kQian};
        QCOMPARE(labels(f.tree("tv_1")), inHouse);
        QCOMPARE(labels(f.tree("tv_2")), inHouse);
        QCOMPARE(child<QGroupBox>(*f.w, QStringLiteral("gb_1"))->title(), QStringLiteral("在住客人列表"));

        QVERIFY(f.pick("tv_1", QStringLiteral("101")));
        f.tree("tv_1")->doubleClicked();
        QCOMPARE(f.edit("sle_bh1"), QStringLiteral("赵一_101"));
        QVERIFY(f.pick("tv_2", QStringLiteral("103")));

        driver::click(*f.w, QStringLiteral("cb_1"));  // No, the default
        QCOMPARE(f.messages.count(), 1);
        const msg::Box question = f.messages.last();
        QCOMPARE(question.title, QStringLiteral("询问"));
        QCOMPARE(question.text, QStringLiteral("是否确认将【赵一】房号:101 费用转入【钱二】房号:103"));
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(f.edit("sle_bh1"), QStringLiteral("赵一"));
        QCOMPARE(f.edit("sle_bh2"), QStringLiteral("钱二"));
        QCOMPARE(f.owner("客房客人入住表", QStringLiteral("101")), kZhao);

        f.messages.clear();
        f.messages.answer(1);
        driver::click(*f.w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), (QStringList{question.text, account_transfer::kDoneText}));
        QCOMPARE(f.owner("客房客人入住表", QStringLiteral("101")), kQian);
        QCOMPARE(f.account(kZhao), QStringLiteral("100.00|0"));
        QCOMPARE(f.account(kQian), QStringLiteral("250.00|0"));
        QCOMPARE(f.edit("sle_bh1"), QString());
        QCOMPARE(f.edit("sle_bh2"), QString());
        const QStringList after{QStringLiteral("101:") + kQian, QStringLiteral("102:") + kZhao,
                                QStringLiteral("103:") + kQian};
        QCOMPARE(labels(f.tree("tv_1")), after);
        QCOMPARE(labels(f.tree("tv_2")), after);
    }

    // Refused before the question, nothing written; the edits show what was found.
    void refusesBeforeAsking_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownSource");
        QTest::newRow("no target") << QStringLiteral("101") << QString() << account_transfer::kChooseGuests << kZhao;
        QTest::newRow("same account") << QStringLiteral("101") << QStringLiteral("102") << account_transfer::kSameAccount
                                      << QStringLiteral("赵一");
    }
    void refusesBeforeAsking()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, shownSource);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        QVERIFY(f.pick("tv_1", source));
        if (!target.isEmpty())
            QVERIFY(f.pick("tv_2", target));
        driver::click(*f.w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
        QCOMPARE(f.messages.last().text, text);
        QCOMPARE(f.edit("sle_bh1"), shownSource);
        QCOMPARE(f.account(kZhao), QStringLiteral("300.00|0"));
        QCOMPARE(f.owner("客房客人入住表", QStringLiteral("101")), kZhao);
    }

    // 已退未结 lists the unsettled stays of guests gone (tv_2 keeps the guests in house), forgets
    // the room a board chose and empties the edits; a transfer then moves the history rows of the
    // room, and the guest left with nothing gives his whole deposit.
    void transfersFromAGuestGone()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        QVERIFY(f.pick("tv_1", QStringLiteral("101")));
        f.tree("tv_1")->doubleClicked();
        handover::pickRoom(QStringLiteral("102"));
        driver::click(*f.w, QStringLiteral("rb_2"));
        QCOMPARE(labels(f.tree("tv_1")), QStringList{QStringLiteral("104:") + kSun});
        QCOMPARE(labels(f.tree("tv_2")).size(), 3);
        QCOMPARE(child<QGroupBox>(*f.w, QStringLiteral("gb_1"))->title(), QStringLiteral("已退未结客人列表"));
        QCOMPARE(f.edit("sle_bh1"), QString());
        QCOMPARE(handover::current().g_fjh, QString());

        QVERIFY(f.pick("tv_1", QStringLiteral("104")));
        QVERIFY(f.pick("tv_2", QStringLiteral("103")));
        f.messages.answer(1);
        driver::click(*f.w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), (QStringList{account_transfer::questionText(QStringLiteral("孙三"), QStringLiteral("104"),
                                                                                  QStringLiteral("钱二"), QStringLiteral("103")),
                                                  account_transfer::kDoneText}));
        QCOMPARE(f.owner("客房客人入住历史表", QStringLiteral("104")), kQian);
        QCOMPARE(f.account(kSun), QStringLiteral("0.00|3"));
        QCOMPARE(f.account(kQian), QStringLiteral("130.00|0"));
        QCOMPARE(labels(f.tree("tv_1")), QStringList{QStringLiteral("104:") + kQian});  // still the list of guests gone

        driver::click(*f.w, QStringLiteral("rb_1"));
        QCOMPARE(labels(f.tree("tv_1")).size(), 3);
        QCOMPARE(child<QGroupBox>(*f.w, QStringLiteral("gb_1"))->title(), QStringLiteral("在住客人列表"));
    }
};

QTEST_MAIN(TransferWindowTest)
#include "tst_w_trans_zz.moc"
