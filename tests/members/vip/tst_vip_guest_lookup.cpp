#include "hotel_builder.h"
#include "members/vip/names.h"
#include "members/vip/w_vipkh.h"
#include "members/vip/vip_guest_lookup_data.h"
#include "members/vip/vip_guest_picker.h"
#include "message_recorder.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "test_database.h"
#include "test_environment.h"
#include "member_desk.h"
#include "window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

// A VIP profile filled from an earlier guest: the personal data, the usual items and rooms
// gathered over every record of the same person; and the pick list under the name field.
namespace {

const QString kId = QStringLiteral("110101197503080011");

QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(10, 0));
}

// A key pressed in a field; it is released where the focus then is, as at a keyboard.
void keyIn(QWidget *field, Qt::Key key)
{
    QTest::keyPress(field, key);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

// The rows of a store's database: the rooms the past stays need, guests, their lines.
struct Facts {
    explicit Facts(Transaction &store) : t(store), hotel(store)
    {
        if (!t.isConnected())
            return;
        hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("二楼"));
        for (const char *room : {"201", "301", "302"})
            hotel.room(QString::fromUtf8(room));
    }

    // A departed guest registered on `registered` (its number: "yy-MM-dd001").
    QString departed(const QString &name, const QDateTime &registered, const QString &idNumber = kId)
    {
        hotel.guest(name, {.left = 1, .registered = registered, .idNumber = idNumber});
        return hotel.guestNumber(name);
    }
    // Consumption lines of a guest; a null QVariant is a line without an item name.
    void consumed(const QString &number, const QVariantList &items)
    {
        for (const QVariant &item : items)
            QVERIFY2(t.execute(QStringLiteral("INSERT INTO u_xfsyb (krbh, xmmc, dj, je, sl) VALUES (?, ?, 10, 10, 1)"),
                               {number, item}),
                     qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
    void setPersonal(const QString &number, const QString &assignments, const QVariantList &values)
    {
        QVERIFY2(t.execute(QStringLiteral("UPDATE 客人信息表 SET %1 WHERE 客人编号 = ?").arg(assignments),
                           QVariantList(values) << number),
                 qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }

    Transaction &t;
    fixtures::Hotel hotel;
};

// Three records of 王五 with one ID number, and a namesake with another.
struct PersonRecords {
    explicit PersonRecords(Facts &f)
    {
        if (!f.t.isConnected())
            return;
        oldest = f.departed(QStringLiteral("王五"), day(2024, 3, 1));
        middle = f.departed(QStringLiteral("王五"), day(2025, 5, 2));
        newest = f.departed(QStringLiteral("王五"), day(2026, 11, 10));
        namesake = f.departed(QStringLiteral("王五"), day(2026, 12, 1), QStringLiteral("220101198001010022"));
        f.consumed(newest, {QStringLiteral("红茶"), QStringLiteral("红茶"), QVariant()});
        f.consumed(middle, {QStringLiteral("茶"), QStringLiteral("红茶")});
        f.consumed(oldest, {QStringLiteral("啤酒"), QStringLiteral("茶")});
        f.consumed(namesake, {QStringLiteral("咖啡")});
        f.hotel.pastStay(newest, QStringLiteral("301"))
            .pastStay(middle, QStringLiteral("302"))
            .pastStay(middle, QStringLiteral("301"))
            .pastStay(oldest, QStringLiteral("201"))
            .pastStay(namesake, QStringLiteral("201"));
        for (const QString &number : {oldest, middle, newest})
            f.setPersonal(number, QStringLiteral("籍贯 = ?"), {QStringLiteral("北京")});
        f.setPersonal(middle, QStringLiteral("出生日期 = ?, 民族 = ?, 籍贯 = ?, 住址 = ?"),
                      {day(1975, 3, 8), QStringLiteral("汉族"), QStringLiteral("上海"), QStringLiteral("南京路1号")});
    }
    QString oldest, middle, newest, namesake;
};

struct Store {
    TestDatabase database;
    Facts facts{database.sqlca()};
};

struct Person : Store {
    PersonRecords records{facts};
};

// A name field with the pick list under it, and a field after it in the tab chain.
struct Field : Store {
    Field()
    {
        if (!database.isReady())
            return;
        for (const char *guest : {"王五", "王小二", "王大", "O'Brien", "李四"})
            facts.departed(QString::fromUtf8(guest), day(2026, 1, 2));
        facts.hotel.guest(QStringLiteral("王在住"), {.left = 0});
        window.setObjectName(QStringLiteral("w_profile_under_test"));
        name = ui::make<QLineEdit>(&window, "sle_khmc", QRect(10, 10, 120, 24));
        next = ui::make<QLineEdit>(&window, "sle_dwmc", QRect(10, 40, 120, 24));
        picker = new VipGuestPicker(&window, name, QRect(140, 10, 300, 200));
        window.resize(460, 240);
        window.show();
        window.activateWindow();
        ready = QTest::qWaitForWindowActive(&window);
        next->setFocus();
    }
    dw::DataWindow &list() const { return *picker->dw_3(); }
    // The guests' names in the list, highlighted ones marked with "*".
    QStringList shown() const
    {
        QStringList names;
        for (int row = 1; row <= list().rowCount(); ++row)
            names << (list().isSelected(row) ? QStringLiteral("*") : QString())
                         + list().store().itemString(row, QStringLiteral("姓名"));
        return names;
    }
    QString guestAt(int row) const { return list().store().itemString(row, QStringLiteral("客人编号")); }
    void key(Qt::Key key) { keyIn(name, key); }

    MessageRecorder messages;
    QWidget window;
    QLineEdit *name = nullptr;
    QLineEdit *next = nullptr;
    VipGuestPicker *picker = nullptr;
    bool ready = false;
};

} // namespace

class VipGuestLookupTest : public QObject {
    Q_OBJECT
private slots:
    // Every record of the person counts, the newest first; each entry once, compared whole (茶
    // after 红茶); lines without an item are skipped; namesakes with another ID stay out; rooms
    // carry the store's name in chain mode.
    void gathersOverEveryRecordOfThePerson_data()
    {
        QTest::addColumn<QString>("storePrefix");
        QTest::addColumn<QString>("rooms");
        QTest::newRow("one hotel") << QString() << QStringLiteral("301;302;201;");
        QTest::newRow("chain store") << QStringLiteral("东城店")
                                     << QStringLiteral("东城店301;东城店302;东城店201;");
    }
    void gathersOverEveryRecordOfThePerson()
    {
        QFETCH(QString, storePrefix);
        QFETCH(QString, rooms);
        Person f;
        REQUIRE_DATABASE(f.database);

        const auto taken = vip_lookup::takeOver(f.database.sqlca(), f.records.middle, storePrefix);
        QVERIFY(taken);
        QCOMPARE(taken->name, QStringLiteral("王五"));
        QCOMPARE(taken->sex, QStringLiteral("男"));
        QCOMPARE(taken->birth, QDate(1975, 3, 8));
        QCOMPARE(taken->ethnicGroup, QStringLiteral("汉族"));
        QCOMPARE(taken->nativePlace, QStringLiteral("上海"));
        QCOMPARE(taken->idNumber, kId);
        QCOMPARE(taken->homeAddress, QStringLiteral("南京路1号"));
        QCOMPARE(taken->usualItems, std::optional<QString>(QStringLiteral("红茶;茶;啤酒;")));
        QCOMPARE(taken->usualRooms, std::optional<QString>(rooms));
    }

    // A guest without an ID number gives his personal data only: the lists keep what they
    // show. A person without lines or stays gets empty lists. A guest who is gone gives nothing.
    void guestWithoutIdNumberGivesNoLists()
    {
        Store f;
        REQUIRE_DATABASE(f.database);
        const QString unnamed = f.facts.departed(QStringLiteral("李四"), day(2026, 1, 5), QString());
        f.facts.consumed(unnamed, {QStringLiteral("红茶")});
        f.facts.hotel.pastStay(unnamed, QStringLiteral("201"));
        f.facts.setPersonal(unnamed, QStringLiteral("性别 = 0"), {});
        const QString bare = f.facts.departed(QStringLiteral("赵六"), day(2026, 1, 6));

        const auto withoutId = vip_lookup::takeOver(f.database.sqlca(), unnamed, QString());
        QVERIFY(withoutId);
        QCOMPARE(withoutId->name, QStringLiteral("李四"));
        QCOMPARE(withoutId->sex, QStringLiteral("女"));
        QCOMPARE(withoutId->idNumber, QString());
        QCOMPARE(withoutId->usualItems, std::nullopt);
        QCOMPARE(withoutId->usualRooms, std::nullopt);

        const auto nothingGathered = vip_lookup::takeOver(f.database.sqlca(), bare, QString());
        QVERIFY(nothingGathered);
        QCOMPARE(nothingGathered->usualItems, std::optional<QString>(QString()));
        QCOMPARE(nothingGathered->usualRooms, std::optional<QString>(QString()));

        QCOMPARE(vip_lookup::takeOver(f.database.sqlca(), QStringLiteral("99-01-01001"), QString()), std::nullopt);
    }

    // Each list holds its first 35 GBK bytes; a double-byte character the cut would split is
    // left out whole.
    void listIsCutAtThirtyFiveBytes_data()
    {
        QTest::addColumn<QStringList>("items");  // newest record first, one item each
        QTest::addColumn<QString>("shown");
        const QString ten = QStringLiteral("一二三四五六七八九十");
        QTest::newRow("35 bytes whole") << QStringList{QStringLiteral("AB"), ten, QStringLiteral("甲乙丙丁戊")}
                                        << QStringLiteral("AB;一二三四五六七八九十;甲乙丙丁戊;");
        QTest::newRow("separator cut") << QStringList{QStringLiteral("ABC"), ten, QStringLiteral("甲乙丙丁戊")}
                                       << QStringLiteral("ABC;一二三四五六七八九十;甲乙丙丁戊");
        QTest::newRow("character not split") << QStringList{QStringLiteral("AB"), ten, QStringLiteral("甲乙丙丁戊己")}
                                             << QStringLiteral("AB;一二三四五六七八九十;甲乙丙丁戊");
    }
    void listIsCutAtThirtyFiveBytes()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        Store f;
        REQUIRE_DATABASE(f.database);
        QString picked;
        for (int i = 0; i < items.size(); ++i) {
            picked = f.facts.departed(QStringLiteral("孙七"), day(2026, 3, 10 - i));
            f.facts.consumed(picked, {items.at(i)});
        }
        const auto taken = vip_lookup::takeOver(f.database.sqlca(), picked, QString());
        QVERIFY(taken);
        QCOMPARE(taken->usualItems, std::optional<QString>(shown));
    }

    // Coming into the field lists every departed guest whatever it holds, nothing highlighted;
    // Enter at once takes the first row. Leaving the field (Tab) hides the list, which never
    // takes the focus itself.
    void focusListsEveryDepartedGuest()
    {
        Field f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QCOMPARE(f.picker->tab_1()->objectName(), QStringLiteral("tab_1"));
        QCOMPARE(f.picker->tab_1()->tabText(0), QStringLiteral("客人信息"));
        QVERIFY(!f.picker->tab_1()->isVisible());
        f.name->setText(QStringLiteral("李"));
        f.name->setFocus();
        QVERIFY(f.picker->tab_1()->isVisible());
        QCOMPARE(f.list().rowCount(), 5);
        QVERIFY(!f.shown().join(QString()).contains(QLatin1Char('*')));
        QCOMPARE(f.list().getRow(), 1);

        QSignalSpy picked(f.picker, &VipGuestPicker::picked);
        f.key(Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), f.guestAt(1));

        f.key(Qt::Key_Tab);
        QVERIFY(f.next->hasFocus());
        QVERIFY(!f.picker->tab_1()->isVisible());
        QVERIFY(f.messages.count() == 0);
    }

    // Typing narrows to the names beginning with the text (a quote is plain text); row 1 is
    // highlighted; the arrows move within the list's ends; Enter picks the highlighted guest.
    void typingNarrowsAndArrowsMoveThePick()
    {
        Field f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.name->setFocus();
        QVERIFY(driver::type(f.name, QStringLiteral("王")));
        QCOMPARE(f.list().rowCount(), 3);
        QVERIFY(f.list().isSelected(1));
        QCOMPARE(f.list().getRow(), 1);

        f.key(Qt::Key_Up);
        QCOMPARE(f.list().getRow(), 1);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        QCOMPARE(f.list().getRow(), 3);
        QVERIFY(f.list().isSelected(3));
        QVERIFY(!f.list().isSelected(1) && !f.list().isSelected(2));
        f.key(Qt::Key_Up);
        QCOMPARE(f.list().getRow(), 2);
        QCOMPARE(f.list().rowCount(), 3);  // the arrows retrieve nothing

        QSignalSpy picked(f.picker, &VipGuestPicker::picked);
        f.key(Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), f.guestAt(2));

        f.name->clear();
        QVERIFY(driver::type(f.name, QStringLiteral("O'")));
        QCOMPARE(f.shown(), QStringList{QStringLiteral("*O'Brien")});
        QVERIFY(driver::type(f.name, QStringLiteral("五")));  // "O'五"
        QCOMPARE(f.list().rowCount(), 0);
        QVERIFY(f.messages.count() == 0);
    }

    // On an empty list the arrows change nothing and Enter picks nothing; the focus stays.
    void emptyListPicksNothing()
    {
        Field f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.name->setFocus();
        QVERIFY(driver::type(f.name, QStringLiteral("赵")));
        QCOMPARE(f.list().rowCount(), 0);
        QSignalSpy picked(f.picker, &VipGuestPicker::picked);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Up);
        f.key(Qt::Key_Return);
        QCOMPARE(picked.size(), 0);
        QVERIFY(f.name->hasFocus());
        QVERIFY(f.picker->tab_1()->isVisible());
    }

    // From the VIP menu in chain mode: the name field lists the store's guests, Enter on one
    // of the person's records fills the profile, the rooms under the store's name; the focus
    // goes on to the company name and nothing is written.
    void fillsTheProfileWindowFromTheStore()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        Facts facts(desk.database.sqlca());
        const PersonRecords person(facts);
        const QPointer<w_vipkh> w = desk.open<w_vipkh>(QStringLiteral("m_vip客户资料管理"), names::w_vipkh);
        QVERIFY(w);
        desk.frame->frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(desk.frame->frame));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        auto *name = driver::child<QLineEdit>(*w, QStringLiteral("sle_khmc"));
        auto *list = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_3"));
        auto *items = driver::child<QLineEdit>(*w, QStringLiteral("sle_xf"));
        items->setText(QStringLiteral("旧"));
        name->setFocus();
        QVERIFY(driver::type(name, QStringLiteral("王五")));
        QCOMPARE(list->rowCount(), 4);
        while (list->store().itemString(list->getRow(), QStringLiteral("客人编号")) != person.middle
               && list->getRow() < list->rowCount())
            keyIn(name, Qt::Key_Down);
        keyIn(name, Qt::Key_Return);

        QCOMPARE(name->text(), QStringLiteral("王五"));
        QCOMPARE(driver::child<QLineEdit>(*w, QStringLiteral("sle_jg"))->text(), QStringLiteral("上海"));
        QCOMPARE(driver::child<QLineEdit>(*w, QStringLiteral("sle_sfz"))->text(), kId);
        QCOMPARE(items->text(), QStringLiteral("红茶;茶;啤酒;"));
        QCOMPARE(driver::child<QLineEdit>(*w, QStringLiteral("sle_zf"))->text(),
                 QStringLiteral("东城店301;东城店302;东城店201;"));
        QVERIFY(driver::child<QLineEdit>(*w, QStringLiteral("sle_dwmc"))->hasFocus());
        QVERIFY(!driver::child<QTabWidget>(*w, QStringLiteral("tab_1"))->isVisible());
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt(), 0);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt(), 0);
        QCOMPARE(desk.messages.count(), 0);
    }
};

QTEST_MAIN(VipGuestLookupTest)
#include "tst_vip_guest_lookup.moc"
