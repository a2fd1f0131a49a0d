#include "frontdesk/check_out/check_out_form.h"
#include "leave_fixture.h"

#include <QTest>

using namespace check_out_form;
using namespace leave_test;

Q_DECLARE_METATYPE(room_charge::Count)
Q_DECLARE_METATYPE(check_out::Language)

// The check-out window's model on a real database: the guest and rooms it loads, the panel of
// the room shown (day, hour and month charges, the notices), the two lists with the
// housekeeping release and the kept amounts, the edit rules, the discounts, the request for the
// confirmation and where the guest goes after the check-out.
namespace {

room_charge::Count days(const char *text)
{
    return daysCharged(QString::fromLatin1(text));
}

QStringList texts(const QList<Prompt> &prompts)
{
    QStringList shown;
    for (const Prompt &p : prompts)
        shown << p.title + QLatin1Char('|') + p.text;
    return shown;
}

Form loaded(Fixture &, bool mayChangePrices = true, Language language = Language::Chinese)
{
    Form form(language, mayChangePrices);
    form.loadGuest(kGuest, kGuestName);
    return form;
}

} // namespace

class CheckOutFormTest : public QObject {
    Q_OBJECT
private slots:
    // The guest panel: sex, payment kinds with the signer, the registration time and the deposit.
    void guestPanelTexts_data()
    {
        QTest::addColumn<QVariant>("sex");
        QTest::addColumn<QVariant>("payment");
        QTest::addColumn<QString>("sexText");
        QTest::addColumn<QString>("paymentText");
        QTest::addColumn<bool>("signerShown");
        QTest::newRow("woman, cash") << QVariant(0) << QVariant(1) << "女" << "现金付费" << false;
        QTest::newRow("man, sign bill") << QVariant(1) << QVariant(2) << "男" << "签单付费" << true;
        QTest::newRow("no sex, cheque") << QVariant() << QVariant(3) << "男" << "支票付费" << false;
        QTest::newRow("bank card") << QVariant(1) << QVariant(4) << "男" << "银行卡付费" << false;
        QTest::newRow("unknown kind") << QVariant(1) << QVariant(5) << "男" << "未知方式" << false;
        QTest::newRow("no kind") << QVariant(1) << QVariant() << "男" << "未知方式" << false;
    }
    void guestPanelTexts()
    {
        QFETCH(QVariant, sex);
        QFETCH(QVariant, payment);
        QFETCH(QString, sexText);
        QFETCH(QString, paymentText);
        QFETCH(bool, signerShown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 性别 = ?, 付费方式 = ?, 具体签单人 = '  李经理 ', "
                                       "登记时间 = ?, 预付款 = 123.456, 随行人数 = 2 WHERE 客人编号 = ?"),
                        {sex, payment, at(QStringLiteral("2003-08-05 23:12:21")), kGuest}));
        const Form form = loaded(f);
        QVERIFY(form.guestPanel());
        const GuestPanel &p = *form.guestPanel();
        QCOMPARE(p.name, kGuestName);
        QCOMPARE(p.sex, sexText);
        QCOMPARE(p.payment, paymentText);
        QCOMPARE(p.signerShown, signerShown);
        QCOMPARE(p.signer, signerShown ? QStringLiteral("李经理") : QString());
        QCOMPARE(p.registered, QStringLiteral("2003-08-05 23:12:21"));
        QCOMPARE(p.deposit, QStringLiteral("123.46"));
        QCOMPARE(p.companions, QStringLiteral("2"));
        QCOMPARE(p.idNumber, QStringLiteral("110101199003071233"));
        QVERIFY(form.confirmShown());
    }

    // The rooms of the guest, each once, all staying; the first is shown; another guest's rooms
    // are not listed.
    void loadingListsTheGuestsRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("302"));
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("303"), {}, kOtherName);
        const Form form = loaded(f);
        QCOMPARE(form.staying(), (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
        QVERIFY(form.leaving().isEmpty());
        QCOMPARE(form.stayingSelected(), 0);
        QCOMPARE(form.roomPanel().room, QStringLiteral("301"));
        QVERIFY(form.mayMoveRight());
        QVERIFY(!form.mayMoveLeft());
        QCOMPARE(f.messages.count(), 0);
    }

    // A guest who is not in house, or whose name differs: the error, no rooms, no confirmation.
    void guestNotInHouse_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("name");
        QTest::newRow("departed") << 1 << kGuestName;
        QTest::newRow("another name") << 0 << QStringLiteral("赵二");
    }
    void guestNotInHouse()
    {
        QFETCH(int, left);
        QFETCH(QString, name);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 离开 = ? WHERE 客人编号 = ?"), {left, kGuest}));
        Form form(Language::Chinese, true);
        form.loadGuest(kGuest, name);
        const QList<Prompt> said = form.takeMessages();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().title, kErrorTitle);
        QVERIFY(said.first().text.startsWith(kGuestUnreadable + QLatin1Char('\n')));
        QVERIFY(!form.confirmShown());
        QVERIFY(!form.guestPanel());
        QVERIFY(form.staying().isEmpty());
        QVERIFY(!form.request());
    }

    // Nothing handed over: nothing shown, nothing said.
    void noGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Form form(Language::Chinese, true);
        form.loadGuest(QString(), QString());
        QVERIFY(form.takeMessages().isEmpty());
        QVERIFY(form.staying().isEmpty());
        QVERIFY(!form.mayMoveRight());
        QCOMPARE(form.roomPanel().room, QString());
    }

    // The panel of one room at 2026-03-03 15:30 (or as given): by the day, by the hour in each
    // scheme, a room without an hourly scheme, a monthly guest, and fees posted by the audit.
    void roomPanel_data()
    {
        QTest::addColumn<QString>("pricing");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("plannedDays");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("guestType");
        QTest::addColumn<int>("feeRule");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("plannedCaption");
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("stayed");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QStringList>("notices");
        const QString at1530 = QStringLiteral("2026-03-03 15:30:00");
        const QString twoDaysAgo = QStringLiteral("2026-03-01 14:00:00");
        QTest::newRow("day, half a day after the deadline")
            << "1" << twoDaysAgo << at1530 << 2 << "376" << "" << "散客" << 1 << "0" << "按天" << "预住天数" << "188.00"
            << "2.5" << "470.00" << QStringList();
        QTest::newRow("day, before the deadline")
            << "1" << twoDaysAgo << "2026-03-03 11:30:00" << 2 << "376" << "" << "散客" << 1 << "0" << "按天"
            << "预住天数" << "188.00" << "2" << "376.00" << QStringList();
        QTest::newRow("day, no planned days")
            << "1" << twoDaysAgo << at1530 << 0 << "376" << "" << "散客" << 1 << "0" << "按天" << "预住天数" << ""
            << "2.5" << "0.00" << QStringList();
        QTest::newRow("hour, per hour")
            << "0" << "2026-03-03 10:20:00" << "2026-03-03 14:45:00" << 3 << "60" << "按小时滚动" << "散客" << 1 << "0"
            << "按小时" << "预住时数" << "20.00" << "4.5" << "90.00" << QStringList();
        QTest::newRow("hour, base fee")
            << "0" << "2026-03-03 10:20:00" << "2026-03-03 14:45:00" << 3 << "60" << "按基本费收取" << "散客" << 1
            << "0" << "按小时" << "预住时数" << "20.00" << "4.5" << "84.00" << QStringList();
        QTest::newRow("hour, across midnight")
            << "0" << "2026-03-02 22:30:00" << "2026-03-03 01:10:00" << 3 << "60" << "按小时滚动" << "散客" << 1 << "0"
            << "按小时" << "预住时数" << "20.00" << "3" << "60.00" << QStringList();
        QTest::newRow("hour, not an hourly room")
            << "0" << "2026-03-03 10:20:00" << "2026-03-03 14:45:00" << 3 << "60" << "" << "散客" << 1 << "0" << "按小时"
            << "预住时数" << "20.00" << "" << "" << QStringList{QStringLiteral("出错|该房未设置钟点房!")};
        QTest::newRow("monthly guest")
            << "1" << "2024-01-25 10:00:00" << "2024-03-02 10:00:00" << 1 << "3000" << "" << "包月散客" << 1 << "0"
            << "按月" << "预住月数" << "3000.00" << "3" << "9000.00" << QStringList();
        QTest::newRow("posted fees and half a day")
            << "1" << twoDaysAgo << at1530 << 2 << "376" << "" << "散客" << 3 << "376" << "按天" << "预住天数" << "188.00"
            << "2.5" << "470.00" << QStringList{QStringLiteral("提示|退房超时,系统将加收半天房费!")};
    }
    void roomPanel()
    {
        QFETCH(QString, pricing);
        QFETCH(QString, checkIn);
        QFETCH(QString, now);
        QFETCH(int, plannedDays);
        QFETCH(QString, price);
        QFETCH(QString, scheme);
        QFETCH(QString, guestType);
        QFETCH(int, feeRule);
        QFETCH(QString, posted);
        QFETCH(QString, mode);
        QFETCH(QString, plannedCaption);
        QFETCH(QString, unitPrice);
        QFETCH(QString, stayed);
        QFETCH(QString, charge);
        QFETCH(QStringList, notices);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.clock.set(at(now));
        tavrinel().g_gff = feeRule;
        f.stay(QStringLiteral("301"), {.checkIn = at(checkIn), .days = plannedDays, .price = Money::parseOrZero(price),
                                       .pricing = pricing, .discount = 85, .note = QStringLiteral(" 靠窗 ")});
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET zdfjf = ? WHERE 房间名称 = '301'"), {scheme}));
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 客人编号 = ?"), {guestType, kGuest}));
        QVERIFY(f.write(QStringLiteral("UPDATE jd_zdxsgz SET fz1 = '30', xs1 = '1小时', fz2 = '10', xs2 = '半小时', "
                                       "jbfxs = '3'")));
        QVERIFY(f.write(QStringLiteral("INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES (?, 60, 16)"), {kStandard}));
        if (Money::parseOrZero(posted) != Money())
            QVERIFY(f.write(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, '301', ?, ?, 2)"),
                            {kGuest, kStandard, posted}));

        Form form = loaded(f);
        QCOMPARE(texts(form.takeMessages()), notices);
        const RoomPanel &p = form.roomPanel();
        QCOMPARE(p.room, QStringLiteral("301"));
        QCOMPARE(p.type, kStandard);
        QCOMPARE(p.floor, QStringLiteral("三楼"));
        QVERIFY(form.mode());
        QCOMPARE(modeText(*form.mode()), mode);
        QCOMPARE(form.edition().captionsFor(*form.mode()).planned, plannedCaption);
        QCOMPARE(p.unitPrice, unitPrice);
        QCOMPARE(p.discount, QStringLiteral("85%"));
        QCOMPARE(p.planned, plannedDays >= 1 ? QString::number(plannedDays) : QStringLiteral("1"));
        QCOMPARE(p.stayed, stayed);
        QCOMPARE(p.daysStayed, stayed);
        QCOMPARE(p.daysCharged, stayed);
        QCOMPARE(p.charge, charge);
        QCOMPARE(p.amount, charge);
        QCOMPARE(p.remark, stayed.isEmpty() ? QString() : QStringLiteral("靠窗"));
        QCOMPARE(p.checkIn, stayed.isEmpty() ? QString() : checkIn);
    }

    // The Chinese window compares the check-out deadline to the second, the English one with the
    // clock's fractions of a second: 12:00:00.400 is on time in the one, half a day late in the other.
    void deadlineToTheEdition_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("stayed");
        QTest::addColumn<QString>("charge");
        QTest::newRow("Chinese") << Language::Chinese << "2" << "376.00";
        QTest::newRow("English") << Language::English << "2.5" << "470.00";
    }
    void deadlineToTheEdition()
    {
        QFETCH(Language, language);
        QFETCH(QString, stayed);
        QFETCH(QString, charge);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.clock.set(at(QStringLiteral("2026-03-03 12:00:00")).addMSecs(400));
        f.stay(QStringLiteral("301"));
        Form form = loaded(f, true, language);
        QCOMPARE(form.roomPanel().stayed, stayed);
        QCOMPARE(form.roomPanel().charge, charge);
    }

    // A time setting that cannot be read is said before the room's own notices, each time.
    void unreadableSettingIsSaid()
    {
        Fixture f(true, false);
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        Form form = loaded(f);
        const QStringList unreadable{QStringLiteral("出错|退房时间原设置读取出错！"), QStringLiteral("出错|延时退房时间原设置读取出错！"),
                                     QStringLiteral("出错|开房时间是否启用设置读取出错！")};
        QCOMPARE(texts(form.takeMessages()), unreadable);
        QCOMPARE(form.roomPanel().charge, QStringLiteral("470.00"));  // by 12:00 and 18:00
        form.selectStaying(0);
        QCOMPARE(texts(form.takeMessages()), unreadable);
    }

    // ">" moves the selected room with its computed days and amount; "<" puts it back and drops
    // what was kept; ">>" and "<<" move all; rooms whose names begin alike stay apart.
    void movingRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("1011"), {.checkIn = at(QStringLiteral("2026-03-02 14:00:00")), .days = 1,
                                        .price = yuan("188")});
        Form form = loaded(f);
        QCOMPARE(form.staying(), (QStringList{QStringLiteral("1011"), QStringLiteral("301")}));

        form.selectStaying(1);
        form.moveRight();
        QCOMPARE(form.staying(), QStringList{QStringLiteral("1011")});
        QCOMPARE(form.leaving(), QStringList{QStringLiteral("301")});
        QCOMPARE(form.kept(), (QList<KeptRoom>{{QStringLiteral("301"), kStandard, days("2.5"), yuan("470"), yuan("470")}}));
        QCOMPARE(form.roomPanel().room, QStringLiteral("301"));  // the moved room stays shown
        QVERIFY(form.mayMoveLeft());
        QVERIFY(form.mayMoveRight());

        form.moveAllRight();
        QVERIFY(form.staying().isEmpty());
        QCOMPARE(form.leaving(), (QStringList{QStringLiteral("301"), QStringLiteral("1011")}));
        QCOMPARE(form.keptRoom(QStringLiteral("1011"))->amount, yuan("282"));
        QVERIFY(!form.mayMoveRight());

        form.selectLeaving(0);
        form.moveLeft();
        QCOMPARE(form.staying(), QStringList{QStringLiteral("301")});
        QVERIFY(!form.keptRoom(QStringLiteral("301")));
        QCOMPARE(form.roomPanel().room, QStringLiteral("301"));

        form.moveAllLeft();
        QVERIFY(form.leaving().isEmpty());
        QVERIFY(form.kept().isEmpty());
        QVERIFY(!form.mayMoveLeft());
        QCOMPARE(form.staying(), (QStringList{QStringLiteral("301"), QStringLiteral("1011")}));
        QCOMPARE(form.roomPanel().room, QStringLiteral("1011"));
        QVERIFY(form.takeMessages().isEmpty());
    }

    // With the housekeeping switch on, a room leaves only once housekeeping released it: ">"
    // refuses and changes nothing; ">>" moves the rooms before the refused one.
    void housekeepingRelease_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QStringList>("released");
        QTest::addColumn<QStringList>("leaving");
        QTest::addColumn<QString>("refused");
        QTest::newRow("switch off") << false << QStringList() << QStringList{"1011", "301", "302", "303"} << "";
        QTest::newRow("all released") << true << QStringList{"1011", "301", "302", "303"}
                                      << QStringList{"1011", "301", "302", "303"} << "";
        QTest::newRow("third not released") << true << QStringList{"1011", "301", "303"}
                                            << QStringList{"1011", "301"} << "302";
        QTest::newRow("none released") << true << QStringList() << QStringList() << "1011";
    }
    void housekeepingRelease()
    {
        QFETCH(bool, switchOn);
        QFETCH(QStringList, released);
        QFETCH(QStringList, leaving);
        QFETCH(QString, refused);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList rooms{QStringLiteral("1011"), QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303")};
        for (const QString &room : rooms)
            f.stay(room);
        f.needsRelease(switchOn);
        for (const QString &room : released)
            QVERIFY(f.release(room));
        Form form = loaded(f);
        form.moveAllRight();
        QCOMPARE(form.leaving(), leaving);
        QCOMPARE(form.kept().size(), leaving.size());
        QCOMPARE(form.mayMoveRight(), leaving.size() < rooms.size());
        const QStringList expected =
            refused.isEmpty() ? QStringList() : QStringList{QStringLiteral("提示|") + notReleasedText(refused)};
        QCOMPARE(texts(form.takeMessages()), expected);
        QCOMPARE(notReleasedText(QStringLiteral("302")), QStringLiteral("房间[302]请先客房中心确认退房后再退房!"));

        // ">" on a room not released changes nothing.
        if (refused.isEmpty())
            return;
        const QStringList staying = form.staying();
        form.selectStaying(0);
        form.moveRight();
        QCOMPARE(form.staying(), staying);
        QCOMPARE(form.leaving(), leaving);
        QCOMPARE(form.takeMessages().size(), 1);
        QVERIFY(f.release(refused));
        form.moveRight();
        QCOMPARE(form.leaving(), leaving + QStringList{refused});
    }

    // An amount typed for a leaving room is kept and shown again when the room is chosen again;
    // the days go with it, halves kept. For a staying room nothing is kept.
    void editedAmountIsKept()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        Form form = loaded(f);
        form.moveAllRight();  // 302 shown
        form.selectLeaving(0);
        form.typeDays(QStringLiteral("1.5"));
        QVERIFY(form.editAmount(QStringLiteral("280")));
        QCOMPARE(*form.keptRoom(QStringLiteral("301")),
                 (KeptRoom{QStringLiteral("301"), kStandard, days("1.5"), yuan("280"), yuan("280")}));

        form.selectLeaving(1);
        QCOMPARE(form.roomPanel().amount, QStringLiteral("470.00"));
        form.selectLeaving(0);
        QCOMPARE(form.roomPanel().amount, QStringLiteral("280.00"));
        QCOMPARE(form.roomPanel().daysCharged, QStringLiteral("1.5"));

        // Days of another fraction go as their whole days, silently.
        form.typeDays(QStringLiteral("1.3"));
        QVERIFY(form.editAmount(QStringLiteral("200")));
        QVERIFY(form.takeMessages().isEmpty());
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->days, days("1"));
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, yuan("200"));
        // Editing only the days keeps nothing until the next amount edit.
        form.typeDays(QStringLiteral("4"));
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->days, days("1"));
        // An amount below 0 never lowers what the guest owes: said, the kept amount stays.
        QVERIFY(!form.editAmount(QStringLiteral("-5")));
        QCOMPARE(texts(form.takeMessages()), QStringList{QStringLiteral("提示|") + kAmountNegative});
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, yuan("200"));

        // Moved back and out again: a fresh computation.
        form.moveLeft();
        form.selectStaying(0);
        QVERIFY(!form.editAmount(QStringLiteral("100")));
        QVERIFY(!form.keptRoom(QStringLiteral("301")));
        form.moveRight();
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, yuan("470"));
    }

    // What an amount edit keeps of em_2: halves as typed, another fraction its whole days, text
    // that is no number none.
    void daysChargedOfTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("halves");
        QTest::newRow("whole") << "2" << qint64(4);
        QTest::newRow("a half") << "1.5" << qint64(3);
        QTest::newRow("another fraction") << "1.3" << qint64(2);
        QTest::newRow("three quarters") << "2.75" << qint64(4);
        QTest::newRow("blanks around") << " 3 " << qint64(6);
        QTest::newRow("no number") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void daysChargedOfTheText()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, halves);
        QCOMPARE(daysCharged(typed).halves, halves);
    }

    // The amount of a room is kept only for the room shown: after a staying room was chosen, an
    // edit does not land on the room still selected on the right.
    void editLandsOnTheRoomShownOnly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        Form form = loaded(f);
        form.moveRight();  // 301 leaves, 302 stays
        form.selectStaying(0);
        QCOMPARE(form.leavingSelected(), 0);
        QVERIFY(!form.editAmount(QStringLiteral("1")));
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, yuan("470"));
    }

    // em_2 and em_3: only with the room-price right. Moving a room past the night audit to the
    // leaving list locks them until the window opens anew, whatever room or guest is shown next;
    // only showing it does not. ">>" reads the mark in the Chinese window only while housekeeping
    // must release the rooms, in the English one always.
    void editRights_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("move");  // "" shown only, ">" or ">>"
        QTest::addColumn<bool>("releaseRule");
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("right") << Language::Chinese << true << false << ">" << false << true;
        QTest::newRow("no right") << Language::Chinese << false << false << ">" << false << false;
        QTest::newRow("audited, shown only") << Language::Chinese << true << true << "" << false << true;
        QTest::newRow("audited, >") << Language::Chinese << true << true << ">" << false << false;
        QTest::newRow("audited, >>, no release rule") << Language::Chinese << true << true << ">>" << false << true;
        QTest::newRow("audited, >>, release rule") << Language::Chinese << true << true << ">>" << true << false;
        QTest::newRow("English, audited, >>") << Language::English << true << true << ">>" << false << false;
        QTest::newRow("English, audited, >") << Language::English << true << true << ">" << false << false;
    }
    void editRights()
    {
        QFETCH(Language, language);
        QFETCH(bool, right);
        QFETCH(bool, audited);
        QFETCH(QString, move);
        QFETCH(bool, releaseRule);
        QFETCH(bool, mayEdit);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        f.stay(QStringLiteral("303"), {}, kOtherName);
        f.needsRelease(releaseRule);
        for (const QString &room : {QStringLiteral("301"), QStringLiteral("302")})
            QVERIFY(f.release(room));
        if (audited)
            QVERIFY(f.audited(QStringLiteral("301")));
        Form form = loaded(f, right, language);
        if (move == QLatin1String(">"))
            form.moveRight();
        else if (move == QLatin1String(">>"))
            form.moveAllRight();
        QCOMPARE(form.mayEdit(), mayEdit);
        form.selectLeaving(0);
        QCOMPARE(form.editAmount(QStringLiteral("100")), mayEdit && !move.isEmpty());
        if (!move.isEmpty())
            QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, mayEdit ? yuan("100") : yuan("470"));
        // The lock stays for the other rooms, after moving back and for the next guest.
        form.moveAllLeft();
        form.selectStaying(1);
        QCOMPARE(form.mayEdit(), mayEdit);
        form.loadGuest(kOther, kOtherName);
        QCOMPARE(form.roomPanel().room, QStringLiteral("303"));
        QCOMPARE(form.mayEdit(), mayEdit);
    }

    // A discount applies the card's rate to the amount before any discount, to the cent: a second
    // Enter changes nothing; an amount typed afterwards is the new base.
    void discounts_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discounted");
        QTest::addColumn<QString>("discountedOf200");  // after 200 is typed
        QTest::newRow("member 90 %") << true << "M001" << "300" << "270.00" << "180.00";
        QTest::newRow("member 50 % of 101") << true << "M050" << "101" << "51.00" << "100.00";
        QTest::newRow("member card with blanks") << true << " M001 " << "300" << "270.00" << "180.00";
        QTest::newRow("discount card 9 of 199") << false << "C001" << "199" << "179.00" << "180.00";
        QTest::newRow("discount card with blanks finds none") << false << " C001 " << "300" << "300.00" << "200.00";
        QTest::newRow("unknown member") << true << "M999" << "300" << "300.00" << "200.00";
        QTest::newRow("stored-value card") << false << "C002" << "300" << "300.00" << "200.00";
    }
    void discounts()
    {
        QFETCH(bool, member);
        QFETCH(QString, card);
        QFETCH(QString, amount);
        QFETCH(QString, discounted);
        QFETCH(QString, discountedOf200);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        QVERIFY(f.member(QStringLiteral("M001"), QStringLiteral("二星"), 90));
        QVERIFY(f.member(QStringLiteral("M050"), QStringLiteral("三星"), 50));
        QVERIFY(f.oneCard(QStringLiteral("C001"), QStringLiteral("折扣卡"), QStringLiteral("金卡"), "9"));
        QVERIFY(f.oneCard(QStringLiteral("C002"), QStringLiteral("储值卡"), QStringLiteral("银卡"), "5"));
        Form form = loaded(f);
        form.moveRight();
        QVERIFY(form.editAmount(amount));
        const auto enter = [&] {
            if (member) {
                form.tickMember(true);
                form.typeMemberCard(card);
                form.applyMemberDiscount();
            } else {
                form.tickOneCard(true);
                form.typeOneCard(card);
                form.applyOneCardDiscount();
            }
        };
        for (int pressed = 0; pressed < 2; ++pressed) {
            enter();
            QCOMPARE(form.roomPanel().amount, discounted);
            QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, Money::parseOrZero(discounted));
        }
        QVERIFY(form.takeMessages().isEmpty());
        // An amount typed afterwards is what the next Enter discounts.
        QVERIFY(form.editAmount(QStringLiteral("200")));
        enter();
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->amount, Money::parseOrZero(discountedOf200));
        QCOMPARE(form.keptRoom(QStringLiteral("301"))->undiscounted, yuan("200"));
    }

    // The card boxes: the one-card box unticks the member box; the member box leaves the one-card
    // box alone.
    void cardBoxes()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Form form = loaded(f);
        QVERIFY(!form.memberCardEnabled());
        form.tickMember(true);
        QVERIFY(form.memberCardEnabled());
        form.tickOneCard(true);
        QVERIFY(!form.memberTicked());
        QVERIFY(!form.memberCardEnabled());
        QVERIFY(form.oneCardEnabled());
        form.tickMember(true);
        QVERIFY(form.oneCardTicked());
        form.tickOneCard(false);
        QVERIFY(!form.oneCardEnabled());
    }

    // Each guest starts with clear card boxes (a card typed for one guest is never booked for the
    // next); a guest registered with a discount card gets the one-card box ticked with his card.
    // Loading the same guest again keeps what was typed.
    void cardsBelongToTheGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.oneCard(QStringLiteral("C001"), QStringLiteral("折扣卡"), QStringLiteral("金卡"), "9"));
        QVERIFY(f.oneCard(QStringLiteral("C002"), QStringLiteral("储值卡"), QStringLiteral("银卡"), "5"));
        QVERIFY(f.registeredWithCard(kOther, QStringLiteral("C001")));
        QVERIFY(f.registeredWithCard(kHead, QStringLiteral("C002")));
        Form form = loaded(f);
        form.tickMember(true);
        form.typeMemberCard(QStringLiteral("M001"));
        form.loadGuest(QString(), QString());  // the same guest again
        QVERIFY(form.memberTicked());
        QCOMPARE(form.memberCard(), QStringLiteral("M001"));

        form.loadGuest(kOther, kOtherName);
        QVERIFY(!form.memberTicked());
        QVERIFY(form.memberCard().isEmpty());
        QVERIFY(form.oneCardTicked());
        QCOMPARE(form.oneCard(), QStringLiteral("C001"));
        QVERIFY(!form.oneCardEnabled());

        form.loadGuest(kHead, kHeadName);  // a stored-value card: nothing ticked
        QVERIFY(!form.oneCardTicked());
        QVERIFY(form.oneCard().isEmpty());
    }

    // With one-card accounts out of use the hidden box is never ticked for the guest's card.
    void noOneCardWithoutOneCardAccounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.oneCard(QStringLiteral("C001"), QStringLiteral("折扣卡"), QStringLiteral("金卡"), "9"));
        QVERIFY(f.registeredWithCard(kOther, QStringLiteral("C001")));
        tavrinel().g_ykt = 0;
        Form form = loaded(f);
        form.loadGuest(kOther, kOtherName);
        QVERIFY(!form.oneCardTicked());
        QVERIFY(form.oneCard().isEmpty());
    }

    // An hourly stay in a room without an hourly scheme has no charge: the room does not leave
    // (it would leave for nothing), by ">" or by ">>".
    void roomWithoutChargeStays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"), {.checkIn = at(QStringLiteral("2026-03-03 12:00:00")), .days = 3,
                                       .price = yuan("60"), .pricing = QStringLiteral("0")});
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET zdfjf = '' WHERE 房间名称 = '301'")));
        Form form = loaded(f);
        form.selectStaying(0);
        form.takeMessages();
        form.moveRight();
        QCOMPARE(texts(form.takeMessages()), QStringList{QStringLiteral("出错|该房未设置钟点房!")});
        form.moveAllRight();
        QVERIFY(form.leaving().isEmpty());
        QVERIFY(form.kept().isEmpty());
        QCOMPARE(form.staying(), QStringList{QStringLiteral("301")});
    }

    // What 确定/退房 hands to the confirmation: the leaving rooms as kept, the staying rooms as
    // the panel shows each of them in turn (it ends on the last), the ticked cards, the total.
    void request()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        f.stay(QStringLiteral("303"), {.checkIn = at(QStringLiteral("2026-03-03 10:20:00")), .days = 3,
                                       .price = yuan("60"), .pricing = QStringLiteral("0")});
        QVERIFY(f.write(QStringLiteral("UPDATE 客房信息表 SET zdfjf = '按小时滚动' WHERE 房间名称 = '303'")));
        Form form = loaded(f);
        QVERIFY(!form.request());  // no leaving room
        form.moveRight();
        QVERIFY(form.editAmount(QStringLiteral("120")));
        form.selectStaying(0);
        form.moveRight();
        form.typeDays(QStringLiteral("1.5"));
        QVERIFY(form.editAmount(QStringLiteral("80.5")));
        form.tickMember(true);
        form.typeMemberCard(QStringLiteral(" M001 "));

        const std::optional<check_out::Request> r = form.request();
        QVERIFY(r);
        QCOMPARE(r->guest, kGuest);
        QCOMPARE(r->guestName, kGuestName);
        QCOMPARE(r->leaving.size(), 2);
        QCOMPARE(r->leaving[0].room, QStringLiteral("301"));
        QCOMPARE(r->leaving[0].amount, yuan("120"));
        QCOMPARE(r->leaving[0].days, days("2.5"));
        QCOMPARE(r->leaving[1].room, QStringLiteral("302"));
        QCOMPARE(r->leaving[1].type, kStandard);
        QCOMPARE(r->leaving[1].days, days("1.5"));
        QCOMPARE(r->total(), yuan("200.50"));
        QCOMPARE(r->staying.size(), 1);
        QCOMPARE(r->staying[0].room, QStringLiteral("303"));
        QCOMPARE(r->staying[0].type, kStandard);
        QCOMPARE(r->staying[0].planned, QStringLiteral("3"));
        QCOMPARE(r->staying[0].stayed, QStringLiteral("5"));  // 10:20 to 15:30, 10 minutes over
        QVERIFY(r->complete);
        QCOMPARE(r->memberCard, std::optional<QString>(QStringLiteral("M001")));
        QVERIFY(!r->oneCard);
        QCOMPARE(form.roomPanel().room, QStringLiteral("303"));
        QCOMPARE(form.stayingSelected(), 0);
        QVERIFY(!form.shownLeaving());
        QVERIFY(form.takeMessages().isEmpty());

        // A guest forgotten for the finder confirms nothing.
        form.forgetGuest();
        QVERIFY(!form.request());
    }

    // Each staying room is chosen as by a click while the confirmation opens, with whatever its
    // computation says (here the unreadable settings, once per room); a blank staying room ends
    // the list there and the request is not complete.
    void requestChoosesEachStayingRoom()
    {
        Fixture f(true, false);
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        f.stay(QStringLiteral("303"));
        Form form = loaded(f);
        form.moveRight();  // 301
        form.takeMessages();
        const QStringList unreadable{QStringLiteral("出错|退房时间原设置读取出错！"), QStringLiteral("出错|延时退房时间原设置读取出错！"),
                                     QStringLiteral("出错|开房时间是否启用设置读取出错！")};
        std::optional<check_out::Request> r = form.request();
        QVERIFY(r);
        QCOMPARE(texts(form.takeMessages()), unreadable + unreadable);
        QCOMPARE(r->staying.size(), 2);
        QVERIFY(r->complete);
        QCOMPARE(form.roomPanel().room, QStringLiteral("303"));

        QVERIFY(f.write(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 预定价格, 记价方式) "
                                       "VALUES (' ', ?, ?, ?, 1, 188, '1')"),
                        {kGuest, kGuestName, at(QStringLiteral("2026-03-02 14:00:00"))}));
        form.loadGuest(QString(), QString());
        QCOMPARE(form.staying().first(), QString());
        form.selectStaying(1);
        form.moveRight();  // 301
        form.takeMessages();
        r = form.request();
        QVERIFY(r);
        QVERIFY(!r->complete);
        QVERIFY(r->staying.isEmpty());
        QCOMPARE(r->leaving.size(), 1);
        // The blank room is chosen too: the panel shows the room shown before once more.
        QCOMPARE(texts(form.takeMessages()), unreadable);
        QCOMPARE(form.roomPanel().room, QStringLiteral("301"));
    }

    // Where the guest goes once the window closes after a check-out.
    void settlementOnClose_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("leaveToPay");
        QTest::addColumn<bool>("roomLeft");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<bool>("settles");
        QTest::newRow("own account") << true << true << false << false << true;
        QTest::newRow("merged bill") << true << true << false << true << true;
        QTest::newRow("rooms left") << true << true << true << false << false;
        QTest::newRow("setting off") << true << false << false << false << false;
        QTest::newRow("nothing committed") << false << true << false << false << false;
    }
    void settlementOnClose()
    {
        QFETCH(bool, committed);
        QFETCH(bool, leaveToPay);
        QFETCH(bool, roomLeft);
        QFETCH(bool, merged);
        QFETCH(bool, settles);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (roomLeft)
            f.stay(QStringLiteral("301"));
        if (merged)
            QVERIFY(f.inMergedBill(kGuest, kHead));
        Form form = loaded(f);
        if (committed)
            form.markCommitted();
        const std::optional<Settlement> s = form.settlementOnClose(leaveToPay);
        QCOMPARE(s.has_value(), settles);
        if (!s)
            return;
        const Settlement expected = merged ? Settlement{kHead, kHeadName, kHead} : Settlement{kGuest, kGuestName, QString()};
        QCOMPARE(*s, expected);
    }

    // A stay gone meanwhile (checked out on another PC): the error, no confirmation, the window
    // asked to close.
    void vanishedStay()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        Form form = loaded(f);
        QVERIFY(f.write(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = '302'")));
        form.selectStaying(1);
        const QList<Prompt> said = form.takeMessages();
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().text.startsWith(kRoomUnreadable + QLatin1Char('\n')));
        QVERIFY(form.closeRequested());
        QVERIFY(!form.confirmShown());
    }
};

QTEST_MAIN(CheckOutFormTest)
#include "tst_check_out_form.moc"
