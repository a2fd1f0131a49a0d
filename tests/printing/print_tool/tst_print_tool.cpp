#include "member_desk.h"
#include "members/onecard/names.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/operation.h"
#include "printing/print_tool/column_list.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "printing/print_tool/w_printtool.h"
#include "recording_printer.h"
#include "spreadsheet_file.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

// The print tool as the operator reaches it: 一卡通管理 with cards listed, then 打印. Its column
// list, marks, zoom and display switches, direct print and save, the caller's list left as it
// is and followed live, and the usage log.
namespace {

const QString kTicked = QStringLiteral("√");
const QString kUnticked = QStringLiteral("  ");

// The manager's list columns, left to right, with their headings.
const QStringList kListColumns{"hybh", "hyxm", "hyklx", "dqzt", "dqjf", "czje", "cs", "sbbm", "xfje",
                               "xfcs", "bdjf", "bdxf", "bdcs", "hydj", "hyxb", "csrq", "lxdh", "bz"};
const QStringList kListHeadings{"会员卡号", "会员姓名", "会员卡类型", "当前状态", "当前积分", "储蓄卡金额",
                                "计次卡余次", "计次商品", "累计消费", "累计次数", "本店积分", "本店消费",
                                "本店次数", "会员等级", "会员性别", "出生日期", "联系电话", "备 注"};

// Cards 1001, 1002, ... with the holders given.
void addCards(member_desk::Desk &desk, const QStringList &holders, int first = 1001)
{
    Transaction &members = desk.sqlhy();
    for (int i = 0; i < holders.size(); ++i)
        QVERIFY2(members.execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs) "
                                                "VALUES (?, ?, '储值卡', '可供', 0, 0, 0, '普通', 0, 0)"),
                                 {QString::number(first + i), holders.at(i)}),
                 qPrintable(members.sqlerrtext));
    QVERIFY(members.commit());
}

QStringList manyHolders(int count)
{
    QStringList holders;
    for (int i = 1; i <= count; ++i)
        holders << QStringLiteral("客人%1").arg(i);
    return holders;
}

dw::DataWindow *managerList(const QWidget &manager)
{
    return driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
}

w_printtool *openTool()
{
    return windows::find<w_printtool>(QString::fromLatin1(names::w_printtool));
}

// 一卡通管理, then 打印: `play` gets the manager and the print tool once the tool has filled
// itself (its opening runs after it is shown). False when the tool did not come up.
bool inPrintTool(member_desk::Desk &desk, const std::function<void(ResponseWindow &, w_printtool &)> &play)
{
    bool reached = false;
    desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
        if (!driver::click(manager, QStringLiteral("cb_9")))
            return;
        QPointer<w_printtool> tool = openTool();
        if (!tool || !QTest::qWaitFor([&] { return !tool || tool->idw_parm; }) || !tool)
            return;
        reached = true;
        play(manager, *tool);
    });
    return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && reached;
}

dw::DataWindow *columnList(const w_printtool &tool)
{
    return driver::child<dw::DataWindow>(tool, QStringLiteral("dw_1"));
}

print_tool::ReportCopy *copyOf(const w_printtool &tool)
{
    return driver::child<print_tool::ReportCopy>(tool, QStringLiteral("dw_2"));
}

QStringList listed(const dw::DataStore &list, const char *column)
{
    QStringList values;
    for (int row = 1; row <= list.rowCount(); ++row)
        values << list.itemString(row, QString::fromLatin1(column));
    return values;
}

// The objects the list holds unticked, in the list's order.
QStringList unticked(const dw::DataStore &list)
{
    QStringList names;
    for (int row = 1; row <= list.rowCount(); ++row) {
        if (list.itemLong(row, QStringLiteral("iselected")) != 1)
            names << list.itemString(row, QStringLiteral("cdataname"));
    }
    return names;
}

int rowOf(const dw::DataStore &list, const QString &object)
{
    return list.find(dw::where(QStringLiteral("cdataname"), dw::Op::Eq, object));
}

// A click on a cell of the column list as the operator does it; row 0 clicks the empty area
// below the last row.
bool clickList(const w_printtool &tool, int row, const QString &column)
{
    dw::DataWindow *list = columnList(tool);
    QTableView *view = list->grid();
    const int shownColumn = list->store().columnNumber(QStringLiteral("cdisplayname")) - 1;
    // The part of the cell the list shows (a long name runs on past its right edge).
    QRect cell;
    if (row > 0) {
        cell = view->visualRect(view->model()->index(row - 1, list->store().columnNumber(column) - 1));
    } else {
        cell = view->visualRect(view->model()->index(list->rowCount() - 1, shownColumn));
        cell.translate(0, cell.height());
    }
    cell &= view->viewport()->rect();
    if (cell.isEmpty())
        return false;
    const QPoint at = cell.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    driver::settle();
    return true;
}

// What the operator sees of the report's columns: width and whether the heading shows.
struct Shown {
    int width;
    bool heading;
    bool operator==(const Shown &) const = default;
};

QList<Shown> columnsOf(const dw::DataStore &report, const QStringList &objects)
{
    QList<Shown> shown;
    for (const QString &object : objects) {
        const dw::Column *column = report.definition().findColumn(object);
        shown.append(column ? Shown{column->widthPx, column->headingShown} : Shown{-1, false});
    }
    return shown;
}

// The list and the copy agree: every mark is "√" with 1 or two blanks with 0, a ticked column
// has its width of open and its heading, an unticked one no width and no heading.
bool copyFollowsMarks(const w_printtool &tool, const char *step)
{
    const dw::DataStore &list = columnList(tool)->store();
    const dw::DataStore &report = copyOf(tool)->store();
    for (int row = 1; row <= list.rowCount(); ++row) {
        const QString object = list.itemString(row, QStringLiteral("cdataname"));
        const bool ticked = list.itemLong(row, QStringLiteral("iselected")) == 1;
        const QString where = QStringLiteral("%1, %2").arg(QLatin1String(step), object);
        if (!QTest::qCompare(list.itemString(row, QStringLiteral("bz")), ticked ? kTicked : kUnticked, "mark", "expected",
                             qPrintable(where), __LINE__))
            return false;
        const Shown expected{ticked ? list.itemString(row, QStringLiteral("width_x")).toInt() : 0, ticked};
        if (!QTest::qVerify(columnsOf(report, {object}).first() == expected, "the copy's column", qPrintable(where),
                            __FILE__, __LINE__))
            return false;
    }
    return true;
}

QString zoomBox(const w_printtool &tool)
{
    return driver::child<QLineEdit>(tool, QStringLiteral("em_1"))->text();
}

void typeZoom(const w_printtool &tool, const QString &text)
{
    auto *box = driver::child<QLineEdit>(tool, QStringLiteral("em_1"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    driver::type(box, text);
    driver::leave(box);
}

void arrow(const w_printtool &tool, QAbstractSlider::SliderAction action)
{
    driver::child<QScrollBar>(tool, QStringLiteral("vsb_1"))->triggerAction(action);
    driver::settle();
}

// The characters a PDF file prints, read from its fonts' maps to Unicode (which the PDF writer
// leaves uncompressed).
QString printedCharacters(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString content = QString::fromLatin1(file.readAll());
    static const QRegularExpression block(QStringLiteral("beginbf(range|char)(.*?)endbf"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    QString printed;
    for (auto found = block.globalMatch(content); found.hasNext();) {
        const auto entries = found.next();
        const bool range = entries.captured(1) == QLatin1String("range");
        for (const QString &line : entries.captured(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QList<uint> codes;
            for (auto token = hex.globalMatch(line); token.hasNext();)
                codes << token.next().captured(1).toUInt(nullptr, 16);
            if (!range && codes.size() == 2) {
                printed += QChar(char16_t(codes.at(1)));
            } else if (range && line.contains(QLatin1Char('['))) {
                for (qsizetype i = 2; i < codes.size(); ++i)
                    printed += QChar(char16_t(codes.at(i)));
            } else if (range && codes.size() == 3) {
                for (uint c = codes.at(2); c <= codes.at(2) + codes.at(1) - codes.at(0); ++c)
                    printed += QChar(char16_t(c));
            }
        }
    }
    return printed;
}

// Which of these characters a printed PDF holds.
QString printedOf(const QString &pdf, const QString &characters)
{
    const QString printed = printedCharacters(pdf);
    QString held;
    for (const QChar c : characters) {
        if (printed.contains(c))
            held += c;
    }
    return held;
}

QDateTime at(int hour, int minute)
{
    return QDateTime(member_desk::kToday, QTime(hour, minute));
}

// The usage log as another PC reads it: "opened–closed" per row, in order.
QStringList usageLog(member_desk::Desk &desk)
{
    QStringList rows;
    const int count = desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_log")).toInt();
    for (int n = 0; n < count; ++n) {
        const QVariant in = desk.database.scalar(QStringLiteral("SELECT dActeIn FROM tbl_log ORDER BY iLog_id LIMIT 1 OFFSET ?"), {n});
        const QVariant out = desk.database.scalar(QStringLiteral("SELECT dActeOut FROM tbl_log ORDER BY iLog_id LIMIT 1 OFFSET ?"), {n});
        rows << in.toDateTime().toString(QStringLiteral("HH:mm")) + QLatin1Char('-')
                    + (out.isNull() ? QString() : out.toDateTime().toString(QStringLiteral("HH:mm")));
    }
    return rows;
}

} // namespace

class PrintToolTest : public QObject {
    Q_OBJECT
private slots:
    // The list holds the manager's shown columns, the one furthest right first, each with its
    // heading, its place and width of open, ticked; the copy shows the manager's rows.
    void columnListOfTheManagersList()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三"), QStringLiteral("李四")});
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            QCOMPARE(tool.windowTitle(), QStringLiteral("打印（预览）窗口"));
            const dw::DataStore &list = columnList(tool)->store();
            QStringList columns = kListColumns;
            QStringList headings = kListHeadings;
            std::reverse(columns.begin(), columns.end());
            std::reverse(headings.begin(), headings.end());
            QCOMPARE(listed(list, "cdataname"), columns);
            QCOMPARE(listed(list, "cdisplayname"), headings);
            QCOMPARE(listed(list, "bz"), QStringList(columns.size(), kTicked));
            QCOMPARE(listed(list, "iselected"), QStringList(columns.size(), QStringLiteral("1")));
            // Places and widths as the manager's list lays its columns out.
            const dw::Definition &caller = managerList(manager)->store().definition();
            int x = 0;
            for (int i = 0; i < kListColumns.size(); ++i) {
                const int row = rowOf(list, kListColumns.at(i));
                QCOMPARE(list.itemLong(row, QStringLiteral("x")), qint64(x));
                QCOMPARE(list.itemString(row, QStringLiteral("width_x")),
                         QString::number(caller.findColumn(kListColumns.at(i))->widthPx));
                x += caller.findColumn(kListColumns.at(i))->widthPx;
            }
            const dw::DataStore &report = copyOf(tool)->store();
            QVERIFY(report.sharesRowsWith(managerList(manager)->store()));
            QCOMPARE(report.rowCount(), 2);
            QCOMPARE(copyOf(tool)->grid()->grid()->model()->rowCount(), 2);
            QCOMPARE(desk.messages.count(), 0);
        }));
    }

    // Of a report's objects the list takes the shown columns and computed fields of the detail
    // band, the heading its "_t" text ("!" when it has none), the one furthest right first;
    // unticking squeezes an object and hides its heading, ticking restores the widths of open,
    // and objects not listed stay as they came.
    void columnListOfAHandMadeReport()
    {
        dw::Definition definition(QStringLiteral("d_hand_made"));
        definition.column(dw::Column(QStringLiteral("code")).heading(QStringLiteral("编号")).width(60))
            .column(dw::Column(QStringLiteral("secret")).heading(QStringLiteral("密码")).width(70).hidden())
            .column(dw::Column(QStringLiteral("name")).heading(QStringLiteral("姓名")).width(80))
            .text(QStringLiteral("t_title"), QStringLiteral("标题"))
            .text(QStringLiteral("total_t"), QStringLiteral("合计"));
        const auto computed = [](const char *name, dw::Band band, qreal x, qreal width, bool visible = true) {
            dw::Computed c;
            c.name = QString::fromLatin1(name);
            c.band = band;
            c.expression = [](const dw::Scope &) { return QVariant(1); };
            c.rect = QRectF(x, 0, width, 24);
            c.visible = visible;
            return c;
        };
        definition.computed(computed("total", dw::Band::Detail, 400, 90))
            .computed(computed("mark", dw::Band::Detail, 300, 50))
            .computed(computed("unseen", dw::Band::Detail, 500, 40, false))
            .computed(computed("sum_all", dw::Band::Summary, 600, 40));
        dw::DataStore caller(definition);
        caller.insertRow();

        print_tool::ReportCopy copy;
        copy.shareRowsOf(caller);
        dw::DataStore list(print_tool::d_printtool_columns());
        print_tool::fillColumnList(list, copy);
        QCOMPARE(listed(list, "cdataname"), (QStringList{"total", "mark", "name", "code"}));
        QCOMPARE(listed(list, "cdisplayname"), (QStringList{"合计", "!", "姓名", "编号"}));
        QCOMPARE(listed(list, "x"), (QStringList{"400", "300", "60", "0"}));
        QCOMPARE(listed(list, "width_x"), (QStringList{"90", "50", "80", "60"}));
        QCOMPARE(listed(list, "bz"), QStringList(4, kTicked));

        const dw::Definition &layout = copy.store().definition();
        const auto state = [&] {
            return QStringList{QString::number(layout.findComputed(QStringLiteral("total"))->rect.width()),
                               QString::number(layout.findComputed(QStringLiteral("mark"))->rect.width()),
                               QString::number(layout.findColumn(QStringLiteral("code"))->widthPx),
                               layout.findColumn(QStringLiteral("code"))->headingShown ? "heading" : "no heading",
                               layout.texts().at(1).visible ? "合计 shown" : "合计 hidden",
                               layout.texts().at(0).visible ? "标题 shown" : "标题 hidden",
                               QString::number(layout.findColumn(QStringLiteral("secret"))->widthPx),
                               layout.findComputed(QStringLiteral("unseen"))->visible ? "unseen shown" : "unseen hidden"};
        };
        for (const QString &object : {QStringLiteral("total"), QStringLiteral("mark"), QStringLiteral("code")})
            print_tool::mark(list, rowOf(list, object), false);
        print_tool::applyColumnList(list, copy);
        QCOMPARE(state(), (QStringList{"0", "0", "0", "no heading", "合计 hidden", "标题 shown", "70", "unseen hidden"}));
        QCOMPARE(listed(list, "bz"), (QStringList{kUnticked, kUnticked, kTicked, kUnticked}));
        for (int row = 1; row <= list.rowCount(); ++row)
            print_tool::mark(list, row, true);
        print_tool::applyColumnList(list, copy);
        QCOMPARE(state(), (QStringList{"90", "50", "60", "heading", "合计 shown", "标题 shown", "70", "unseen hidden"}));
        // The caller's layout never moved.
        QCOMPARE(caller.definition().findComputed(QStringLiteral("total"))->rect.width(), 90.0);
        QCOMPARE(caller.definition().findColumn(QStringLiteral("code"))->widthPx, 60);

        // A report with nothing printable in its detail band lists nothing.
        dw::DataStore bare(dw::Definition(QStringLiteral("d_bare")).text(QStringLiteral("t_1"), QStringLiteral("标题")));
        print_tool::ReportCopy bareCopy;
        bareCopy.shareRowsOf(bare);
        dw::DataStore empty(print_tool::d_printtool_columns());
        print_tool::fillColumnList(empty, bareCopy);
        QCOMPARE(empty.rowCount(), 0);
    }

    // 全选, 全清, 反选 and clicks on the list change the marks and at once the copy's columns;
    // a click on a name re-applies without a change, one below the last row does nothing. The
    // manager's own list keeps its layout throughout.
    void marksChooseThePrintedColumns()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三"), QStringLiteral("李四")});
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            const dw::DataStore &callerRows = managerList(manager)->store();
            const QList<Shown> callerBefore = columnsOf(callerRows, kListColumns);
            const dw::DataStore &list = columnList(tool)->store();
            const QStringList all = listed(list, "cdataname");
            QStringList allButTwo = all;
            allButTwo.removeAll(QStringLiteral("hyxm"));
            allButTwo.removeAll(QStringLiteral("czje"));
            QStringList allButName = all;
            allButName.removeAll(QStringLiteral("hyxm"));
            const struct {
                const char *step;
                std::function<bool()> act;
                QStringList unticked;
            } steps[] = {
                {"the mark of 会员姓名", [&] { return clickList(tool, rowOf(list, "hyxm"), "bz"); }, {"hyxm"}},
                {"the name 会员姓名", [&] { return clickList(tool, rowOf(list, "hyxm"), "cdisplayname"); }, {"hyxm"}},
                {"the name 储蓄卡金额", [&] { return clickList(tool, rowOf(list, "czje"), "cdisplayname"); }, {"hyxm"}},
                {"the mark of 储蓄卡金额", [&] { return clickList(tool, rowOf(list, "czje"), "bz"); }, {"czje", "hyxm"}},
                {"below the last row", [&] { return clickList(tool, 0, "bz"); }, {"czje", "hyxm"}},
                {"反选", [&] { return driver::click(tool, "cb_3"); }, allButTwo},
                {"反选 again", [&] { return driver::click(tool, "cb_3"); }, {"czje", "hyxm"}},
                {"全清", [&] { return driver::click(tool, "cb_2"); }, all},
                {"the mark of 会员姓名 again", [&] { return clickList(tool, rowOf(list, "hyxm"), "bz"); }, allButName},
                {"全选", [&] { return driver::click(tool, "cb_1"); }, {}},
            };
            for (const auto &step : steps) {
                QVERIFY2(step.act(), step.step);
                QCOMPARE(unticked(list), step.unticked);
                QVERIFY(copyFollowsMarks(tool, step.step));
                QVERIFY2(columnsOf(callerRows, kListColumns) == callerBefore, step.step);
            }
            // The copy's grid shows the squeezed column squeezed, the manager's does not.
            QVERIFY(clickList(tool, rowOf(list, "hyxm"), "bz"));
            const int column = callerRows.columnNumber(QStringLiteral("hyxm")) - 1;
            QCOMPARE(copyOf(tool)->grid()->grid()->columnWidth(column), 0);
            QCOMPARE(managerList(manager)->grid()->columnWidth(column), callerBefore.at(1).width);
        }));
    }

    // The zoom box and its arrows: the arrows work while zoom is off, stop at 10 going down and
    // rise up to the box's five digits; a typed zoom under 10 becomes 10; switching zoom off zooms to 100
    // and keeps the box, switching it on again restores the box's zoom.
    void zoomBoxArrowsAndSwitch()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三")});
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &, w_printtool &tool) {
            auto *box = driver::child<QLineEdit>(tool, QStringLiteral("em_1"));
            auto *arrows = driver::child<QScrollBar>(tool, QStringLiteral("vsb_1"));
            auto *zoomSwitch = driver::child<QCheckBox>(tool, QStringLiteral("cbx_1"));
            const auto down = [&] { arrow(tool, QAbstractSlider::SliderSingleStepAdd); };
            const auto up = [&] { arrow(tool, QAbstractSlider::SliderSingleStepSub); };
            const struct {
                const char *step;
                std::function<void()> act;
                QString box;
                int zoom;
                bool switchedOn;
                bool arrowsShown;
            } steps[] = {
                {"at open", [] {}, "100", 100, false, true},
                {"up while off", up, "101", 101, false, true},
                {"up again", up, "102", 102, false, true},
                {"down while off", [&] { down(); down(); down(); }, "99", 99, false, true},
                {"switched on", [&] { driver::click(zoomSwitch); }, "99", 99, true, true},
                {"5 typed", [&] { typeZoom(tool, QStringLiteral("5")); }, "10", 10, true, true},
                {"down at 10", down, "10", 10, true, true},
                {"up from 10", up, "11", 11, true, true},
                {"down from 11", down, "10", 10, true, true},
                {"0 typed", [&] { typeZoom(tool, QStringLiteral("0")); }, "10", 10, true, true},
                {"up at the box's five digits", [&] { typeZoom(tool, QStringLiteral("99999")); up(); }, "99999", 99999, true, true},
                {"150 typed", [&] { typeZoom(tool, QStringLiteral("150")); }, "150", 150, true, true},
                {"switched off", [&] { driver::click(zoomSwitch); }, "150", 100, false, false},
                {"switched on again", [&] { driver::click(zoomSwitch); }, "150", 150, true, true},
            };
            for (const auto &step : steps) {
                step.act();
                QVERIFY2(zoomBox(tool) == step.box, qPrintable(QStringLiteral("%1: %2").arg(step.step, zoomBox(tool))));
                QVERIFY2(copyOf(tool)->zoom() == step.zoom, step.step);
                QVERIFY2(zoomSwitch->isChecked() == step.switchedOn && box->isEnabled() == step.switchedOn, step.step);
                QVERIFY2(arrows->isVisibleTo(&tool) == step.arrowsShown, step.step);
            }
            QCOMPARE(copyOf(tool)->printOptions().contentZoom, 150);
        }));
    }

    // 打印预览 and 取消预览 take turns on the button and switch the copy's preview; 显示标尺 starts
    // ticked with rulers on; 横向打印 turns the copy's pages landscape and back to portrait, the
    // manager's list untouched.
    void previewRulersAndOrientation()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三")});
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            print_tool::ReportCopy *copy = copyOf(tool);
            auto *preview = driver::child<QPushButton>(tool, QStringLiteral("cb_8"));
            auto *rulers = driver::child<QCheckBox>(tool, QStringLiteral("cbx_3"));
            auto *landscape = driver::child<QCheckBox>(tool, QStringLiteral("cbx_2"));
            QCOMPARE(preview->text(), QStringLiteral("打印预览"));
            QVERIFY(!copy->isPreview());
            QVERIFY(rulers->isChecked() && copy->rulers());
            QVERIFY(!landscape->isChecked() && !copy->isLandscape());

            QVERIFY(driver::click(preview));
            QCOMPARE(preview->text(), QStringLiteral("取消预览"));
            QVERIFY(copy->isPreview());
            QVERIFY(copy->pages()->isVisibleTo(&tool));
            QVERIFY(driver::click(preview));
            QCOMPARE(preview->text(), QStringLiteral("打印预览"));
            QVERIFY(!copy->isPreview());

            QVERIFY(driver::click(rulers));
            QVERIFY(!copy->rulers());
            QVERIFY(driver::click(rulers));
            QVERIFY(copy->rulers());

            QVERIFY(driver::click(landscape));
            QVERIFY(copy->isLandscape());
            QVERIFY(!managerList(manager)->store().printSpec().landscape);
            QVERIFY(driver::click(landscape));
            QVERIFY(!copy->isLandscape());
        }));
    }

    // 直接打印 prints the copy at once as it is set: its chosen columns, orientation and zoom, the
    // pages its preview shows.
    void directPrintPrintsTheCopyAsSet()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        RecordingPrinter printer;
        addCards(desk, manyHolders(120));
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            print_tool::ReportCopy *copy = copyOf(tool);
            const QList<Shown> callerBefore = columnsOf(managerList(manager)->store(), kListColumns);
            QVERIFY(driver::click(tool, QStringLiteral("cb_6")));
            QCOMPARE(printer.jobs().size(), 1);
            QVERIFY(!printer.jobs().at(0).job.landscape);
            const int portraitPages = RecordingPrinter::pdfPageCount(printer.jobs().at(0).pdf);
            QCOMPARE(portraitPages, copy->pages()->pageCount());
            QVERIFY(portraitPages > 1);
            // Headings and values of the holder's column, of the stored value's, of the phone's.
            const QString probe = QStringLiteral("姓客储蓄额值联话");
            QCOMPARE(printedOf(printer.jobs().at(0).pdf, probe), probe);

            // Two columns, landscape, 80 %.
            QVERIFY(driver::click(tool, QStringLiteral("cb_2")));
            const dw::DataStore &list = columnList(tool)->store();
            QVERIFY(clickList(tool, rowOf(list, "hybh"), "bz"));
            QVERIFY(clickList(tool, rowOf(list, "hyxm"), "bz"));
            QVERIFY(driver::click(tool, QStringLiteral("cbx_2")));
            QVERIFY(driver::click(tool, QStringLiteral("cbx_1")));
            typeZoom(tool, QStringLiteral("80"));
            QVERIFY(driver::click(tool, QStringLiteral("cb_6")));
            QCOMPARE(printer.jobs().size(), 2);
            QVERIFY(printer.jobs().at(1).job.landscape);
            const int landscapePages = RecordingPrinter::pdfPageCount(printer.jobs().at(1).pdf);
            QCOMPARE(landscapePages, copy->pages()->pageCount());
            QVERIFY(landscapePages != portraitPages);
            QCOMPARE(copy->printOptions().contentZoom, 80);
            QCOMPARE(printedOf(printer.jobs().at(1).pdf, probe), QStringLiteral("姓客"));
            QCOMPARE(unticked(list).size(), kListColumns.size() - 2);
            QVERIFY(copyFollowsMarks(tool, "printed"));
            // The manager's list prints as it always did.
            QVERIFY(!managerList(manager)->store().printSpec().landscape);
            QVERIFY(columnsOf(managerList(manager)->store(), kListColumns) == callerBefore);
        }));
    }

    // 另存 writes the copy's rows in the format of the name chosen; cancelled, nothing.
    void saveAsWritesTheChosenFormat_data()
    {
        QTest::addColumn<QString>("file");  // empty: cancelled
        QTest::newRow("spreadsheet") << "cards.xlsx";
        QTest::newRow("text") << "cards.xls";
        QTest::newRow("pages") << "cards.pdf";
        QTest::newRow("cancelled") << "";
    }
    void saveAsWritesTheChosenFormat()
    {
        QFETCH(QString, file);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, manyHolders(60));
        QTemporaryDir folder;
        const QString path = file.isEmpty() ? QString() : folder.filePath(file);
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &, w_printtool &tool) {
            QVERIFY(driver::click(tool, QStringLiteral("cbx_2")));
            desk.files.answer(path);
            QVERIFY(driver::click(tool, QStringLiteral("cb_5")));
            QCOMPARE(desk.files.titles(), QStringList{"另存为"});
            for (const char *offered : {"*.xlsx", "*.xls", "*.pdf"})
                QVERIFY2(desk.files.filters().first().contains(QLatin1String(offered)), offered);
            if (file.isEmpty()) {
                QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
            } else if (file.endsWith(QLatin1String(".xlsx"))) {
                const QString strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
                QVERIFY2(strings.contains(QStringLiteral("会员卡号")) && strings.contains(QStringLiteral("客人60")),
                         qPrintable(strings.left(300)));
            } else if (file.endsWith(QLatin1String(".xls"))) {
                QFile text(path);
                QVERIFY(text.open(QIODevice::ReadOnly));
                const QList<QByteArray> lines = text.readAll().split('\n');
                QCOMPARE(lines.size(), 61);  // a line per row, each ended
                QVERIFY(lines.first().startsWith("\"1001\"\t"));
            } else {
                QCOMPARE(RecordingPrinter::pdfPageCount(path), copyOf(tool)->pages()->pageCount());
            }
            QCOMPARE(desk.messages.count(), 0);
        }));
    }

    // The copy shows the rows the manager reads afterwards at once (a refresh after a card was
    // added, a search); the tool closes with the manager.
    void copyFollowsTheManagersRowsAndClosesWithIt()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三"), QStringLiteral("李四")});
        QPointer<w_printtool> opened;
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            opened = &tool;
            print_tool::ReportCopy *copy = copyOf(tool);
            const QList<Shown> callerBefore = columnsOf(managerList(manager)->store(), kListColumns);
            QVERIFY(driver::click(tool, QStringLiteral("cb_2")));
            QVERIFY(driver::click(tool, QStringLiteral("cb_8")));
            const auto cards = [&] { return listed(copy->store(), "hybh"); };
            QCOMPARE(cards(), (QStringList{"1001", "1002"}));

            addCards(desk, {QStringLiteral("王五")}, 1003);
            QVERIFY(driver::click(manager, QStringLiteral("cb_7")));
            QCOMPARE(cards(), (QStringList{"1001", "1002", "1003"}));
            QCOMPARE(copy->grid()->grid()->model()->rowCount(), 3);
            QTRY_COMPARE(copy->pages()->pageOfRow(3), 1);

            auto *searchBox = driver::child<QLineEdit>(manager, QStringLiteral("sle_1"));
            driver::commitInput(searchBox, QStringLiteral("李四"));
            QTest::keyClick(searchBox, Qt::Key_Return);
            driver::settle();
            QCOMPARE(cards(), QStringList{"1002"});
            QCOMPARE(copy->grid()->grid()->model()->rowCount(), 1);
            // The choice of columns stays the copy's own.
            QVERIFY(copyFollowsMarks(tool, "after the manager's reads"));
            QVERIFY(columnsOf(managerList(manager)->store(), kListColumns) == callerBefore);
        }));
        driver::settle();
        QVERIFY(opened.isNull());
        QVERIFY(!openTool());
    }

    // The manager is modal: the tool it opens takes the operator's clicks beside it all the same.
    void toolWorksBesideTheModalManager()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三")});
        bool clicked = false;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            manager.show();
            QVERIFY(QTest::qWaitForWindowExposed(&manager));
            QCOMPARE(QApplication::activeModalWidget(), &manager);
            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            QPointer<w_printtool> tool = openTool();
            QVERIFY(tool);
            QTRY_VERIFY(tool->idw_parm);
            QVERIFY(QTest::qWaitForWindowExposed(tool));
            auto *preview = driver::child<QPushButton>(*tool, QStringLiteral("cb_8"));
            // A click as the window system delivers it, where a modal window blocks the others.
            const QPoint centre = preview->mapTo(tool, preview->rect().center());
            QTest::mouseClick(tool->windowHandle(), Qt::LeftButton, {}, centre);
            driver::settle();
            QCOMPARE(preview->text(), QStringLiteral("取消预览"));
            clicked = true;
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")));
        QVERIFY(clicked);
        driver::settle();
        QVERIFY(!openTool());
    }

    // Each opening makes a usage-log row with the PC's time and each closing, by 关闭 or with the
    // manager, stamps it with the PC's time then; each is committed on its own, so another PC
    // sees it at once and nothing stays pending in the main transaction.
    void usageLogRowPerOpening()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三")});
        desk.server.set(at(8, 0));  // the log takes the PC's clock, not the server's
        desk.pc.set(at(10, 5));
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &manager, w_printtool &tool) {
            QCOMPARE(usageLog(desk), QStringList{"10:05-"});
            QVERIFY(!desk.database.sqlca().inTransaction());

            desk.pc.set(at(10, 40));
            QPointer<w_printtool> first = &tool;
            QVERIFY(driver::click(tool, QStringLiteral("cb_cancel")));
            QVERIFY(first.isNull());
            QCOMPARE(usageLog(desk), QStringList{"10:05-10:40"});
            QVERIFY(!desk.database.sqlca().inTransaction());

            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            QTRY_VERIFY(openTool() && openTool()->idw_parm);
            QCOMPARE(usageLog(desk), (QStringList{"10:05-10:40", "10:40-"}));
            desk.pc.set(at(11, 2));
        }));
        driver::settle();
        QVERIFY(!openTool());
        QCOMPARE(usageLog(desk), (QStringList{"10:05-10:40", "10:40-11:02"}));
        QVERIFY(!desk.database.sqlca().inTransaction());
        QCOMPARE(desk.messages.count(), 0);
    }

    // A log that cannot be written (its table gone before the opening or while the tool is open)
    // shows nothing and leaves nothing pending; the tool works as ever.
    void failingUsageLogShowsNothing_data()
    {
        QTest::addColumn<bool>("goneBeforeOpening");
        QTest::newRow("gone before the opening") << true;
        QTest::newRow("gone while open") << false;
    }
    void failingUsageLogShowsNothing()
    {
        QFETCH(bool, goneBeforeOpening);
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        addCards(desk, {QStringLiteral("张三")});
        Transaction &sqlca = desk.database.sqlca();
        const auto dropLog = [&] { QVERIFY(sqlca.execute(QStringLiteral("DROP TABLE tbl_log")) && sqlca.commit()); };
        if (goneBeforeOpening)
            dropLog();
        QVERIFY(inPrintTool(desk, [&](ResponseWindow &, w_printtool &tool) {
            if (!goneBeforeOpening)
                dropLog();
            QCOMPARE(columnList(tool)->rowCount(), kListColumns.size());
            QVERIFY(!sqlca.inTransaction());
            QVERIFY(driver::click(tool, QStringLiteral("cb_cancel")));
            QVERIFY(!openTool());
        }));
        QCOMPARE(desk.messages.count(), 0);
        QVERIFY(!sqlca.inTransaction());
        // The main transaction goes on working.
        QVERIFY(sqlca.execute(QStringLiteral("UPDATE xy_splb SET lbmc = lbmc WHERE 1 = 0")) && sqlca.commit());
    }
};

QTEST_MAIN(PrintToolTest)
#include "tst_print_tool.moc"
