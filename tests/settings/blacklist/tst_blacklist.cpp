#include "hotel_builder.h"
#include "message_recorder.h"
#include "refused_updates.h"
#include "platform/globals.h"
#include "settings/blacklist/blacklist_data.h"
#include "settings/blacklist/w_blacklist.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_dwsort.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using driver::child;

// The blacklist window: the two lists and the search, picking a guest, putting a guest on the
// list and taking one off, and a guest changed meanwhile.
namespace {

const QString kYes = QStringLiteral("yes");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;

    Fixture()
    {
        resetGlobals();
        hotel.guest(QStringLiteral("赵一"),
                    {.number = "G1", .blacklisted = 1, .idNumber = "110101199001011234", .reason = "逃账"})
            .guest(QStringLiteral("钱三"), {.number = "G5", .blacklisted = 1})
            .guest(QStringLiteral(" 钱二 "), {.number = "G2", .idType = "身份证", .idNumber = "A1B2"})
            .guest(QStringLiteral("Smith"), {.number = "G3", .idNumber = "ab_cd"})
            .guest(QStringLiteral("O'Neil"), {.number = "G4", .idNumber = "x%y"})
            .guest(QStringLiteral("Back\\Slash"), {.number = "G6"});
    }

    bool run(const QString &sql) { return database.sqlca().execute(sql) && database.sqlca().commit(); }
    // 黑名单 and 理由 of a guest as another PC reads them ("(null)" for no reason).
    QString flagOf(const QString &number) const
    {
        const QVariant flag = database.scalar(QStringLiteral("SELECT 黑名单 FROM 客人信息表 WHERE 客人编号 = ?"), {number});
        const QVariant reason = database.scalar(QStringLiteral("SELECT 理由 FROM 客人信息表 WHERE 客人编号 = ?"), {number});
        return flag.toString() + QLatin1Char('|') + (reason.isNull() ? QStringLiteral("(null)") : reason.toString());
    }
};

QStringList listed(w_blacklist &window)
{
    const dw::DataStore &guests = child<uo_dwsort>(window, "dw_1")->store();
    QStringList numbers;
    for (int row = 1; row <= guests.rowCount(); ++row)
        numbers << guests.itemString(row, QStringLiteral("客人编号"));
    numbers.sort();
    return numbers;
}

nvo_color_singlelineedit *edit(w_blacklist &window, const char *name)
{
    return child<nvo_color_singlelineedit>(window, QString::fromLatin1(name));
}

// Clicks the list row of the guest (the first column), as the list reports a click.
void clickGuest(w_blacklist &window, const QString &number)
{
    uo_dwsort *dw_1 = child<uo_dwsort>(window, "dw_1");
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (dw_1->store().itemString(row, QStringLiteral("客人编号")) == number) {
            Q_EMIT dw_1->clicked(row, QStringLiteral("客人编号"));
            return;
        }
    }
    QFAIL(qPrintable(number + QStringLiteral(" is not listed")));
}

// The current guest: the name shown and the hidden number.
QString current(w_blacklist &window)
{
    return edit(window, "sle_3")->text() + QLatin1Char('|') + edit(window, "sle_4")->text();
}

void showOthers(w_blacklist &window)
{
    driver::click(window, "rb_2");
}

} // namespace

class BlacklistTest : public QObject {
    Q_OBJECT
private slots:
    // The blacklisted list first, with its button; the reasons of hmdlx trimmed, in the
    // database's order, none chosen.
    void opening_data()
    {
        QTest::addColumn<bool>("extraReason");
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("shipped and one more") << true << QStringList{"逃账", "损坏物品", "违法行为", "其他", "多付款"};
        QTest::newRow("none") << false << QStringList{};
    }
    void opening()
    {
        QFETCH(bool, extraReason);
        QFETCH(QStringList, reasons);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(extraReason ? QStringLiteral("INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('hmdlx', ' 多付款 ')")
                                  : QStringLiteral("DELETE FROM 信息代码表 WHERE 代码类型 = 'hmdlx'")));
        w_blacklist window;
        window.onOpen();

        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(child<QRadioButton>(window, "rb_1")->isChecked());
        QCOMPARE(child<QGroupBox>(window, "gb_1")->title(), QStringLiteral("类型"));
        QCOMPARE(listed(window), (QStringList{"G1", "G5"}));
        QVERIFY(!edit(window, "sle_4")->isVisibleTo(&window));
        QCOMPARE(current(window), QStringLiteral("|"));
        auto *ddlb_1 = child<nvo_color_dropdownlist>(window, "ddlb_1");
        QStringList items;
        for (int i = 0; i < ddlb_1->count(); ++i)
            items << ddlb_1->itemText(i);
        QCOMPARE(items, reasons);
        QCOMPARE(ddlb_1->currentText(), QString());
    }

    // Each list holds the guests of its 黑名单, narrowed by parts of the name and ID number as
    // LIKE patterns (letter case ignored, a quote and a backslash themselves); each list enables
    // its own button.
    void listing_data()
    {
        QTest::addColumn<bool>("blacklisted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("guests");
        QTest::newRow("blacklisted") << true << "" << "" << QStringList{"G1", "G5"};
        QTest::newRow("others") << false << "" << "" << QStringList{"G2", "G3", "G4", "G6"};
        QTest::newRow("spaces only") << false << "   " << " " << QStringList{"G2", "G3", "G4", "G6"};
        QTest::newRow("name part, spaces around") << false << " 钱 " << "" << QStringList{"G2"};
        QTest::newRow("other list") << true << "钱" << "" << QStringList{"G5"};
        QTest::newRow("letter case") << false << "SMI" << "" << QStringList{"G3"};
        QTest::newRow("number part, letter case") << false << "" << "a1b" << QStringList{"G2"};
        QTest::newRow("% any run") << false << "S%t" << "" << QStringList{"G3"};
        QTest::newRow("_ one character") << false << "Sm_th" << "" << QStringList{"G3"};
        QTest::newRow("_ not two") << false << "Sm_h" << "" << QStringList{};
        QTest::newRow("quote") << false << "o'n" << "" << QStringList{"G4"};
        QTest::newRow("backslash") << false << "k\\s" << "" << QStringList{"G6"};
        QTest::newRow("both must match") << false << "钱" << "A1" << QStringList{"G2"};
        QTest::newRow("both, number fails") << false << "钱" << "zz" << QStringList{};
        QTest::newRow("no number never matches") << true << "" << "1" << QStringList{"G1"};
    }
    void listing()
    {
        QFETCH(bool, blacklisted);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QStringList, guests);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();

        edit(window, "sle_1")->setText(name);
        edit(window, "sle_2")->setText(number);
        QVERIFY(driver::click(window, blacklisted ? "rb_1" : "rb_2"));

        QCOMPARE(listed(window), guests);
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(child<QPushButton>(window, "cb_3")->isEnabled(), blacklisted);
        QCOMPARE(child<QPushButton>(window, "cb_2")->isEnabled(), !blacklisted);
        QCOMPARE(child<QWidget>(window, "ddlb_1")->isEnabled(), !blacklisted);
        QCOMPARE(edit(window, "sle_1")->text(), name);  // the search texts stay
    }

    // A changed search text searches on Enter and when the focus leaves; an unchanged one does not.
    void searchingAsYouLeave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        showOthers(window);

        driver::type(edit(window, "sle_1"), QStringLiteral("smi"));
        QCOMPARE(listed(window).size(), 4);
        QTest::keyClick(edit(window, "sle_1"), Qt::Key_Return);
        QCOMPARE(listed(window), QStringList{"G3"});
        driver::type(edit(window, "sle_2"), QStringLiteral("zz"));
        driver::leave(edit(window, "sle_2"));
        QCOMPARE(listed(window), QStringList{});

        // Nothing typed since: leaving again reads nothing (a guest added meanwhile stays unseen).
        f.hotel.guest(QStringLiteral("Smit"), {.number = "G7", .idNumber = "zz"});
        driver::leave(edit(window, "sle_2"));
        QCOMPARE(listed(window), QStringList{});
        QVERIFY(driver::click(window, "cb_1"));
        QCOMPARE(listed(window), QStringList{"G7"});
    }

    // A click on a guest makes it current (its name trimmed); a heading click sorts and leaves
    // none current; so does a search.
    void pickingAGuest()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        showOthers(window);
        auto *dw_1 = child<uo_dwsort>(window, "dw_1");

        clickGuest(window, QStringLiteral("G2"));
        QCOMPARE(current(window), QStringLiteral("钱二|G2"));
        Q_EMIT dw_1->headerClicked(QStringLiteral("客人编号"));
        QCOMPARE(current(window), QStringLiteral("|"));
        QCOMPARE(dw_1->store().itemString(1, QStringLiteral("客人编号")), QStringLiteral("G2"));
        Q_EMIT dw_1->headerClicked(QStringLiteral("客人编号"));
        QCOMPARE(dw_1->store().itemString(1, QStringLiteral("客人编号")), QStringLiteral("G6"));

        clickGuest(window, QStringLiteral("G3"));
        Q_EMIT dw_1->clicked(0, QString());  // empty space
        QCOMPARE(current(window), QStringLiteral("|"));
        clickGuest(window, QStringLiteral("G3"));
        QVERIFY(driver::click(window, "cb_1"));
        QCOMPARE(current(window), QStringLiteral("|"));
    }

    // 加入黑名单: needs a current guest (else nothing happens) and a reason; asks with the name and
    // reason trimmed; on yes stores the reason as typed, reads the list again (the guest leaves
    // it) and keeps the reason typed.
    void puttingOn_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        const QString question = QStringLiteral("确实要将客人[钱二]以[打 人]的理由加入黑名单吗？");
        QTest::newRow("no guest") << false << "逃账" << kYes << QStringList{} << "0|(null)" << "|";
        QTest::newRow("blank reason") << true << "   " << kYes << QStringList{blacklist::kReasonMissing} << "0|(null)"
                                      << "钱二|G2";
        QTest::newRow("answered no") << true << " 打 人 " << "no" << QStringList{question} << "0|(null)" << "钱二|G2";
        QTest::newRow("typed reason") << true << " 打 人 " << kYes << QStringList{question} << "1| 打 人 " << "|";
    }
    void puttingOn()
    {
        QFETCH(bool, pick);
        QFETCH(QString, reason);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        showOthers(window);
        if (pick)
            clickGuest(window, QStringLiteral("G2"));
        auto *ddlb_1 = child<nvo_color_dropdownlist>(window, "ddlb_1");
        ddlb_1->setEditText(reason);
        f.recorder.answer(answer == kYes ? 1 : 2);

        QVERIFY(driver::click(window, "cb_2"));

        QCOMPARE(f.recorder.texts(), messages);
        if (!messages.isEmpty()) {
            const msg::Box box = f.recorder.last();
            QCOMPARE(box.title, reason.trimmed().isEmpty() ? QStringLiteral("提示") : QStringLiteral("确认"));
            if (box.title == QStringLiteral("确认")) {
                QCOMPARE(box.icon, msg::Icon::Question);
                QCOMPARE(box.buttons, msg::Buttons::YesNo);
                QCOMPARE(box.defaultButton, 1);
            }
        }
        QCOMPARE(f.flagOf(QStringLiteral("G2")), stored);
        QCOMPARE(::current(window), current);
        QCOMPARE(listed(window).contains(QStringLiteral("G2")), stored.startsWith(QLatin1Char('0')));
        QCOMPARE(ddlb_1->currentText(), reason);
    }

    // A reason from the list goes on as it is; the guest then shows in the blacklisted list.
    void reasonFromTheList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        showOthers(window);
        clickGuest(window, QStringLiteral("G3"));
        QVERIFY(driver::choose(child<nvo_color_dropdownlist>(window, "ddlb_1"), QStringLiteral("损坏物品")));
        f.recorder.answer(1);
        QVERIFY(driver::click(window, "cb_2"));

        QCOMPARE(f.flagOf(QStringLiteral("G3")), QStringLiteral("1|损坏物品"));
        QVERIFY(driver::click(window, "rb_1"));
        QCOMPARE(listed(window), (QStringList{"G1", "G3", "G5"}));
    }

    // 退出黑名单: asks with the name; yes clears the flag and the reason and reads the list again.
    void takingOff_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("guests");
        QTest::newRow("yes") << kYes << "0|(null)" << QStringList{"G5"};
        QTest::newRow("no") << "no" << "1|逃账" << QStringList{"G1", "G5"};
    }
    void takingOff()
    {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(QStringList, guests);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        QVERIFY(driver::click(window, "cb_3"));  // no guest current: nothing
        QCOMPARE(f.recorder.count(), 0);
        clickGuest(window, QStringLiteral("G1"));
        f.recorder.answer(answer == kYes ? 1 : 2);

        QVERIFY(driver::click(window, "cb_3"));

        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("确认将客人[赵一]退出黑名单吗？")});
        QCOMPARE(f.recorder.last().title, QStringLiteral("确认"));
        QCOMPARE(f.flagOf(QStringLiteral("G1")), stored);
        QCOMPARE(listed(window), guests);
    }

    // A guest renamed, deleted or moved to the other list on another PC since it was listed,
    // or a change the database refuses: "错误" with the button's caption, nothing written, the
    // list read again and no guest current.
    void guestChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("putOn");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");  // the second line of the message; empty: the database's
        QTest::addColumn<QStringList>("guests");
        const QString changed = blacklist::kGuestChanged;
        QTest::newRow("renamed, put on") << true << "UPDATE 客人信息表 SET 姓名 = '钱贰' WHERE 客人编号 = 'G2'" << changed
                                         << QStringList{"G2", "G3", "G4", "G6"};
        QTest::newRow("deleted, put on") << true << "DELETE FROM 客人信息表 WHERE 客人编号 = 'G2'" << changed
                                         << QStringList{"G3", "G4", "G6"};
        QTest::newRow("put on elsewhere") << true << "UPDATE 客人信息表 SET 黑名单 = 1 WHERE 客人编号 = 'G2'" << changed
                                          << QStringList{"G3", "G4", "G6"};
        QTest::newRow("refused, put on") << true << "refuse" << QString() << QStringList{"G2", "G3", "G4", "G6"};
        QTest::newRow("renamed, take off") << false << "UPDATE 客人信息表 SET 姓名 = '赵壹' WHERE 客人编号 = 'G1'" << changed
                                           << QStringList{"G1", "G5"};
        QTest::newRow("taken off elsewhere") << false << "UPDATE 客人信息表 SET 黑名单 = 0 WHERE 客人编号 = 'G1'" << changed
                                             << QStringList{"G5"};
        QTest::newRow("refused, take off") << false << "refuse" << QString() << QStringList{"G1", "G5"};
    }
    void guestChangedMeanwhile()
    {
        QFETCH(bool, putOn);
        QFETCH(QString, change);
        QFETCH(QString, reason);
        QFETCH(QStringList, guests);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_blacklist window;
        window.onOpen();
        const QString guest = putOn ? QStringLiteral("G2") : QStringLiteral("G1");
        if (putOn)
            showOthers(window);
        clickGuest(window, guest);
        child<nvo_color_dropdownlist>(window, "ddlb_1")->setEditText(QStringLiteral("逃账"));
        if (change == QLatin1String("refuse"))
            QVERIFY(fixtures::refuseUpdates(f.database.sqlca(), QStringLiteral("客人信息表")));
        else
            QVERIFY(f.run(change));
        const QString before = f.flagOf(guest);
        f.recorder.answer(1);

        QVERIFY(driver::click(window, putOn ? "cb_2" : "cb_3"));

        QCOMPARE(f.recorder.count(), 2);
        const msg::Box failure = f.recorder.last();
        QCOMPARE(failure.title, QStringLiteral("错误"));
        const QString caption = putOn ? blacklist::kPutOnCaption : blacklist::kTakeOffCaption;
        QCOMPARE(failure.text.section(QLatin1Char('\n'), 0, 0), caption + QStringLiteral("出现如下错误："));
        if (reason.isEmpty())
            QVERIFY(!failure.text.section(QLatin1Char('\n'), 1).isEmpty());
        else
            QCOMPARE(failure.text.section(QLatin1Char('\n'), 1), reason);
        QCOMPARE(f.flagOf(guest), before);
        QCOMPARE(listed(window), guests);
        QCOMPARE(current(window), QStringLiteral("|"));
    }
};

QTEST_MAIN(BlacklistTest)
#include "tst_blacklist.moc"
