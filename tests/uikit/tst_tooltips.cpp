/*
 * Checks the tooltip manager through the one thing a user sees, Qt's application-wide QToolTip.
 * The tests register a control as a tool, rest the pointer on it or switch tracking on, then poll
 * for the tip and compare its text. Showing and hiding both take time, so the positive checks use
 * the QTRY macros and the negative one waits out the delay. Because that single tip is shared, it
 * has to be gone before the next test starts. The last test takes the whole way from a menu item's
 * help to the tip on its toolbar button.
 */
#include "platform/text.h"
#include "platform/units.h"
#include "uikit/menu_item.h"
#include "uikit/nvo_tooltips.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

#include <memory>

class TstTooltips : public QObject {
    Q_OBJECT

private:
    // A shown window holding one control of 183 × 88 units.
    struct Host {
        QWidget window;
        toolbar_kit::user_object *control;
        Host()
        {
            // A fixed place and size keep the control's points at known screen positions, which
            // restOn needs when it moves the real cursor.
            window.resize(300, 200);
            window.move(0, 0);
            control = new toolbar_kit::user_object(&window, 183, 88, 12632256);
            control->moveUnits(100, 100);
            window.show();
        }
    };

    // Rests the pointer on `pos` of the control and relays the move, as a tool's owner does.
    static void restOn(nvo_tooltips &tips, QWidget *control, const QPoint &pos)
    {
        // The cursor is placed in screen coordinates while relaymsg gets the same point in the
        // control's own, so both name one pixel.
        QCursor::setPos(control->mapToGlobal(pos));
        tips.relaymsg(control, pos);
    }

private slots:
    // Qt Test runs this after every test function and every data row. QToolTip hides with a delay,
    // so the wait keeps an old tip from satisfying the next row's isVisible check.
    void cleanup()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void addtoolNumbersToolsInOrder()
    {
        QWidget control;
        nvo_tooltips tips;
        // Numbers start at 1 and count registrations, not controls: the same control is added
        // twice and gets 1, then 2.
        QCOMPARE(tips.addtool(&control, QStringLiteral("一"), 0), 1);
        QCOMPARE(tips.addtool(&control, QStringLiteral("二"), 0), 2);

        // A refused registration uses up its number all the same.
        nvo_tooltips other;
        // Counting is per manager. The null control is answered with -1 but takes number 1, so the
        // next tool gets 2.
        QCOMPARE(other.addtool(nullptr, QStringLiteral("一"), 0), -1);
        QCOMPARE(other.addtool(&control, QStringLiteral("二"), 0), 2);
    }

    void tipTextIsCutAtCharacterBoundary_data()
    {
        // Selects the way in and with it the limit: 80 bytes through addtool, 255 through
        // settiptext. Lengths are GBK bytes, where a Han character takes two and an ASCII letter
        // one.
        QTest::addColumn<bool>("viaSettiptext");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("shown");

        const QString a100(100, QLatin1Char('a'));
        const QString a300(300, QLatin1Char('a'));
        const QString han50(50, QChar(0x5BA2));  // 客
        QTest::newRow("100 bytes added") << false << a100 << a100.left(80);
        // 1 + 39 × 2 = 79 bytes; a 40th Han character would end at byte 81, so it is dropped whole
        // instead of being split at 80.
        QTest::newRow("odd boundary added") << false << QStringLiteral("a") + han50
                                            << QStringLiteral("a") + han50.left(39);
        // 40 × 2 is exactly 80 bytes, so nothing is cut: the limit itself still fits.
        QTest::newRow("80 bytes added") << false << han50.left(40) << han50.left(40);
        QTest::newRow("300 bytes set") << true << a300 << a300.left(255);
        // 1 + 127 × 2 = 255 bytes fills the larger limit exactly; the remaining 23 characters are
        // dropped.
        QTest::newRow("odd boundary set") << true << QStringLiteral("a") + QString(150, QChar(0x5BA2))
                                          << QStringLiteral("a") + QString(127, QChar(0x5BA2));
    }

    void tipTextIsCutAtCharacterBoundary()
    {
        QFETCH(bool, viaSettiptext);
        QFETCH(QString, tip);
        QFETCH(QString, shown);

        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        nvo_tooltips tips;
        // For the settiptext rows the tool starts with a short text, so the cut seen later can
        // come only from settiptext.
        const int uid = tips.addtool(host.control, viaSettiptext ? QStringLiteral("x") : tip, 0);
        if (viaSettiptext)
            tips.settiptext(host.control, uid, tip);

        restOn(tips, host.control, QPoint(5, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), shown);
        QVERIFY(text::gbkLength(QToolTip::text()) <= (viaSettiptext ? 255 : 80));
    }

    void tipShowsOnlyInsideItsTool_data()
    {
        QTest::addColumn<QRect>("newRect");  // null: the rectangle taken by addtool
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("shown");

        // The size is converted from units as the control's is, so the rows can name its last
        // pixel and the first one beyond it.
        const int w = units::toPixelsX(183);
        const int h = units::toPixelsY(88);
        QTest::newRow("last pixel of the control") << QRect() << QPoint(w - 1, h - 1) << true;
        QTest::newRow("just right of the control") << QRect() << QPoint(w, 0) << false;
        QTest::newRow("outside a narrowed tool") << QRect(0, 0, 10, 10) << QPoint(20, 15) << false;
        QTest::newRow("inside a narrowed tool") << QRect(0, 0, 10, 10) << QPoint(9, 9) << true;
    }

    void tipShowsOnlyInsideItsTool()
    {
        QFETCH(QRect, newRect);
        QFETCH(QPoint, pointer);
        QFETCH(bool, shown);

        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        nvo_tooltips tips;
        const int uid = tips.addtool(host.control, QStringLiteral("房态"), 0);
        // A null rectangle leaves the tool as addtool made it. Otherwise the edges are passed with
        // right and bottom exclusive: QRect(0, 0, 10, 10) has right() 9, so 10 is handed over and
        // (9, 9) is still inside.
        if (!newRect.isNull())
            tips.updatetiprect(host.control, uid, newRect.left(), newRect.top(),
                               newRect.right() + 1, newRect.bottom() + 1);

        restOn(tips, host.control, pointer);
        if (shown) {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QStringLiteral("房态"));
        } else {
            // An absent tip can't be polled for. The wait outlasts the style's wake-up delay by
            // 300 ms, so a tip wrongly scheduled would be showing by now.
            QTest::qWait(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) + 300);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    void destroyingTheManagerRemovesItsTips()
    {
        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // Held by pointer so the manager can be destroyed while the window and control live on;
        // the tip's disappearance is then the manager's doing.
        auto tips = std::make_unique<nvo_tooltips>();
        tips->addtool(host.control, QStringLiteral("结账"), 0);
        restOn(*tips, host.control, QPoint(3, 3));
        QTRY_VERIFY(QToolTip::isVisible());

        tips.reset();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void trackingTipFollowsItsPosition()
    {
        Host host;
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        nvo_tooltips tips;
        const int uid = tips.addtool(host.control, QStringLiteral("预订"), nvo_tooltips::ttf_track);
        // The position is set before tracking starts. No pointer move is relayed here: settrack
        // alone brings the tip up and takes it down.
        tips.settipposition(200, 150);
        tips.settrack(host.control, uid, true);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("预订"));

        tips.settrack(host.control, uid, false);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A toolbar button registers itself once with no text and again with its item's help;
    // the help is what shows when the pointer rests on it.
    void toolbarButtonShowsItsItemsHelp()
    {
        QWidget window;
        window.resize(600, 200);
        window.move(0, 0);
        auto *toolbar = new uo_toolbar(&window);
        QMenuBar bar;
        QMenu *front = bar.addMenu(QStringLiteral("前台"));
        QAction *item = front->addAction(QStringLiteral("登记"));
        menu_item::setToolbarItemName(item, QStringLiteral("checkin.bmp"));
        menu_item::setToolbarItemText(item, QStringLiteral("登记"));
        // The blanks around the help are deliberate: the tip is expected without them.
        menu_item::setMicroHelp(item, QStringLiteral("  客人登记入住  "));
        toolbar->of_readmenu(&bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // value(0) gives a null pointer when there is no such button, so a toolbar that read
        // nothing fails here instead of crashing below.
        uo_toolbar_button *button = toolbar->iuo_buttons.value(0);
        QVERIFY(button);
        // Two different points, so the second is a real move inside the button even if the first
        // only brings the pointer onto it.
        QTest::mouseMove(button, QPoint(5, 5));
        QTest::mouseMove(button, QPoint(6, 6));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("客人登记入住"));
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included below because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TstTooltips)
#include "tst_tooltips.moc"
