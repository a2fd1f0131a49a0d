/*
 * Checks where the open work window is put for a given work area, toolbar height and skin switch.
 * The first test covers the plain calculation in units; the others run the whole call, which reads
 * log.ini, takes the window from windows::opendwin() and places it in pixels. That window pointer
 * is shared by the whole program, so the tests set it before the call and leave it null
 * afterwards. Settings files are written through a TemporarySettings object that must live until
 * the call is done.
 */
#include "platform/units.h"
#include "platform/windows.h"
#include "test_environment.h"
#include "uikit/f_winresize.h"

#include <QTest>
#include <QWidget>

namespace {

// The frame of the examples: the background picture at (200, 196), 3000 × 1800, below a
// toolbar 196 high.
const QRect kWorkArea(200, 196, 3000, 1800);
constexpr int kToolbarHeight = 196;

// Expected rectangles are written in units like the inputs; this converts them the way other unit
// rectangles are converted, so rounding agrees with the placed window.
QRect inPixels(const QRect &unitsRect)
{
    return units::rect(unitsRect.x(), unitsRect.y(), unitsRect.width(), unitsRect.height());
}

} // namespace

class WinResizeTest : public QObject {
    Q_OBJECT
private slots:
    void geometryBySkin_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("toolbarHeight");
        QTest::addColumn<bool>("skinOn");
        QTest::addColumn<QRect>("expected");
        // Skin on: x is 200 + 30 = 230, y is 196 + 196 = 392 (work area top plus toolbar), the
        // width grows by 10 and the height stays.
        QTest::newRow("skin on") << kWorkArea << kToolbarHeight << true << QRect(230, 392, 3010, 1800);
        // Skin off: x moves by only 10, to 210, and y ends 50 higher, 196 + 196 - 50 = 342. The
        // size is the same as with the skin.
        QTest::newRow("skin off") << kWorkArea << kToolbarHeight << false << QRect(210, 342, 3010, 1800);
        QTest::newRow("origin, skin on") << QRect(0, 0, 100, 50) << 0 << true << QRect(30, 0, 110, 50);
        // With no toolbar to offset the 50, y goes negative; it is not clamped to 0.
        QTest::newRow("origin, skin off") << QRect(0, 0, 100, 50) << 0 << false << QRect(10, -50, 110, 50);
        // The toolbar height counts in full: 300 + 220 - 50 = 470.
        QTest::newRow("tall toolbar, skin off") << QRect(500, 300, 2000, 1000) << 220 << false
                                                << QRect(510, 470, 2010, 1000);
    }
    void geometryBySkin()
    {
        QFETCH(QRect, workArea);
        QFETCH(int, toolbarHeight);
        QFETCH(bool, skinOn);
        QFETCH(QRect, expected);
        QCOMPARE(winresize::geometry(workArea, toolbarHeight, skinOn), expected);
    }

    // The switch comes from log.ini in the program folder; only exactly "1" turns the skin on.
    void placesTheOpenWorkWindow_data()
    {
        QTest::addColumn<QByteArray>("logIni");  // empty: no file
        QTest::addColumn<QRect>("expected");
        const QRect on(230, 392, 3010, 1800);
        const QRect off(210, 342, 3010, 1800);
        QTest::newRow("1") << QByteArray("[skin]\nenable=1\n") << on;
        QTest::newRow("0") << QByteArray("[skin]\nenable=0\n") << off;
        QTest::newRow("empty value") << QByteArray("[skin]\nenable=\n") << off;
        // This value and the next begin with 1, so a test of the first character, or a lenient
        // number parse, would wrongly turn the skin on.
        QTest::newRow("11") << QByteArray("[skin]\nenable=11\n") << off;
        QTest::newRow("1a") << QByteArray("[skin]\nenable=1a\n") << off;
        QTest::newRow("key missing") << QByteArray("[skin]\nname=blue\n") << off;
        QTest::newRow("other section") << QByteArray("[database]\nenable=1\n") << off;
        QTest::newRow("no file") << QByteArray() << off;
    }
    void placesTheOpenWorkWindow()
    {
        QFETCH(QByteArray, logIni);
        QFETCH(QRect, expected);
        TemporarySettings settings;
        // For the "no file" row nothing is written, so the call finds no log.ini at all, which
        // must read as off.
        if (!logIni.isEmpty())
            settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        QWidget window;
        // The window is handed over through the global, not as an argument; f_winresize receives
        // only the area and the toolbar height.
        windows::opendwin() = &window;
        f_winresize(kWorkArea, kToolbarHeight);
        // Reset ahead of the comparisons, because a failing QCOMPARE returns from the function at
        // once and would skip it.
        windows::opendwin() = nullptr;
        QCOMPARE(window.pos(), inPixels(expected).topLeft());
        QCOMPARE(window.size(), inPixels(expected).size());
    }

    // Guards against caching the switch: the file changes between two calls in one process, and
    // the second call must follow it.
    void readsTheSwitchOnEveryCall()
    {
        TemporarySettings settings;
        QWidget window;
        windows::opendwin() = &window;
        settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=1\n");
        f_winresize(kWorkArea, kToolbarHeight);
        // Only the top left corner is compared, so the 1 × 1 size is a filler.
        QCOMPARE(window.pos(), inPixels(QRect(230, 392, 1, 1)).topLeft());
        settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=0\n");
        f_winresize(kWorkArea, kToolbarHeight);
        QCOMPARE(window.pos(), inPixels(QRect(210, 342, 1, 1)).topLeft());
        windows::opendwin() = nullptr;
    }

    void withoutAnOpenWindowNothingHappens()
    {
        TemporarySettings settings;
        auto *window = new QWidget;
        window->setGeometry(10, 20, 30, 40);
        windows::opendwin() = window;
        // opendwin() holds a guarded pointer that turns null when its widget dies, so the call
        // below must cope with null and must not reach the deleted window.
        delete window;  // closed: opendwin reads as none
        f_winresize(kWorkArea, kToolbarHeight);
        QVERIFY(windows::opendwin().isNull());
    }
};

QTEST_MAIN(WinResizeTest)
#include "tst_winresize.moc"
