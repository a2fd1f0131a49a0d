#include "platform/ui_font.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

// A group box as the windows draw it: its title's characters at the box's top, the frame's top
// line through their middle, so that a field at a box's designed first
// row (13 pixels down) stands inside the frame and clear of the title.
namespace {

// The rows of `image` (columns `from` to `to`) that hold ink darker than `grey`: the title's
// characters are black, the frame's line mid-grey on the light window.
QList<int> darkRows(const QImage &image, int from, int to, int grey = 128)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x <= to; ++x)
            if (qGray(image.pixel(x, y)) < grey) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

class GroupBoxTest : public QObject {
    Q_OBJECT
private slots:
    void titleAndLine_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("9 points") << 9;
        QTest::newRow("10 points") << 10;
        QTest::newRow("11 points") << 11;
    }
    void titleAndLine()
    {
        QFETCH(int, points);
        QWidget window;
        window.resize(300, 100);
        auto *box = new QGroupBox(QStringLiteral("结帐时间"), &window);
        QFont font = ui::uiFont();
        font.setPointSize(points);
        box->setFont(font);
        box->setGeometry(0, 0, 300, 60);
        auto *field = new QLineEdit(&window);
        field->setGeometry(40, 13, 120, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = box->grab().toImage();

        // The title's characters: from the box's first rows down, as high as the type's size.
        const int titleLeft = 12, titleRight = 12 + QFontMetrics(font).horizontalAdvance(box->title()) - 4;
        const QList<int> title = darkRows(shot, titleLeft, titleRight);
        QVERIFY(!title.isEmpty());
        QVERIFY2(title.first() <= 1, qPrintable(QString::number(title.first())));
        // Clear of the field's row at 9 points, the windows' type.
        if (points == 9)
            QVERIFY2(title.last() < field->y(), qPrintable(QString::number(title.last())));

        // The frame's top line, right of the title, runs through the title's middle.
        const QList<int> line = darkRows(shot, 200, 290, 200);
        QVERIFY(!line.isEmpty());
        const int middle = (title.first() + title.last()) / 2;
        QVERIFY2(qAbs(line.first() - middle) <= 1, qPrintable(QStringLiteral("line %1, title %2..%3").arg(line.first()).arg(title.first()).arg(title.last())));
        // The field stands inside the frame.
        QVERIFY(field->y() > line.first());
    }
};

QTEST_MAIN(GroupBoxTest)
#include "tst_group_box.moc"
