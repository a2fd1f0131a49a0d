/*
 * Drives the colour-changing edit, drop-down list and edit mask with real key presses, clicks and
 * pastes, and checks their colours, texts and signals. Tests that depend on focus put the control
 * into a Form between two plain edits and tab through it; the others use a bare control and send
 * keys straight to it. Most slots come in pairs, a _data slot with the cases and a slot of the
 * same name that runs once per row. Settings such as mask, limit and spin are made before the
 * start text, because the text is fitted to them.
 */
#include "uikit/nvo_color_edits.h"
#include "message_recorder.h"
#include "platform/text.h"
#include "window_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using color_edits::kFocusColour;
using color_edits::kLeaveColour;

namespace {

// The start colour for the focus tests. A row that expects it again says that the control left its
// colour alone.
constexpr long kButtonFace = 67108864;
using MaskType = nvo_color_editmask::MaskType;

// A window with a plain edit before and after the control under test, so that Tab moves the
// focus into and out of it.
struct Form {
    // Held by value and parent of the three widgets, so it deletes them; the raw pointers below
    // own nothing and are valid as long as the Form is.
    QWidget window;
    QLineEdit *before = nullptr;
    QWidget *control = nullptr;
    QLineEdit *after = nullptr;
    // Reads the colour through the concrete class, which the constructor knows when it binds the
    // lambda. The tests can then compare colours without asking for the kind again.
    std::function<long()> backColor;

    // Takes "sle" for the edit, "ddlb" or "ddlb editable" for the list; any other text, "em" in
    // the tests, yields an edit mask.
    explicit Form(const QString &kind)
    {
        auto *layout = new QVBoxLayout(&window);
        // The creation order matters: Qt's default tab order follows it, so before, control and
        // after must be made in this sequence for Tab to pass through them as the tests expect.
        before = new QLineEdit(&window);
        layout->addWidget(before);
        if (kind == QLatin1String("sle")) {
            auto *sle = new nvo_color_singlelineedit(&window);
            backColor = [sle] { return sle->backColor(); };
            control = sle;
        } else if (kind.startsWith(QLatin1String("ddlb"))) {
            auto *ddlb = new nvo_color_dropdownlist(&window);
            ddlb->addItems({QStringLiteral("一"), QStringLiteral("二")});
            // Needs the full text "ddlb editable"; plain "ddlb" gives a list without an edit
            // field.
            ddlb->setEditable(kind == QLatin1String("ddlb editable"));
            backColor = [ddlb] { return ddlb->backColor(); };
            control = ddlb;
        } else {
            auto *em = new nvo_color_editmask(&window);
            backColor = [em] { return em->backColor(); };
            control = em;
        }
        layout->addWidget(control);
        after = new QLineEdit(&window);
        layout->addWidget(after);
    }

    // Tries the classes one after another. The last cast needs no check, since the constructor
    // makes no fourth kind of control.
    void setBackColor(long colour)
    {
        if (auto *sle = qobject_cast<nvo_color_singlelineedit *>(control))
            sle->setBackColor(colour);
        else if (auto *ddlb = qobject_cast<nvo_color_dropdownlist *>(control))
            ddlb->setBackColor(colour);
        else
            qobject_cast<nvo_color_editmask *>(control)->setBackColor(colour);
    }

    // Does nothing for a drop-down list, so the list rows in focusColours_data() leave the flag
    // false.
    void setDisplayOnly(bool on)
    {
        if (auto *sle = qobject_cast<nvo_color_singlelineedit *>(control))
            sle->setDisplayOnly(on);
        else if (auto *em = qobject_cast<nvo_color_editmask *>(control))
            em->setDisplayOnly(on);
    }

    // Brings the form to the starting point of the focus tests: an active window with the focus in
    // before. Focus needs an active window, hence the two waits; the result is false if either
    // times out, and callers wrap it in QVERIFY.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        before->setFocus();
        return QTest::qWaitFor([this] { return before->hasFocus(); });
    }

    // The key goes to the widget given, not to whichever holds the focus, so pass the one that has
    // it at that moment.
    void tab(QWidget *from) { QTest::keyClick(from, Qt::Key_Tab); }
};

// Puts the cursor where the operator clicks: -1 to the right of the text, else before that
// character.
void placeCursor(QLineEdit *edit, int cursor)
{
    // The click lands three pixels inside the right edge at half height, beyond a short text. The
    // edit needs a real size for this, so tests that use -1 show it in a window first.
    if (cursor < 0) {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, edit->height() / 2));
        return;
    }
    // Home gives a known start, then one Right per character: with cursor 2 in "1245" the next key
    // goes in before the 4.
    QTest::keyClick(edit, Qt::Key_Home);
    for (int i = 0; i < cursor; ++i)
        QTest::keyClick(edit, Qt::Key_Right);
}

// Pastes through the clipboard with Ctrl+V, as the operator does.
void paste(QWidget *widget, const QString &text)
{
    // Replaces what the clipboard held; the edit then reads it back through its own paste
    // handling, which is the path under test.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Tests of the three controls, run by Qt Test: colours and focus signals first, then the GBK limit
// of the edits, the order of the list, and the typing, pasting, spinning and signals of the edit
// mask.
class ColorEditsTest : public QObject {
    Q_OBJECT
private slots:
    // Colours after tabbing into the control and out again, from the design colour button face.
    void focusColours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("displayOnly");
        QTest::addColumn<long>("inside");
        QTest::addColumn<long>("afterwards");

        QTest::newRow("edit") << "sle" << true << false << kFocusColour << kLeaveColour;
        // A display-only edit still takes the focus, since enabled is true, but is not coloured on
        // entry or on leaving.
        QTest::newRow("edit, display only") << "sle" << true << true << kButtonFace << kButtonFace;
        QTest::newRow("edit, disabled") << "sle" << false << false << kButtonFace << kButtonFace;
        QTest::newRow("list") << "ddlb" << true << false << kFocusColour << kLeaveColour;
        QTest::newRow("list, editable") << "ddlb editable" << true << false << kFocusColour << kLeaveColour;
        QTest::newRow("list, disabled") << "ddlb" << false << false << kButtonFace << kButtonFace;
        // The edit mask has no focus colouring: it keeps its colour even when it can be edited.
        QTest::newRow("edit mask") << "em" << true << false << kButtonFace << kButtonFace;
        QTest::newRow("edit mask, display only") << "em" << true << true << kButtonFace << kButtonFace;
    }
    void focusColours()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, displayOnly);
        QFETCH(long, inside);
        QFETCH(long, afterwards);

        Form form(kind);
        // Set before the form is shown, so that the colours seen later come from focus changes
        // alone.
        form.setBackColor(kButtonFace);
        form.control->setEnabled(enabled);
        form.setDisplayOnly(displayOnly);
        QVERIFY(form.show());

        // A disabled control is passed over.
        form.tab(form.before);
        // Waits for the focus to land on either side, because a disabled control sends it straight
        // on to after. The next line then tells the two cases apart.
        QTRY_VERIFY(form.control->hasFocus() || form.after->hasFocus());
        QCOMPARE(form.control->hasFocus(), enabled);
        QCOMPARE(form.backColor(), inside);

        // For a disabled control the focus is already in after and there is nothing to leave; its
        // colour is still compared below.
        if (enabled) {
            form.tab(form.control);
            QTRY_VERIFY(form.after->hasFocus());
        }
        QCOMPARE(form.backColor(), afterwards);
    }

    // What the screen shows: the focus colour is red 198, green 255, blue 255; a list without
    // an edit field shows it on its face as well.
    void focusColourIsShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("edit") << "sle";
        QTest::newRow("list") << "ddlb";
    }
    void focusColourIsShown()
    {
        QFETCH(QString, kind);
        Form form(kind);
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(form.control->hasFocus());

        // Looks at the palette and not at backColor(), so it checks that the colour value really
        // reaches what Qt paints with.
        QCOMPARE(form.control->palette().color(QPalette::Base), QColor(198, 255, 255));
        if (kind == QLatin1String("ddlb"))
            QCOMPARE(form.control->palette().color(QPalette::Button), QColor(198, 255, 255));
        // Dropping the focus without a Tab must count as leaving too: the field turns white.
        form.control->clearFocus();
        QCOMPARE(form.control->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // A field made display-only while it holds the focus keeps the focus colour on leaving.
    void becomingDisplayOnlyKeepsTheFocusColour()
    {
        Form form(QStringLiteral("sle"));
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(form.control->hasFocus());
        // The switch comes after the focus colour has been set. Leaving then skips the colouring,
        // as for any display-only field, so the colour from entering stays.
        form.setDisplayOnly(true);
        form.tab(form.control);
        QTRY_VERIFY(form.after->hasFocus());
        QCOMPARE(form.backColor(), kFocusColour);
    }

    // The window's handlers run after the class's colouring; a window may replace the class's
    // getfocus handling, and the field then still turns white on leaving.
    void windowHandlersAndReplacement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replaceGetFocus");
        // The colour a window's getfocus handler finds: the focus colour if the class has already
        // coloured the field, the start colour if its handling is replaced.
        QTest::addColumn<long>("seenOnGetFocus");
        QTest::newRow("edit, extended") << "sle" << false << kFocusColour;
        QTest::newRow("edit, replaced") << "sle" << true << kButtonFace;
        QTest::newRow("list, extended") << "ddlb" << false << kFocusColour;
        QTest::newRow("list, replaced") << "ddlb" << true << kButtonFace;
    }
    void windowHandlersAndReplacement()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replaceGetFocus);
        QFETCH(long, seenOnGetFocus);

        Form form(kind);
        form.setBackColor(kButtonFace);
        // Collects the colour at the moment of each signal, getfocus first and losefocus second.
        // Reading it after the focus change would not show whether the colouring or the handler
        // ran first.
        QList<long> seen;
        if (auto *sle = qobject_cast<nvo_color_singlelineedit *>(form.control)) {
            // Only the getfocus side is replaced. The leave colour is expected in all four rows.
            sle->setReplacesGetFocus(replaceGetFocus);
            connect(sle, &nvo_color_singlelineedit::getfocus, sle, [&, sle] { seen << sle->backColor(); });
            connect(sle, &nvo_color_singlelineedit::losefocus, sle, [&, sle] { seen << sle->backColor(); });
        } else {
            auto *ddlb = qobject_cast<nvo_color_dropdownlist *>(form.control);
            ddlb->setReplacesGetFocus(replaceGetFocus);
            connect(ddlb, &nvo_color_dropdownlist::getfocus, ddlb, [&, ddlb] { seen << ddlb->backColor(); });
            connect(ddlb, &nvo_color_dropdownlist::losefocus, ddlb, [&, ddlb] { seen << ddlb->backColor(); });
        }
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(form.control->hasFocus());
        form.tab(form.control);
        QTRY_VERIFY(form.after->hasFocus());

        // Comparing the whole list also proves that each signal came once and in this order; a
        // second getfocus would make it three entries long.
        QCOMPARE(seen, (QList<long>{seenOnGetFocus, kLeaveColour}));
    }

    // Opening the list of a drop-down does not count as leaving it.
    void openingTheListKeepsTheFocus()
    {
        Form form(QStringLiteral("ddlb"));
        auto *ddlb = qobject_cast<nvo_color_dropdownlist *>(form.control);
        // The spy is set up before the focus enters, so it counts any losefocus of the whole test,
        // including one sent while the list opens or closes.
        QSignalSpy lost(ddlb, &nvo_color_dropdownlist::losefocus);
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(ddlb->hasFocus());

        ddlb->showPopup();
        // Opening and closing are both waited for, so that focus events they cause have arrived
        // before the count is checked.
        QTRY_VERIFY(ddlb->view()->isVisible());
        ddlb->hidePopup();
        QTRY_VERIFY(!ddlb->view()->isVisible());
        QCOMPARE(lost.size(), 0);
        QCOMPARE(ddlb->backColor(), kFocusColour);
    }

    // The limit counts bytes in GBK, where an ASCII letter takes one and a Chinese character two.
    // With limit 3, "a中文" keeps "a中": 1 + 2 bytes fill it, and 文 would need 5. Limit 0 means no
    // limit.
    void singleLineEditLimitCountsGbkBytes_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters") << 4 << "abcdef" << "abcd";
        QTest::newRow("Chinese") << 4 << "中文字" << "中文";
        QTest::newRow("no room for half a character") << 3 << "a中文" << "a中";
        QTest::newRow("no limit") << 0 << "中文字abc" << "中文字abc";
    }
    void singleLineEditLimitCountsGbkBytes()
    {
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        nvo_color_singlelineedit sle;
        // A new edit starts with the text "none", so it has to be cleared before typing; its four
        // bytes would already fill a limit of 4.
        QCOMPARE(sle.text(), QStringLiteral("none"));
        sle.clear();
        sle.setLimit(limit);
        driver::type(&sle, typed);
        QCOMPARE(sle.text(), kept);
    }

    // With a limit or without, the kit's edits refuse what GBK cannot hold with the message
    // and keep the rest: the single-line edit, an editable drop-down list, a free-text edit mask.
    void editsRefuseWhatGbkCannotHold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::newRow("edit, no limit") << "edit" << 0;
        QTest::newRow("edit, a limit") << "edit" << 6;
        QTest::newRow("drop-down list, no limit") << "drop-down" << 0;
        QTest::newRow("edit mask, free text") << "mask" << 0;
    }
    void editsRefuseWhatGbkCannotHold()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        // Created before the controls are used, so that it catches the message their refusal
        // brings up.
        MessageRecorder recorder;
        nvo_color_singlelineedit sle;
        nvo_color_dropdownlist ddlb;
        nvo_color_editmask em;
        QWidget *typed = &sle;
        // shown and typed start out on the single-line edit; the branches below point both to
        // another control, and they have to be changed together.
        std::function<QString()> shown = [&] { return sle.text(); };
        if (kind == QLatin1String("drop-down")) {
            // Must come before lineEdit(): a combo box has no line edit until it is editable.
            ddlb.setEditable(true);
            ddlb.setLimit(limit);
            typed = ddlb.lineEdit();
            shown = [&] { return ddlb.currentText(); };
        } else if (kind == QLatin1String("mask")) {
            // The String type with an empty mask means free text. The text is then emptied, so
            // that only what is typed remains to compare.
            em.setMask(nvo_color_editmask::MaskType::String, QString());
            em.setText(QString());
            typed = &em;
            shown = [&] { return em.text(); };
        } else {
            sle.setLimit(limit);
            sle.clear();
        }
        driver::type(typed, QStringLiteral("中ẞϡ文"));
        QCOMPARE(shown(), QStringLiteral("中文"));
        // Two characters in a row are refused, yet one message is expected, not one for each.
        QCOMPARE(recorder.texts(), QStringList{text::kNotEncodable});
    }

    // Pasting into a limited edit keeps what fits of the pasted text, never half a character;
    // the text that was there stays whole.
    void singleLineEditLimitPastesWhatFits_data()
    {
        // What fits is the limit less the bytes already there. For "into the middle", limit 6 less
        // the 2 bytes of "ab" leaves 4, enough for 中文 but not for 字, so the result is "a中文b" with
        // the b still in place.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << 8 << "" << 0 << "中文ab" << "中文ab";
        QTest::newRow("too long") << 6 << "" << 0 << "中文字符" << "中文字";
        QTest::newRow("no room for half a character") << 5 << "" << 0 << "中文字" << "中文";
        QTest::newRow("into the middle") << 6 << "ab" << 1 << "中文字" << "a中文b";
        QTest::newRow("after text") << 6 << "abc" << 3 << "defgh" << "abcdef";
        // No byte is left, so nothing goes in and no character of the start text gives way.
        QTest::newRow("full field") << 4 << "abcd" << 2 << "x" << "abcd";
        QTest::newRow("no limit") << 0 << "a" << 1 << "中文字符串" << "a中文字符串";
    }
    void singleLineEditLimitPastesWhatFits()
    {
        QFETCH(int, limit);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        nvo_color_singlelineedit sle;
        sle.setLimit(limit);
        // The start text replaces the "none" of a new edit and counts towards the limit when the
        // paste arrives.
        sle.setText(start);
        placeCursor(&sle, cursor);
        paste(&sle, pasted);
        QCOMPARE(sle.text(), kept);
    }

    // A full limited edit takes no more typing, wherever the cursor is.
    void singleLineEditLimitStopsTyping()
    {
        nvo_color_singlelineedit sle;
        sle.setLimit(4);
        sle.setText(QStringLiteral("中文"));
        // The cursor stands between the two characters. They take all 4 bytes, so "ab" is refused
        // here although it is not typed at the end.
        placeCursor(&sle, 1);
        driver::type(&sle, QStringLiteral("ab"));
        QCOMPARE(sle.text(), QStringLiteral("中文"));
        // Backspace removes 中 and frees its two bytes, just enough for "ab" in front of 文.
        QTest::keyClick(&sle, Qt::Key_Backspace);
        driver::type(&sle, QStringLiteral("ab"));
        QCOMPARE(sle.text(), QStringLiteral("ab文"));
    }

    // Covers the order of the items with sorting on and off. The Chinese row tells pinyin from
    // other orders: li, wang, zhang gives 李, 王, 张.
    void dropDownOrder_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        const QStringList letters{"b", "A", "c"};
        const QStringList names{"张", "李", "王"};
        QTest::newRow("unsorted keeps the order") << false << letters << letters;
        QTest::newRow("sorted, case ignored") << true << letters << QStringList{"A", "b", "c"};
        QTest::newRow("sorted Chinese by pinyin") << true << names << QStringList{"李", "王", "张"};
    }
    void dropDownOrder()
    {
        QFETCH(bool, sorted);
        QFETCH(QStringList, added);
        QFETCH(QStringList, expected);
        nvo_color_dropdownlist ddlb;
        ddlb.setSorted(sorted);
        // Added one at a time after sorting is switched on, so each item has to find its own place
        // among those already there.
        for (const QString &item : added)
            ddlb.addItem(item);
        QStringList items;
        for (int i = 0; i < ddlb.count(); ++i)
            items << ddlb.itemText(i);
        QCOMPARE(items, expected);
    }

    // Sorting an item in keeps the chosen item chosen.
    void sortedListKeepsTheSelection()
    {
        nvo_color_dropdownlist ddlb;
        ddlb.setSorted(true);
        ddlb.addItems({QStringLiteral("b"), QStringLiteral("d")});
        ddlb.setCurrentIndex(ddlb.findText(QStringLiteral("d")));
        // "a" goes in at the front and moves "d" from index 1 to index 2. The selection has to
        // follow the item; staying on the index would choose "b".
        ddlb.addItem(QStringLiteral("a"));
        QCOMPARE(ddlb.currentText(), QStringLiteral("d"));
        QCOMPARE(ddlb.itemText(0), QStringLiteral("a"));
    }

    // Typing into a mask, then Enter.
    void editMaskTyping_data()
    {
        // The mask type travels as an int and is cast back to MaskType in editMaskTyping().
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const int numeric = int(MaskType::Numeric);
        const int string = int(MaskType::String);
        const int date = int(MaskType::Date);
        const int time = int(MaskType::Time);
        QTest::newRow("amount") << numeric << "###,###,###.00" << "1234.5" << "1,234.50";
        // Typing a third decimal is refused, not rounded: "12.345" stays at "12.34". setText()
        // rounds instead, see "amount rounded" in editMaskSetText_data().
        QTest::newRow("amount, too many decimals refused") << numeric << "###,###.00" << "12.345" << "12.34";
        QTest::newRow("three digits at most") << numeric << "###" << "12345" << "123";
        // Only the point is dropped and the digits around it join up, so "1.5" becomes 15.
        QTest::newRow("no decimal point in a whole number") << numeric << "###" << "1.5" << "15";
        QTest::newRow("letters refused") << numeric << "####" << "1a2" << "12";
        QTest::newRow("negative") << numeric << "##0.00" << "-3" << "-3.00";
        QTest::newRow("digits only") << string << "######" << "12a34567" << "123456";
        QTest::newRow("free text") << string << "" << "0551-1234" << "0551-1234";
        // The operator types eight digits; the separators come from the mask.
        QTest::newRow("date") << date << "yyyy-mm-dd" << "20090305" << "2009-03-05";
        QTest::newRow("Chinese date") << date << "yyyy年mm月dd日" << "20090305" << "2009年03月05日";
        QTest::newRow("time") << time << "hh:mm" << "1407" << "14:07";
    }
    void editMaskTyping()
    {
        QFETCH(int, type);
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        nvo_color_editmask em;
        em.setMask(MaskType(type), mask);
        // Empties the field after the mask is set, so that the typed characters are the whole
        // input.
        em.setText(QString());
        QTest::keyClick(&em, Qt::Key_Home);
        QTest::keyClicks(&em, typed);
        // Enter ends the input, and the text is compared after it, in its finished form: "1234.5"
        // has become "1,234.50" with the group separator and the padded decimal.
        QTest::keyClick(&em, Qt::Key_Return);
        QCOMPARE(em.text(), expected);
    }

    // A String mask fills from the left, wherever the operator clicks, and stops at its end;
    // a paste keeps what fits. Columns: the start text, where the cursor goes (-1: a click to
    // the right of the text), what is typed or pasted.
    void editMaskStringFillsFromTheLeft_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        const QString telephone(16, QLatin1Char('#'));
        // Stands for "nothing pasted". The test types when the pasted column is empty and pastes
        // otherwise, so a row fills one of the two columns.
        const QString none;
        QTest::newRow("click to the right of an empty field")
            << telephone << "" << -1 << "88888888" << none << "88888888";
        QTest::newRow("click to the right of the text") << telephone << "0551" << -1 << "1234" << none << "05511234";
        QTest::newRow("typing stops at the end") << "####" << "" << -1 << "123456" << none << "1234";
        // Although the cursor is at the front, the 9 is refused; letting it in would push the 4
        // off the end.
        QTest::newRow("full mask pushes nothing out") << "####" << "1234" << 0 << "9" << none << "1234";
        // Typing inserts and does not overwrite: the 45 moves right to make room for the 3.
        QTest::newRow("typed into the middle") << "######" << "1245" << 2 << "3" << none << "12345";
        QTest::newRow("refused characters") << "######" << "" << -1 << "1a2 3" << none << "123";
        QTest::newRow("upper case") << "!!!!" << "" << -1 << "ab1c" << none << "AB1C";
        QTest::newRow("lower case") << "^^^" << "" << -1 << "ABC" << none << "abc";
        QTest::newRow("letters and digits") << "aaaa" << "" << -1 << "a-1b2" << none << "a1b2";
        QTest::newRow("any character") << "xxxxx" << "" << -1 << "a b!" << none << "a b!";
        // The hyphen counts as no input: seven digits fill the seven # places and it appears
        // between the third and the fourth.
        QTest::newRow("literal put in") << "###-####" << "" << -1 << "1234567" << none << "123-4567";
        // Typing the hyphen at its own place is accepted and does not give a second one.
        QTest::newRow("literal typed") << "###-####" << "" << -1 << "123-45" << none << "123-45";
        QTest::newRow("closing literal") << "(###)" << "" << -1 << "123" << none << "(123)";
        QTest::newRow("paste") << telephone << "" << -1 << none << "88888888" << "88888888";
        QTest::newRow("paste too long keeps what fits") << "######" << "" << -1 << none << "123456789" << "123456";
        // The six places hold four characters, so two of the pasted four fit: "34" goes in between
        // 12 and 56, and the 56 is kept.
        QTest::newRow("paste into the middle keeps the rest")
            << "######" << "1256" << 2 << none << "3400" << "123456";
        QTest::newRow("paste into a full mask") << "####" << "1234" << 2 << none << "99" << "1234";
        QTest::newRow("paste passes over what does not fit") << telephone << "" << -1 << none << "0551-1234 567"
                                                             << "05511234567";
        // The pasted text is 19 characters long, but its 16 digits fill the mask exactly.
        // Separators therefore have to be dropped before the length is cut.
        QTest::newRow("paste of a full number with separators") << telephone << "" << -1 << none
                                                                << "0551-1234-5678-9012" << "0551123456789012";
        QTest::newRow("paste without the literal") << "###-####" << "" << -1 << none << "12345678" << "123-4567";
        // The text already there moves across the hyphen: 1234 goes in before 567, and the seven
        // digits are laid out again as "123-4567".
        QTest::newRow("paste before a literal text") << "###-####" << "567" << 0 << none << "1234" << "123-4567";
    }
    void editMaskStringFillsFromTheLeft()
    {
        QFETCH(QString, mask);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QWidget window;
        auto *em = new nvo_color_editmask(&window);
        // A fixed size inside a shown window, so that the click of placeCursor() has a real spot
        // to the right of the text.
        em->setGeometry(0, 0, 300, 30);
        em->setMask(MaskType::String, mask);
        em->setText(start);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The mask control contains a line edit, and the cursor is placed there; the typing and
        // pasting below go to the control itself.
        placeCursor(em->findChild<QLineEdit *>(), cursor);
        if (pasted.isEmpty())
            QTest::keyClicks(em, typed);
        else
            paste(em, pasted);
        QCOMPARE(em->text(), expected);
    }

    // Deleting closes the gap: the characters after it move left, literals stay in place.
    void editMaskStringDeletingMovesTheRestLeft_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digit") << "######" << "123456" << 3 << 1 << "12456";
        // The field shows "123-4567" and the cursor stands before the hyphen. The 3 is deleted,
        // the 4 crosses to the third place and the hyphen stays: "124-567".
        QTest::newRow("before a literal") << "###-####" << "1234567" << 3 << 1 << "124-567";
        // The first Backspace takes the 4 and leaves "123-567"; the second only steps back over
        // the hyphen and deletes no digit.
        QTest::newRow("over a literal") << "###-####" << "1234567" << 5 << 2 << "123-567";
        QTest::newRow("the last") << "###-####" << "1234" << 5 << 1 << "123";
        // Five presses for four digits, as the hyphen takes up one position. When no digit is
        // left, the hyphen goes too and the field is empty.
        QTest::newRow("all") << "###-####" << "1234" << 5 << 5 << "";
    }
    void editMaskStringDeletingMovesTheRestLeft()
    {
        QFETCH(QString, mask);
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(int, backspaces);
        QFETCH(QString, expected);
        nvo_color_editmask em;
        em.setMask(MaskType::String, mask);
        em.setText(start);
        placeCursor(em.findChild<QLineEdit *>(), cursor);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&em, Qt::Key_Backspace);
        QCOMPARE(em.text(), expected);
    }

    // Text set by the program is formatted to the mask or, where it has no valid reading, shown as
    // empty. Group separators and ISO dates are accepted as input.
    void editMaskSetText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        const int numeric = int(MaskType::Numeric);
        QTest::newRow("amount") << numeric << "###,###,###.00" << "1234.5" << "1,234.50";
        QTest::newRow("amount rounded") << numeric << "###,###,###.00" << "1,234.565" << "1,234.57";
        QTest::newRow("millions") << numeric << "###,###,###.00" << "1234567" << "1,234,567.00";
        // The groups follow the commas in the mask, not every three digits: with a single comma,
        // 12345678 shows as "12345,678.00".
        QTest::newRow("mask's own groups") << numeric << "#####,###.00" << "12345678" << "12345,678.00";
        QTest::newRow("zero") << numeric << "###,###.00" << "0" << "0.00";
        QTest::newRow("one decimal") << numeric << "###,###.0" << "7" << "7.0";
        QTest::newRow("whole number") << numeric << "####" << "60" << "60";
        QTest::newRow("negative") << numeric << "###,###.00" << "-1234" << "-1,234.00";
        // Text that is no number empties the field, including the "none" that a new control starts
        // with.
        QTest::newRow("not a number") << numeric << "###" << "none" << "";
        QTest::newRow("empty") << numeric << "###" << "" << "";
        QTest::newRow("ISO date into Chinese mask") << int(MaskType::Date) << "yyyy年mm月dd日" << "2009-03-05"
                                                    << "2009年03月05日";
        QTest::newRow("impossible date") << int(MaskType::Date) << "yyyy-mm-dd" << "2009-02-30" << "";
        // All zeros is no calendar date, yet it is shown in the shape of the mask, while other
        // impossible dates such as February 30 give an empty field.
        QTest::newRow("the designs' empty date") << int(MaskType::Date) << "yyyy年mm月dd日" << "0000-00-00"
                                                 << "0000年00月00日";
        QTest::newRow("the empty date in the mask's shape") << int(MaskType::Date) << "yyyy-mm-dd" << "0000-00-00"
                                                            << "0000-00-00";
        // Zeros count as the empty date only when year, month and day are all there; "0000-00"
        // lacks the day.
        QTest::newRow("zeros short of the mask") << int(MaskType::Date) << "yyyy年mm月dd日" << "0000-00" << "";
        QTest::newRow("month mask") << int(MaskType::Date) << "yyyy-mm" << "2009-03-05" << "2009-03";
        QTest::newRow("time of a date-time") << int(MaskType::Time) << "hh:mm" << "14:07:09" << "14:07";
        QTest::newRow("date-time") << int(MaskType::DateTime) << "yyyy-mm-dd hh:mm" << "2009-03-05 14:07:09"
                                   << "2009-03-05 14:07";
        QTest::newRow("digit mask") << int(MaskType::String) << "######" << "230001" << "230001";
        // The seventh digit is cut off at the end of the mask, and the first six stay.
        QTest::newRow("digit mask, too long") << int(MaskType::String) << "######" << "2300019" << "230001";
        QTest::newRow("literal laid in") << int(MaskType::String) << "###-####" << "1234567" << "123-4567";
        QTest::newRow("upper-case mask") << int(MaskType::String) << "!!!" << "abc" << "ABC";
    }
    void editMaskSetText()
    {
        QFETCH(int, type);
        QFETCH(QString, mask);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        nvo_color_editmask em;
        em.setMask(MaskType(type), mask);
        em.setText(given);
        QCOMPARE(em.text(), shown);
    }

    // Checks the typed getters on one control whose mask type changes along the way. Empty input
    // gives std::nullopt from number() and a null QDate from date().
    void editMaskValues()
    {
        nvo_color_editmask em;
        QCOMPARE(em.text(), QStringLiteral("none"));
        // Setting the numeric mask removes the "none", which is no number, so number() has nothing
        // to return.
        em.setMask(MaskType::Numeric, QStringLiteral("###,###,###.00"));
        QCOMPARE(em.text(), QString());
        QCOMPARE(em.number(), std::nullopt);
        em.setText(QStringLiteral("1234567.8"));
        QCOMPARE(em.number(), std::optional<double>(1234567.8));

        em.setMask(MaskType::Date, QStringLiteral("yyyy年mm月dd日"));
        em.setText(QStringLiteral("2009-03-05"));
        QCOMPARE(em.date(), QDate(2009, 3, 5));
        // The zeros are displayed, but date() reports no date. Code that needs to tell the two
        // apart has to look at text().
        em.setText(QStringLiteral("0000-00-00"));
        QCOMPARE(em.date(), QDate());
        em.setMask(MaskType::Time, QStringLiteral("hh:mm"));
        em.setText(QStringLiteral("23:59"));
        QCOMPARE(em.time(), QTime(23, 59));
    }

    // Up and Down step a number by the increment inside the range, and only with spin on.
    void editMaskSpin_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("spin");
        QTest::addColumn<double>("increment");
        // The limits are QVariants so that a row can leave one out: an invalid QVariant, named
        // open below, means no limit on that side.
        QTest::addColumn<QVariant>("minimum");
        QTest::addColumn<QVariant>("maximum");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("steps");  // positive: Up presses; negative: Down presses
        QTest::addColumn<QString>("expected");
        const QVariant open;
        QTest::newRow("up") << "###" << true << 1.0 << QVariant(1) << open << "1" << 3 << "4";
        QTest::newRow("down stops at the minimum") << "###" << true << 1.0 << QVariant(1) << open << "2" << -3 << "1";
        QTest::newRow("up stops at the maximum") << "####" << true << 1.0 << QVariant(1) << QVariant(60) << "58" << 5
                                                 << "60";
        // Steps count from the current value, not from multiples of the increment: 1, 6, 11.
        QTest::newRow("step of five") << "#########" << true << 5.0 << QVariant(0) << open << "1" << 2 << "11";
        QTest::newRow("money") << "###,###.00" << true << 1.0 << QVariant(0) << open << "1,234.50" << -2
                               << "1,232.50";
        // The empty field counts as 0, so one step up gives 1, which is also the minimum.
        QTest::newRow("empty counts as zero") << "###" << true << 1.0 << QVariant(1) << open << "" << 1 << "1";
        // No maximum is set, but 10 needs two digits and the mask has one, so the 9 stays.
        QTest::newRow("no room beyond the mask") << "#" << true << 1.0 << open << open << "9" << 1 << "9";
        QTest::newRow("spin off") << "###" << false << 1.0 << QVariant(1) << open << "5" << 2 << "5";
    }
    void editMaskSpin()
    {
        QFETCH(QString, mask);
        QFETCH(bool, spin);
        QFETCH(double, increment);
        QFETCH(QVariant, minimum);
        QFETCH(QVariant, maximum);
        QFETCH(QString, start);
        QFETCH(int, steps);
        QFETCH(QString, expected);

        nvo_color_editmask em;
        em.setMask(MaskType::Numeric, mask);
        em.setSpin(spin);
        em.setSpinIncrement(increment);
        em.setSpinRange(minimum.isValid() ? std::optional<double>(minimum.toDouble()) : std::nullopt,
                        maximum.isValid() ? std::optional<double>(maximum.toDouble()) : std::nullopt);
        em.setText(start);
        // The sign of steps picks the key and its size the number of presses, so -3 is three times
        // Down.
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(&em, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(em.text(), expected);
    }

    // A date steps in the part under the cursor.
    void editMaskDateSpin_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rightPresses");  // from the start; separators are skipped
        QTest::addColumn<QString>("expected");
        QTest::newRow("year") << "yyyy-mm-dd" << "2009-01-31" << 1 << "2010-01-31";
        // February has no 31st, so the day is drawn back to 28; the month does not spill over into
        // March.
        QTest::newRow("month, end of month") << "yyyy-mm-dd" << "2009-01-31" << 5 << "2009-02-28";
        // The last day carries into the next month, as minute 59 does into the next hour in the
        // row below.
        QTest::newRow("day into next month") << "yyyy-mm-dd" << "2009-01-31" << 9 << "2009-02-01";
        QTest::newRow("minute") << "hh:mm" << "14:59" << 4 << "15:00";
        // The hour wraps from 23 to 0 and the minutes keep their value.
        QTest::newRow("hour past midnight") << "hh:mm" << "23:30" << 0 << "00:30";
    }
    void editMaskDateSpin()
    {
        QFETCH(QString, mask);
        QFETCH(QString, start);
        QFETCH(int, rightPresses);
        QFETCH(QString, expected);
        nvo_color_editmask em;
        // The type follows from the first letter of the mask: "hh:mm" is a time, the others are
        // dates. A new row with another kind of mask needs this choice extended.
        em.setMask(mask.startsWith(QLatin1Char('h')) ? MaskType::Time : MaskType::Date, mask);
        em.setSpin(true);
        em.setText(start);
        // Home puts the cursor into the first part, so that the Right presses are counted from a
        // known place. The single Up at the end steps the part reached.
        QTest::keyClick(&em, Qt::Key_Home);
        for (int i = 0; i < rightPresses; ++i)
            QTest::keyClick(&em, Qt::Key_Right);
        QTest::keyClick(&em, Qt::Key_Up);
        QCOMPARE(em.text(), expected);
    }

    void displayOnlyEditMaskRefusesChanges()
    {
        nvo_color_editmask em;
        em.setMask(MaskType::Numeric, QStringLiteral("###"));
        // Spin is on, so that the Up below is refused because of display-only and not because
        // spinning is off.
        em.setSpin(true);
        em.setText(QStringLiteral("5"));
        // Set after the text, which shows that the 5 put in by the program stays; the typed 7 and
        // the step are then both ignored.
        em.setDisplayOnly(true);
        QTest::keyClicks(&em, QStringLiteral("7"));
        QTest::keyClick(&em, Qt::Key_Up);
        QCOMPARE(em.text(), QStringLiteral("5"));
    }

    // modified: after the user changed the text, on Enter or on leaving; once per change.
    void editMaskModified()
    {
        Form form(QStringLiteral("em"));
        auto *em = qobject_cast<nvo_color_editmask *>(form.control);
        // The mask holds one digit, so the old one has to be deleted before another can be typed.
        em->setMask(MaskType::Numeric, QStringLiteral("#"));
        em->setSpin(true);
        em->setText(QStringLiteral("1"));
        QSignalSpy modified(em, &nvo_color_editmask::modified);
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(em->hasFocus());

        QTest::keyClick(em, Qt::Key_Return);
        QCOMPARE(modified.size(), 0);  // nothing changed
        QTest::keyClick(em, Qt::Key_End);
        // Three keys change the text from 1 to empty to 3, but no signal is due until Enter: the
        // count below is 1 for the whole edit.
        QTest::keyClick(em, Qt::Key_Backspace);
        QTest::keyClicks(em, QStringLiteral("3"));
        QTest::keyClick(em, Qt::Key_Return);
        QCOMPARE(modified.size(), 1);
        // The change was already reported, so a second Enter adds nothing.
        QTest::keyClick(em, Qt::Key_Return);
        QCOMPARE(modified.size(), 1);

        QTest::keyClick(em, Qt::Key_Up);  // a spin is a change as well
        // This time leaving the field reports the change, the step from 3 to 4, and raises the
        // count to 2.
        form.tab(em);
        QTRY_VERIFY(form.after->hasFocus());
        QCOMPARE(modified.size(), 2);
        QCOMPARE(em->text(), QStringLiteral("4"));

        em->setText(QStringLiteral("8"));  // set by the window: not a user change
        form.after->setFocus();
        QCOMPARE(modified.size(), 2);
    }

    // With auto-skip on, typing the last free place moves the focus to the next field without Tab.
    // The text must be complete all the same, which the shown column checks.
    void editMaskAutoSkip_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("autoSkip");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("movesOn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("filled") << "######" << true << "230001" << true << "230001";
        QTest::newRow("not yet filled") << "######" << true << "23000" << false << "23000";
        QTest::newRow("auto-skip off") << "######" << false << "230001" << false << "230001";
        // The bracket after the last digit is filled in by the mask, so three digits count as full
        // and the focus moves on.
        QTest::newRow("closing literal needs no typing") << "(###)" << true << "123" << true << "(123)";
    }
    void editMaskAutoSkip()
    {
        QFETCH(QString, mask);
        QFETCH(bool, autoSkip);
        QFETCH(QString, typed);
        QFETCH(bool, movesOn);
        QFETCH(QString, shown);
        Form form(QStringLiteral("em"));
        auto *em = qobject_cast<nvo_color_editmask *>(form.control);
        em->setMask(MaskType::String, mask);
        em->setAutoSkip(autoSkip);
        em->setText(QString());
        QVERIFY(form.show());
        form.tab(form.before);
        QTRY_VERIFY(em->hasFocus());
        // Home sets the cursor to the start, so that the typed digits fill the mask from its first
        // place.
        QTest::keyClick(em, Qt::Key_Home);
        QTest::keyClicks(em, typed);
        // Compared at once and without waiting: the focus has to move while the last key is being
        // handled, so that the operator's next key already goes to the following field.
        QCOMPARE(form.after->hasFocus(), movesOn);
        QCOMPARE(em->text(), shown);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(ColorEditsTest)
#include "tst_color_edits.moc"
