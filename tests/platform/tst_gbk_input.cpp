#include "message_recorder.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/gbk_validator.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "window_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

// Every edit of a stored text refuses what GBK cannot hold and control characters with one
// message, whether or not it has a length limit: such a character (an emoji is one character,
// never half of one) is left out and the operator is told; GBK text is taken as typed, and a
// multi-line box keeps its tabs and line breaks.
namespace {

const QString kEmoji = QStringLiteral("\U0001F600");
const QString kStart = QStringLiteral("ab");

// A window as the program makes them: plain edits of each kind, opened by the window functions.
class EditsWindow : public SheetWindow {
public:
    EditsWindow() : SheetWindow(QStringLiteral("w_edits"))
    {
        ui::make<QLineEdit>(this, "sle_1");
        auto *limited = ui::make<QLineEdit>(this, "sle_limited");
        limited->setValidator(new GbkLimitValidator(6, limited));
        ui::make<QComboBox>(this, "ddlb_1")->setEditable(true);
        ui::make<QPlainTextEdit>(this, "mle_1");
        ui::make<QTextEdit>(this, "mle_rich");
        ui::make<dw::DataWindow>(this, "dw_1")
            ->setDataObject(dw::Definition(QStringLiteral("d_remark"))
                                .column(dw::Column(QStringLiteral("bz")).editable())
                                .column(dw::Column(QStringLiteral("je"), dw::Type::Decimal).editable()));
        findChild<dw::DataWindow *>()->store().insertRow();
    }
};

// The widget that takes the keys of the named control (a grid's cell: its editor, opened).
QWidget *typingTarget(QWidget &window, const QString &control)
{
    if (control == QLatin1String("dw_1")) {
        auto *grid = driver::child<dw::DataWindow>(window, control)->grid();
        const QModelIndex cell = grid->model()->index(0, 0);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        return grid->viewport()->findChild<QLineEdit *>();
    }
    QWidget *widget = driver::child<QWidget>(window, control);
    if (auto *list = qobject_cast<QComboBox *>(widget))
        return list->lineEdit();
    return widget;
}

QString textOf(QWidget *target)
{
    if (auto *line = qobject_cast<QLineEdit *>(target))
        return line->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(target))
        return box->toPlainText();
    return qobject_cast<QTextEdit *>(target)->toPlainText();
}

void setText(QWidget *target, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(target))
        line->setText(text);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(target))
        box->setPlainText(text);
    else
        qobject_cast<QTextEdit *>(target)->setPlainText(text);
}

// One key whose text is the whole character (as a keyboard sends an emoji: both halves at once).
void pressKey(QWidget *target, const QString &character)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(target, &release);
}

void paste(QWidget *target, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

// The text put at the end of the control's text: "type" key by key, "key" as one key, "input"
// committed by an input method, "paste" with Ctrl+V.
void enter(QWidget *target, const QString &how, const QString &text)
{
    target->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(target))
        line->end(false);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(target))
        box->moveCursor(QTextCursor::End);
    else
        qobject_cast<QTextEdit *>(target)->moveCursor(QTextCursor::End);
    if (how == QLatin1String("type"))
        driver::type(target, text);
    else if (how == QLatin1String("key"))
        pressKey(target, text);
    else if (how == QLatin1String("input"))
        driver::commitInput(target, text);
    else
        paste(target, text);
    driver::settle();
}

} // namespace

class GbkInputTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { driver::closeWorkWindows(); }

    // Each kind of edit holding "ab" takes what is entered at its end.
    void enteredTextNotStorableIsRefused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("told");
        const QStringList controls{QStringLiteral("sle_1"), QStringLiteral("sle_limited"), QStringLiteral("ddlb_1"),
                                   QStringLiteral("mle_1"), QStringLiteral("mle_rich"), QStringLiteral("dw_1")};
        for (const QString &control : controls) {
            const QByteArray name = control.toLatin1();
            QTest::newRow(name + ": letters GBK lacks, typed") << control << "type" << QStringLiteral("ẞϡ") << kStart << true;
            QTest::newRow(name + ": an emoji as one key") << control << "key" << kEmoji << kStart << true;
            QTest::newRow(name + ": an emoji from the input method") << control << "input" << kEmoji << kStart << true;
            QTest::newRow(name + ": GBK text, typed") << control << "type" << QStringLiteral("张三") << kStart + QStringLiteral("张三") << false;
            QTest::newRow(name + ": GBK text, pasted") << control << "paste" << QStringLiteral("李四") << kStart + QStringLiteral("李四") << false;
            QTest::newRow(name + ": a paste mixing both") << control << "paste" << QStringLiteral("张ẞ") + kEmoji + QStringLiteral("三ϡ")
                                                           << kStart + QStringLiteral("张三") << true;
            QTest::newRow(name + ": a NUL and control characters, pasted")
                << control << "paste" << QStringLiteral("张") + QChar(0) + QStringLiteral("\x01三\x7f") << kStart + QStringLiteral("张三")
                << true;
            QTest::newRow(name + ": a control character from the input method") << control << "input" << QStringLiteral("\x1b")
                                                                                 << kStart << true;
            const bool box = control.startsWith(QLatin1String("mle_"));
            QTest::newRow(name + ": a tab and a line break, pasted")
                << control << "paste" << QStringLiteral("a\tb\r\nc")
                << kStart + (box ? QStringLiteral("a\tb\nc") : QStringLiteral("abc")) << !box;
        }
    }
    void enteredTextNotStorableIsRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        QFETCH(bool, told);
        MessageRecorder recorder;
        QPointer<SheetWindow> window = windows::open(new EditsWindow);
        QVERIFY(window);
        QWidget *target = typingTarget(*window, control);
        QVERIFY(target);
        setText(target, kStart);
        enter(target, how, entered);
        QCOMPARE(textOf(target), kept);
        QCOMPARE(recorder.texts(), told ? QStringList{text::kNotEncodable} : QStringList());
        if (told) {
            QCOMPARE(recorder.last().title, text::kNotEncodableTitle);
            QCOMPARE(recorder.last().icon, msg::Icon::Exclamation);
        }
        if (control == QLatin1String("dw_1")) {
            auto *grid = driver::child<dw::DataWindow>(*window, control);
            QVERIFY(grid->acceptText());
            QCOMPARE(grid->store().itemString(1, QStringLiteral("bz")), kept);
        }
    }

    // A text the program shows (a stored value) is shown as it is, and nothing is said.
    void textSetByTheProgramIsShownAsItIs_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *control : {"sle_1", "sle_limited", "ddlb_1", "mle_1", "mle_rich"})
            QTest::newRow(control) << QString::fromLatin1(control);
    }
    void textSetByTheProgramIsShownAsItIs()
    {
        QFETCH(QString, control);
        MessageRecorder recorder;
        QPointer<SheetWindow> window = windows::open(new EditsWindow);
        QVERIFY(window);
        QWidget *target = typingTarget(*window, control);
        setText(target, QStringLiteral("ẞ1"));
        driver::settle();
        QCOMPARE(textOf(target), QStringLiteral("ẞ1"));
        QCOMPARE(recorder.count(), 0);
    }
};

QTEST_MAIN(GbkInputTest)
#include "tst_gbk_input.moc"
