#include "app/all_windows.h"
#include "clipboard_input.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/text.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"
#include "window_texts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

// "签单单位设置" as the operator with the settings right meets it from the frame's menu: the
// units shown read-only, adding one (trimmed, blank and stored names refused), writing the shown
// one back, deleting one only while no sign bill names it, and a failed statement leaving
// nothing behind.
using driver::child;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-06-01 10:00:00"));
const QString kClerk = QStringLiteral("张三");
const QString kLevel = QStringLiteral("系统设置");
const QString kWindow = QString::fromLatin1(names::w_system_department);
const QString kFirst = QStringLiteral("华东公司");
const QString kSecond = QStringLiteral("华南公司");
const QString kThird = QStringLiteral("西北公司");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    // The units stored in this order (the list's order) with the head and note given.
    explicit Fixture(bool withUnits = true)
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.level(kLevel, {4}).account(kClerk);
        if (withUnits) {
            h.creditUnit(kFirst, {.shortCode = QStringLiteral("HD"), .head = QStringLiteral(" 王经理 "), .note = QStringLiteral(" 月结 ")})
                .creditUnit(kSecond, {.shortCode = QStringLiteral("HN"), .head = QStringLiteral("李经理")})
                .creditUnit(kThird, {.shortCode = QStringLiteral("XB")});
        }
        if (!h.ok())
            return;
        frame.emplace();
        ready = frame->frame;
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // "签单单位设置" chosen from the menu, `play` acting on the window while it is open.
    bool open(const std::function<void(ResponseWindow &)> &play)
    {
        bool played = false;
        responses.on(kWindow, [&](ResponseWindow &w) {
            played = true;
            play(w);
        });
        return frame_drive::chooseMenuItem(QStringLiteral("m_签单部门设置")) && played;
    }

    // The units as another PC reads them: "部门名称|简称|负责人|说明", sorted.
    QStringList units() const
    {
        QStringList rows;
        Transaction other(QStringLiteral("other_pc"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("unreadable")};
        for (const Row &r : other.select(QStringLiteral("SELECT 部门名称, 简称, 负责人, 说明 FROM 签单部门表")))
            rows << QStringList{r.text(QStringLiteral("部门名称")), r.text(QStringLiteral("简称")), r.text(QStringLiteral("负责人")),
                                r.text(QStringLiteral("说明"))}
                        .join(QLatin1Char('|'));
        rows.sort();
        return rows;
    }
    // The boxes shown, as "title|text".
    QStringList boxes() const { return window_texts::boxes(messages); }
};

// The four fields as "name|short code|head|note".
QString fields(QWidget &w)
{
    return QStringList{window_texts::of(w, "sle_1"), window_texts::of(w, "sle_3"), window_texts::of(w, "sle_2"), window_texts::of(w, "mle_1")}.join(QLatin1Char('|'));
}

bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

// Browsing: the fields read-only, adding and deleting offered.
bool isBrowsing(QWidget &w)
{
    return enabled(w, "cb_3") && enabled(w, "cb_4") && !enabled(w, "sle_1") && !enabled(w, "sle_2") && !enabled(w, "sle_3")
           && !enabled(w, "mle_1");
}

void typeInto(QWidget &w, const char *name, const QString &text)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    control->setFocus();
    driver::type(control, text);
}

// The unit typed into the opened fields: name, short code, head, note.
void typeUnit(QWidget &w, const QStringList &unit)
{
    typeInto(w, "sle_1", unit.value(0));
    typeInto(w, "sle_3", unit.value(1));
    typeInto(w, "sle_2", unit.value(2));
    typeInto(w, "mle_1", unit.value(3));
}

dw::DataWindow *list(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

// A click on the unit's line of the list.
bool clickUnit(QWidget &w, const QString &name)
{
    const int row = frame_drive::rowOf(list(w), QStringLiteral("depname"), name);
    if (row == 0)
        return false;
    Q_EMIT list(w)->clicked(row, QStringLiteral("简称"));
    driver::settle();
    return true;
}

} // namespace

class SystemDepartmentTest : public QObject {
    Q_OBJECT

private slots:
    // What a click in the list shows: the unit of the clicked row, read-only and trimmed; a
    // heading or the space below the rows shows the first unit, and no click sorts the list.
    void browsing_data()
    {
        QTest::addColumn<QString>("click");  // "open", "row 2", "row 3", "heading", "below"
        QTest::addColumn<QString>("shown");
        QTest::newRow("open") << "open" << QStringLiteral("华东公司|HD|王经理|月结");
        QTest::newRow("second row") << "row 2" << QStringLiteral("华南公司|HN|李经理|");
        QTest::newRow("third row") << "row 3" << QStringLiteral("西北公司|XB||");
        QTest::newRow("heading") << "heading" << QStringLiteral("华东公司|HD|王经理|月结");
        QTest::newRow("below the rows") << "below" << QStringLiteral("华东公司|HD|王经理|月结");
    }
    void browsing()
    {
        QFETCH(QString, click);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open([&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("签单单位设置"));
            dw::DataWindow *units = list(w);
            QCOMPARE(units->rowCount(), 3);
            if (click.startsWith(QStringLiteral("row"))) {
                // Another row first, so that the click is seen to move the fields.
                Q_EMIT units->clicked(click == QStringLiteral("row 2") ? 3 : 2, QStringLiteral("depname"));
                Q_EMIT units->clicked(click.right(1).toInt(), QStringLiteral("depname"));
            } else if (click == QStringLiteral("heading")) {
                Q_EMIT units->clicked(2, QStringLiteral("depname"));
                QVERIFY(driver::clickHeading(units->grid()->horizontalHeader(), QStringLiteral("单位名称")));
            } else if (click == QStringLiteral("below")) {
                Q_EMIT units->clicked(3, QStringLiteral("depname"));
                Q_EMIT units->clicked(0, QString());
            }
            driver::settle();
            QCOMPARE(fields(w), shown);
            QVERIFY(isBrowsing(w));
            QStringList order;
            for (int row = 1; row <= units->rowCount(); ++row)
                order << units->store().itemString(row, QStringLiteral("depname"));
            QCOMPARE(order, (QStringList{kFirst, kSecond, kThird}));
            driver::click(w, QStringLiteral("cb_7"));
            QVERIFY(w.closeRequested());
        }));
        QCOMPARE(f.boxes(), QStringList());
    }

    // With no unit stored the fields are open before "新增单位(&A)": a name saved so is refused as
    // a change of name; after "新增单位(&A)" the same save stores it.
    void emptyTable()
    {
        Fixture f(false);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open([&](ResponseWindow &w) {
            QCOMPARE(list(w)->rowCount(), 0);
            QCOMPARE(fields(w), QStringLiteral("|||"));
            QVERIFY(enabled(w, "sle_1") && enabled(w, "mle_1"));
            typeInto(w, "sle_1", kFirst);
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.boxes(), QStringList{QStringLiteral("提示|部门名称不能修改！")});
            QCOMPARE(f.units(), QStringList());
            // Deleting a name never stored shows that it is not there.
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(f.boxes().value(1), QStringLiteral("错误|数据库中没有该部门，无法删除！"));

            driver::click(w, QStringLiteral("cb_3"));
            QCOMPARE(fields(w), QStringLiteral("|||"));
            typeUnit(w, {kFirst, QStringLiteral("HD"), QStringLiteral("王经理"), QStringLiteral("月结")});
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.messages.count(), 2);
            QCOMPARE(fields(w), QStringLiteral("华东公司|HD|王经理|月结"));
            QVERIFY(isBrowsing(w));
        }));
        QCOMPARE(f.units(), QStringList{QStringLiteral("华东公司|HD|王经理|月结")});
    }

    // Adding: the name stored without the blanks around it (the other fields as typed); a blank
    // name refused, and a name stored already, blanks or not, refused by the database with its
    // text: both in the adding state with every field as typed.
    void adding_data()
    {
        QTest::addColumn<QStringList>("typed");   // name, short code, head, note
        QTest::addColumn<QString>("stored");      // the new row; empty: none
        QTest::addColumn<QString>("box");         // "title|text" (a prefix); empty: none
        QTest::addColumn<bool>("stillAdding");
        QTest::addColumn<QString>("shownAfter");  // row 3 of the list read again
        QTest::newRow("trimmed") << QStringList{QStringLiteral("  东北公司  "), QStringLiteral("db "), QStringLiteral(" 赵经理"),
                                                QStringLiteral("季结 ")}
                                 << QStringLiteral("东北公司|db | 赵经理|季结 ") << QString() << false
                                 << QStringLiteral("华南公司|HN|李经理|");
        QTest::newRow("blank name") << QStringList{QStringLiteral("   "), QStringLiteral("KB")} << QString()
                                    << QStringLiteral("提示|部门名称不能为空！") << true << QString();
        QTest::newRow("stored name") << QStringList{kSecond, QStringLiteral("X"), QStringLiteral("钱经理"), QStringLiteral("年结")}
                                     << QString() << QStringLiteral("错误|新增部门出错\n") << true << QString();
        QTest::newRow("stored name in blanks") << QStringList{QStringLiteral(" 华南公司  "), QStringLiteral("X")} << QString()
                                               << QStringLiteral("错误|新增部门出错\n") << true << QString();
    }
    void adding()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(bool, stillAdding);
        QFETCH(QString, shownAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QStringList before = f.units();
        QVERIFY(f.open([&](ResponseWindow &w) {
            QVERIFY(clickUnit(w, kThird));
            driver::click(w, QStringLiteral("cb_3"));
            QCOMPARE(list(w)->rowCount(), 4);
            QVERIFY(!enabled(w, "cb_3") && !enabled(w, "cb_4") && enabled(w, "sle_1") && enabled(w, "mle_1"));
            QCOMPARE(fields(w), QStringLiteral("|||"));
            typeUnit(w, typed);
            driver::click(w, QStringLiteral("cb_5"));
            if (stillAdding) {
                QVERIFY(!enabled(w, "cb_3") && !enabled(w, "cb_4") && enabled(w, "sle_1") && enabled(w, "mle_1"));
                const QStringList asTyped{typed.value(0), typed.value(1), typed.value(2), typed.value(3)};
                QCOMPARE(fields(w), asTyped.join(QLatin1Char('|')));
                QCOMPARE(list(w)->rowCount(), 4);
                // "放弃(&N)" leaves the adding state and shows the first unit.
                driver::click(w, QStringLiteral("cb_6"));
                QCOMPARE(fields(w), QStringLiteral("华东公司|HD|王经理|月结"));
            } else {
                // Back to browsing at the row chosen before, the list read again.
                QCOMPARE(fields(w), shownAfter);
                QCOMPARE(list(w)->rowCount(), stored.isEmpty() ? 3 : 4);
            }
            QVERIFY(isBrowsing(w));
        }));
        QStringList expected = before;
        if (!stored.isEmpty()) {
            expected << stored;
            expected.sort();
        }
        QCOMPARE(f.units(), expected);
        if (box.isEmpty()) {
            QCOMPARE(f.boxes(), QStringList());
        } else {
            QCOMPARE(f.messages.count(), 1);
            QVERIFY2(f.boxes().first().startsWith(box), qPrintable(f.boxes().first()));
            if (box.endsWith(QLatin1Char('\n')))
                QVERIFY(f.boxes().first().size() > box.size());  // the database's text follows
            QCOMPARE(f.messages.last().icon, msg::Icon::Information);
        }
    }

    // "确定存盘(&Y)" while browsing writes the shown values back (each trimmed) and says so; a unit
    // added with blanks around its name is then found by the name shown, and deleted by it.
    void savingShownUnit()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.boxes(), QStringList{QStringLiteral("成功|资料修改成功！")});
            QCOMPARE(fields(w), QStringLiteral("华东公司|HD|王经理|月结"));

            driver::click(w, QStringLiteral("cb_3"));
            typeUnit(w, {QStringLiteral(" 东北公司 "), QStringLiteral("DB"), QStringLiteral("赵经理")});
            driver::click(w, QStringLiteral("cb_5"));
            QVERIFY(clickUnit(w, QStringLiteral("东北公司")));
            QCOMPARE(fields(w), QStringLiteral("东北公司|DB|赵经理|"));
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.boxes().value(1), QStringLiteral("成功|资料修改成功！"));
            QCOMPARE(f.units().first(), QStringLiteral("东北公司|DB|赵经理|"));

            QVERIFY(clickUnit(w, QStringLiteral("东北公司")));
            f.messages.answer(1);
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(f.messages.count(), 3);
            QCOMPARE(f.messages.last().text, QStringLiteral("真要删除签单部门〖东北公司〗吗？"));
        }));
        QCOMPARE(f.units(), (QStringList{QStringLiteral("华东公司|HD|王经理|月结"), QStringLiteral("华南公司|HN|李经理|"),
                                         QStringLiteral("西北公司|XB||")}));
    }

    // Deleting the shown unit: asked first; refused while a sign bill names it, open or settled,
    // with the fixed text; a No or a unit gone meanwhile changes nothing.
    void deleting_data()
    {
        QTest::addColumn<QString>("bill");  // "none", "open", "settled", "other unit", "gone"
        QTest::addColumn<int>("answer");    // 1 Yes, 2 No
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("shown");
        const QString question = QStringLiteral("提示|真要删除签单部门〖华南公司〗吗？");
        const QString refused = QStringLiteral("提示|删除〖华南公司〗部门失改！\n可能还有未结算账务，\n或者有已结算账务记在该部门，\n所以不能删除它！");
        const QString first = QStringLiteral("华东公司|HD|王经理|月结");
        QTest::newRow("no bill") << "none" << 1 << QStringList{question} << true << first;
        QTest::newRow("open bill") << "open" << 1 << QStringList{question, refused} << false << first;
        QTest::newRow("settled bill") << "settled" << 1 << QStringList{question, refused} << false << first;
        QTest::newRow("another unit's bill") << "other unit" << 1 << QStringList{question} << true << first;
        QTest::newRow("answered No") << "open" << 2 << QStringList{question} << false << QStringLiteral("华南公司|HN|李经理|");
        QTest::newRow("deleted elsewhere")
            << "gone" << 1 << QStringList{QStringLiteral("错误|数据库中没有该部门，无法删除！")} << true
            << QStringLiteral("华南公司|HN|李经理|");
    }
    void deleting()
    {
        QFETCH(QString, bill);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, deleted);
        QFETCH(QString, shown);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        fixtures::Hotel h(f.t());
        h.guest(QStringLiteral("赵一"), {.left = 1, .signUnit = kSecond});
        if (bill == QStringLiteral("open") || bill == QStringLiteral("settled"))
            h.signBill(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(300),
                       {.settled = bill == QStringLiteral("settled") ? 1 : 0});
        if (bill == QStringLiteral("other unit"))
            h.signBill(QStringLiteral("赵一"), QStringLiteral("101"), Money::fromYuan(300), {.unit = kFirst});
        QVERIFY(h.ok());
        QVERIFY(f.open([&](ResponseWindow &w) {
            QVERIFY(clickUnit(w, kSecond));
            if (bill == QStringLiteral("gone"))
                f.exec(QStringLiteral("DELETE FROM 签单部门表 WHERE 部门名称 = ?"), {kSecond});
            f.messages.answer(answer);
            driver::click(w, QStringLiteral("cb_4"));
            QCOMPARE(fields(w), shown);
            QVERIFY(isBrowsing(w));
        }));
        QCOMPARE(f.boxes(), boxes);
        if (boxes.size() > 1)
            QCOMPARE(f.messages.last().icon, msg::Icon::Information);
        else if (bill != QStringLiteral("gone"))
            QCOMPARE(f.messages.last().icon, msg::Icon::Question);
        QCOMPARE(f.units().join(QLatin1Char('\n')).contains(kSecond), !deleted);
        QCOMPARE(f.units().size(), deleted ? 2 : 3);
    }

    // A statement or a commit the database refuses: the add, the change and the delete each
    // roll back and say so with the database's text. A refused add stays in the adding state
    // with every field as typed, and saving again stores it; the change and the delete show the
    // stored units again.
    void aRefusedStatementLeavesNothing_data()
    {
        QTest::addColumn<QString>("button");  // "add", "change" (browsing) or "delete"
        QTest::addColumn<bool>("atCommit");   // the commit refused, not the one statement
        QTest::addColumn<QString>("box");
        const QString added = QStringLiteral("错误|新增部门出错\n") + Transaction::kInjectedFault;
        // The shown note is written back trimmed: a change the refusal undoes.
        const QString changed = QStringLiteral("错误|修改部门资料出错\n") + Transaction::kInjectedFault;
        const QString deleted = QStringLiteral("提示|删除〖华东公司〗部门失改！\n可能还有未结算账务，\n或者有已结算账务记在该部门，\n所以不能删除它！\n")
                                + Transaction::kInjectedFault;
        QTest::newRow("add") << "add" << false << added;
        QTest::newRow("add, its commit") << "add" << true << added;
        QTest::newRow("change") << "change" << false << changed;
        QTest::newRow("change, its commit") << "change" << true << changed;
        QTest::newRow("delete") << "delete" << false << deleted;
        QTest::newRow("delete, its commit") << "delete" << true << deleted;
    }
    void aRefusedStatementLeavesNothing()
    {
        QFETCH(QString, button);
        QFETCH(bool, atCommit);
        QFETCH(QString, box);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.exec(QStringLiteral("UPDATE 签单部门表 SET 负责人 = ? WHERE 部门名称 = ?"), {QStringLiteral("王经理"), kFirst});
        const QStringList before = f.units();
        const bool adding = button == QStringLiteral("add");
        const QString typed = QStringLiteral("东北公司|DB|赵经理|季结");
        QVERIFY(f.open([&](ResponseWindow &w) {
            if (adding) {
                driver::click(w, QStringLiteral("cb_3"));
                typeUnit(w, typed.split(QLatin1Char('|')));
            }
            f.t().armFaults({atCommit ? 0 : 1, atCommit, {}});
            if (button == QStringLiteral("delete")) {
                f.messages.answer(1);
                driver::click(w, QStringLiteral("cb_4"));
            } else {
                driver::click(w, QStringLiteral("cb_5"));
            }
            QVERIFY(f.t().faultHit());
            f.t().disarmFaults();
            QCOMPARE(f.boxes().last(), box);
            QCOMPARE(f.units(), before);
            QVERIFY(!f.t().inTransaction());
            if (!adding) {
                QCOMPARE(fields(w), QStringLiteral("华东公司|HD|王经理|月结"));
                QVERIFY(isBrowsing(w));
                return;
            }
            QCOMPARE(fields(w), typed);
            QVERIFY(!enabled(w, "cb_3") && enabled(w, "sle_1") && enabled(w, "mle_1"));
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.messages.count(), 1);
            QVERIFY(isBrowsing(w));
            QCOMPARE(list(w)->rowCount(), 4);
        }));
        QStringList after = before;
        if (adding) {
            after << typed;
            after.sort();
        }
        QCOMPARE(f.units(), after);
    }

    // A control character pasted into a field of a new unit, or committed by an input method,
    // is left out with the message (the note keeps its tabs and line breaks): the unit is stored
    // without it, and the next save stores the next unit.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");  // "paste" with Ctrl+V, "input" from an input method
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        const QChar nul(0);
        QTest::newRow("a NUL pasted into the name") << "sle_1" << "paste" << QStringLiteral("东北") + nul + QStringLiteral("公司")
                                                    << QStringLiteral("东北公司|DB|赵经理|季结");
        QTest::newRow("a tab pasted into the short code") << "sle_3" << "paste" << QStringLiteral("D\tB\n")
                                                          << QStringLiteral("东北公司|DB|赵经理|季结");
        QTest::newRow("control characters pasted into the note, its tab and line break kept")
            << "mle_1" << "paste" << QStringLiteral("季\x01结\t月\r\n\x7f付") + nul << QStringLiteral("东北公司|DB|赵经理|季结\t月\n付");
        QTest::newRow("a control character from the input method") << "sle_2" << "input" << QStringLiteral("赵\x1f经理")
                                                                   << QStringLiteral("东北公司|DB|赵经理|季结");
    }
    void controlCharactersAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QStringList after = f.units();
        after << stored << QStringLiteral("东南公司|DN||");
        after.sort();
        // The other fields typed as stored.
        QStringList typed = stored.split(QLatin1Char('|'));
        typed[QStringList{"sle_1", "sle_3", "sle_2", "mle_1"}.indexOf(field)].clear();
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::click(w, QStringLiteral("cb_3"));
            typeUnit(w, typed);
            QWidget *control = child<QWidget>(w, field);
            control->setFocus();
            if (how == QLatin1String("paste"))
                QVERIFY(driver::paste(control, entered));
            else
                QVERIFY(driver::commitInput(control, entered));
            driver::settle();
            QCOMPARE(f.boxes(), QStringList{QStringLiteral("提示|") + text::kNotEncodable});
            QCOMPARE(fields(w), stored);
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.messages.count(), 1);
            QVERIFY(isBrowsing(w));

            driver::click(w, QStringLiteral("cb_3"));
            typeUnit(w, {QStringLiteral("东南公司"), QStringLiteral("DN")});
            driver::click(w, QStringLiteral("cb_5"));
            QCOMPARE(f.messages.count(), 1);
            QVERIFY(isBrowsing(w));
        }));
        QCOMPARE(f.units(), after);
    }
};

QTEST_MAIN(SystemDepartmentTest)
#include "tst_w_system_department.moc"
