/*
 * Checks the member code from two sides: through the windows w_xzhy, w_hygl and w_xjsz, and by
 * direct calls of the members and star_levels functions that look up discounts and add spend.
 * Every database test builds its own Fixture, so no rows carry over between tests. A dialog is
 * driven by a handler registered with script.on before the dialog is opened; the handler copies
 * what it sees into locals, and the test compares them once the dialog is done. Expected results
 * are then read back from u_hyb and u_xjb by SQL rather than from the windows alone.
 */
#include "app/all_windows.h"
#include "charges/members/members_data.h"
#include "charges/members/names.h"
#include "charges/members/star_levels_data.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>

using driver::child;
using driver::click;

namespace {

// The list puts a line break and the database's own text after this, so tests compare just the
// start of the message.
const QString kSaveFailed = QStringLiteral("保存数据不成功!");

// The bands of the tests: 一星 0–1000, 二星 1000–5000, 三星 5000–20000, 四星 20000–50000,
// 五星 50000–1000000; each pays 100 less five per star.
star_levels::Levels bands()
{
    // Each upper limit equals the next lower one. The lower limit belongs to the band and the
    // upper one does not, so 1000 is 二星 and 1000000 is in no band.
    return {{{0, 1000, 95}, {1000, 5000, 90}, {5000, 20000, 85}, {20000, 50000, 80}, {50000, 1000000, 75}}};
}

// Members are built from top to bottom and destroyed in reverse, so the temporary settings exist
// before the database and outlast it. Keep that in mind when reordering them.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;

    QVariant value(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    // Counts the members without a card too.
    int members() const { return value(QStringLiteral("SELECT COUNT(*) FROM u_hyb")).toInt(); }
    Money spendOf(const QString &card) const
    {
        return Money::fromVariant(value(QStringLiteral("SELECT ljxf FROM u_hyb WHERE kh = ?"), {card}));
    }
    QString levelOf(const QString &card) const
    {
        return value(QStringLiteral("SELECT hyjb FROM u_hyb WHERE kh = ?"), {card}).toString();
    }
    // "xjmc je1 je2 zk" of every row, 一星 to 五星 first, others after them.
    QStringList levelRows() const
    {
        // Uses a connection of its own rather than sqlca, so the rows do not come from a
        // transaction still open there.
        Transaction reader(QStringLiteral("reader"));
        // A failed connection yields a marker text, which shows up in the failed comparison
        // instead of looking like an empty table.
        if (!reader.connect(database.connectionSpec()))
            return {QStringLiteral("<no connection>")};
        QList<std::pair<qsizetype, QString>> rows;
        for (const Row &row : reader.select(QStringLiteral("SELECT xjmc, je1, je2, zk FROM u_xjb"))) {
            const QString name = row.text(QStringLiteral("xjmc"));
            // A name outside the five levels has index -1 and is ranked 99 below, so a leftover
            // row such as 六星 shows at the end of the list instead of being lost.
            const qsizetype rank = star_levels::names().indexOf(name);
            rows.append({rank < 0 ? 99 : rank, QStringLiteral("%1 %2 %3 %4")
                                                   .arg(name)
                                                   .arg(row.integer(QStringLiteral("je1")))
                                                   .arg(row.integer(QStringLiteral("je2")))
                                                   .arg(row.integer(QStringLiteral("zk")))});
        }
        // Pairs compare by rank and then by text, so the result does not depend on the order in
        // which the SELECT, which has no ORDER BY, returns the rows.
        std::sort(rows.begin(), rows.end());
        QStringList texts;
        for (const auto &row : rows)
            texts << row.second;
        return texts;
    }

    // Goes through the application's own function, so its checks apply and a card in use gives
    // false. The name is made from the card, A001 becoming 会员A001, and later comparisons rely on
    // that.
    bool addMember(const QString &card, const QString &level = {}, const QString &spend = {})
    {
        return members::addMember(members::typed(card, QStringLiteral("会员") + card, {}, {}, {}, spend, level))
               == members::AddResult::Added;
    }
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        Transaction &t = database.sqlca();
        // Commits at once, so the change is visible to the connections of the windows and dialogs
        // opened afterwards.
        if (t.execute(sql, binds) && t.commit())
            return true;
        // The error text is logged before the rollback, which is a statement of its own and could
        // replace it.
        qWarning("%s", qPrintable(t.sqlerrtext));
        t.rollback();
        return false;
    }
};

// Fills the new-member form and stores it.
void fillForm(ResponseWindow &form, const QString &card, const QString &spend, const QString &level = {})
{
    // Card and spend are cleared before typing, but name, phone and address are not. A second call
    // on the same form therefore counts on the form having emptied those after a successful store.
    child<QLineEdit>(form, "sle_kh")->clear();
    driver::type(child<QLineEdit>(form, "sle_kh"), card);
    driver::type(child<QLineEdit>(form, "sle_xm"), QStringLiteral("张三"));
    driver::choose(child<QComboBox>(form, "ddlb_1"), QStringLiteral("女"));
    driver::type(child<QLineEdit>(form, "sle_dh"), QStringLiteral("13800000000"));
    // The blanks on both sides are deliberate: a test expects 长江路1号 to be stored without them.
    driver::type(child<QLineEdit>(form, "sle_dz"), QStringLiteral("  长江路1号 "));
    child<QLineEdit>(form, "sle_xf")->clear();
    driver::type(child<QLineEdit>(form, "sle_xf"), spend);
    // Without a level the box is left as it is, so a second call shows whether the earlier choice
    // is still there.
    if (!level.isEmpty())
        driver::choose(child<QComboBox>(form, "ddlb_2"), level);
    click(form, "uo_1");
}

// The open members list, and its rows' card numbers.
struct MembersList {
    // Opens the window at once, so create this after adding the members the list should show.
    MembersList() : window(windows::openByName(names::w_hygl)) {}
    ~MembersList()
    {
        if (window)
            window->close();
        driver::settle();
    }
    dw::DataWindow *list() const { return child<dw::DataWindow>(*window, "dw_1"); }
    QStringList cards() const
    {
        QStringList shown;
        for (int row = 1; row <= list()->rowCount(); ++row)
            shown << list()->store().itemString(row, QStringLiteral("kh"));
        return shown;
    }
    // Compares with the text now in the store, so once a card has been edited its row is no longer
    // found under the old number.
    int rowOf(const QString &card) const
    {
        return list()->store().find(dw::where(QStringLiteral("kh"), dw::Op::Eq, card));
    }

    // Null if the window could not be opened or has been deleted; the destructor checks this, the
    // helpers above do not.
    QPointer<SheetWindow> window;
};

// The fifteen boxes come in threes, one group per level: lower limit, upper limit, percentage.
// sle_1 to sle_3 belong to 一星, sle_4 to sle_6 to 二星, and so on up to sle_15, the percentage of 五星.
QStringList editTexts(const ResponseWindow &dialog)
{
    QStringList texts;
    for (int n = 1; n <= 15; ++n)
        texts << child<QLineEdit>(dialog, QStringLiteral("sle_%1").arg(n))->text();
    return texts;
}

} // namespace

class MembersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Has to come before any openByName, which finds windows by their registered names. QTest
        // runs this slot once, ahead of the tests.
        registerAllWindows();
        for (const char *name : {names::w_hygl, names::w_xzhy, names::w_xjsz})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
    }

    // ---- the new-member form ----

    void formStoresTheSpendExactly_data()
    {
        QTest::addColumn<QString>("typed");
        // Whole cents, so the expected value itself carries no rounding.
        QTest::addColumn<qint64>("cents");
        // Nine significant digits are more than a 32-bit float holds: passing through one would
        // turn this into 1234567.875.
        QTest::newRow("millions with cents") << "1234567.89" << qint64(123456789);
        QTest::newRow("whole") << "1500" << qint64(150000);
        QTest::newRow("blanks around") << " 12.5 " << qint64(1250);
        // Text that is no number counts as 0, and the member is stored all the same.
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void formStoresTheSpendExactly()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, cents);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Registered first because openByName runs the dialog: when it returns, the handler has
        // already filled in the form and clicked.
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) { fillForm(form, QStringLiteral("A001"), typed); });
        windows::openByName(names::w_xzhy);

        QCOMPARE(f.spendOf(QStringLiteral("A001")), Money::fromCents(cents));
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("新增会员成功!")});
    }

    // A spend beyond what its column holds is refused with the reason; nothing is stored.
    void formRefusesASpendBeyondItsColumn()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) { fillForm(form, QStringLiteral("A001"), QStringLiteral("10000000000")); });
        windows::openByName(names::w_xzhy);

        // Counts the whole table, so a row stored with a clipped amount would be noticed too.
        QCOMPARE(f.members(), 0);
        QCOMPARE(f.recorder.texts(), QStringList{Money::beyondColumnText()});
    }

    // Stored trimmed; the boxes empty for the next member while sex and level stay chosen; the
    // open list reads its rows again, dropping an edit pending there.
    void formStoresOneMemberAfterAnotherIntoTheOpenList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addMember(QStringLiteral("A001")));
        MembersList members;
        // Changes the store only and is not saved, so the stored name can come back only if the
        // list reads its rows again.
        QVERIFY(members.list()->store().setItem(1, QStringLiteral("xm"), QStringLiteral("改过")));

        QStringList afterFirst;
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) {
            // The card carries blanks, yet the list is expected to show B002 without them.
            fillForm(form, QStringLiteral(" B002 "), QStringLiteral("10"), QStringLiteral("三星"));
            for (const char *box : {"sle_kh", "sle_xm", "sle_dh", "sle_dz", "sle_xf"})
                afterFirst << child<QLineEdit>(form, box)->text();
            afterFirst << child<QComboBox>(form, "ddlb_1")->currentText() << child<QComboBox>(form, "ddlb_2")->currentText();
            // Read while the form is still open, which shows that the list follows after each
            // stored member and not just when the form closes.
            afterFirst << members.cards().join(QLatin1Char(','));
            // Passes no level, so C003 gets whatever the box kept from the member before.
            fillForm(form, QStringLiteral("C003"), QStringLiteral("20"));
        });
        click(*members.window, "cb_2");

        QCOMPARE(afterFirst, (QStringList{"", "", "", "", "", "女", "三星", "A001,B002"}));
        QCOMPARE(members.cards(), (QStringList{"A001", "B002", "C003"}));
        QCOMPARE(members.list()->store().itemString(1, QStringLiteral("xm")), QStringLiteral("会员A001"));
        QCOMPARE(f.value(QStringLiteral("SELECT dz FROM u_hyb WHERE kh = 'B002'")).toString(), QStringLiteral("长江路1号"));
        QCOMPARE(f.levelOf(QStringLiteral("C003")), QStringLiteral("三星"));
    }

    void formRefusesACardInUse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same card") << "A001" << true;
        QTest::newRow("blanks around it") << "  A001 " << true;
        QTest::newRow("another card") << "A002" << false;
        // An empty card does not count as taken, although a member without a card is already
        // stored.
        QTest::newRow("no card, again") << "" << false;
    }
    void formRefusesACardInUse()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addMember(QStringLiteral("A001")));
        // The member without a card that the last data row runs into.
        QVERIFY(f.addMember(QString()));

        QString kept;
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) {
            fillForm(form, typed, QStringLiteral("5"));
            // The name box tells the two outcomes apart: a refusal keeps 张三, a successful store
            // empties it.
            kept = child<QLineEdit>(form, "sle_xm")->text();
        });
        windows::openByName(names::w_xzhy);

        // Two members were there before, so 3 means the new one was added.
        QCOMPARE(f.members(), refused ? 2 : 3);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示："));
        QCOMPARE(f.recorder.last().text, refused ? members::kCardTaken : QStringLiteral("新增会员成功!"));
        QCOMPARE(kept, refused ? QStringLiteral("张三") : QString());
    }

    // A failed insert says why and keeps what was typed.
    void formShowsTheDatabaseTextOfAFailedInsert()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Without its table the insert is bound to fail, and with a text that comes from the
        // database.
        QVERIFY(f.run(QStringLiteral("DROP TABLE u_hyb")));
        QString kept;
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) {
            fillForm(form, QStringLiteral("A001"), QStringLiteral("5"));
            kept = child<QLineEdit>(form, "sle_kh")->text();
        });
        windows::openByName(names::w_xzhy);

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        // The size check asks for at least one character after the line break; the start alone
        // would also pass with an empty reason.
        QVERIFY2(f.recorder.last().text.startsWith(members::kAddFailed + QLatin1Char('\n'))
                     && f.recorder.last().text.size() > members::kAddFailed.size() + 1,
                 qPrintable(f.recorder.last().text));
        QCOMPARE(kept, QStringLiteral("A001"));
    }

    void formLimitsInputToTheColumns_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("bytes");
        QTest::newRow("card") << "sle_kh" << members::kCardBytes;
        QTest::newRow("name") << "sle_xm" << members::kNameBytes;
        QTest::newRow("phone") << "sle_dh" << members::kPhoneBytes;
        QTest::newRow("address") << "sle_dz" << members::kAddressBytes;
    }
    void formLimitsInputToTheColumns()
    {
        QFETCH(QString, box);
        QFETCH(int, bytes);
        Fixture f;
        QString shown;
        f.script.on(names::w_xzhy, [&](ResponseWindow &form) {
            auto *edit = child<QLineEdit>(form, box);
            // One single-byte character and 40 two-byte ones make 81 bytes. The odd first byte
            // forces the cut into the middle of a character: with a limit of 20, "a" and nine
            // characters fill 19 bytes and a tenth would need 21. The check below therefore holds
            // for even limits of up to 82.
            driver::type(edit, QStringLiteral("a") + QString(40, QChar(0x4E2D)));
            shown = edit->text();
        });
        windows::openByName(names::w_xzhy);
        QCOMPARE(text::gbkLength(shown), bytes - 1);  // "a" then two-byte characters, none split
        QVERIFY(shown.startsWith(QLatin1Char('a')));
    }

    // ---- the members list ----

    // A card given twice is refused before anything is written, the edits kept; a card another
    // PC gave meanwhile is refused by the database.
    void listSaveRefusesACardInUse()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addMember(QStringLiteral("A001")));
        QVERIFY(f.addMember(QStringLiteral("B002")));
        MembersList members;
        dw::DataStore &rows = members.list()->store();
        // Kept as a number, because the card it was looked up by is changed in the next step.
        const int second = members.rowOf(QStringLiteral("B002"));
        // The leading blank must not hide that the card is the same as that of the first row.
        QVERIFY(rows.setItem(second, QStringLiteral("kh"), QStringLiteral(" A001")));
        QVERIFY(rows.setItem(second, QStringLiteral("xm"), QStringLiteral("李四")));

        click(*members.window, "cb_4");
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, members::kCardTaken);
        QCOMPARE(rows.itemString(second, QStringLiteral("kh")), QStringLiteral(" A001"));
        // Still found under B002 with the old name, so nothing of the row was written.
        QCOMPARE(f.value(QStringLiteral("SELECT xm FROM u_hyb WHERE kh = 'B002'")).toString(), QStringLiteral("会员B002"));

        // Added behind the list's back, so the list's own comparison of its rows cannot find it
        // and the save gets as far as the database.
        QVERIFY(f.addMember(QStringLiteral("C003")));  // another PC
        QVERIFY(rows.setItem(second, QStringLiteral("kh"), QStringLiteral("C003")));
        click(*members.window, "cb_4");
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        QVERIFY(f.recorder.last().text.startsWith(kSaveFailed + QLatin1Char('\n')));
        QCOMPARE(rows.itemString(second, QStringLiteral("xm")), QStringLiteral("李四"));
        // The row still counts as modified; otherwise the next save would skip it and lose the
        // edits.
        QCOMPARE(rows.rowStatus(second), dw::RowStatus::DataModified);

        QVERIFY(rows.setItem(second, QStringLiteral("kh"), QStringLiteral("D004")));
        // A successful save of this list shows no message, so the recorder's count must not move.
        const int before = f.recorder.count();
        click(*members.window, "cb_4");
        QCOMPARE(f.recorder.count(), before);
        // Card and name arrive together: the name typed before the two failed saves is found under
        // the new card.
        QCOMPARE(f.value(QStringLiteral("SELECT xm FROM u_hyb WHERE kh = 'D004'")).toString(), QStringLiteral("李四"));
    }

    // Emptying the spend in the list makes it 0, as the form does, so the row can be saved.
    void listTakesAnEmptiedSpendAsZero()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addMember(QStringLiteral("A001"), {}, QStringLiteral("88.80")));
        MembersList members;
        QTableView *grid = members.list()->grid();
        // The model counts rows and columns from 0 while the store counts from 1, so 1 is taken
        // off the column number and model row 0 is store row 1.
        const QModelIndex spend = grid->model()->index(0, members.list()->store().columnNumber(QStringLiteral("ljxf")) - 1);
        grid->setCurrentIndex(spend);
        grid->edit(spend);
        // The line edit the grid has just opened for the cell; it exists only while the cell is
        // being edited.
        auto *editor = grid->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->clear();
        // The editor is still open at this point, so the save itself has to take over the emptied
        // text.
        click(*members.window, "cb_4");

        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(f.spendOf(QStringLiteral("A001")), Money());
    }

    // ---- what check-out reads and writes ----

    void levelOfASpend_data()
    {
        QTest::addColumn<QString>("spend");
        QTest::addColumn<QString>("level");  // empty: none
        QTest::newRow("lower limit of 二星 is 二星") << "1000.00" << "二星";
        // One cent under the limit still belongs to the lower band, which shows that amounts are
        // compared exactly.
        QTest::newRow("just below it") << "999.99" << "一星";
        QTest::newRow("lowest band's lower limit") << "0" << "一星";
        QTest::newRow("below every band") << "-0.01" << "";
        // The upper limit is outside its band, and no band follows, so there is no level.
        QTest::newRow("at the top's upper limit") << "1000000" << "";
    }
    void levelOfASpend()
    {
        QFETCH(QString, spend);
        QFETCH(QString, level);
        const std::optional<QString> found = star_levels::levelOfSpend(bands(), Money::parseOrZero(spend));
        // No level becomes an empty text here, matching the empty entries in the data rows.
        QCOMPARE(found.value_or(QString()), level);
    }

    void overlappingBandsGiveTheLowestLevel()
    {
        star_levels::Levels levels = bands();
        levels[2] = {0, 100000, 85};  // 三星 holds every spend 一星 and 二星 hold
        // 3000 lies in 二星 (1000 to 5000) and in the widened 三星 (0 to 100000); the bands are taken
        // from the lowest star up, and the first that fits wins.
        QCOMPARE(star_levels::levelOfSpend(levels, Money::fromYuan(3000)), std::optional<QString>(QStringLiteral("二星")));
    }

    void cardDiscountOfTheMembersLevel_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("percent");  // -1: none
        QTest::newRow("member of 二星") << "A001" << 90;
        QTest::newRow("blanks around the card") << "  A001 " << 90;
        // 贵宾 is stored as a level but is none of the star names, so no percentage belongs to it.
        QTest::newRow("level typed as no name") << "B002" << -1;
        QTest::newRow("no level") << "C003" << -1;
        QTest::newRow("no such member") << "Z999" << -1;
        QTest::newRow("empty card") << "" << -1;
    }
    void cardDiscountOfTheMembersLevel()
    {
        QFETCH(QString, card);
        QFETCH(int, percent);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(star_levels::saveLevels(bands()));
        QVERIFY(f.addMember(QStringLiteral("A001"), QStringLiteral("二星")));
        QVERIFY(f.addMember(QStringLiteral("B002"), QStringLiteral("贵宾")));
        QVERIFY(f.addMember(QStringLiteral("C003")));
        // A member with an empty card and the level 五星. If an empty card were looked up like any
        // other, the last data row would get 75 instead of none.
        QVERIFY(f.addMember(QString(), QStringLiteral("五星")));

        // -1 stands for "no discount" and cannot be mistaken for a percentage in the test bands.
        QCOMPARE(members::cardDiscount(f.database.sqlca(), card).value_or(-1), percent);
    }

    // Two check-outs of the same member at once both land, and the level follows the total.
    void checkOutAddsTheSpendRelatively()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(star_levels::saveLevels(bands()));
        QVERIFY(f.addMember(QStringLiteral("A001"), QStringLiteral("一星"), QStringLiteral("0.25")));
        QVERIFY(f.addMember(QStringLiteral("B002"), QStringLiteral("一星"), QStringLiteral("100")));

        Operation first(f.database.sqlca());
        // Written but not committed, so the transaction keeps the member's row locked and the
        // second check-out has to wait for it.
        QVERIFY(members::addSpend(first, QStringLiteral(" A001"), Money::fromCents(60050)));
        // Read here while the other thread may be writing it, hence atomic. The two plain
        // variables below are read only after wait() has seen the thread end.
        std::atomic<bool> finished{false};
        bool secondDone = false;
        QStringList secondFailures;
        const ConnectionSpec target = f.database.connectionSpec();
        QThread *otherPc = QThread::create([&] {
            // Created inside the thread, because a Qt database connection may be used only by the
            // thread that made it.
            Transaction other(QStringLiteral("otherpc"));
            if (other.connect(target)) {
                CollectingReporter reporter;
                // The reporter collects failures as texts; a message box could not be shown from
                // this thread.
                Operation second(other, QStringLiteral("错误"), &reporter);
                secondDone = members::addSpend(second, QStringLiteral("A001"), Money::fromCents(39975)) && second.commit();
                // Copied out before the reporter goes out of scope.
                secondFailures = reporter.texts();
            }
            finished = true;
        });
        otherPc->start();
        // Gives the other thread half a second to connect and reach the locked row.
        QThread::msleep(500);
        // Still unfinished at this point means that the second check-out is held up by the first.
        const bool waited = !finished;
        // Releases the row, so the second update can go on from the new total.
        QVERIFY(first.commit());
        QVERIFY(otherPc->wait(30000));
        delete otherPc;

        QVERIFY(waited);
        QVERIFY2(secondDone, qPrintable(secondFailures.join(QLatin1Char('\n'))));
        // 0.25 + 600.50 + 399.75 = 1000.50. If one check-out overwrote the other, the spend would
        // be 600.75 or 400.00.
        QCOMPARE(f.spendOf(QStringLiteral("A001")), Money::fromCents(100050));
        // Neither amount alone lifts the member over 1000, so 二星 can only come from the total of
        // both.
        QCOMPARE(f.levelOf(QStringLiteral("A001")), QStringLiteral("二星"));
        // Guards against an update that touches other members as well.
        QCOMPARE(f.spendOf(QStringLiteral("B002")), Money::fromYuan(100));
    }

    void checkOutKeepsTheLevelOutsideEveryBand_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("spend");  // of A001 afterwards
        QTest::addColumn<QString>("level");
        // 10 + 2000000 = 2000010 is past the top limit of 1000000. The spend is still added, and
        // the level stays as it was instead of being emptied.
        QTest::newRow("beyond the top band") << "A001" << "2000000" << "2000010.00" << "三星";
        QTest::newRow("no such member") << "Z999" << "2000" << "10.00" << "三星";
        QTest::newRow("empty card") << "" << "2000" << "10.00" << "三星";
    }
    void checkOutKeepsTheLevelOutsideEveryBand()
    {
        QFETCH(QString, card);
        QFETCH(QString, amount);
        QFETCH(QString, spend);
        QFETCH(QString, level);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(star_levels::saveLevels(bands()));
        QVERIFY(f.addMember(QStringLiteral("A001"), QStringLiteral("三星"), QStringLiteral("10")));
        // Would receive the spend of the empty-card row if an empty card were matched like any
        // other.
        QVERIFY(f.addMember(QString(), QStringLiteral("三星"), QStringLiteral("10")));

        Operation op(f.database.sqlca());
        // Succeeds even if no member has the card, so an unknown or empty card does not stop the
        // check-out.
        QVERIFY(members::addSpend(op, card, Money::parseOrZero(amount)));
        QVERIFY(op.commit());
        QCOMPARE(f.spendOf(QStringLiteral("A001")).toPlain(), spend);
        QCOMPARE(f.levelOf(QStringLiteral("A001")), level);
        // The member without a card.
        QCOMPARE(Money::fromVariant(f.value(QStringLiteral("SELECT ljxf FROM u_hyb WHERE kh = ''"))), Money::fromYuan(10));
    }

    // ---- the star-level dialog ----

    // A level without a row shows zeros, not the numbers of the level before it.
    void dialogShowsZeroForAMissingLevel()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(star_levels::saveLevels(bands()));
        // All five levels are stored first and one is taken out of the middle, so a value carried
        // over from 一星 would show up in boxes 4 to 6.
        QVERIFY(f.run(QStringLiteral("DELETE FROM u_xjb WHERE xjmc = '二星'")));
        QStringList shown;
        f.script.on(names::w_xjsz, [&](ResponseWindow &dialog) { shown = editTexts(dialog); });
        windows::openByName(names::w_xjsz);
        QCOMPARE(shown, (QStringList{"0", "1000", "95", "0", "0", "0", "5000", "20000", "85", "20000", "50000", "80",
                                     "50000", "1000000", "75"}));
    }

    // A changed upper limit is copied as typed into the next lower limit; 确定 writes exactly
    // the five rows, each text taken as a whole number.
    void dialogSavesExactlyFiveRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // A sixth row under a name that is no level; the save has to remove it for exactly five
        // rows to remain.
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('六星', 1, 2, 3)")));
        QString followed;
        bool closed = false;
        f.script.on(names::w_xjsz, [&](ResponseWindow &dialog) {
            auto edit = [&](int n) { return child<QLineEdit>(dialog, QStringLiteral("sle_%1").arg(n)); };
            // The text for box n stands at index n - 1. The fourth is a blank filler: box 4 is not
            // typed into, since it should be filled from box 2.
            const QStringList typed{"abc", " 5000 ", "12.5", "", "8000", "120"};
            for (int n : {1, 2, 3, 5, 6}) {
                edit(n)->clear();
                driver::type(edit(n), typed.at(n - 1));
                // Leaving the box is what triggers the copy of a changed upper limit, so it has to
                // follow the typing.
                driver::leave(edit(n));
            }
            followed = edit(4)->text();
            click(dialog, "cb_1");
            closed = dialog.closeRequested();
        });
        windows::openByName(names::w_xjsz);

        QCOMPARE(followed, QStringLiteral(" 5000 "));
        QVERIFY(closed);
        // abc becomes 0, blanks are ignored, 12.5 becomes 12 and 120 is kept. The 8000 typed as
        // the upper limit of 二星 has also become the lower limit of 三星. Percentages left alone are
        // stored as 100, limits left alone as 0.
        QCOMPARE(f.levelRows(), (QStringList{"一星 0 5000 12", "二星 5000 8000 120", "三星 8000 0 100", "四星 0 0 100",
                                             "五星 0 0 100"}));
    }

    // An upper limit left unchanged copies nothing: the lower limit read stays.
    void unchangedUpperLimitCopiesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        star_levels::Levels levels = bands();
        // Breaks the chain on purpose: 一星 ends at 1000 and 二星 starts at 900, so a needless copy
        // would show as 1000.
        levels[1].je1 = 900;
        QVERIFY(star_levels::saveLevels(levels));
        QString lower;
        f.script.on(names::w_xjsz, [&](ResponseWindow &dialog) {
            auto *upper = child<QLineEdit>(dialog, "sle_2");
            // Enters and leaves the box without typing, which must not count as a change.
            upper->setFocus();
            driver::leave(upper);
            lower = child<QLineEdit>(dialog, "sle_4")->text();
        });
        windows::openByName(names::w_xjsz);
        QCOMPARE(lower, QStringLiteral("900"));
    }

    void dialogRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: saved
        // Number of the box that has the focus after a refusal; 0 in the rows that are saved,
        // where it is not compared.
        QTest::addColumn<int>("focused");
        QTest::newRow("negative percentage") << 6 << "-5" << star_levels::kNegativePercent << 6;
        // Only negative percentages are refused; values above 100 are stored.
        QTest::newRow("percentage above 100") << 6 << "150" << "" << 0;
        QTest::newRow("negative limit") << 1 << "-100" << "" << 0;
        // The largest 32-bit number is 2147483647. Box 14 is the upper limit of 五星.
        QTest::newRow("limit beyond 32 bits") << 14 << "3000000000" << star_levels::kOutOfRange << 14;
        // One less than the smallest 32-bit number, -2147483648.
        QTest::newRow("limit below 32 bits") << 5 << "-2147483649" << star_levels::kOutOfRange << 5;
    }
    void dialogRefusesWhatCannotBeStored()
    {
        QFETCH(int, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, focused);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(star_levels::saveLevels(bands()));
        const QStringList before = f.levelRows();
        bool closed = false;
        QString kept;
        QString focus;
        f.script.on(names::w_xjsz, [&](ResponseWindow &dialog) {
            auto *box = child<QLineEdit>(dialog, QStringLiteral("sle_%1").arg(edit));
            box->clear();
            driver::type(box, typed);
            click(dialog, "cb_1");
            closed = dialog.closeRequested();
            kept = box->text();
            // focusWidget() is null if nothing in the dialog has had the focus, so the name is
            // asked for only if there is one.
            focus = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        });
        windows::openByName(names::w_xjsz);

        QCOMPARE(kept, typed);
        if (message.isEmpty()) {
            QVERIFY(closed);
            QCOMPARE(f.recorder.count(), 0);
            // Shows just that something was written; the exact rows are compared in
            // dialogSavesExactlyFiveRows.
            QVERIFY(f.levelRows() != before);
            return;
        }
        QVERIFY(!closed);
        QCOMPARE(f.recorder.texts(), QStringList{message});
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        // One bad box stops the whole save, so the four other levels are unchanged as well.
        QCOMPARE(f.levelRows(), before);
        QCOMPARE(focus, QStringLiteral("sle_%1").arg(focused));
    }
};

// Supplies a main() that creates the QApplication the windows need and runs the slots of the
// class.
QTEST_MAIN(MembersTest)
#include "tst_members.moc"
