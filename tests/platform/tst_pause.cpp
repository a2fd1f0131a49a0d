#include "platform/clock.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <ctime>

namespace {

// The texts a label showed, in order, each as it was painted.
struct PaintedTexts : QObject {
    QLabel *label;
    QStringList painted;
    explicit PaintedTexts(QLabel *watched) : label(watched) { label->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted << label->text();
        return false;
    }
};

double cpuMilliseconds()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

class PauseTest : public QObject {
    Q_OBJECT
private slots:
    // The real pause lasts its time while the windows go on: a text changed meanwhile is painted
    // before the pause ends, and the waiting itself takes next to no CPU.
    void windowsPaintWhileThePauseIdles()
    {
        QLabel label(QStringLiteral("before"));
        label.resize(200, 40);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        PaintedTexts texts(&label);
        QTimer::singleShot(50, &label, [&label] { label.setText(QStringLiteral("meanwhile")); });

        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = cpuMilliseconds();
        pauseFor(400);
        const double cpu = cpuMilliseconds() - cpuBefore;

        QVERIFY2(wall.elapsed() >= 399, qPrintable(QString::number(wall.elapsed())));
        QVERIFY2(texts.painted.contains(QStringLiteral("meanwhile")), qPrintable(texts.painted.join(QLatin1Char('|'))));
        QVERIFY2(cpu < 150, qPrintable(QStringLiteral("%1 ms of CPU").arg(cpu)));
    }
};

QTEST_MAIN(PauseTest)
#include "tst_pause.moc"
