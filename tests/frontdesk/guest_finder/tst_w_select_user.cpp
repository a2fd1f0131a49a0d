#include "app/all_windows.h"
#include "frontdesk/guest_finder/guest_finder_data.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/guest_finder/w_select_user.h"
#include "hotel/handover.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/m_popup.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_dwsort.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using driver::child;
using guest_finder::Language;

// The guest finder window: what it shows when it opens, searching with its controls, choosing a
// guest with the mouse, handing the guest to each opener, closing, and the detail panel.
namespace {

// Every window that opens a finder, Chinese and English.
const QStringList kOpeners{
    "w_trans_stay",   "w_trans_leave",    "w_trans_pay",       "w_trans_continue",   "w_trans_reserve",
    "w_trans_pay2",   "w_trans_continue2", "w_trans_stay_tt",  "w_trans_continue_yjf", "w_trans_stay_e",
    "w_trans_leave_e", "w_trans_pay_e",   "w_trans_continue_e", "w_trans_reserve_e", "w_trans_continue2_e",
    "w_trans_continue_yjf_e"};

QString finderName(Language language)
{
    return QString::fromLatin1(language == Language::English ? names::w_select_user_e : names::w_select_user);
}

// True while a finder is open (not yet closed).
bool finderOpen()
{
    for (const Language language : {Language::Chinese, Language::English}) {
        if (auto *finder = windows::find<ResponseWindow>(finderName(language)); finder && !finder->isClosed())
            return true;
    }
    return false;
}

// A window that opens the finder, standing in: a click of cb_4, cb_5, cb_6 or cb_9 notes the
// window and button, whether a finder was still open, the selector then and the window's i_zbh.
class Opener : public SheetWindow {
public:
    Opener(const QString &name, QStringList &log) : SheetWindow(name)
    {
        for (const char *button : {"cb_4", "cb_5", "cb_6", "cb_9"}) {
            auto *cb = ui::named(new QPushButton(QString::fromLatin1(button), this), button);
            cb->move(0, 30 * int(children().size()));
            connect(cb, &QPushButton::clicked, this, [this, cb, &log] {
                QString entry = windowName() + QLatin1Char('.') + cb->objectName()
                                + (finderOpen() ? QStringLiteral(" during") : QStringLiteral(" after"))
                                + QStringLiteral(" stayor=%1").arg(handover::current().stayor);
                if (const QVariant bill = property("i_zbh"); bill.isValid())
                    entry += QStringLiteral(" i_zbh=") + bill.toString();
                log << entry;
            });
        }
    }
};

// G1 in house paying cash in 101 (stored with blanks around its name); G2 registered only, by
// sign bill; G3 in house paying cash, in 205 before; G7 in house with a blank name.
struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    fixtures::Hotel hotel{database.sqlca()};
    MessageRecorder recorder;
    ResponseScript responses;
    QStringList log;
    QList<QPointer<SheetWindow>> openers;

    Fixture()
    {
        resetGlobals();
        hotel.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("205"))
            .guest(QStringLiteral(" 赵一 "), {.number = "G1"})
            .guest(QStringLiteral("钱二"), {.number = "G2", .left = 3, .payment = 2})
            .guest(QStringLiteral("孙三"), {.number = "G3"})
            .guest(QStringLiteral("   "), {.number = "G7"})
            .stay(QStringLiteral("G1"), QStringLiteral("101"))
            .pastStay(QStringLiteral("G3"), QStringLiteral("205"));
        handover::handToRegistration(QStringLiteral("OLD"), QStringLiteral("old"));
        handover::handToSettlement(QStringLiteral("OLD"), QStringLiteral("old"));
        handover::handToExtendStay(QStringLiteral("OLD"), QStringLiteral("old"));
    }
    ~Fixture()
    {
        for (const QPointer<SheetWindow> &opener : std::as_const(openers)) {
            if (opener)
                opener->close();
        }
        driver::settle();
    }

    bool run(const QString &sql, const QVariantList &binds = {})
    {
        return database.sqlca().execute(sql, binds) && database.sqlca().commit();
    }

    void openOpeners()
    {
        for (const QString &name : kOpeners)
            openers << windows::open(new Opener(name, log));
    }

    // Opens the finder by name after the opener's selector; `act` works on it while it is open.
    void find(int stayor, Language language, const std::function<void(w_select_user &)> &act)
    {
        handover::setFinderSelector(stayor);
        responses.on(finderName(language), [&act](ResponseWindow &window) { act(dynamic_cast<w_select_user &>(window)); });
        bool opened = false;
        windows::openByName(finderName(language), &opened);
        QVERIFY(opened);
        driver::settle();
    }
};

uo_dwsort *list(w_select_user &finder)
{
    return child<uo_dwsort>(finder, QStringLiteral("dw_1"));
}

QStringList listed(w_select_user &finder)
{
    const dw::DataStore &guests = list(finder)->store();
    QStringList numbers;
    for (int row = 1; row <= guests.rowCount(); ++row)
        numbers << guests.itemString(row, QStringLiteral("no"));
    numbers.sort();
    return numbers;
}

int rowOf(w_select_user &finder, const QString &number)
{
    const dw::DataStore &guests = list(finder)->store();
    for (int row = 1; row <= guests.rowCount(); ++row) {
        if (guests.itemString(row, QStringLiteral("no")) == number)
            return row;
    }
    return 0;
}

// A click on the guest's name, as the list reports it.
void clickGuest(w_select_user &finder, const QString &number)
{
    const int row = rowOf(finder, number);
    QVERIFY2(row > 0, qPrintable(number + QStringLiteral(" is not listed")));
    Q_EMIT list(finder)->clicked(row, QStringLiteral("name"));
}

nvo_color_singlelineedit *edit(w_select_user &finder, const char *name)
{
    return child<nvo_color_singlelineedit>(finder, QString::fromLatin1(name));
}

nvo_color_dropdownlist *dropDown(w_select_user &finder, const char *name)
{
    return child<nvo_color_dropdownlist>(finder, QString::fromLatin1(name));
}

// The headings of the columns the list shows, left to right, as written (line breaks too).
QStringList headingsOf(w_select_user &finder)
{
    QStringList headings;
    const QTableView *grid = list(finder)->grid();
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            headings << grid->model()->headerData(section, Qt::Horizontal).toString();
    }
    return headings;
}

// The shown columns that stand elsewhere than their designed widths (layout units): exactly at
// its width where its heading fits in it, as the header itself measures the heading, else no
// narrower.
QStringList offWidths(w_select_user &finder, const QList<int> &designedUnits)
{
    QStringList off;
    const QHeaderView *header = list(finder)->grid()->horizontalHeader();
    int shown = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section))
            continue;
        const int designed = units::toPixelsX(designedUnits.value(shown++));
        const int at = header->sectionSize(section);
        if (header->sectionSizeHint(section) <= designed ? at != designed : at < designed)
            off << QStringLiteral("column %1 %2 (designed %3)").arg(shown).arg(at).arg(designed);
    }
    return off;
}

QStringList itemsOf(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString chosen(const w_select_user &finder)
{
    return finder.choice().number + QLatin1Char('|') + finder.choice().name;
}

QString registration()
{
    return handover::current().userid_regtostay + QLatin1Char('|') + handover::current().username_regtostay;
}

QString settlement()
{
    return handover::current().userid_leavetopay + QLatin1Char('|') + handover::current().username_leavetopay;
}

QString extendStay()
{
    return handover::current().userid_continue + QLatin1Char('|') + handover::current().username_continue;
}

} // namespace

class SelectUserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The finder opens at its design's size and column widths (the English numbers hold for both
    // editions) with the first items, an empty search text, the list filled for the opener under
    // its headings and nobody chosen: 选定 then refuses and nothing is handed over.
    void opening_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");  // title, st_1, cb_2, cb_4, cb_3, cbx_1
        QTest::addColumn<QStringList>("headings");
        QTest::newRow("Chinese") << false << QStringList{"查找选择客人", "搜索", "查找", "选定", "取消", "客人详细资料"}
                                 << QStringList{"客人编号", "姓名", "房间名称", "性别", "登记时间", "客人类型", "预付款"};
        QTest::newRow("English") << true
                                 << QStringList{"find guest", "Search", "Find", "Select", "Cancel", "guest detailed material"}
                                 << QStringList{"Account no", "name ", "room name", "sex", "Registration time\n", "guest type",
                                                "Advanced payment\n"};
    }
    void opening()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, headings);
        const Language language = english ? Language::English : Language::Chinese;
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.find(2, language, [&](w_select_user &finder) {
            QCOMPARE(finder.size(), QSize(units::toPixelsX(2578), units::toPixelsY(1128)));
            QCOMPARE((QStringList{finder.windowTitle(), child<QLabel>(finder, "st_1")->text(),
                                  child<QPushButton>(finder, "cb_2")->text(), child<QPushButton>(finder, "cb_4")->text(),
                                  child<QPushButton>(finder, "cb_3")->text(), child<QCheckBox>(finder, "cbx_1")->text()}),
                     texts);
            QCOMPARE(itemsOf(dropDown(finder, "ddlb_2")), guest_finder::kPaymentItems);
            QCOMPARE(dropDown(finder, "ddlb_2")->currentText(), QStringLiteral("全部支付"));
            QCOMPARE(itemsOf(dropDown(finder, "ddlb_3")), guest_finder::fieldItems(language));
            QCOMPARE(dropDown(finder, "ddlb_3")->currentText(), guest_finder::fieldItems(language).first());
            QCOMPARE(edit(finder, "sle_1")->text(), QString());
            QVERIFY(!child<QCheckBox>(finder, "cbx_1")->isChecked());
            QVERIFY(list(finder)->isVisibleTo(&finder));
            QVERIFY(!child<QGroupBox>(finder, "gb_3")->isVisibleTo(&finder));
            QCOMPARE(headingsOf(finder), headings);
            const QStringList offWidth = offWidths(finder, {389, 247, 366, 169, 462, 279, 503});
            QVERIFY2(offWidth.isEmpty(), qPrintable(offWidth.join(QStringLiteral("; "))));
            QCOMPARE(listed(finder), (QStringList{"G1", "G3", "G7"}));
            QCOMPARE(list(finder)->store().itemString(rowOf(finder, "G1"), QStringLiteral("room")), QStringLiteral("101"));
            QCOMPARE(f.recorder.count(), 0);

            driver::click(finder, "cb_4");
            QCOMPARE(f.recorder.texts(), QStringList{guest_finder::kNoChoice});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            QVERIFY(!finder.closeRequested());
        });
        QCOMPARE(registration(), QStringLiteral("OLD|old"));
    }

    // The payment list, the search field and the search text narrow the list as they are
    // chosen or confirmed; 查找 repeats the conditions as last made; the room field finds a row.
    void searching_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }
    void searching()
    {
        QFETCH(bool, english);
        const Language language = english ? Language::English : Language::Chinese;
        const QStringList fields = guest_finder::fieldItems(language);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.find(1, language, [&](w_select_user &finder) {
            auto *sle_1 = edit(finder, "sle_1");
            QCOMPARE(listed(finder), (QStringList{"G1", "G2", "G3", "G7"}));
            driver::choose(dropDown(finder, "ddlb_2"), QStringLiteral("签单支付"));
            QCOMPARE(listed(finder), QStringList{"G2"});
            driver::choose(dropDown(finder, "ddlb_2"), QStringLiteral("现金支付"));
            QCOMPARE(listed(finder), (QStringList{"G1", "G3", "G7"}));

            sle_1->setText(QStringLiteral("赵"));
            driver::choose(dropDown(finder, "ddlb_3"), fields.at(1));
            QCOMPARE(listed(finder), QStringList{"G1"});
            driver::type(sle_1, QStringLiteral("x"));
            driver::leave(sle_1);
            QCOMPARE(listed(finder), QStringList{});
            // Text set without typing makes no condition: 查找 repeats the last one.
            sle_1->setText(QStringLiteral("孙"));
            driver::click(finder, "cb_2");
            QCOMPARE(listed(finder), QStringList{});
            sle_1->clear();
            driver::type(sle_1, QStringLiteral("孙"));
            QTest::keyClick(sle_1, Qt::Key_Return);
            QCOMPARE(listed(finder), QStringList{"G3"});

            // The room field narrows nothing and makes the first row holding the text current.
            driver::choose(dropDown(finder, "ddlb_3"), fields.at(0));
            QCOMPARE(listed(finder), (QStringList{"G1", "G3", "G7"}));
            sle_1->clear();
            driver::type(sle_1, QStringLiteral("205"));
            driver::leave(sle_1);
            QCOMPARE(list(finder)->getRow(), rowOf(finder, QStringLiteral("G3")));
            // % and _ are wildcards: "2_5" and "2%5" find G3's 205.
            for (const QString &typed : {QStringLiteral("2_5"), QStringLiteral("2%5")}) {
                sle_1->clear();
                driver::type(sle_1, QStringLiteral("101"));
                driver::leave(sle_1);
                QCOMPARE(list(finder)->getRow(), rowOf(finder, QStringLiteral("G1")));
                sle_1->clear();
                driver::type(sle_1, typed);
                driver::leave(sle_1);
                QCOMPARE(list(finder)->getRow(), rowOf(finder, QStringLiteral("G3")));
            }
            QCOMPARE(f.recorder.count(), 0);
        });
    }

    // A click on a row's column chooses its guest (number as stored, name trimmed); a click on no
    // row or column, or on a heading, chooses nobody; a new search keeps the choice.
    void choosing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.find(1, Language::Chinese, [&](w_select_user &finder) {
            clickGuest(finder, QStringLiteral("G1"));
            QCOMPARE(chosen(finder), QStringLiteral("G1|赵一"));
            Q_EMIT list(finder)->clicked(0, QString());
            QCOMPARE(chosen(finder), QStringLiteral("|"));
            clickGuest(finder, QStringLiteral("G2"));
            Q_EMIT list(finder)->clicked(rowOf(finder, QStringLiteral("G2")), QString());
            QCOMPARE(chosen(finder), QStringLiteral("|"));
            clickGuest(finder, QStringLiteral("G2"));
            Q_EMIT list(finder)->headerClicked(QStringLiteral("no"));
            QCOMPARE(chosen(finder), QStringLiteral("|"));
            QCOMPARE(list(finder)->store().itemString(1, QStringLiteral("no")), QStringLiteral("G1"));

            // A blank name is no choice.
            clickGuest(finder, QStringLiteral("G7"));
            driver::click(finder, "cb_4");
            QCOMPARE(f.recorder.texts(), QStringList{guest_finder::kNoChoice});
            QVERIFY(!finder.closeRequested());

            clickGuest(finder, QStringLiteral("G2"));
            driver::choose(dropDown(finder, "ddlb_2"), QStringLiteral("现金支付"));
            QCOMPARE(rowOf(finder, QStringLiteral("G2")), 0);
            QCOMPARE(chosen(finder), QStringLiteral("G2|钱二"));
            driver::click(finder, "cb_4");
            QVERIFY(finder.closeRequested());
        });
        QCOMPARE(registration(), QStringLiteral("G2|钱二"));
        QCOMPARE(handover::current().stayor, 0);
    }

    // A double-click on a row hands its guest over; the pop-up's 选定该位客人 hands over the guest
    // of the row last clicked, whatever row the right click hit. Nothing else hands anything over.
    void pickingWithTheMouse_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("handed");
        QTest::newRow("double-click on a row") << "double-click" << "G3|孙三";
        QTest::newRow("double-click below the rows") << "double-click below" << "OLD|old";
        QTest::newRow("pop-up after a click") << "pop-up" << "G3|孙三";
        QTest::newRow("pop-up before any click") << "pop-up unclicked" << "OLD|old";
    }
    void pickingWithTheMouse()
    {
        QFETCH(QString, action);
        QFETCH(QString, handed);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.find(1, Language::Chinese, [&](w_select_user &finder) {
            uo_dwsort *dw_1 = list(finder);
            const int g3 = rowOf(finder, QStringLiteral("G3"));
            if (action == QLatin1String("double-click")) {
                Q_EMIT dw_1->clicked(g3, QStringLiteral("no"));
                Q_EMIT dw_1->doubleClicked(g3, QStringLiteral("no"));
            } else if (action == QLatin1String("double-click below")) {
                clickGuest(finder, QStringLiteral("G3"));
                Q_EMIT dw_1->clicked(0, QString());
                Q_EMIT dw_1->doubleClicked(0, QString());
            } else {
                if (action == QLatin1String("pop-up"))
                    clickGuest(finder, QStringLiteral("G3"));
                const QString before = chosen(finder);
                Q_EMIT dw_1->rightClicked(rowOf(finder, QStringLiteral("G1")), QStringLiteral("no"), QPoint(40, 40));
                QCOMPARE(chosen(finder), before);
                auto *menu = finder.findChild<m_popup *>();
                QVERIFY(menu);
                QVERIFY(!menu->item(QStringLiteral("m_查看详细资料"))->isEnabled());
                QVERIFY(menu->item(QStringLiteral("m_选定该位客人"))->isEnabled());
                menu->item(QStringLiteral("m_选定该位客人"))->trigger();
            }
            driver::settle();
            QCOMPARE(finder.closeRequested(), handed != QLatin1String("OLD|old"));
            QCOMPARE(f.recorder.count(), 0);
        });
        QCOMPARE(registration(), handed);
    }

    // The choice is the row clicked: moving the current row by keyboard chooses nothing and Enter
    // hands nothing over, so 选定 then hands over the guest clicked, not the row Down moved to.
    void keysLeaveTheChoice_data()
    {
        QTest::addColumn<int>("downs");
        QTest::newRow("the row clicked") << 0;
        QTest::newRow("the row below it") << 1;
    }
    void keysLeaveTheChoice()
    {
        QFETCH(int, downs);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        QString expected;
        f.find(1, Language::Chinese, [&](w_select_user &finder) {
            finder.show();
            finder.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&finder));
            uo_dwsort *dw_1 = list(finder);
            QVERIFY(dw_1->rowCount() > downs);
            QTableView *grid = dw_1->grid();
            const QModelIndex first = grid->model()->index(0, dw_1->store().columnNumber(QStringLiteral("name")) - 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(grid, Qt::Key_Down);
            QCOMPARE(dw_1->getRow(), 1 + downs);
            const dw::DataStore &guests = dw_1->store();
            expected = guests.itemString(1, QStringLiteral("no")) + QLatin1Char('|')
                       + guests.itemString(1, QStringLiteral("name")).trimmed();
            QTest::keyClick(grid, Qt::Key_Return);
            driver::settle();
            QVERIFY(!finder.closeRequested());
            QVERIFY(driver::click(finder, QStringLiteral("cb_4")));
            QVERIFY(finder.closeRequested());
            QCOMPARE(f.recorder.count(), 0);
        });
        QVERIFY(!expected.isEmpty());
        QCOMPARE(registration(), expected);
    }

    // Each opener gets the pairs it reads and its button runs: at once while the finder is open,
    // the settlement's after it has closed (the selector 0 by then). Only that button runs.
    void handOverToTheOpener_data()
    {
        QTest::addColumn<int>("stayor");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<bool>("toSettlement");
        QTest::addColumn<bool>("toExtendStay");
        const struct {
            int stayor;
            const char *chinese;
            const char *english;
            bool settlement;
            bool extend;
        } rows[] = {
            {1, "w_trans_stay.cb_9 during stayor=1", "w_trans_stay_e.cb_9 during stayor=1", false, false},
            {2, "w_trans_leave.cb_6 during stayor=2", "w_trans_leave_e.cb_6 during stayor=2", false, false},
            {3, "w_trans_pay.cb_4 after stayor=0 i_zbh=", "w_trans_pay_e.cb_4 after stayor=0 i_zbh=", true, false},
            {4, "w_trans_continue.cb_5 during stayor=4", "w_trans_continue_e.cb_5 during stayor=4", false, true},
            {5, "w_trans_reserve.cb_9 during stayor=5", "w_trans_reserve_e.cb_9 during stayor=5", false, false},
            {6, "w_trans_pay2.cb_4 during stayor=6", "w_trans_pay2.cb_4 during stayor=6", true, false},
            {7, "w_trans_continue2.cb_5 during stayor=7", "w_trans_continue2_e.cb_5 during stayor=7", false, true},
            {8, "w_trans_stay_tt.cb_9 during stayor=8", "w_trans_stay_tt.cb_9 during stayor=8", false, false},
            {9, "w_trans_continue_yjf.cb_5 during stayor=9", "w_trans_continue_yjf_e.cb_5 during stayor=9", false, true},
        };
        for (const auto &row : rows) {
            QTest::addRow("%d Chinese", row.stayor) << row.stayor << false << row.chinese << row.settlement << row.extend;
            QTest::addRow("%d English", row.stayor) << row.stayor << true << row.english << row.settlement << row.extend;
        }
        for (int stayor : {0, 10})
            QTest::addRow("%d: no opener", stayor) << stayor << false << "" << false << false;
    }
    void handOverToTheOpener()
    {
        QFETCH(int, stayor);
        QFETCH(bool, english);
        QFETCH(QString, runs);
        QFETCH(bool, toSettlement);
        QFETCH(bool, toExtendStay);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.openOpeners();

        // A selector no opener uses lists nobody: the guest is chosen under another one.
        const bool known = stayor >= 1 && stayor <= 9;
        f.find(known ? stayor : 2, english ? Language::English : Language::Chinese, [&](w_select_user &finder) {
            clickGuest(finder, QStringLiteral("G1"));
            handover::setFinderSelector(stayor);
            driver::click(finder, "cb_4");
            QVERIFY(finder.closeRequested());
        });

        QCOMPARE(f.log, runs.isEmpty() ? QStringList() : QStringList{runs});
        QCOMPARE(registration(), QStringLiteral("G1|赵一"));
        QCOMPARE(settlement(), toSettlement ? QStringLiteral("G1|赵一") : QStringLiteral("OLD|old"));
        QCOMPARE(extendStay(), toExtendStay ? QStringLiteral("G1|赵一") : QStringLiteral("OLD|old"));
        QCOMPARE(handover::current().stayor, 0);
        QCOMPARE(f.recorder.count(), 0);
    }

    // A guest of a merged bill goes to settlement as the bill's guest, and the settlement
    // window has the bill as i_zbh when its button runs.
    void mergedBillReachesTheSettlement()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("INSERT INTO u_bzb (zbh, krbh, xm) VALUES ('G2', 'G1', '赵一')")));
        f.openOpeners();

        f.find(3, Language::Chinese, [&](w_select_user &finder) {
            clickGuest(finder, QStringLiteral("G1"));
            driver::click(finder, "cb_4");
        });

        QCOMPARE(f.log, QStringList{"w_trans_pay.cb_4 after stayor=0 i_zbh=G2"});
        QCOMPARE(registration(), QStringLiteral("G1|赵一"));
        QCOMPARE(settlement(), QStringLiteral("G2|钱二"));
    }

    // A merged bill that cannot be read stops the hand-over with the database's reason: no
    // pair is written, no button runs, the finder stays open.
    void unreadableMergedBillHandsNothingOver()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("DROP TABLE u_bzb")));
        f.openOpeners();

        f.find(3, Language::Chinese, [&](w_select_user &finder) {
            clickGuest(finder, QStringLiteral("G1"));
            driver::click(finder, "cb_4");
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
            QVERIFY2(f.recorder.last().text.startsWith(guest_finder::kMergedBillUnreadable + QLatin1Char('\n')),
                     qPrintable(f.recorder.last().text));
            QVERIFY(!finder.closeRequested());
            driver::click(finder, "cb_3");
        });

        QCOMPARE(f.log, QStringList{});
        QCOMPARE(registration(), QStringLiteral("OLD|old"));
        QCOMPARE(settlement(), QStringLiteral("OLD|old"));
        QVERIFY(!f.openers.at(kOpeners.indexOf("w_trans_pay"))->property("i_zbh").isValid());
        QCOMPARE(handover::current().stayor, 0);
    }

    // However the finder closes, the selector is 0 once it has; only 选定 hands a guest over.
    void everyCloseResetsTheSelector_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("选定") << "select";
        QTest::newRow("取消") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("control menu") << "close";
        QTest::newRow("left open") << "";
    }
    void everyCloseResetsTheSelector()
    {
        QFETCH(QString, how);
        Fixture f;
        REQUIRE_DATABASE(f.database);

        f.find(2, Language::Chinese, [&](w_select_user &finder) {
            finder.show();
            clickGuest(finder, QStringLiteral("G1"));
            if (how == QLatin1String("select"))
                driver::click(finder, "cb_4");
            else if (how == QLatin1String("cancel"))
                driver::click(finder, "cb_3");
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&finder, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                finder.close();
            driver::settle();
            QCOMPARE(finder.isClosed(), !how.isEmpty());
            QCOMPARE(handover::current().stayor, how.isEmpty() ? 2 : 0);
        });

        QCOMPARE(handover::current().stayor, 0);
        QCOMPARE(registration(), how == QLatin1String("select") ? QStringLiteral("G1|赵一") : QStringLiteral("OLD|old"));
    }

    // The detail panel takes the list's place with the chosen guest's account; the sign-bill
    // controls show for a sign-bill guest only and keep their state for unknown payment kinds;
    // clearing the box empties the panel. Without a choice, or without the account, the box
    // clears again with a message.
    void detailPanel()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 签单部门 = ' 市政府 ', 具体签单人 = '张局', 预付款 = 88 "
                                     "WHERE 客人编号 = 'G2'")));

        f.find(1, Language::Chinese, [&](w_select_user &finder) {
            auto *cbx_1 = child<QCheckBox>(finder, "cbx_1");
            auto *gb_3 = child<QGroupBox>(finder, "gb_3");
            const QList<QWidget *> signBill{child<QLabel>(finder, "st_16"), edit(finder, "sle_16"),
                                            child<QLabel>(finder, "st_17"), edit(finder, "sle_17")};
            // "shown" or "hidden" when the four agree.
            auto signBillState = [&signBill] {
                const auto hidden = std::count_if(signBill.begin(), signBill.end(), [](QWidget *c) { return c->isHidden(); });
                return hidden == 0 ? QStringLiteral("shown") : hidden == 4 ? QStringLiteral("hidden") : QStringLiteral("mixed");
            };
            auto panelTexts = [&finder] {
                QStringList texts;
                for (int n = 2; n <= 17; ++n)
                    texts << child<nvo_color_singlelineedit>(finder, QStringLiteral("sle_%1").arg(n))->text();
                return texts;
            };
            auto showsList = [&] {
                return !cbx_1->isChecked() && list(finder)->isVisibleTo(&finder) && !gb_3->isVisibleTo(&finder);
            };

            driver::click(cbx_1);
            QCOMPARE(f.recorder.texts(), QStringList{guest_finder::kNoDetailChoice});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            QVERIFY(showsList());

            clickGuest(finder, QStringLiteral("G2"));
            driver::click(cbx_1);
            QVERIFY(cbx_1->isChecked());
            QVERIFY(!list(finder)->isVisibleTo(&finder));
            QVERIFY(gb_3->isVisibleTo(&finder));
            QCOMPARE(edit(finder, "sle_2")->text(), QStringLiteral("G2"));
            QCOMPARE(edit(finder, "sle_14")->text(), QStringLiteral("签单"));
            QCOMPARE(edit(finder, "sle_15")->text(), QStringLiteral("88.00"));
            QCOMPARE(edit(finder, "sle_16")->text(), QStringLiteral("市政府"));
            QCOMPARE(edit(finder, "sle_17")->text(), QStringLiteral("张局"));
            QCOMPARE(signBillState(), QStringLiteral("shown"));

            driver::click(cbx_1);
            QVERIFY(showsList());
            QCOMPARE(panelTexts(), QStringList(16, QString()));
            QCOMPARE(signBillState(), QStringLiteral("shown"));

            clickGuest(finder, QStringLiteral("G3"));
            driver::click(cbx_1);
            QCOMPARE(edit(finder, "sle_3")->text(), QStringLiteral("孙三"));
            QCOMPARE(edit(finder, "sle_14")->text(), QStringLiteral("现金"));
            QCOMPARE(signBillState(), QStringLiteral("hidden"));
            driver::click(cbx_1);

            // A payment kind of the settlement: the field stays as the cleared box left it.
            QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 5 WHERE 客人编号 = 'G3'")));
            driver::click(cbx_1);
            QCOMPARE(edit(finder, "sle_2")->text(), QStringLiteral("G3"));
            QCOMPARE(edit(finder, "sle_14")->text(), QString());
            QCOMPARE(signBillState(), QStringLiteral("hidden"));
            driver::click(cbx_1);

            // A name stored with blanks around it is not the chosen, trimmed name.
            clickGuest(finder, QStringLiteral("G1"));
            f.recorder.clear();
            driver::click(cbx_1);
            QCOMPARE(f.recorder.texts(), QStringList{guest_finder::kDetailUnreadable});
            QVERIFY(showsList());

            // Settled on another PC after the list was read.
            clickGuest(finder, QStringLiteral("G3"));
            QVERIFY(f.run(QStringLiteral("UPDATE 客人信息表 SET 离开 = 1 WHERE 客人编号 = 'G3'")));
            f.recorder.clear();
            driver::click(cbx_1);
            QCOMPARE(f.recorder.texts(), QStringList{guest_finder::kDetailUnreadable});
            QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
            QVERIFY(showsList());
            QCOMPARE(panelTexts(), QStringList(16, QString()));
        });
    }
};

QTEST_MAIN(SelectUserTest)
#include "tst_w_select_user.moc"
