#include "app/all_windows.h"
#include "clipboard_input.h"
#include "fault_sweep.h"
#include "finance/credit/names.h"
#include "frame_drive.h"
#include "frontdesk/check_in/names.h"
#include "hotel/handover.h"
#include "hotel/room_prices.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// "协议单位管理" of the maintenance menu: the contract units and their room prices, kept in two
// lists beside the work window; numbers and names unique, a unit's prices following it, the
// dates checked; and the check-in's agreed price read from what the window saved.
namespace {

using driver::child;

const QDateTime kNow = at(QStringLiteral("2027-01-15 10:00:00"));
const QString kClerk = QStringLiteral("张三");
const QString kDesk = QStringLiteral("总台1");
const QString kStandard = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华套房");
const QString kGuest = QStringLiteral("27-01-15001");
const QString kGuestName = QStringLiteral("赵一");
const QString kMenuItem = QStringLiteral("m_协议单位管理");
const QString kSaveFailed = QStringLiteral("保存数据不成功!");

struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<frame_drive::Frame> frame;
    QPointer<SheetWindow> window;
    bool ready = false;

    // `units`: rows "xydwbh|xydwmc|jc"; `prices`: rows "xydwbh|xydwmc|qsrq|cjrq|gg|bzj".
    explicit Fixture(const QStringList &units = {}, const QStringList &prices = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(t());
        h.type(kSuite, {Money::fromYuan(168)})
            .type(kStandard, {Money::fromYuan(100)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = kStandard})
            .room(QStringLiteral("201"), {.type = kSuite})
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk})
            .guest(kGuestName, {.number = kGuest, .left = 3});
        if (!h.ok())
            return;
        for (const QString &unit : units) {
            const QStringList v = unit.split(QLatin1Char('|'));
            if (!run(QStringLiteral("INSERT INTO u_xydwb (xydwbh, xydwmc, jc) VALUES (?, ?, ?)"), {v.value(0), v.value(1), v.value(2)}))
                return;
        }
        for (const QString &price : prices) {
            const QStringList v = price.split(QLatin1Char('|'));
            if (!run(QStringLiteral("INSERT INTO u_xyfjb (xydwbh, xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, ?, ?, ?, ?, ?, 20)"),
                     {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5)}))
                return;
        }
        frame.emplace(QList<int>{4, 17});
        ready = frame->frame;
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }

    bool open()
    {
        window = frame_drive::fromMenu<SheetWindow>(kMenuItem, names::w_xydwgl);
        return window;
    }
    dw::DataWindow *units() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    dw::DataWindow *prices() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_2")); }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }

    // The cell's editor as a double click opens it; none for a cell that cannot be typed over.
    static QWidget *edit(dw::DataWindow *list, int row, const QString &column)
    {
        QTableView *view = list->grid();
        const QModelIndex index = view->model()->index(row - 1, list->store().columnNumber(column) - 1);
        view->setCurrentIndex(index);
        view->edit(index);
        for (QWidget *w : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                return w;
        }
        return nullptr;
    }
    // Types over the cell and leaves its editor open (the value as typed).
    static bool type(dw::DataWindow *list, int row, const QString &column, const QString &text)
    {
        auto *line = qobject_cast<QLineEdit *>(edit(list, row, column));
        if (!line)
            return false;
        line->clear();
        return driver::type(line, text);
    }
    static bool choose(dw::DataWindow *list, int row, const QString &column, const QString &item)
    {
        auto *combo = qobject_cast<QComboBox *>(edit(list, row, column));
        return combo && driver::choose(combo, item);
    }
    // 增加 of the units, and the new unit's number, name and short name typed.
    bool addUnit(const QString &number, const QString &name, const QString &shortName = {})
    {
        click("cb_1");
        const int row = units()->rowCount();
        return units()->getRow() == row && type(units(), row, QStringLiteral("xydwbh"), number)
               && type(units(), row, QStringLiteral("xydwmc"), name)
               && (shortName.isEmpty() || type(units(), row, QStringLiteral("jc"), shortName));
    }
    // A double click on the unit's row (its prices are shown).
    bool showPricesOf(int row)
    {
        const QTableView *view = units()->grid();
        const QRect cell = view->visualRect(view->model()->index(row - 1, units()->store().columnNumber(QStringLiteral("dz")) - 1));
        if (!cell.isValid())
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        // The double click opened the cell's editor too; it goes unchanged.
        units()->acceptText();
        return true;
    }
    // 增加 of the prices for the current unit: the room type chosen and the day's price typed.
    bool addPrice(const QString &type, const QString &price)
    {
        click("cb_5");
        const int row = prices()->rowCount();
        return prices()->getRow() == row && choose(prices(), row, QStringLiteral("gg"), type)
               && Fixture::type(prices(), row, QStringLiteral("bzj"), price) && prices()->acceptText();
    }

    // What another PC reads: "xydwbh|xydwmc|jc" of every unit, by key (null read as empty).
    QStringList storedUnits() const
    {
        return rows(QStringLiteral("SELECT xydwbh, xydwmc, jc FROM u_xydwb ORDER BY u_id"), 3);
    }
    // "xydwbh|xydwmc|qsrq|cjrq|gg|bzj" of every price, by key.
    QStringList storedPrices() const
    {
        return rows(QStringLiteral("SELECT xydwbh, xydwmc, qsrq, cjrq, gg, bzj FROM u_xyfjb ORDER BY u_id"), 6);
    }
    QStringList rows(const QString &sql, int columns) const
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList all;
        for (const Row &row : other.select(sql)) {
            QStringList cells;
            for (int c = 0; c < columns; ++c) {
                const QVariant v = row.value(c);
                cells << (row.columns().at(c) == QLatin1String("bzj") ? Money::fromVariant(v).toShortText() : v.toString());
            }
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }
    // The list's rows in the same form as shown.
    static QStringList shown(dw::DataWindow *list, const QStringList &columns)
    {
        QStringList all;
        for (int row = 1; row <= list->rowCount(); ++row) {
            QStringList cells;
            for (const QString &column : columns)
                cells << (column == QLatin1String("bzj") ? list->store().itemMoney(row, column).toShortText()
                                                         : list->store().itemString(row, column));
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }
    QStringList shownPrices() const
    {
        return shown(prices(), {QStringLiteral("xydwbh"), QStringLiteral("xydwmc"), QStringLiteral("qsrq"), QStringLiteral("cjrq"),
                                QStringLiteral("gg"), QStringLiteral("bzj")});
    }

    // 客房入住 of the contract guest of `unit`, handed over by the registration: the agreed price
    // the window shows for room 101, and what it said; the window is closed again.
    std::pair<QString, QStringList> checkInPrice(const QString &unit)
    {
        if (!run(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ?, 协议单位 = ? WHERE 客人编号 = ?"),
                 {room_prices::kContractStayType, unit, kGuest}))
            return {};
        messages.clear();
        handover::handToRegistration(kGuest, kGuestName);
        QPointer<SheetWindow> checkIn = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_客房入住"), names::w_trans_stay);
        if (!checkIn || !frame_drive::clickRoom(*checkIn, QStringLiteral("101")))
            return {};
        const QString price = child<QLabel>(*checkIn, QStringLiteral("st_21"))->text();
        const QStringList said = messages.texts();
        driver::click(*checkIn, QStringLiteral("cb_6"));
        driver::settle();
        return {price, said};
    }
};

#define REQUIRE_FIXTURE(f)                                                \
    do {                                                                  \
        REQUIRE_DATABASE((f).database);                                   \
        QVERIFY2((f).ready, qPrintable((f).database.sqlca().sqlerrtext)); \
    } while (false)

QStringList headings(dw::DataWindow *list)
{
    QStringList shown;
    const QTableView *view = list->grid();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            shown << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    return shown;
}

} // namespace

class ContractUnitsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { driver::settle(); }

    // The window opens from the menu beside the work window and stays open when another item
    // replaces the work window; it shows every unit and the first unit's prices; the price
    // list's room types are the room types' names; 退出 drops what is pending without asking.
    void opensBesideTheWorkWindow()
    {
        Fixture f({QStringLiteral("02|乙公司|YG"), QStringLiteral("01|甲公司|JG")},
                  {QStringLiteral("02|乙公司|01-01|12-31|标准间|150"), QStringLiteral("01|甲公司|01-01|12-31|标准间|160")});
        REQUIRE_FIXTURE(f);
        QPointer<SheetWindow> work = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_业务员管理"), names::w_ywy);
        QVERIFY(work);
        QVERIFY(f.open());
        QVERIFY(work);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("协议单位管理"));
        QVERIFY(f.window->parentWidget()->parentWidget()->rect().contains(f.window->parentWidget()->geometry()));
        for (QWidget *control : f.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisibleTo(f.window))
                QVERIFY2(f.window->rect().contains(control->geometry()), qPrintable(control->objectName()));
        }
        QCOMPARE(child<QLabel>(*f.window, "st_4")->text(), QStringLiteral("设置协议单位"));
        QCOMPARE(child<QLabel>(*f.window, "st_5")->text(), QStringLiteral("设置协议房价"));
        QCOMPARE(child<QLabel>(*f.window, "st_1")->text(), QStringLiteral("注：在协议单位上双击得到协议房价，日期的输入格式为MM-DD,月月-日日"));
        // Skins off: the frames carry the captions.
        QCOMPARE(child<QGroupBox>(*f.window, "gb_1")->title(), QStringLiteral("操作"));
        QCOMPARE(child<QGroupBox>(*f.window, "gb_2")->title(), QStringLiteral("操作"));
        QVERIFY(!child<QLabel>(*f.window, "st_3")->isVisibleTo(f.window));
        QVERIFY(!child<QLabel>(*f.window, "st_2")->isVisibleTo(f.window));
        const QStringList buttons{"cb_1", "cb_2", "cb_3", "cb_5", "cb_6", "cb_7", "cb_4"};
        const QStringList captions{"增加", "删除", "保存", "增加", "删除", "保存", "退出"};
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(child<QPushButton>(*f.window, buttons[i])->text(), captions[i]);
        QCOMPARE(headings(f.units()), (QStringList{"协议编号", "协议单位名称", "简称", "地址", "电话", "联系人", "联系电话", "邮编"}));
        QCOMPARE(headings(f.prices()), (QStringList{"协议单位名称", "起始日期", "结束日期", "房间规格", "标准价", "钟点价"}));

        QCOMPARE(Fixture::shown(f.units(), {"xydwbh", "xydwmc", "jc"}), (QStringList{"02|乙公司|YG", "01|甲公司|JG"}));
        QCOMPARE(f.units()->getRow(), 1);
        QCOMPARE(f.shownPrices(), QStringList{"02|乙公司|01-01|12-31|标准间|150"});
        auto *types = qobject_cast<QComboBox *>(Fixture::edit(f.prices(), 1, QStringLiteral("gg")));
        QVERIFY(types);
        QStringList offered;
        for (int i = 0; i < types->count(); ++i)
            offered << types->itemText(i);
        QCOMPARE(offered, f.t().selectTexts(QStringLiteral("SELECT 规格名称 FROM 客房规格表")).value_or(QStringList()));
        QCOMPARE(offered.size(), 2);
        // The unit's name in a price row is its unit's, never typed.
        QCOMPARE(Fixture::edit(f.prices(), 1, QStringLiteral("xydwmc")), nullptr);

        // A click elsewhere keeps the prices; a double click shows the unit's.
        f.units()->setRow(2);
        QCOMPARE(f.shownPrices(), QStringList{"02|乙公司|01-01|12-31|标准间|150"});
        QVERIFY(f.showPricesOf(2));
        QCOMPARE(f.shownPrices(), QStringList{"01|甲公司|01-01|12-31|标准间|160"});

        // Another work window replaces the first, not this one.
        QPointer<SheetWindow> other = frame_drive::fromMenu<SheetWindow>(QStringLiteral("m_业务员管理"), names::w_ywy);
        QVERIFY(other);
        QVERIFY(f.window);

        QVERIFY(f.addUnit(QStringLiteral("03"), QStringLiteral("丙公司")));
        f.click("cb_4");
        driver::settle();
        QVERIFY(!f.window);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.storedUnits(), (QStringList{"02|乙公司|YG", "01|甲公司|JG"}));
    }

    // Units and prices added, changed and removed as the operator keys them: numbers and names
    // stored without the blanks around them, the short name in capitals, a new price row of the
    // current unit for the whole year, the questions with Yes preselected, and a price of a unit
    // that is not stored refused.
    void unitsAndPricesAreKept()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QCOMPARE(f.units()->rowCount(), 0);
        f.click("cb_2");  // nothing to remove, nothing asked
        f.click("cb_5");
        QCOMPARE(f.messages.texts(), QStringList{"请先选择协议单位!"});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示："));

        QVERIFY(f.addUnit(QStringLiteral(" 01 "), QStringLiteral(" 远大公司 "), QStringLiteral("yd")));
        QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("lxr"), QStringLiteral("王五")));
        QVERIFY(f.addUnit(QString(), QStringLiteral("无编号公司")));
        // A unit without a number gets no prices.
        f.messages.clear();
        f.click("cb_5");
        QCOMPARE(f.messages.texts(), QStringList{"请先选择协议单位!"});
        QCOMPARE(f.prices()->rowCount(), 0);

        // A price of the first unit before that unit is saved is refused by the price save.
        f.units()->setRow(1);
        QVERIFY(f.addPrice(kStandard, QStringLiteral("150")));
        QCOMPARE(f.shownPrices(), QStringList{"01|远大公司|01-01|12-31|标准间|150"});
        f.messages.clear();
        f.click("cb_7");
        QCOMPARE(f.messages.texts(), QStringList{"协议编号【01】的协议单位尚未保存或已被删除，请先保存协议单位！"});
        QCOMPARE(f.storedPrices(), QStringList());

        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedUnits(), (QStringList{"01|远大公司|YD", "|无编号公司|"}));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT lxr FROM u_xydwb WHERE xydwbh = '01'")).toString(), QStringLiteral("王五"));
        f.click("cb_7");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedPrices(), QStringList{"01|远大公司|01-01|12-31|标准间|150"});

        // A second price, then the first removed; No keeps a row.
        QVERIFY(f.addPrice(kSuite, QStringLiteral("288.5")));
        f.prices()->setRow(1);
        f.messages.answer(2);
        f.click("cb_6");
        QCOMPARE(f.messages.last().title, QStringLiteral("询问:"));
        QCOMPARE(f.messages.last().text, QStringLiteral("确认要删除当前协议房价记录吗?"));
        QCOMPARE(f.messages.last().defaultButton, 1);
        QCOMPARE(f.prices()->rowCount(), 2);
        f.messages.answer(1);
        f.click("cb_6");
        f.messages.clear();
        f.click("cb_7");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedPrices(), QStringList{"01|远大公司|01-01|12-31|豪华套房|288.5"});

        // The unit without a number removed and saved.
        f.units()->setRow(2);
        f.messages.answer(1);
        f.click("cb_2");
        QCOMPARE(f.messages.last().text, QStringLiteral("确认要删除当前协议单位记录吗?"));
        QCOMPARE(f.messages.last().defaultButton, 1);
        f.click("cb_3");
        QCOMPARE(f.storedUnits(), QStringList{"01|远大公司|YD"});
        QCOMPARE(f.storedPrices(), QStringList{"01|远大公司|01-01|12-31|豪华套房|288.5"});
    }

    // Two units may not share a number or a name, blanks around them ignored and empty ones
    // aside: the save names the first repeated value and writes nothing; the list keeps what
    // was typed, and once corrected saves.
    void repeatedNumbersAndNamesAreRefused_data()
    {
        QTest::addColumn<QString>("number");   // of the unit added
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("renamed");  // the stored unit's new name ("" unchanged)
        QTest::addColumn<QString>("refusal");  // empty: saved
        QTest::newRow("a stored name with blanks") << "02" << " 甲公司 " << "" << "协议单位名称【甲公司】重复！";
        QTest::newRow("a stored number with blanks") << " 01" << "乙公司" << "" << "协议编号【01】重复！";
        QTest::newRow("both: the name told") << "01" << "甲公司" << "" << "协议单位名称【甲公司】重复！";
        QTest::newRow("a stored unit renamed to it") << "02" << "乙公司" << "乙公司" << "协议单位名称【乙公司】重复！";
        QTest::newRow("the name a stored unit gives up") << "02" << "甲公司" << "丁公司" << "";
        QTest::newRow("empty numbers") << "" << "乙公司" << "" << "";
    }
    void repeatedNumbersAndNamesAreRefused()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, renamed);
        QFETCH(QString, refusal);
        Fixture f({QStringLiteral("01|甲公司|JG"), QStringLiteral("|丙公司|BG")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.addUnit(number, name));
        if (!renamed.isEmpty())
            QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), renamed));
        f.click("cb_3");
        if (refusal.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList());
            QCOMPARE(f.storedUnits().size(), 3);
            QCOMPARE(f.storedUnits().last(), QStringLiteral("%1|%2|").arg(number.trimmed(), name.trimmed()));
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.storedUnits(), (QStringList{"01|甲公司|JG", "|丙公司|BG"}));
        QCOMPARE(f.units()->rowCount(), 3);
        QCOMPARE(f.units()->store().rowStatus(3), dw::RowStatus::NewModified);

        QVERIFY(Fixture::type(f.units(), 3, QStringLiteral("xydwbh"), QStringLiteral("09")));
        QVERIFY(Fixture::type(f.units(), 3, QStringLiteral("xydwmc"), QStringLiteral("戊公司")));
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedUnits().last(), QStringLiteral("09|戊公司|"));
    }

    // Two PCs add a unit of the same number or name at the same moment: this PC's save waits for
    // the other's, then the database refuses it; nothing of it is written and the list keeps it.
    void twoPcsTakingOneNumberOrName_data()
    {
        QTest::addColumn<QString>("number");  // taken by the other PC
        QTest::addColumn<QString>("name");
        QTest::newRow("the name") << "08" << "远大公司 ";
        QTest::newRow("the number") << " 01" << "另一公司";
    }
    void twoPcsTakingOneNumberOrName()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Fixture f({QStringLiteral("05|老公司|LG")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.addUnit(QStringLiteral("01"), QStringLiteral("远大公司")));
        QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), QStringLiteral("老公司二")));  // written before the refused insert

        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            return op.execute(QStringLiteral("INSERT INTO u_xydwb (xydwbh, xydwmc) VALUES (?, ?)"), {number, name}, kSaveFailed);
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.click("cb_3");
        QVERIFY2(other.finish(), "the save did not wait for the other PC's unit");

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误："));
        QVERIFY(f.messages.last().text.startsWith(kSaveFailed + QLatin1Char('\n')));
        QCOMPARE(f.storedUnits(), (QStringList{"05|老公司|LG", QStringLiteral("%1|%2|").arg(number, name)}));
        QCOMPARE(Fixture::shown(f.units(), {"xydwbh", "xydwmc"}), (QStringList{"05|老公司二", "01|远大公司"}));
        QCOMPARE(f.units()->store().rowStatus(2), dw::RowStatus::NewModified);
    }

    // A unit's rename on one PC and a new price of the unit on another, at the same moment: the
    // later save waits for the earlier; a rename carries the price saved before it, a price
    // saved after a rename is refused, and no price is left under the old number.
    void renameAndPriceOnTwoPcs_data()
    {
        QTest::addColumn<bool>("renameElsewhere");  // else the price is saved elsewhere
        QTest::newRow("renamed elsewhere, price saved here") << true;
        QTest::newRow("price saved elsewhere, renamed here") << false;
    }
    void renameAndPriceOnTwoPcs()
    {
        QFETCH(bool, renameElsewhere);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Fixture f({QStringLiteral("01|甲公司|JG")}, {QStringLiteral("01|甲公司|01-01|12-31|标准间|160")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        const auto elsewhere = [&](Operation &op) {
            // What the other PC's window writes first: the unit's row, locked.
            if (renameElsewhere)
                return op.execute(QStringLiteral("UPDATE u_xydwb SET xydwbh = '11', xydwmc = '甲集团' WHERE xydwbh = '01'"), {}, kSaveFailed)
                       && op.execute(QStringLiteral("UPDATE u_xyfjb SET xydwbh = '11', xydwmc = '甲集团' WHERE xydwbh = '01'"), {},
                                     kSaveFailed);
            return op.execute(QStringLiteral("UPDATE u_xydwb SET xydwbh = xydwbh WHERE xydwbh = '01'"), {}, kSaveFailed)
                   && op.execute(QStringLiteral("INSERT INTO u_xyfjb (xydwbh, xydwmc, qsrq, cjrq, gg, bzj) "
                                                "VALUES ('01', '甲公司', '01-01', '12-31', '豪华套房', 300)"),
                                 {}, kSaveFailed);
        };
        if (renameElsewhere) {
            QVERIFY(f.addPrice(kSuite, QStringLiteral("300")));
        } else {
            QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwbh"), QStringLiteral("11")));
            QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), QStringLiteral("甲集团")));
        }
        OtherPc other(f.database.connectionSpec(), elsewhere);
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.click(renameElsewhere ? "cb_7" : "cb_3");
        QVERIFY2(other.finish(), "the save did not wait for the other PC");

        if (renameElsewhere) {
            QCOMPARE(f.messages.texts(), QStringList{"协议编号【01】的协议单位尚未保存或已被删除，请先保存协议单位！"});
            QCOMPARE(f.storedPrices(), QStringList{"11|甲集团|01-01|12-31|标准间|160"});
        } else {
            QCOMPARE(f.messages.texts(), QStringList());
            QCOMPARE(f.storedPrices(), (QStringList{"11|甲集团|01-01|12-31|标准间|160", "11|甲集团|01-01|12-31|豪华套房|300"}));
        }
        QCOMPARE(f.storedUnits(), QStringList{"11|甲集团|JG"});
    }

    // A save that renames, renumbers or removes a unit carries its prices along in the same
    // transaction (those listed under its number and those check-in finds by its name); the
    // other unit's prices stay, and the price list shows the unit's prices as they are now.
    void aUnitsPricesFollowIt_data()
    {
        QTest::addColumn<QString>("number");  // typed over 01 (empty: removed)
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("prices");
        const QString other = QStringLiteral("02|乙公司|01-01|12-31|标准间|150");
        QTest::newRow("renamed") << "01" << "甲集团"
                                 << QStringList{"01|甲集团|01-01|06-30|标准间|160", other, "01|甲集团|07-01|12-31|标准间|170"};
        QTest::newRow("renumbered") << "11" << "甲公司"
                                    << QStringList{"11|甲公司|01-01|06-30|标准间|160", other, "11|甲公司|07-01|12-31|标准间|170"};
        QTest::newRow("both") << "11" << "甲集团"
                              << QStringList{"11|甲集团|01-01|06-30|标准间|160", other, "11|甲集团|07-01|12-31|标准间|170"};
        QTest::newRow("removed") << "" << "" << QStringList{other};
    }
    void aUnitsPricesFollowIt()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, prices);
        // The second price row of 甲公司 stands under no number: check-in finds it by the name.
        Fixture f({QStringLiteral("01|甲公司|JG"), QStringLiteral("02|乙公司|YG")},
                  {QStringLiteral("01|甲公司|01-01|06-30|标准间|160"), QStringLiteral("02|乙公司|01-01|12-31|标准间|150"),
                   QStringLiteral("|甲公司|07-01|12-31|标准间|170")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        if (number.isEmpty()) {
            f.units()->setRow(1);
            f.messages.answer(1);
            f.click("cb_2");
        } else {
            QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwbh"), number));
            QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), name));
        }
        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedPrices(), prices);
        // The price list shows the first unit's prices as stored now.
        QStringList listed;
        for (const QString &price : std::as_const(prices)) {
            if (!number.isEmpty() && price.startsWith(number + QLatin1Char('|')))
                listed << price;
        }
        QCOMPARE(f.shownPrices(), listed);
        // Check-in finds the prices by the new name only; the old name finds none.
        const room_prices::ContractPrice old = room_prices::contractPrice(f.t(), QStringLiteral("甲公司"), kStandard,
                                                                          room_prices::Pricing::ByDay, QDate(2027, 3, 1));
        QCOMPARE(old.price.has_value(), name == QStringLiteral("甲公司"));
    }

    // A fault at every statement of a save that renames one unit and removes another: nothing
    // is written, prices included, and the list keeps every change for the next save.
    void aFailedSaveLeavesUnitsAndPrices()
    {
        Fixture f({QStringLiteral("01|甲公司|JG"), QStringLiteral("02|乙公司|YG")},
                  {QStringLiteral("01|甲公司|01-01|12-31|标准间|160"), QStringLiteral("02|乙公司|01-01|12-31|标准间|150")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), QStringLiteral("甲集团")));
        f.units()->setRow(2);
        f.messages.answer(1);
        f.click("cb_2");
        f.units()->acceptText();

        const faults::Result swept = faults::sweep(f.t(), [&] {
            f.messages.clear();
            f.click("cb_3");
        }, [&](const QString &where) {
            const bool told = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误：")
                              && f.messages.last().text.startsWith(kSaveFailed);
            if (!told)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return told && f.units()->rowCount() == 1 && f.units()->store().deletedCount() == 1
                   && f.units()->store().rowStatus(1) == dw::RowStatus::DataModified;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.storedUnits(), QStringList{"01|甲集团|JG"});
        QCOMPARE(f.storedPrices(), QStringList{"01|甲集团|01-01|12-31|标准间|160"});
    }

    // A fault at every statement of a price save that changes one price and adds another:
    // nothing is written, and the list keeps both as typed for the next save.
    void aFailedPriceSaveKeepsThePrices()
    {
        Fixture f({QStringLiteral("01|甲公司|JG")}, {QStringLiteral("01|甲公司|01-01|12-31|标准间|160")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(Fixture::type(f.prices(), 1, QStringLiteral("bzj"), QStringLiteral("170")));
        QVERIFY(f.addPrice(kSuite, QStringLiteral("288.5")));
        const QStringList typed = f.shownPrices();
        QCOMPARE(typed, (QStringList{"01|甲公司|01-01|12-31|标准间|170", "01|甲公司|01-01|12-31|豪华套房|288.5"}));

        const faults::Result swept = faults::sweep(f.t(), [&] {
            f.messages.clear();
            f.click("cb_7");
        }, [&](const QString &where) {
            const bool told = f.messages.count() == 1 && f.messages.last().title == QStringLiteral("错误：")
                              && f.messages.last().text.startsWith(kSaveFailed);
            const bool kept = f.shownPrices() == typed && f.prices()->store().rowStatus(2) == dw::RowStatus::NewModified;
            if (!told || !kept)
                qWarning("%s: %s / %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))),
                         qPrintable(f.shownPrices().join(QLatin1String(" / "))));
            return told && kept;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedPrices(), typed);
    }

    // A control character pasted into a unit's cell, or committed by an input method, is left
    // out with the message: the unit is saved without it, and the list's later saves go on.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("how");  // "paste" with Ctrl+V, "input" from an input method
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        const QChar nul(0);
        QTest::newRow("a NUL pasted into the name") << "xydwmc" << "paste" << QStringLiteral("乙") + nul + QStringLiteral("公司")
                                                    << QStringLiteral("乙公司");
        QTest::newRow("control characters pasted into the address")
            << "dz" << "paste" << QStringLiteral("北京路\x01\x1b 8号\x7f") << QStringLiteral("北京路 8号");
        QTest::newRow("a tab and a line break pasted into the phone") << "dh" << "paste" << QStringLiteral("8888\t6666\r\n")
                                                                      << QStringLiteral("88886666");
        QTest::newRow("a control character from the input method") << "lxr" << "input" << QStringLiteral("王\x02五")
                                                                    << QStringLiteral("王五");
    }
    void controlCharactersAreRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        Fixture f({QStringLiteral("01|甲公司|JG")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.addUnit(QStringLiteral("02"), QStringLiteral("乙公司")));
        auto *cell = qobject_cast<QLineEdit *>(Fixture::edit(f.units(), 2, column));
        QVERIFY(cell);
        cell->selectAll();
        if (how == QLatin1String("paste"))
            QVERIFY(driver::paste(cell, entered));
        else
            QVERIFY(driver::commitInput(cell, entered));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList{text::kNotEncodable});
        QCOMPARE(f.messages.last().title, text::kNotEncodableTitle);
        QCOMPARE(cell->text(), kept);

        f.messages.clear();
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT %1 FROM u_xydwb WHERE xydwbh = '02'").arg(column)).toString(), kept);
        QVERIFY(f.addUnit(QStringLiteral("03"), QStringLiteral("丙公司")));
        QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("lxr"), QStringLiteral("赵六")));
        f.click("cb_3");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedUnits(), (QStringList{"01|甲公司|JG", "02|乙公司|", "03|丙公司|"}));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT lxr FROM u_xydwb WHERE xydwbh = '01'")).toString(), QStringLiteral("赵六"));
    }

    // The days of a price are "MM-DD" days, checked when the prices are saved (blanks around
    // them dropped); a range over the new year is one.
    void priceDaysAreCheckedAtSave_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("refusal");  // empty: saved
        const QString wrong = QStringLiteral("第1行的%1【%2】不是有效日期，日期的输入格式为MM-DD,月月-日日！");
        QTest::newRow("over the new year") << "12-01" << "02-28" << "";
        QTest::newRow("a leap day, blanks around") << " 02-29 " << "03-01" << "";
        QTest::newRow("one digit") << "1-5" << "12-31" << wrong.arg("起始日期", "1-5");
        QTest::newRow("no such month") << "01-01" << "13-01" << wrong.arg("结束日期", "13-01");
        QTest::newRow("no such day") << "02-30" << "12-31" << wrong.arg("起始日期", "02-30");
        QTest::newRow("a date") << "2027-01-01" << "12-31" << wrong.arg("起始日期", "2027-01-01");
        QTest::newRow("empty") << "01-01" << "" << wrong.arg("结束日期", "");
    }
    void priceDaysAreCheckedAtSave()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, refusal);
        Fixture f({QStringLiteral("01|甲公司|JG")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.addPrice(kStandard, QStringLiteral("160")));
        QVERIFY(Fixture::type(f.prices(), 1, QStringLiteral("qsrq"), from));
        QVERIFY(Fixture::type(f.prices(), 1, QStringLiteral("cjrq"), to));
        f.click("cb_7");
        if (!refusal.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList{refusal});
            QCOMPARE(f.storedPrices(), QStringList());
            QCOMPARE(f.prices()->store().rowStatus(1), dw::RowStatus::NewModified);
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedPrices(), QStringList{QStringLiteral("01|甲公司|%1|%2|标准间|160").arg(from.trimmed(), to.trimmed())});
    }

    // Enter walks a list's columns in the order of its query, in the same row, from the cell
    // shown or typed in: the units' 简称 is skipped, and the last column stays.
    void enterWalksTheQueryOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("to");
        QTest::newRow("number to name") << "dw_1" << "xydwbh" << false << "xydwmc";
        QTest::newRow("name to address, typing") << "dw_1" << "xydwmc" << true << "dz";
        QTest::newRow("contact phone to postcode") << "dw_1" << "lxrdh" << false << "yb";
        QTest::newRow("postcode stays") << "dw_1" << "yb" << true << "yb";
        QTest::newRow("short name stays") << "dw_1" << "jc" << false << "jc";
        QTest::newRow("end day to room type, typing") << "dw_2" << "cjrq" << true << "gg";
        QTest::newRow("hourly price stays") << "dw_2" << "zdj" << false << "zdj";
    }
    void enterWalksTheQueryOrder()
    {
        QFETCH(QString, list);
        QFETCH(QString, from);
        QFETCH(bool, typing);
        QFETCH(QString, to);
        Fixture f({QStringLiteral("01|甲公司|JG")}, {QStringLiteral("01|甲公司|01-01|12-31|标准间|160")});
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        auto *grid = child<dw::DataWindow>(*f.window, list);
        QWidget *editor = Fixture::edit(grid, 1, from);
        QVERIFY(editor);
        if (typing) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            grid->acceptText();
            QTest::keyClick(grid->grid(), Qt::Key_Return);
        }
        driver::settle();
        QCOMPARE(grid->getColumnName(), to);
        QCOMPARE(grid->getRow(), 1);
    }

    // Check-in reads what the window saved: the agreed price of a range over the new year on a
    // January day, the price under the unit's new name after a rename, and none once the unit
    // is removed.
    void checkInReadsTheSavedPrice()
    {
        Fixture f;
        REQUIRE_FIXTURE(f);
        QVERIFY(f.open());
        QVERIFY(f.addUnit(QStringLiteral("01"), QStringLiteral("远大公司"), QStringLiteral("YD")));
        f.click("cb_3");
        QVERIFY(f.addPrice(kStandard, QStringLiteral("188")));
        QVERIFY(Fixture::type(f.prices(), 1, QStringLiteral("qsrq"), QStringLiteral("12-01")));
        QVERIFY(Fixture::type(f.prices(), 1, QStringLiteral("cjrq"), QStringLiteral("02-28")));
        f.click("cb_7");
        QCOMPARE(f.messages.texts(), QStringList());

        auto [price, said] = f.checkInPrice(QStringLiteral("远大公司"));
        QCOMPARE(said, QStringList());
        QCOMPARE(Money::parseOrZero(price), Money::fromYuan(188));

        // Renamed in the window, still open beside the check-in.
        QVERIFY(f.window);
        QVERIFY(Fixture::type(f.units(), 1, QStringLiteral("xydwmc"), QStringLiteral("远大集团")));
        f.click("cb_3");
        std::tie(price, said) = f.checkInPrice(QStringLiteral("远大集团"));
        QCOMPARE(said, QStringList());
        QCOMPARE(Money::parseOrZero(price), Money::fromYuan(188));
        std::tie(price, said) = f.checkInPrice(QStringLiteral("远大公司"));
        QCOMPARE(said, QStringList{room_prices::kNoContractPrice});

        QVERIFY(f.window);
        f.messages.answer(1);
        f.click("cb_2");
        f.click("cb_3");
        QCOMPARE(f.storedPrices(), QStringList());
        std::tie(price, said) = f.checkInPrice(QStringLiteral("远大集团"));
        QCOMPARE(said, QStringList{room_prices::kNoContractPrice});
        QCOMPARE(Money::parseOrZero(price), Money());
    }
};

QTEST_MAIN(ContractUnitsTest)
#include "tst_w_xydwgl.moc"
