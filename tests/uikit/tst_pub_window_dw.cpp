/*
 * Checks a window made of a list, a frame around it and a row of flat buttons: the size rule, the
 * captions set on opening, the hover frames, the delete button after reads and the closing button.
 * Each slot builds its own windows, and small helpers read a button's state from its named child
 * widgets or convert pixels to units. Slots that depend on real geometry or pointer events show
 * the window and wait for its exposure, while the caption and delete slots call onOpen() directly
 * on a window that is not shown.
 */
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_pub_window_dw.h"
#include "window_driver.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

using SheetList = w_pub_window_dw<SheetWindow>;
using ModalList = w_pub_window_dw<ResponseWindow>;

// Exposes the ancestor's controls, as a descendant sees them.
class ListWindow : public SheetList {
public:
    ListWindow() : SheetList(QStringLiteral("w_list")) {}
    using SheetList::flatButtons;
};

// isHidden() reports an explicit hide and ignores whether the window is on screen, so the answer
// also holds for a window that was not shown.
bool framed(uo_flat_button *button)
{
    return !button->findChild<QWidget *>(QStringLiteral("ln_top"))->isHidden();
}

QString caption(uo_flat_button *button)
{
    return button->findChild<QLabel *>(QStringLiteral("st_1"))->text();
}

// QTest::mouseMove() is sent to the QWindow here, so the point has to be in window coordinates,
// not in those of the control.
QPoint centreOf(const QWidget *control)
{
    return control->mapTo(control->window(), control->rect().center());
}

QSize unitsOf(QSize pixels)
{
    return QSize(units::toUnitsX(pixels.width()), units::toUnitsY(pixels.height()));
}

} // namespace

class PubWindowDwTest : public QObject {
    Q_OBJECT
private slots:
    void frameAndListFillTheWindow_data()
    {
        QTest::addColumn<QSize>("window");  // units
        QTest::newRow("as built") << QSize(2400, 1600);
        QTest::newRow("wide") << QSize(4000, 1000);
        QTest::newRow("narrower than the frame's margins") << QSize(40, 100);
    }
    void frameAndListFillTheWindow()
    {
        QFETCH(QSize, window);
        // The rule itself, in units: frame 50 / 124 from the right and bottom, list 54 / 128.
        QCOMPARE(pub_window_dw::frameSize(QSize(3000, 2000), QPoint(14, 196)), QSize(2936, 1680));
        // 3000 - 18 - 54 = 2928 and 2000 - 200 - 128 = 1672: the control's own position comes off
        // along with the margin, so moving a control right or down makes it smaller.
        QCOMPARE(pub_window_dw::listSize(QSize(3000, 2000), QPoint(18, 200)), QSize(2928, 1672));

        ListWindow w;
        w.resize(units::toPixelsX(window.width()), units::toPixelsY(window.height()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The rule counts the window's border and title bar.
        const QSize shown = unitsOf(w.frameGeometry().size());
        // The rule works in units and the widgets in pixels, so the expected size is computed in
        // units first and rounded to pixels last.
        const auto inPixels = [](QSize u) { return QSize(units::toPixelsX(u.width()), units::toPixelsY(u.height())); };
        const QPoint frameAt(units::toUnitsX(w.r_1->x()), units::toUnitsY(w.r_1->y()));
        const QPoint listAt(units::toUnitsX(w.dw_1->x()), units::toUnitsY(w.dw_1->y()));
        QCOMPARE(w.r_1->size(), inPixels(pub_window_dw::frameSize(shown, frameAt)));
        QCOMPARE(w.dw_1->size(), inPixels(pub_window_dw::listSize(shown, listAt)));
        // The list sits inside the frame.
        if (w.r_1->width() > 0)
            QVERIFY(w.r_1->geometry().contains(w.dw_1->geometry()));
    }

    void openCaptionsTheButtonsAndBindsTheList()
    {
        ListWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled"));
        for (uo_flat_button *button : w.flatButtons())
            QCOMPARE(caption(button), QStringLiteral("none"));
        w.onOpen();
        QStringList captions;
        for (uo_flat_button *button : w.flatButtons())
            captions << caption(button);
        QCOMPARE(captions, (QStringList{"增加", "删除", "查找", "打印", "关闭"}));
        // Comparing addresses shows that the list uses the shared transaction itself, not an equal
        // copy.
        QCOMPARE(&w.dw_1->transObject(), &db::sqlca());
        QCOMPARE(w.dw_1->rowCount(), 0);  // reads nothing
        QVERIFY(w.uo_2->isEnabled());
    }

    void pointerFramesOneButtonAtATime()
    {
        ListWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWindow *handle = w.windowHandle();
        const auto buttons = w.flatButtons();
        const auto framedCount = [&] { return int(std::count_if(buttons.begin(), buttons.end(), framed)); };

        QTest::mouseMove(handle, centreOf(w.uo_1));
        QVERIFY(framed(w.uo_1));
        QTest::mouseMove(handle, centreOf(w.uo_5));
        QVERIFY(framed(w.uo_5));
        QCOMPARE(framedCount(), 1);
        // Onto the list: none.
        QTest::mouseMove(handle, centreOf(w.dw_1));
        QCOMPARE(framedCount(), 0);
        // Back over a button, then onto the window's background between the buttons and the frame.
        QTest::mouseMove(handle, centreOf(w.uo_3));
        QCOMPARE(framedCount(), 1);
        // Two pixels in from the right edge and two below the button row, a spot that no control
        // covers, so the leave has to be noticed without another control being entered.
        QTest::mouseMove(handle, QPoint(w.width() - 2, w.uo_3->geometry().bottom() + 2));
        QCOMPARE(framedCount(), 0);
    }

    // A read without rows turns 删除 off; a later read with rows leaves it off.
    void deleteStaysOffAfterAnEmptyRead()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        ListWindow w;
        // The definition is in place before onOpen(), so the list bound there already has
        // something to read.
        w.dw_1->setDataObject(dw::Definition(QStringLiteral("d_list"))
                                  .select(QStringLiteral("SELECT xmlb FROM u_xmlb"))
                                  .column(dw::Column(QStringLiteral("xmlb"))));
        w.onOpen();
        QVERIFY(w.uo_2->isEnabled());
        QVERIFY(database.sqlca().execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('1', '酒水')")));
        QVERIFY(database.sqlca().commit());
        QCOMPARE(w.dw_1->retrieve(), 1);
        QVERIFY(w.uo_2->isEnabled());

        QVERIFY(database.sqlca().execute(QStringLiteral("DELETE FROM u_xmlb")));
        QVERIFY(database.sqlca().commit());
        QCOMPARE(w.dw_1->retrieve(), 0);
        QVERIFY(!w.uo_2->isEnabled());

        QVERIFY(database.sqlca().execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('2', '香烟')")));
        QVERIFY(database.sqlca().commit());
        // The read returns a row again, yet the button must not come back on.
        QCOMPARE(w.dw_1->retrieve(), 1);
        QVERIFY(!w.uo_2->isEnabled());
        for (uo_flat_button *other : {w.uo_1, w.uo_3, w.uo_4, w.uo_5})
            QVERIFY(other->isEnabled());
    }

    // Only 关闭 closes, in either kind of window; a descendant's handling of it runs after.
    void closeButtonClosesTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::newRow("uo_1") << "uo_1" << false;
        QTest::newRow("uo_2") << "uo_2" << false;
        QTest::newRow("uo_3") << "uo_3" << false;
        QTest::newRow("uo_4") << "uo_4" << false;
        QTest::newRow("uo_5") << "uo_5" << true;
    }
    void closeButtonClosesTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(bool, closes);

        // The QPointer turns null when the window is deleted, which is how the test tells a closed
        // sheet from one left open.
        QPointer<SheetWindow> sheet = windows::open(new ListWindow);
        QStringList heard;
        // Connected after the window's own handlers, and Qt calls slots in connection order.
        // Hearing "open" even for uo_5 shows that the window outlasts the handlers that follow its
        // own.
        connect(driver::child<uo_flat_button>(*sheet, button), &uo_flat_button::mouseup, sheet,
                [&heard, sheet] { heard << (sheet && sheet->isVisible() ? "open" : "closed"); });
        driver::click(*sheet, button);
        QCOMPARE(heard, QStringList{"open"});
        driver::settle();
        QCOMPARE(sheet.isNull(), closes);
        if (sheet)
            sheet->close();
        driver::settle();

        ResponseScript script;
        bool closeAsked = false;
        script.on(QStringLiteral("w_modal_list"), [&](ResponseWindow &window) {
            driver::click(window, button);
            // Read inside the script, while the modal window still exists; after open() returns
            // only the copied flag is used.
            closeAsked = window.closeRequested();
        });
        windows::open(new ModalList(QStringLiteral("w_modal_list")));
        QCOMPARE(closeAsked, closes);
    }
};

// The test class is declared in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(PubWindowDwTest)
#include "tst_pub_window_dw.moc"
