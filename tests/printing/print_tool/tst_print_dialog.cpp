/*
 * Reaches the print dialog through nested callbacks: a menu item opens the card manager, its
 * handler opens the print tool, and a handler given there plays the dialog. Test bodies therefore
 * run inside lambdas while the outer windows are still open. The dialog reads the working copy's
 * PrintProperties when it opens and writes them on confirming, so tests set them before inDialog()
 * and compare them after it returns. A failing check leaves only the lambda it stands in, which is
 * why the driving methods also report whether their step took place.
 */
#include "member_desk.h"
#include "members/onecard/names.h"
#include "platform/dw_control.h"
#include "platform/units.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "printing/print_tool/w_printtool.h"
#include "recording_printer.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The print tool's print dialog "打印设置" as the operator reaches it: 一卡通管理 with cards
// listed, 打印, then the tool's 打印设置. What it reads from the working copy's print
// properties, what 确定 writes and 取消 does not, the printer set-up, the keyboard, and what
// the tool's 直接打印 then prints.
namespace {

using print_tool::PrintProperties;
using print_tool::ReportCopy;
using Play = std::function<void(ResponseWindow &dialog)>;

// Serves both as the key under which the dialog's handler is registered and as the name counted in
// the list of opened windows, so the two cannot drift apart.
const QString kDialog = QString::fromLatin1(names::w_printdialog);

// Puts the properties into a list that QCOMPARE can compare and print. The order is that of the
// braced values in the tables below: copies, collation, file, range, include. A property missing
// here would go unchecked.
QStringList texts(const PrintProperties &p)
{
    return {p.copies, p.collate, p.fileName, p.pageRange, p.rangeInclude};
}

template <typename T>
T *in(const QWidget &dialog, const char *name)
{
    return driver::child<T>(dialog, QString::fromLatin1(name));
}

// Empties the field first, so the typed text replaces the old value instead of being mixed with
// it. Anything that is not a QLineEdit is cast to nvo_color_editmask unchecked, so pass no other
// kind of widget.
void retype(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->clear();
    else
        static_cast<nvo_color_editmask *>(field)->setText(QString());
    driver::type(field, text);
}

// The desk with a recording printer, and `cards` cards the one-card manager lists.
struct Fixture {
    // Declared before the desk, so it is constructed first and destroyed last, and exists for as
    // long as the desk does.
    RecordingPrinter printer;
    member_desk::Desk desk;
    // Becomes true only when the desk is ready and the cards were all created. Tests check it
    // before driving any window.
    bool ready = false;

    explicit Fixture(int cards = 3)
    {
        if (!desk.isReady())
            return;
        fixtures::Members members = desk.members();
        // The number is padded to three digits, C001 to C080 for the largest list used here, so
        // that ordering by text and by number agree.
        for (int n = 1; n <= cards; ++n)
            members.card(QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')), {.holder = QStringLiteral("持卡人%1").arg(n)});
        ready = members.ok();
    }

    // 一卡通管理, 打印, and `play` on the print tool once its opening has run (with its working
    // copy showing the manager's rows). False when the tool did not open.
    bool inPrintTool(const std::function<void(w_printtool &tool, ReportCopy &copy)> &play)
    {
        // Set inside the nested handler after `play` has returned. It stays false when the manager
        // or the tool did not get that far, even if the menu item itself worked.
        bool played = false;
        // The handler has to be registered before the menu item is chosen, because the manager is
        // answered while that call is still running.
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            const int listed = driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"))->rowCount();
            QVERIFY(listed > 0);
            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            // A QPointer turns null by itself if the tool is destroyed, so the check after it does
            // not look at a dangling pointer.
            QPointer<w_printtool> tool = windows::find<w_printtool>(QString::fromLatin1(names::w_printtool));
            QVERIFY(tool);
            auto *copy = driver::child<ReportCopy>(*tool, QStringLiteral("dw_2"));
            // The copy may be filled after the tool appears, so this waits until it has as many
            // rows as the manager lists. Only then do pages and rows mean anything to `play`.
            QTRY_COMPARE(copy->store().rowCount(), listed);
            play(*tool, *copy);
            played = true;
        });
        // The order matters: `played` is read after the menu call has run the handlers. The other
        // way round it would still be false.
        return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && played;
    }

    // 打印设置 on the tool, the dialog answered by `play`; false when it did not open.
    bool inDialog(w_printtool &tool, const Play &play)
    {
        // The list of opened windows grows over the whole test, and several tests open the dialog
        // more than once. Comparing with the count before the click shows that this click opened
        // it exactly once.
        const qsizetype before = desk.responses.opened().count(kDialog);
        desk.responses.on(kDialog, play);
        return driver::click(tool, QStringLiteral("cb_7")) && desk.responses.opened().count(kDialog) == before + 1;
    }
};

// Shows the answered dialog and makes it active, so that keys and the focus act as on screen.
bool shown(ResponseWindow &dialog)
{
    // QApplication::focusWidget() is null while no window of the program is active, so key tests
    // cannot start before this returns true. Both waits give up after a timeout and return false.
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog) && QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; });
}

// Gives the object name, so a wrong focus is readable in the failure message; empty when nothing
// has the focus.
QString focused()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The dialog is drawn on the light blue, and so is every field, list, box and label in it.
bool lightBlue(const QWidget *control)
{
    const QColor blue(166, 202, 240);
    // The edit mask keeps its colour as a number of its own and is asked for it directly, not
    // through the palette.
    if (auto *mask = qobject_cast<const nvo_color_editmask *>(control))
        return mask->backColor() == colors::toLong(blue);
    // Line edits and combo boxes paint their background with the Base role, labels, buttons and
    // the dialog with Window. Asking for the wrong role would compare a colour that is not the one
    // on screen.
    const bool field = qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control);
    return control->palette().color(field ? QPalette::Base : QPalette::Window) == blue;
}

} // namespace

// Test data columns are stored as QVariant, which needs both types known as metatypes. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(PrintProperties)
Q_DECLARE_METATYPE(Play)

class PrintDialogTest : public QObject {
    Q_OBJECT
private slots:
    // What the dialog shows when it opens: its texts, states, colours, fonts, and its place in
    // the middle of the whole screen, not of the tool.
    void opensCentredOnTheScreen()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &) {
            // Puts the tool small in the top left corner, its centre near (149, 99). On a 1920 x
            // 1080 screen the middle is (959, 539), so a dialog centred on the tool would be far
            // off.
            tool.showNormal();
            tool.setGeometry(0, 0, 300, 200);
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("打印设置"));
                const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
                // Two pixels are allowed, as halving odd sizes rounds. The whole screen geometry
                // is used, so a task bar does not move the expected middle.
                QVERIFY2((w.geometry().center() - middle).manhattanLength() <= 2,
                         qPrintable(QStringLiteral("centred at %1,%2").arg(w.geometry().center().x()).arg(w.geometry().center().y())));
                // Width and height are converted separately because the horizontal and vertical
                // units have their own pixel factors.
                QCOMPARE(w.size(), QSize(units::toPixelsX(1714), units::toPixelsY(1032)));

                QCOMPARE(in<QLabel>(w, "st_currentdoc")->text(), QStringLiteral("当前打印机："));
                QCOMPARE(in<QGroupBox>(w, "gb_1")->title(), QStringLiteral("页面范围"));
                QCOMPARE(in<QLabel>(w, "st_1")->text(), QStringLiteral("请键入页码或用逗号、减号分隔的页码范围（例如：1,3,5-12）"));
                QCOMPARE(in<QLabel>(w, "st_3")->text(), QStringLiteral("打印内容："));
                QCOMPARE(in<QLabel>(w, "st_2")->text(), QStringLiteral("份数："));
                // These labels are disabled, though their text is still set and checked above.
                for (const char *label : {"st_currentdoc", "st_1", "st_2", "st_3"})
                    QVERIFY2(!in<QLabel>(w, label)->isEnabled(), label);
                const QList<std::pair<const char *, QString>> buttons = {
                    {"rb_allpages", "全部页"},     {"rb_currentpage", "当前页"}, {"rb_pages", "页码"},
                    {"cbx_ptofile", "打印到文件"}, {"cbx_collate", "打印校验"},  {"cb_ok", "确定(&O)"},
                    {"cb_cancel", "取消(&C)"},     {"cb_psetup", "设置(&S)"}};
                for (const auto &[name, text] : buttons)
                    QCOMPARE(in<QAbstractButton>(w, name)->text(), text);
                QVERIFY(in<QRadioButton>(w, "rb_allpages")->isChecked());
                QVERIFY(!in<QLineEdit>(w, "sle_pagerange")->isEnabled());
                QVERIFY(in<QLineEdit>(w, "sle_pagerange")->text().isEmpty());
                auto *include = in<QComboBox>(w, "ddlb_ranginclude");
                QCOMPARE(include->currentText(), QStringLiteral("所选页面"));
                QStringList items;
                for (int i = 0; i < include->count(); ++i)
                    items << include->itemText(i);
                // The position in this list is what gets written as the include value: 0 for the
                // selected pages, 1 for the even and 2 for the odd ones.
                QCOMPARE(items, (QStringList{"所选页面", "偶数页", "奇数页"}));
                QVERIFY(!include->isEditable());
                QVERIFY(in<QPushButton>(w, "cb_ok")->isDefault());

                QVERIFY(lightBlue(&w));
                for (const char *control : {"st_currentdoc", "rb_allpages", "rb_currentpage", "rb_pages", "sle_pagerange",
                                            "st_1", "st_3", "ddlb_ranginclude", "st_2", "em_copies", "cbx_ptofile",
                                            "cbx_collate"})
                    QVERIFY2(lightBlue(in<QWidget>(w, control)), control);
                QCOMPARE(w.font().family(), QStringLiteral("宋体"));
                QCOMPARE(in<QLabel>(w, "st_1")->font().pointSize(), 10);
                QCOMPARE(in<QAbstractButton>(w, "cb_ok")->font().pointSize(), 10);
                QCOMPARE(in<QCheckBox>(w, "cbx_ptofile")->font().pointSize(), 9);
                QCOMPARE(in<QCheckBox>(w, "cbx_collate")->font().pointSize(), 9);
                // The copies box too, though its class carries Arial 12.
                QCOMPARE(in<QWidget>(w, "em_copies")->font().family(), QStringLiteral("宋体"));
                QCOMPARE(in<QWidget>(w, "em_copies")->font().pointSize(), 10);
                w.close();  // the control menu
            }));
        }));
    }

    // What the dialog reads from the copy's print properties (the other choices start afresh),
    // seen in its controls and in what an at once 确定 writes back.
    void readsThePrintProperties_data()
    {
        // `held` is put into the copy before the opening, the three middle columns are what the
        // controls then show, and `written` is what confirming at once leaves behind.
        QTest::addColumn<PrintProperties>("held");
        QTest::addColumn<QString>("copiesShown");
        QTest::addColumn<bool>("collateShown");
        QTest::addColumn<bool>("fileShown");
        QTest::addColumn<PrintProperties>("written");

        // Not the same as the "collate empty" row: default-made properties show collation ticked,
        // while an explicitly empty text shows it cleared.
        QTest::newRow("nothing set") << PrintProperties{} << "1" << true << false
                                     << PrintProperties{"1", "Yes", "", "", "0"};
        // A count of 0 is shown and written back as 1.
        QTest::newRow("copies 0") << PrintProperties{"0", "Yes", "", "", ""} << "1" << true << false << PrintProperties{"1", "Yes", "", "", "0"};
        QTest::newRow("copies 3") << PrintProperties{"3", "Yes", "", "", ""} << "3" << true << false << PrintProperties{"3", "Yes", "", "", "0"};
        QTest::newRow("collate yes") << PrintProperties{"", "yes", "", "", ""} << "1" << true << false
                                     << PrintProperties{"1", "Yes", "", "", "0"};
        // Upper and lower case do not matter when reading, and the value is written back as "Yes".
        QTest::newRow("collate yEs") << PrintProperties{"", "yEs", "", "", ""} << "1" << true << false
                                     << PrintProperties{"1", "Yes", "", "", "0"};
        QTest::newRow("collate No") << PrintProperties{"", "No", "", "", ""} << "1" << false << false
                                    << PrintProperties{"1", "No", "", "", "0"};
        QTest::newRow("collate empty") << PrintProperties{"", "", "", "", ""} << "1" << false << false
                                       << PrintProperties{"1", "No", "", "", "0"};
        // The collation text is not trimmed: "yes " is not a yes and comes back as "No". The file
        // name in the next two rows is trimmed.
        QTest::newRow("collate yes with a blank") << PrintProperties{"", "yes ", "", "", ""} << "1" << false << false
                                                  << PrintProperties{"1", "No", "", "", "0"};
        // Blanks alone count as no file, so the box is not ticked and an empty name is written.
        QTest::newRow("file of blanks") << PrintProperties{"", "Yes", "   ", "", ""} << "1" << true << false
                                        << PrintProperties{"1", "Yes", "", "", "0"};
        QTest::newRow("file with blanks around") << PrintProperties{"", "Yes", "  /tmp/卡.prn ", "", ""} << "1" << true << true
                                                 << PrintProperties{"1", "Yes", "/tmp/卡.prn", "", "0"};
        // The range "1,3" and the include value "2" are ignored on opening, and confirming
        // overwrites them with an empty range and "0". Copies and collation are carried over.
        QTest::newRow("range and odd pages of the last time")
            << PrintProperties{"2", "No", "", "1,3", "2"} << "2" << false << false
            << PrintProperties{"2", "No", "", "", "0"};
    }
    // Plays one table row from a fresh desk. Confirming without touching anything shows the values
    // in their normalised form.
    void readsThePrintProperties()
    {
        QFETCH(PrintProperties, held);
        QFETCH(QString, copiesShown);
        QFETCH(bool, collateShown);
        QFETCH(bool, fileShown);
        QFETCH(PrintProperties, written);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            // printProperties() gives access to the copy's own settings, so this assignment is
            // what the dialog finds. It has to come before the opening, when they are read.
            copy.printProperties() = held;
            QVERIFY(f.inDialog(tool, [&](ResponseWindow &w) {
                QCOMPARE(in<nvo_color_editmask>(w, "em_copies")->text(), copiesShown);
                QCOMPARE(in<QCheckBox>(w, "cbx_collate")->isChecked(), collateShown);
                QCOMPARE(in<QCheckBox>(w, "cbx_ptofile")->isChecked(), fileShown);
                QVERIFY(in<QRadioButton>(w, "rb_allpages")->isChecked());
                QCOMPARE(in<QComboBox>(w, "ddlb_ranginclude")->currentText(), QStringLiteral("所选页面"));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(texts(copy.printProperties()), texts(written));
        }));
        // No message box may appear, neither for odd stored values nor on confirming.
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // What the operator's choices write, and that 取消 and the control menu write nothing.
    void writesTheChoices_data()
    {
        QTest::addColumn<PrintProperties>("held");
        QTest::addColumn<Play>("play");
        QTest::addColumn<PrintProperties>("written");
        // What confirming writes when nothing has been chosen; several rows below come back to it.
        const PrintProperties fresh{"1", "Yes", "", "", "0"};
        const auto ok = [](ResponseWindow &w) { QVERIFY(driver::click(w, QStringLiteral("cb_ok"))); };
        // Captures by value, because the plays are stored in the table and run after this function
        // has returned. References to its locals would dangle.
        const auto then = [](Play first, Play second) { return Play([=](ResponseWindow &w) { first(w); second(w); }); };
        const auto click = [](const char *name) {
            return Play([name](ResponseWindow &w) { QVERIFY(driver::click(w, QString::fromLatin1(name))); });
        };
        // The radio button comes first, since the box takes no input until it is pressed. The text
        // is typed without clearing, so a second use adds to what is already there.
        const auto typePages = [](const QString &pages) {
            return Play([pages](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("rb_pages")));
                auto *range = in<QLineEdit>(w, "sle_pagerange");
                QVERIFY(range->isEnabled());
                driver::type(range, pages);
            });
        };
        // The item is read as UTF-8 because the list entries are Chinese; Latin-1, enough for the
        // object names, would garble them.
        const auto include = [](const char *item) {
            return Play([item](ResponseWindow &w) {
                QVERIFY(driver::choose(in<QComboBox>(w, "ddlb_ranginclude"), QString::fromUtf8(item)));
            });
        };

        QTest::newRow("collate cleared") << PrintProperties{} << then(click("cbx_collate"), ok)
                                         << PrintProperties{"1", "No", "", "", "0"};
        QTest::newRow("collate ticked again") << PrintProperties{"", "no", "", "", ""} << then(click("cbx_collate"), ok) << fresh;
        QTest::newRow("five copies typed")
            << PrintProperties{"2", "Yes", "", "", ""}
            << then([](ResponseWindow &w) { retype(in<QWidget>(w, "em_copies"), QStringLiteral("5")); }, ok)
            << PrintProperties{"5", "Yes", "", "", "0"};
        // Goes through the spin step, not the keyboard: 2 becomes 3.
        QTest::newRow("copies spun up")
            << PrintProperties{"2", "Yes", "", "", ""}
            << then([](ResponseWindow &w) { in<nvo_color_editmask>(w, "em_copies")->stepUp(); }, ok)
            << PrintProperties{"3", "Yes", "", "", "0"};
        QTest::newRow("typed pages") << PrintProperties{} << then(typePages("1,3,5-12"), ok)
                                     << PrintProperties{"1", "Yes", "", "1,3,5-12", "0"};
        // Choosing typed pages but typing none writes the same as all pages.
        QTest::newRow("pages left empty") << PrintProperties{} << then(typePages(""), ok) << fresh;
        // The disabled box still shows "2", yet the empty range is written: the chosen radio
        // button decides, not the text in the box.
        QTest::newRow("typed pages, then all pages")
            << PrintProperties{}
            << then(then(typePages("2"), click("rb_allpages")),
                    [](ResponseWindow &w) {
                        QVERIFY(!in<QLineEdit>(w, "sle_pagerange")->isEnabled());
                        QCOMPARE(in<QLineEdit>(w, "sle_pagerange")->text(), QStringLiteral("2"));
                        QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
                    })
            << fresh;
        // The second typing adds "4" to the kept "2-3". The result "2-34" proves that the text
        // survived the change to the current page and back.
        QTest::newRow("typed pages kept through 当前页") << PrintProperties{}
                                                    << then(then(typePages("2-3"), click("rb_currentpage")),
                                                            then(typePages("4"), ok))
                                                    << PrintProperties{"1", "Yes", "", "2-34", "0"};
        QTest::newRow("all of the range") << PrintProperties{"", "Yes", "", "", "1"} << then(include("所选页面"), ok) << fresh;
        QTest::newRow("even pages") << PrintProperties{} << then(include("偶数页"), ok)
                                    << PrintProperties{"1", "Yes", "", "", "1"};
        QTest::newRow("odd pages") << PrintProperties{} << then(include("奇数页"), ok)
                                   << PrintProperties{"1", "Yes", "", "", "2"};
        // A held file name opens the dialog with the box ticked, so this click clears it. No
        // chooser is asked, and the name is emptied on confirming.
        QTest::newRow("print to file cleared") << PrintProperties{"", "Yes", "/tmp/上次.prn", "", ""}
                                               << then(click("cbx_ptofile"), ok) << fresh;
        // Changes each of the five properties. Confirmed, it would turn `held` below into 4
        // copies, "No", no file, range "7" and include "2", so a single value written by mistake
        // would show.
        const Play everything = then(then(then(click("cbx_collate"), click("cbx_ptofile")), then(typePages("7"), include("奇数页"))),
                                     [](ResponseWindow &w) { retype(in<QWidget>(w, "em_copies"), QStringLiteral("4")); });
        const PrintProperties held{"2", "Yes", "/tmp/上次.prn", "5", "1"};
        QTest::newRow("取消") << held << then(everything, click("cb_cancel")) << held;
        QTest::newRow("the control menu") << held << then(everything, [](ResponseWindow &w) { w.close(); }) << held;
    }
    // The play ends the dialog itself, by confirming, cancelling or closing, so the same body
    // serves rows that write and rows that must not.
    void writesTheChoices()
    {
        QFETCH(PrintProperties, held);
        QFETCH(Play, play);
        QFETCH(PrintProperties, written);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            copy.printProperties() = held;
            QVERIFY(f.inDialog(tool, play));
            QCOMPARE(texts(copy.printProperties()), texts(written));
        }));
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // 打印到文件 asks for the file (a name without extension gets ".prn"); the box stays ticked
    // when the chooser is cancelled, and a file chosen is written only by 确定.
    void choosesThePrintFile()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QTemporaryDir folder;
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            // The chooser's answer is queued before the dialog opens, because ticking the box asks
            // for the file at once, inside the click.
            f.desk.files.answer(folder.filePath(QStringLiteral("卡片")));
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                QVERIFY(in<QCheckBox>(w, "cbx_ptofile")->isChecked());
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(copy.printProperties().fileName, folder.filePath(QStringLiteral("卡片.prn")));
            QCOMPARE(f.desk.files.titles(), QStringList{"选择打印文件名"});
            QCOMPARE(f.desk.files.filters(), QStringList{"打印文件格式(*.prn)"});

            // Another file chosen, then 取消: the file of before stays.
            f.desk.files.answer(folder.filePath(QStringLiteral("另一个.prn")));
            // The box is already ticked from the stored file, so the first click clears it and
            // only the second one asks for a name.
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(in<QCheckBox>(w, "cbx_ptofile")->isChecked());
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                QVERIFY(driver::click(w, QStringLiteral("cb_cancel")));
            }));
            QCOMPARE(copy.printProperties().fileName, folder.filePath(QStringLiteral("卡片.prn")));

            // The chooser cancelled: the box stays ticked and no file is written.
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                QVERIFY(in<QCheckBox>(w, "cbx_ptofile")->isChecked());
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(copy.printProperties().fileName, QString());
            // Three choosers for three tickings; clearing the box never asked.
            QCOMPARE(f.desk.files.titles().size(), 3);
        }));
    }

    // 当前页 writes the page on which the copy's current row prints.
    void currentPageIsThePageOfTheCurrentRow()
    {
        Fixture f(80);
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            // Rows count from 1, so the row count is also the number of the last row.
            const int last = copy.store().rowCount();
            copy.grid()->scrollToRow(last);
            QCOMPARE(copy.currentRow(), last);
            // Were the last row on page 1, a dialog that always wrote the first page could not be
            // told apart.
            QVERIFY2(copy.pageOfRow(last) > 1, "the cards fill more than one page");
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("rb_currentpage")));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            // the list is wider than the page: the last row's page prints with its pages across
            QCOMPARE(copy.printProperties().pageRange, QStringLiteral("%1-%2").arg(copy.pageOfRow(last)).arg(copy.pageCount()));

            // The next opening starts at 全部页 and 所选页面 again.
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                // Even pages and the current page are chosen on purpose, so that the next opening
                // has something to forget.
                QVERIFY(driver::choose(in<QComboBox>(w, "ddlb_ranginclude"), QStringLiteral("偶数页")));
                QVERIFY(driver::click(w, QStringLiteral("rb_currentpage")));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(copy.printProperties().rangeInclude, QStringLiteral("1"));
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(in<QRadioButton>(w, "rb_allpages")->isChecked());
                QVERIFY(!in<QLineEdit>(w, "sle_pagerange")->isEnabled());
                QCOMPARE(in<QComboBox>(w, "ddlb_ranginclude")->currentText(), QStringLiteral("所选页面"));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(copy.printProperties().pageRange, QString());
            QCOMPARE(copy.printProperties().rangeInclude, QStringLiteral("0"));
        }));
    }

    // 设置 opens the printer set-up and shows the printer chosen there, which stays chosen
    // after 取消.
    void setsUpThePrinter()
    {
        // A printer the set-up switches to another one.
        class SwitchingPrinter : public dw::Printer {
        public:
            // Nothing is printed in this test, so there is no paint device to give.
            QPagedPaintDevice *begin(const dw::PrintJob &) override { return nullptr; }
            bool end() override { return false; }
            // Stands for the operator picking another printer: the name changes and the call
            // reports success. The counter shows that the button asked once.
            bool choose(QWidget *) override
            {
                ++chosen;
                m_name = QStringLiteral("财务室打印机");
                return true;
            }
            QString name() const override { return m_name; }
            int chosen = 0;

        private:
            QString m_name = QStringLiteral("前台打印机");
        };
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        SwitchingPrinter printer;
        // The current printer is shared by the whole program. This local one is destroyed before
        // the fixture, so the fixture's printer is put back at the end of the test.
        dw::setCurrentPrinter(&printer);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            QVERIFY(f.inDialog(tool, [&](ResponseWindow &w) {
                QCOMPARE(in<QLabel>(w, "st_currentdoc")->text(), QStringLiteral("当前打印机：前台打印机"));
                QVERIFY(driver::click(w, QStringLiteral("cb_psetup")));
                QCOMPARE(printer.chosen, 1);
                QCOMPARE(in<QLabel>(w, "st_currentdoc")->text(), QStringLiteral("当前打印机：财务室打印机"));
                QVERIFY(driver::click(w, QStringLiteral("cb_cancel")));
            }));
            // A second opening shows that the choice belongs to the program and not to the dialog
            // that was cancelled.
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QCOMPARE(in<QLabel>(w, "st_currentdoc")->text(), QStringLiteral("当前打印机：财务室打印机"));
            }));
            // Choosing a printer leaves the copy's print properties as they were.
            QCOMPARE(texts(copy.printProperties()), texts(PrintProperties{}));
        }));
        QCOMPARE(dw::currentPrinter().name(), QStringLiteral("财务室打印机"));
        dw::setCurrentPrinter(&f.printer);
    }

    // The keyboard: Tab goes 确定, the page-range box (while it takes input), the copies, the
    // page range, 取消, 设置, the include list, and passes the two check boxes by; Enter is 确定;
    // Escape does nothing.
    void keyboard()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(shown(w));
                in<QWidget>(w, "cb_ok")->setFocus();
                QStringList order{focused()};
                // Seven steps from the first button make one round of six stops and one more, so
                // the list also shows that the order wraps. The page-range box is absent while it
                // is disabled, and the radio buttons count as one stop.
                for (int i = 0; i < 7; ++i) {
                    // The focused widget is asked for anew on each pass, because the key has to go
                    // to where the last Tab led.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    order << focused();
                }
                QCOMPARE(order, (QStringList{"cb_ok", "em_copies", "rb_allpages", "cb_cancel", "cb_psetup",
                                             "ddlb_ranginclude", "cb_ok", "em_copies"}));

                QVERIFY(driver::click(w, QStringLiteral("rb_pages")));
                // Pressing the radio button moves the focus into the box, so pages can be typed
                // straight away.
                QCOMPARE(focused(), QStringLiteral("sle_pagerange"));
                driver::type(in<QWidget>(w, "sle_pagerange"), QStringLiteral("2"));
                // Now that the box is enabled it has its place before the copies; Shift+Tab checks
                // the same step backwards.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(focused(), QStringLiteral("em_copies"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                QCOMPARE(focused(), QStringLiteral("sle_pagerange"));

                // A plain Qt dialog is rejected by Escape, so the absence of a close request is
                // checked as well as the visibility.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QVERIFY(!w.closeRequested());
                QVERIFY(w.isVisible());
                // Pressed inside the page-range box: Return reaches the default button, and the
                // range "2" is written.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY(w.closeRequested());
            }));
            QCOMPARE(copy.printProperties().pageRange, QStringLiteral("2"));
        }));
    }

    // The page-range box takes no more than it shows: typing stops at its visible width.
    void pageRangeDoesNotScroll()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("rb_pages")));
                auto *range = in<QLineEdit>(w, "sle_pagerange");
                // Far more digits than fit. More than 10 must be taken and fewer than 200, so a
                // box that refuses input fails as well as one that scrolls.
                driver::type(range, QString(200, QLatin1Char('1')));
                QVERIFY(range->text().size() > 10);
                QVERIFY(range->text().size() < 200);
                // The exact number depends on the font, so the width of the text is measured
                // against the box instead of counting characters.
                QVERIFY(range->fontMetrics().horizontalAdvance(range->text()) < range->width());
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QVERIFY(copy.printProperties().pageRange.size() < 200);
        }));
    }

    // The settings of the dialog are what 直接打印 prints: copies, range, even pages, collation
    // and the printer chosen in the set-up; then into the file chosen, instead of the printer.
    void directPrintFollowsTheDialog()
    {
        Fixture f(80);
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("卡片.prn"));
        QVERIFY(f.inPrintTool([&](w_printtool &tool, ReportCopy &copy) {
            // The range 1-2 with even pages needs a page 2; without one there would be nothing to
            // print.
            QVERIFY2(copy.pageOfRow(copy.store().rowCount()) >= 2, "the cards fill two pages");
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                QVERIFY(driver::click(w, QStringLiteral("cb_psetup")));
                retype(in<QWidget>(w, "em_copies"), QStringLiteral("3"));
                QVERIFY(driver::click(w, QStringLiteral("cbx_collate")));
                QVERIFY(driver::click(w, QStringLiteral("rb_pages")));
                driver::type(in<QWidget>(w, "sle_pagerange"), QStringLiteral("1-2"));
                QVERIFY(driver::choose(in<QComboBox>(w, "ddlb_ranginclude"), QStringLiteral("偶数页")));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QCOMPARE(f.printer.timesChosen(), 1);
            // cb_6 prints directly from the tool, with no dialog in between, so what arrives comes
            // from the stored properties.
            QVERIFY(driver::click(tool, QStringLiteral("cb_6")));
            QCOMPARE(f.printer.jobs().size(), 1);
            // The range 1-2 cut down to even pages leaves page 2; three copies of it make three
            // pages.
            QCOMPARE(RecordingPrinter::pdfPageCount(f.printer.jobs().first().pdf), 3);  // page 2, three times

            f.desk.files.answer(file);
            QVERIFY(f.inDialog(tool, [](ResponseWindow &w) {
                // Copies and collation come back from the last confirming. Range and include start
                // afresh, so this print covers all pages again.
                QCOMPARE(in<nvo_color_editmask>(w, "em_copies")->text(), QStringLiteral("3"));
                QVERIFY(!in<QCheckBox>(w, "cbx_collate")->isChecked());
                QVERIFY(driver::click(w, QStringLiteral("cbx_ptofile")));
                retype(in<QWidget>(w, "em_copies"), QStringLiteral("2"));
                QVERIFY(driver::click(w, QStringLiteral("cb_ok")));
            }));
            QVERIFY(driver::click(tool, QStringLiteral("cb_6")));
            // Still the one job from before: the second print went into the file and not to the
            // printer.
            QCOMPARE(f.printer.jobs().size(), 1);
            QVERIFY(QFileInfo::exists(file));
            // Two copies of the whole report: a copy of four pages gives eight.
            QCOMPARE(RecordingPrinter::pdfPageCount(file), 2 * copy.pageCount());
        }));
        QCOMPARE(f.desk.messages.count(), 0);
    }
};

// Defines main(), so this file has to be built as a test program of its own; linked with another
// QTEST_MAIN it would define main() twice.
QTEST_MAIN(PrintDialogTest)
#include "tst_print_dialog.moc"
