#include "app/all_windows.h"
#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

// 客房并帐 as the operator meets it: the guests moved between the two lists, the main account
// the first move names, the merge and what the lists show after it. What the merge writes is
// tested with the action.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kZhao = QStringLiteral("26-05-08001");  // 赵一, in 101 (500)
const QString kQian = QStringLiteral("26-05-08002");  // 钱二, in 102 (300)
const QString kSun = QStringLiteral("26-05-08003");   // 孙三, in 103 (none)
const QString kLi = QStringLiteral("26-05-08004");    // 李四, settled and gone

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
            .guest(QStringLiteral("赵一"), {.number = kZhao})
            .guest(QStringLiteral("钱二"), {.number = kQian})
            .guest(QStringLiteral("孙三"), {.number = kSun})
            .guest(QStringLiteral("李四"), {.number = kLi, .left = 1})
            .stay(kZhao, QStringLiteral("101"), {.occupy = true})
            .stay(kQian, QStringLiteral("102"), {.occupy = true})
            .stay(kSun, QStringLiteral("103"), {.occupy = true})
            .deposit(kZhao, Money::fromYuan(500), {.room = QStringLiteral("101")})
            .deposit(kQian, Money::fromYuan(300), {.room = QStringLiteral("102")});
        if (!h.ok())
            return;
        w = windows::openByName(QString::fromLatin1(names::w_kfbz));
        driver::settle();
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    dw::DataWindow *list(const char *name) { return child<dw::DataWindow>(*w, QString::fromLatin1(name)); }
    QLineEdit *mainNumber() { return child<QLineEdit>(*w, QStringLiteral("sle_2")); }
    // Makes the guest's row current in the list, then clicks the arrow.
    bool move(const char *listName, const QString &column, const QString &guest, const char *arrow)
    {
        dw::DataWindow *l = list(listName);
        for (int row = 1; row <= l->rowCount(); ++row) {
            if (l->store().itemString(row, column) == guest) {
                l->setRow(row);
                return driver::click(*w, QString::fromLatin1(arrow));
            }
        }
        return false;
    }
    bool in(const QString &guest) { return move("dw_2", QStringLiteral("客人编号"), guest, "cb_1"); }
    bool back(const QString &guest) { return move("dw_1", QStringLiteral("krbh"), guest, "cb_2"); }
    QStringList guests(const char *listName, const QString &column)
    {
        QStringList found;
        dw::DataWindow *l = list(listName);
        for (int row = 1; row <= l->rowCount(); ++row)
            found << l->store().itemString(row, column);
        found.sort();
        return found;
    }
    QStringList house() { return guests("dw_2", QStringLiteral("客人编号")); }
    QStringList merging() { return guests("dw_1", QStringLiteral("krbh")); }
    QString account(const QString &guest) const
    {
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest})).toPlain()
            + QLatin1Char('|')
            + database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}).toString();
    }
    QString owner(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 客人编号 FROM 客房客人入住表 WHERE 房间名称 = ?"), {room}).toString();
    }
};

} // namespace

class MergeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The first guest moved in names the main account; moving it back leaves the number; the
    // arrows never duplicate a guest. 保存 merges the listed guests into the main account, then
    // the in-house list is read again and the merge list is empty.
    void mergesTheListedGuests()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        QCOMPARE(f.house(), (QStringList{kZhao, kQian, kSun}));
        QCOMPARE(f.merging(), QStringList());

        QVERIFY(f.in(kZhao));
        QCOMPARE(f.mainNumber()->text(), kZhao);
        QVERIFY(f.in(kQian));
        QVERIFY(f.in(kSun));
        QCOMPARE(f.mainNumber()->text(), kZhao);
        QCOMPARE(f.house(), QStringList());
        driver::click(*f.w, QStringLiteral("cb_1"));  // nothing left to move
        QCOMPARE(f.merging(), (QStringList{kZhao, kQian, kSun}));

        QVERIFY(f.back(kZhao));
        QVERIFY(f.back(kSun));
        QCOMPARE(f.mainNumber()->text(), kZhao);
        QCOMPARE(f.house(), (QStringList{kZhao, kSun}));
        QCOMPARE(f.merging(), QStringList{kQian});

        driver::click(*f.w, QStringLiteral("cb_3"));
        QCOMPARE(f.messages.texts(), QStringList{account_merge::kDoneText});
        QCOMPARE(f.owner(QStringLiteral("102")), kZhao);
        QCOMPARE(f.account(kZhao), QStringLiteral("800.00|0"));
        QCOMPARE(f.account(kQian), QStringLiteral("0.00|3"));
        QCOMPARE(f.owner(QStringLiteral("103")), kSun);
        QCOMPARE(f.house(), (QStringList{kZhao, kSun}));
        QCOMPARE(f.merging(), QStringList());
        QCOMPARE(f.mainNumber()->text(), QString());
    }

    // A main account typed by hand that cannot take the merge: the action's message, nothing
    // written, and the window keeps the lists and the number typed.
    void refusesAMainAccountKeepingTheLists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("settled and gone") << kLi << account_merge::kMainLeft;
        QTest::newRow("no such account") << QStringLiteral(" 26-05-08999 ") << account_merge::kFailedText;
    }
    void refusesAMainAccountKeepingTheLists()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.w);
        QVERIFY(f.in(kQian));
        f.mainNumber()->clear();
        driver::type(f.mainNumber(), typed);
        driver::click(*f.w, QStringLiteral("cb_3"));
        QCOMPARE(f.messages.texts(), QStringList{text});
        QCOMPARE(f.account(kQian), QStringLiteral("300.00|0"));
        QCOMPARE(f.owner(QStringLiteral("102")), kQian);
        QCOMPARE(f.mainNumber()->text(), typed);
        QCOMPARE(f.merging(), QStringList{kQian});
        QCOMPARE(f.house(), (QStringList{kZhao, kSun}));
    }
};

QTEST_MAIN(MergeWindowTest)
#include "tst_w_kfbz.moc"
