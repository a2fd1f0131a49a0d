/*
 * Runs the print options dialog and the print preview through their real controls and checks what
 * comes out: a result string, messages, page counts, saved files. The helpers build a small list
 * in a caller DataWindow, open a preview on it and press buttons by object name. Modal windows,
 * message boxes and the file chooser are answered by local script objects, so an answer has to be
 * registered before the click that needs it. The options dialog hands back mode, page range and
 * copies joined by "&", and the preview tests feed such strings in directly to see how the preview
 * reads them.
 */
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "printing/preview/w_print_setup.h"
#include "type_sizes.h"
#include "recording_printer.h"
#include "response_script.h"
#include "scripted_files.h"
#include "uikit/nvo_color_edits.h"

#include "window_driver.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace dw;

namespace {

// QAbstractButton::click() does nothing on a disabled button, so a control that is disabled by
// mistake shows up later as a missing effect, not as an error here.
void click(QWidget &window, const char *name)
{
    driver::child<QAbstractButton>(window, name)->click();
}

// The event goes straight to the widget, so no window has to be active for a focus-loss check to
// run. Pending events are processed afterwards because a reaction may be posted instead of
// immediate.
void loseFocus(QWidget *widget)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(widget, &out);
    QCoreApplication::processEvents();
}

// setText() clears the modified flag and does not emit editingFinished, so the flag is set after
// the text and the signal is emitted by hand. With the first two lines swapped the edit would look
// untouched by the user.
void finishEditing(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setModified(true);
    emit edit->editingFinished();
}

// The document name in the print spec is what the preview's window title starts with. The two
// columns are narrow enough for one page across; a test that wants more widens them itself.
Definition listOf(const QString &documentName)
{
    PrintSpec print;
    print.documentName = documentName;
    return Definition(QStringLiteral("d_list"))
        .column(Column(QStringLiteral("no"), Type::Long).heading(QStringLiteral("序号")))
        .column(Column(QStringLiteral("state"), Type::Long).heading(QStringLiteral("状态")))
        .rowHeight(24)
        .print(print);
}

// "state" is the remainder by 2, so odd rows hold 1 and even rows 0: ten rows give five of each,
// which the filter test counts on.
void addRows(DataStore &store, int count)
{
    for (int i = 1; i <= count; ++i) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("no"), i);
        store.setItem(row, QStringLiteral("state"), i % 2);
    }
}

// The caller travels as a QObject pointer inside a QVariant. Events are processed before
// returning, so that work posted during the opening is done when the test reads the controls.
w_print_preview *openPreview(DataWindow &caller)
{
    auto *preview = new w_print_preview;
    windows::openWithParm(preview, QVariant::fromValue<QObject *>(&caller));
    QCoreApplication::processEvents();
    return preview;
}

// A deferred delete waits for an event loop, which a test slot does not return to before its
// locals are destroyed. Sending it here lets a preview that deletes itself on closing go while its
// caller still exists. The pointer must not be used afterwards.
void closePreview(w_print_preview *preview)
{
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each slot builds its own caller and scripts, so the tests do not depend on the order in which
// they run.
class PrintWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void printOptionsResults()
    {
        struct Case {
            const char *name;
            std::function<void(ResponseWindow &)> act;
            QVariant expected;
        };
        // The result reads mode&range&copies. Mode 1 is all pages, with "0" as the range; mode 2 a
        // typed range; mode 3 the current page, with the range empty. So "2&1,3,5-12&1" is those
        // pages once and "3&&3" the current page three times. Cancelling gives the number -1, not
        // a string.
        const QVector<Case> cases = {
            {"OK at once", [](ResponseWindow &w) { click(w, "cb_1"); }, QStringLiteral("1&0&1")},
            {"all pages, two copies", [](ResponseWindow &w) {
                 driver::child<nvo_color_editmask>(w, "em_copy")->setText(QStringLiteral("2"));
                 click(w, "cb_1");
             }, QStringLiteral("1&0&2")},
            {"page range", [](ResponseWindow &w) {
                 click(w, "rb_range");
                 driver::child<QLineEdit>(w, "sle_page_range")->setText(QStringLiteral("1,3,5-12"));
                 click(w, "cb_1");
             }, QStringLiteral("2&1,3,5-12&1")},
            {"empty range means all", [](ResponseWindow &w) {
                 click(w, "rb_range");
                 click(w, "cb_1");
             }, QStringLiteral("1&0&1")},
            {"current page, typed range dropped", [](ResponseWindow &w) {
                 click(w, "rb_range");
                 driver::child<QLineEdit>(w, "sle_page_range")->setText(QStringLiteral("4"));
                 click(w, "rb_curr");
                 driver::child<nvo_color_editmask>(w, "em_copy")->setText(QStringLiteral("3"));
                 click(w, "cb_1");
             }, QStringLiteral("3&&3")},
            {"range kept through a mode change", [](ResponseWindow &w) {
                 click(w, "rb_range");
                 driver::child<QLineEdit>(w, "sle_page_range")->setText(QStringLiteral("2-3"));
                 click(w, "rb_all");
                 // The box is disabled but must keep its text, since "2-3" is expected again once
                 // rb_range is pressed. A failing check here leaves only the lambda, not the test
                 // function.
                 QVERIFY(!driver::child<QLineEdit>(w, "sle_page_range")->isEnabled());
                 click(w, "rb_range");
                 click(w, "cb_1");
             }, QStringLiteral("2&2-3&1")},
            {"cancel", [](ResponseWindow &w) { click(w, "cb_2"); }, QVariant(-1)},
        };
        for (const Case &c : cases) {
            // A new script for each case, so that no handler is left over from the case before.
            ResponseScript script;
            script.on(QString::fromLatin1(names::w_print_setup), c.act);
            const QVariant result = windows::open(new w_print_setup);
            QVERIFY2(result == c.expected, c.name);
            // QVariant compares numbers of different types by value, so a -1 of a wider type would
            // pass the check above. This pins it to int.
            QCOMPARE(result.typeId(), c.expected.typeId());
        }
    }

    // Every control of the options, opened from the preview, is 宋体 9, the copies box too,
    // though its class carries Arial 12.
    void printOptionsInTheirDesignedType()
    {
        ResponseScript script;
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("打印测试")));
        addRows(caller.store(), 3);
        w_print_preview *preview = openPreview(caller);
        // Stays in place if the handler never runs, so the comparison with an empty text also
        // proves that the dialog opened.
        QString wrong = QStringLiteral("not opened");
        script.on(QString::fromLatin1(names::w_print_setup), [&](ResponseWindow &w) {
            wrong = wrongTypeSizes(&w, {{"em_copy", 9, false, "宋体"}, {"cb_1", 9, false, "宋体"},
                                        {"cb_2", 9, false, "宋体"}});
            w.closeLater();
        });
        click(*preview, "cb_option");
        QCOMPARE(wrong, QString());
        closePreview(preview);
    }
    // The copies box is checked when it loses focus and the range box when its editing finishes.
    // Both complain with a message and leave the typed text for the user to correct.
    void printOptionsHints()
    {
        ResponseScript script;
        MessageRecorder recorder;
        script.on(QString::fromLatin1(names::w_print_setup), [&](ResponseWindow &w) {
            auto *copies = driver::child<nvo_color_editmask>(w, "em_copy");
            copies->setText(QStringLiteral("0"));
            loseFocus(copies);
            QCOMPARE(recorder.texts(), QStringList{QStringLiteral("打印份数应该是大于或等于1的数值!!!")});
            QCOMPARE(copies->text(), QStringLiteral("0"));

            click(w, "rb_range");
            auto *range = driver::child<QLineEdit>(w, "sle_page_range");
            finishEditing(range, QStringLiteral("1，3"));  // the full-width comma of the hint
            // The message counts from 1 and the selection from 0: in "1，3" the comma has index 1
            // and is reported as character 2. It is left selected, so typing replaces it.
            QCOMPARE(recorder.last().text, QStringLiteral("页码范围中第2位是非法字符，请修改!!!"));
            QCOMPARE(range->selectionStart(), 1);
            QCOMPARE(range->selectedText(), QStringLiteral("，"));
            // Emptied so that the count of 0 below speaks of the next two edits alone.
            recorder.clear();
            finishEditing(range, QStringLiteral("1, 3"));
            // Only the characters are checked, not the sense of the range: a blank, doubled commas
            // and "5--1" pass without a message.
            finishEditing(range, QStringLiteral(",,5--1"));
            QCOMPARE(recorder.count(), 0);
            w.closeLater();  // the title bar's close: no result
        });
        // Closing by the title bar gives an invalid QVariant, which is not the same as the -1 of
        // cb_2.
        QVERIFY(!windows::open(new w_print_setup).isValid());
        QVERIFY(w_ancestor::si_xx != 0 || w_ancestor::si_yy != 0);  // the position is remembered
    }

    // The preview works on its own copy: only the rows the caller shows, and nothing the caller
    // does afterwards reaches it.
    void previewWorksOnACopy()
    {
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("客人押金报表")));
        addRows(caller.store(), 10);
        // Of the ten rows, 1, 3, 5, 7 and 9 have state 1. The copy must hold these five as
        // ordinary rows, with none in its filtered buffer.
        caller.store().setFilter(where(QStringLiteral("state"), Op::Eq, 1));
        caller.store().filter();
        w_print_preview *preview = openPreview(caller);
        QCOMPARE(preview->windowTitle(), QStringLiteral("客人押金报表  预览"));
        DataStore &copy = preview->printView()->store();
        QCOMPARE(copy.rowCount(), 5);
        QCOMPARE(copy.filteredCount(), 0);

        // Emptying the caller and turning the copy to landscape are checked together: five rows
        // remain in the copy, and the caller's own print spec is not turned.
        caller.store().reset();
        driver::child<QCheckBox>(*preview, "cbx_sx")->click();
        QCOMPARE(copy.rowCount(), 5);
        QVERIFY(copy.printSpec().landscape);
        QVERIFY(!caller.store().printSpec().landscape);
        QCOMPARE(caller.store().filteredCount(), 0);
        closePreview(preview);
    }

    // An empty list leaves no page to move to, so the four paging buttons are disabled, while
    // printing stays available.
    void previewWithoutRowsDisablesPaging()
    {
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("空")));
        w_print_preview *preview = openPreview(caller);
        for (const char *name : {"cb_first", "cb_prior", "cb_next", "cb_last"})
            QVERIFY(!driver::child<QPushButton>(*preview, name)->isEnabled());
        QVERIFY(driver::child<QPushButton>(*preview, "cb_print")->isEnabled());
        closePreview(preview);
    }

    void previewPagesAndZooms()
    {
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("长报表")));
        addRows(caller.store(), 300);
        w_print_preview *preview = openPreview(caller);
        ReportView *view = preview->printView();
        auto *page = driver::child<QLineEdit>(*preview, "em_page");
        const int pages = view->pageCount();
        // With more than three pages the steps below show different numbers. For four pages the
        // box reads 1/4, 2/4, 4/4, 3/4 and 1/4 again.
        QVERIFY(pages > 3);
        QCOMPARE(page->text(), QStringLiteral("1/%1").arg(pages));
        click(*preview, "cb_next");
        QCoreApplication::processEvents();
        QCOMPARE(page->text(), QStringLiteral("2/%1").arg(pages));
        click(*preview, "cb_last");
        QCoreApplication::processEvents();
        // One arg() call replaces both %1, giving "4/4" for four pages.
        QCOMPARE(page->text(), QStringLiteral("%1/%1").arg(pages));
        click(*preview, "cb_prior");
        QCoreApplication::processEvents();
        QCOMPARE(page->text(), QStringLiteral("%1/%2").arg(pages - 1).arg(pages));
        click(*preview, "cb_first");
        QCoreApplication::processEvents();
        QCOMPARE(page->text(), QStringLiteral("1/%1").arg(pages));

        auto *zoom = driver::child<QComboBox>(*preview, "ddlb_pre");
        // The percent sign is optional on input and added on display. A text that is not a number
        // leaves the last zoom, 125, in force.
        zoom->setEditText(QStringLiteral("80"));
        emit zoom->lineEdit()->editingFinished();
        QCOMPARE(zoom->currentText(), QStringLiteral("80%"));
        QCOMPARE(view->displayZoom(), 80);
        zoom->setEditText(QStringLiteral("125%"));
        emit zoom->lineEdit()->editingFinished();
        QCOMPARE(view->displayZoom(), 125);
        zoom->setEditText(QStringLiteral("abc"));
        emit zoom->lineEdit()->editingFinished();
        QCOMPARE(view->displayZoom(), 125);

        auto *scale = driver::child<QLineEdit>(*preview, "em_font");
        // An empty scale counts as 100, so one step up gives 105.
        scale->clear();
        click(*preview, "cb_font_2");
        QCOMPARE(scale->text(), QStringLiteral("105"));
        // setText() alone applies nothing; the click takes the typed 50 over into the view. 50 is
        // also the lower limit, so the step down stays there.
        scale->setText(QStringLiteral("50"));
        click(*preview, "cb_font_1");
        QCOMPARE(scale->text(), QStringLiteral("50"));
        QCOMPARE(view->contentZoom(), 50);
        QVERIFY(view->pageCount() < pages);  // smaller content, fewer pages
        finishEditing(scale, QStringLiteral("30"));
        QCOMPARE(scale->text(), QStringLiteral("50"));

        driver::child<QCheckBox>(*preview, "cbx_rule")->click();
        QVERIFY(!view->rulers());
        closePreview(preview);
    }

    // Message answers are button numbers: 2 declines and 1 agrees. The options are scripted by
    // their result string, so this test covers how the preview uses them, not the dialog.
    void previewPrintsWithItsOptions()
    {
        RecordingPrinter printer;
        ResponseScript script;
        MessageRecorder recorder;
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("打印测试")));
        addRows(caller.store(), 300);
        w_print_preview *preview = openPreview(caller);
        const int pages = preview->printView()->pageCount();

        recorder.answer(2);  // No: nothing printed
        click(*preview, "cb_print");
        QCOMPARE(recorder.last().text, QStringLiteral("确定现在立即打印？"));
        QCOMPARE(printer.jobs().size(), 0);

        script.returns(QString::fromLatin1(names::w_print_setup), QStringLiteral("2&1,3&2"));
        click(*preview, "cb_option");
        QCOMPARE(preview->pageRange(), QStringLiteral("1,3"));
        recorder.answer(1);
        click(*preview, "cb_print");
        QCOMPARE(printer.jobs().size(), 1);
        // Pages 1 and 3, two copies of each: four pages in the PDF.
        QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().last().pdf), 4);

        // Cancelled options change nothing; the current page gives the page of the current row.
        script.returns(QString::fromLatin1(names::w_print_setup), -1);
        click(*preview, "cb_option");
        QCOMPARE(preview->pageRange(), QStringLiteral("1,3"));
        // Row 300 is the last one, so the current page becomes the last page and the range is its
        // number alone.
        preview->printView()->scrollToRow(300);
        script.returns(QString::fromLatin1(names::w_print_setup), QStringLiteral("3&&1"));
        click(*preview, "cb_option");
        QCOMPARE(preview->pageRange(), QString::number(pages));

        click(*preview, "cb_printer");
        QCOMPARE(printer.timesChosen(), 1);
        closePreview(preview);
    }

    // A list wider than the page: each page of rows is followed by its page across; the page
    // box counts them, and the current page prints with its page across.
    void widePreviewPagesAcross()
    {
        ResponseScript script;
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("宽报表")));
        // At these widths the two columns need two pages side by side, so the page count is even
        // and page 2 still starts with row 1.
        caller.store().setColumnWidth(QStringLiteral("no"), 600);
        caller.store().setColumnWidth(QStringLiteral("state"), 600);
        addRows(caller.store(), 30);
        w_print_preview *preview = openPreview(caller);
        ReportView *view = preview->printView();
        auto *page = driver::child<QLineEdit>(*preview, "em_page");
        const int pages = view->pageCount();
        QCOMPARE(pages % 2, 0);
        click(*preview, "cb_next");
        QCoreApplication::processEvents();
        QCOMPARE(page->text(), QStringLiteral("2/%1").arg(pages));
        QCOMPARE(view->firstRowOnPage(), 1);  // the first rows' other half
        script.returns(QString::fromLatin1(names::w_print_setup), QStringLiteral("3&&1"));
        // Page 2 is on view, but mode 3 must print both halves of these rows, hence "1-2" and not
        // "2".
        click(*preview, "cb_option");
        QCOMPARE(preview->pageRange(), QStringLiteral("1-2"));
        closePreview(preview);
    }

    // On a PC without a printer, 打印 says so instead of doing nothing.
    void previewWithoutPrinterSaysSo()
    {
        // Without a scripted printer the Yes below could reach a real one, so the test is skipped
        // where one is installed.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        MessageRecorder recorder;
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("打印测试")));
        addRows(caller.store(), 3);
        w_print_preview *preview = openPreview(caller);
        recorder.answer(1);
        click(*preview, "cb_print");
        QCOMPARE(recorder.texts(), QStringList({QStringLiteral("确定现在立即打印？"), QStringLiteral("没有可用的打印机，无法打印。")}));
        closePreview(preview);
    }

    void previewSavesItsCopy()
    {
        ScriptedFiles chooser;
        QTemporaryDir dir;
        DataWindow caller;
        caller.setDataObject(listOf(QStringLiteral("导出")));
        addRows(caller.store(), 3);
        w_print_preview *preview = openPreview(caller);
        // Answers are used up in order, one for each click; the empty name stands for a cancelled
        // chooser.
        chooser.answer(dir.filePath(QStringLiteral("a.xlsx"))).answer(dir.filePath(QStringLiteral("b.xls"))).answer(QString());
        click(*preview, "cb_saveas");
        click(*preview, "cb_saveas");
        click(*preview, "cb_saveas");  // cancelled
        QCOMPARE(chooser.titles(), QStringList(3, QStringLiteral("选择保存的文件")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a.xlsx"))).size() > 0);
        QFile text(dir.filePath(QStringLiteral("b.xls")));
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The .xls file is tab-separated text: quoted values, CRLF after each row and no heading
        // line. The second column is the 1, 0, 1 of addRows().
        QCOMPARE(text.readAll(), QByteArray("\"1\"\t\"1\"\r\n\"2\"\t\"0\"\r\n\"3\"\t\"1\"\r\n"));
        closePreview(preview);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it;
// without it the class's meta-object would not link.
QTEST_MAIN(PrintWindowsTest)
#include "tst_print_windows.moc"
