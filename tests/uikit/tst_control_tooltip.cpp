/*
 * Checks how uo_tooltip registers controls, prepares their tip text and shows the tip through
 * QToolTip. Registration comes first in the object's life: it creates the window, fixes the style
 * and records the control's size, and showtip shows nothing without it. The text and identifier
 * tests need no visible window, while the display tests move the real mouse pointer and wait for
 * the tip. The pointer and QToolTip are shared by the whole process, so they are reset after each
 * test.
 */
#include "uikit/uo_tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <memory>

class ControlTooltipTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. It takes away a tip left
    // showing and parks the pointer in the screen corner, so that neither affects the next test.
    void cleanup()
    {
        QToolTip::hideText();
        QCursor::setPos(0, 0);
    }

    // Identifiers count up per control; a control registered again keeps its own and takes the
    // new text; a refused registration uses its identifier up.
    void registration()
    {
        QWidget first;
        QWidget second;
        QWidget third;
        uo_tooltip tip;
        QVERIFY(!tip.hasWindow());
        QCOMPARE(tip.controlregister(&first, QStringLiteral("一"), 0), 1);
        QVERIFY(tip.hasWindow());
        QCOMPARE(tip.controlregister(&second, QStringLiteral("二"), 0), 2);
        QCOMPARE(tip.controlregister(&first, QStringLiteral("壹"), 0), 1);
        QCOMPARE(tip.toolCount(), 2);
        QCOMPARE(tip.tipText(&first), QStringLiteral("壹"));
        // The refused call uses up 3, so the next new control gets 4. The second call for first
        // used up no number, because it kept 1.
        QCOMPARE(tip.controlregister(nullptr, QStringLiteral("三"), 0), -1);
        QCOMPARE(tip.controlregister(&third, QStringLiteral("四"), 0), 4);

        // A control that is gone frees nothing but its registration.
        {
            QWidget gone;
            QCOMPARE(tip.controlregister(&gone, QStringLiteral("五"), 0), 5);
            QCOMPARE(tip.toolCount(), 4);
        }
        // The control left the scope and was destroyed, so the count falls from 4 to 3 without any
        // call to the tooltip object.
        QCOMPARE(tip.toolCount(), 3);
        // An empty text does not remove the registration: the control keeps identifier 2.
        QCOMPARE(tip.controlregister(&second, QString(), 0), 2);
        QCOMPARE(tip.tipText(&second), QString());
    }

    void shownText_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("balloon");
        QTest::addColumn<QString>("shown");
        // 79 letters and one Chinese character are 80 QChars, which shows that the limit counts
        // characters and not encoded bytes.
        const QString eighty = QString(79, QLatin1Char('a')) + QStringLiteral("中");
        QTest::newRow("rectangle keeps ampersands") << "取消(&N)" << false << "取消(&N)";
        QTest::newRow("balloon drops them") << "取消(&N)" << true << "取消(N)";
        // The pair "&&" becomes one "&", and the single "&" before Y is dropped.
        QTest::newRow("balloon double ampersand") << "R&&D &Y" << true << "R&D Y";
        QTest::newRow("balloon ends at a tab") << "打印\tCtrl+P" << true << "打印";
        QTest::newRow("rectangle keeps the tab") << "打印\tCtrl+P" << false << "打印\tCtrl+P";
        QTest::newRow("80 characters") << eighty << false << eighty;
        QTest::newRow("81 cut to 80") << eighty + QStringLiteral("b") << false << eighty;
        // The input has 83 characters. Cutting to 80 leaves 79 x and one "&", which is then
        // dropped. Dropping the ampersands first would give 79 x and "&N", and the cut would leave
        // an "&" at the end.
        QTest::newRow("cut before the ampersands go") << QString(79, QLatin1Char('x')) + QStringLiteral("&&&N")
                                                      << true << QString(79, QLatin1Char('x'));
        QTest::newRow("empty") << "" << true << "";
    }
    void shownText()
    {
        QFETCH(QString, tip);
        QFETCH(bool, balloon);
        QFETCH(QString, shown);
        QCOMPARE(uo_tooltip::shownText(tip, balloon), shown);
        QWidget control;
        uo_tooltip tooltip;
        // The style has to be set before controlregister, which fixes it.
        tooltip.setTipstyle(balloon ? uo_tooltip::style_balloontip : uo_tooltip::style_normal);
        tooltip.controlregister(&control, tip, 0);
        QCOMPARE(tooltip.tipText(&control), shown);
    }

    // The style is fixed when the first control is registered.
    void styleFixedAtFirstRegistration()
    {
        QWidget control;
        uo_tooltip early;
        early.setTipstyle(uo_tooltip::style_balloontip);
        early.controlregister(&control, QStringLiteral("a&b"), 0);
        QVERIFY(early.isBalloon());

        uo_tooltip late;
        late.controlregister(&control, QStringLiteral("a&b"), 0);
        late.setTipstyle(uo_tooltip::style_balloontip);
        late.controlregister(&control, QStringLiteral("a&b"), 0);
        QVERIFY(!late.isBalloon());
        QCOMPARE(late.tipText(&control), QStringLiteral("a&b"));
    }

    // Moves passed on show the tip while the pointer rests on the control; the tip goes with
    // the object. Moves before any registration do nothing.
    void showAndDestroy()
    {
        QWidget window;
        window.resize(300, 200);
        // Keeps the window away from the screen corner where cleanup parks the pointer.
        window.move(200, 200);
        auto *control = new QWidget(&window);
        control->setGeometry(50, 50, 100, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto tip = std::make_unique<uo_tooltip>();
        const QPoint pos(10, 10);
        // The real pointer is moved as well, because passing a position to showtip does not put
        // the pointer on the control.
        QCursor::setPos(control->mapToGlobal(pos));
        tip->showtip(control, pos);
        QVERIFY(!tip->hasWindow());
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());

        tip->controlregister(control, QStringLiteral("房态"), 0);
        tip->showtip(control, pos);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("房态"));
        tip.reset();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A registration again takes the control's present size: the tip covers all of it.
    void tipCoversTheResizedControl()
    {
        QWidget window;
        window.resize(400, 200);
        window.move(200, 200);
        auto *control = new QWidget(&window);
        control->setGeometry(20, 20, 100, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        uo_tooltip tip;
        tip.controlregister(control, QStringLiteral("宽"), 0);
        // The registration still holds the width 100, so x = 200 is inside the control, now 250
        // wide, but outside the area the tip knows.
        control->resize(250, 40);
        const QPoint beyond(200, 10);
        QCursor::setPos(control->mapToGlobal(beyond));
        tip.showtip(control, beyond);
        // Waits past the style's own delay for tips. A shorter wait would pass merely because no
        // tip was due yet.
        QTest::qWait(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) + 200);
        QVERIFY(!QToolTip::isVisible());

        QCOMPARE(tip.controlregister(control, QStringLiteral("宽"), 0), 1);
        tip.showtip(control, beyond);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("宽"));
    }
};

QTEST_MAIN(ControlTooltipTest)
#include "tst_control_tooltip.moc"
