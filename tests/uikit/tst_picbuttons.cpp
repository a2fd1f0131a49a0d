/*
 * Checks picture buttons from the outside: the lookup of a picture name, the look of the
 * ready-made variants, the placing of picture and caption, and the way a click is reported. Tests
 * that need a shown control build a Placed window, reach the inner push button and picture label
 * by object name, and send input to them. The click tests depend on order: input is delivered at
 * once, the signal count is read, and only then are posted events processed, which shows that the
 * signal is posted and not emitted directly.
 */
#include "platform/controls.h"
#include "platform/units.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<uo_picbutton *(QWidget *)>;

// Wraps the construction of T so that a test data row can carry a class as a value. T must derive
// from uo_picbutton, since the new object is handed back as a pointer to that base.
template <typename T>
Factory factory()
{
    return [](QWidget *parent) -> uo_picbutton * { return new T(parent); };
}

// Searches the children by object name, so renaming the inner control breaks these tests. The
// result is null when no push button of that name exists, and variants() checks for that before
// using it.
QPushButton *buttonOf(uo_picbutton *picbutton)
{
    return picbutton->findChild<QPushButton *>(QStringLiteral("cb_1"));
}

QLabel *pictureOf(uo_picbutton *picbutton)
{
    return picbutton->findChild<QLabel *>(QStringLiteral("p_1"));
}

// A mouse event handed to the top-level window, which passes it to the control under the point,
// as the windowing system would; nothing else of the event loop runs.
void sendThroughWindow(QWidget *top, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // The left button is named as the cause of both press and release, while the last state
    // argument says what is held afterwards: the left button after a press, nothing after a
    // release.
    QMouseEvent event(type, QPointF(pos), top->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // The window handle exists only once the native window has been created, so the window must
    // have been shown first. sendEvent returns after the event is handled and leaves posted events
    // waiting, which lets callers look at the state in between.
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

// A window holding one picture button of the default size.
struct Placed {
    // The control is created before the window is shown, because a child added to a visible parent
    // would stay hidden until shown itself.
    explicit Placed(const Factory &make = factory<uo_picbutton_ok>())
    {
        window.resize(200, 100);
        picbutton = make(&window);
        picbutton->move(10, 10);
        window.show();
    }
    QWidget window;
    // Owned by the window as its child. A test may still delete it early, since a destroyed child
    // removes itself from its parent and is not deleted twice.
    uo_picbutton *picbutton;
};

} // namespace

class PicButtonsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, and its partner runs
    // once per row. Renaming one without the other separates the test from its rows.
    void pictureNames_data();
    void pictureNames();
    void variants_data();
    void variants();
    void layoutForSize_data();
    void layoutForSize();
    void captionAsDesignedWhereItFits_data();
    void captionAsDesignedWhereItFits();
    void clickIsPosted_data();
    void clickIsPosted();
    void pressOnPicturePressesButton();
    void disabledButtonDoesNothingUntilEnabled();
    void postedClickDroppedWithDeletedButton();
};

void PicButtonsTest::pictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::newRow("ok") << "e:\\tavrinel\\images\\ok.bmp" << "picbutton_ok.png" << QSize(20, 15);
    QTest::newRow("exit") << "e:\\tavrinel\\images\\exit2.bmp" << "picbutton_exit2.png" << QSize(16, 15);
    QTest::newRow("print") << "e:\\tavrinel\\images\\print.bmp" << "picbutton_print.png" << QSize(17, 14);
    QTest::newRow("save") << "e:\\tavrinel\\images\\save.bmp" << "picbutton_save.png" << QSize(15, 13);
    QTest::newRow("add") << "e:\\tavrinel\\images\\add.bmp" << "picbutton_add.png" << QSize(22, 15);
    QTest::newRow("del") << "e:\\tavrinel\\images\\del.bmp" << "picbutton_del.png" << QSize(20, 15);
    // Upper case in the drive and file name must still find the picture, so the lookup ignores
    // case.
    QTest::newRow("update, other case") << "E:\\tavrinel\\images\\BMP.BMP" << "picbutton_bmp.png" << QSize(16, 16);
    QTest::newRow("stock add") << "Insert5!" << "flat_add.png" << QSize(16, 16);
    QTest::newRow("stock delete") << "DataManip!" << "flat_delete.png" << QSize(16, 16);
    QTest::newRow("stock find") << "EditDataGrid!" << "flat_find.png" << QSize(16, 16);
    QTest::newRow("stock print") << "Print!" << "flat_print.png" << QSize(16, 16);
    QTest::newRow("stock exit, upper case") << "EXIT!" << "flat_close.png" << QSize(16, 16);
    QTest::newRow("unknown") << "e:\\tavrinel\\images\\none.bmp" << "" << QSize();
    // The same file name with its full path is found in the first row. Alone it must give nothing,
    // so the whole name is compared, not its last part.
    QTest::newRow("bare file name") << "ok.bmp" << "" << QSize();
}

void PicButtonsTest::pictureNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QString resource = uikit::pictureResource(name);
    // An empty file column stands for "no resource". The prefix is left off there, as otherwise
    // the expected value would be the bare folder instead of an empty string.
    QCOMPARE(resource, file.isEmpty() ? QString() : QStringLiteral(":/uikit/resources/") + file);
    // Loading the image also proves that the resource is built in and readable, because a failed
    // load gives a null image whose size matches none of the rows.
    if (!file.isEmpty())
        QCOMPARE(QImage(resource).size(), size);
}

void PicButtonsTest::variants_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    // The save picture is stretched to 69 by 52 units; the others keep their own size.
    QTest::newRow("ok") << factory<uo_picbutton_ok>() << "uo_picbutton_ok" << "   确定" << "picbutton_ok.png"
                        << QSize(20, 15);
    QTest::newRow("exit") << factory<uo_picbutton_exit>() << "uo_picbutton_exit" << "   退出"
                          << "picbutton_exit2.png" << QSize(16, 15);
    QTest::newRow("print") << factory<uo_picbutton_print>() << "uo_picbutton_print" << "   打印"
                           << "picbutton_print.png" << QSize(17, 14);
    QTest::newRow("save") << factory<uo_picbutton_save>() << "uo_picbutton_save" << "   保存"
                          << "picbutton_save.png" << QSize(units::toPixelsX(69), units::toPixelsY(52));
    QTest::newRow("add") << factory<uo_picbutton_add>() << "uo_picbutton_add" << "   新增" << "picbutton_add.png"
                         << QSize(22, 15);
    QTest::newRow("del") << factory<uo_picbutton_del>() << "uo_picbutton_del" << "   删除" << "picbutton_del.png"
                         << QSize(20, 15);
    QTest::newRow("update") << factory<uo_picbutton_update>() << "uo_picbutton_update" << "   修改"
                            << "picbutton_bmp.png" << QSize(16, 16);
    QTest::newRow("lr") << factory<uo_picbutton_lr>() << "uo_picbutton_lr" << "   录入" << "picbutton_add.png"
                        << QSize(22, 15);
    QTest::newRow("jr") << factory<uo_picbutton_jr>() << "uo_picbutton_jr" << "   加入" << "picbutton_add.png"
                        << QSize(22, 15);
}

void PicButtonsTest::variants()
{
    QFETCH(Factory, make);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);

    // Without a parent the control belongs to the unique_ptr. It is never shown, so the texts and
    // sizes below are those it has straight after construction.
    std::unique_ptr<uo_picbutton> picbutton(make(nullptr));
    // The class name comes from the meta object, so a variant that lacks Q_OBJECT would report its
    // base class and fail here.
    QCOMPARE(QString::fromLatin1(picbutton->metaObject()->className()), className);
    QPushButton *button = buttonOf(picbutton.get());
    QLabel *label = pictureOf(picbutton.get());
    QVERIFY(button && label);
    QCOMPARE(button->text(), caption);
    // Images of different formats compare unequal even with the same pixels, hence the conversion
    // on both sides. The label's pixmap must be the unscaled file, also for save: there the label
    // is larger than its pixmap, and the stretching is left to the drawing.
    QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/uikit/resources/") + picture).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(label->size(), pictureSize);
    // The default size is 288 by 92 units.
    QCOMPARE(picbutton->size(), QSize(units::toPixelsX(288), units::toPixelsY(92)));
}

void PicButtonsTest::layoutForSize_data()
{
    QTest::addColumn<QSize>("objectUnits");
    QTest::addColumn<QPoint>("pictureUnits");
    // The expected points agree with width / 16 and height / 7 in whole numbers. 288 / 16 is 18
    // and 92 / 7 gives 13; 293 / 16 and 96 / 7 also drop their fractions to 18 and 13; 400 / 16 is
    // 25 and 140 / 7 is 20.
    QTest::newRow("default 288 x 92") << QSize(288, 92) << QPoint(18, 13);
    QTest::newRow("293 x 96 truncates") << QSize(293, 96) << QPoint(18, 13);
    QTest::newRow("larger") << QSize(400, 140) << QPoint(25, 20);
}

void PicButtonsTest::layoutForSize()
{
    QFETCH(QSize, objectUnits);
    QFETCH(QPoint, pictureUnits);
    QCOMPARE(uo_picbutton::pictureOrigin(objectUnits), pictureUnits);

    Placed placed;
    const QSize pixels(units::toPixelsX(objectUnits.width()), units::toPixelsY(objectUnits.height()));
    // Resized after the window is shown, so the inner controls have to follow a later change of
    // size and not just the initial one.
    placed.picbutton->resize(pixels);
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    // The picture's origin counts from the contents rectangle, so a frame around the control
    // shifts picture and button alike.
    const QPoint client = placed.picbutton->contentsRect().topLeft();
    QCOMPARE(buttonOf(placed.picbutton)->geometry(), placed.picbutton->contentsRect());
    QCOMPARE(pictureOf(placed.picbutton)->pos(),
             client + QPoint(units::toPixelsX(pictureUnits.x()), units::toPixelsY(pictureUnits.y())));
}

void PicButtonsTest::captionAsDesignedWhereItFits_data()
{
    QTest::addColumn<int>("widthUnits");
    QTest::addColumn<bool>("asDesigned");
    // Wide enough: "   确定" centred on the button clears the picture with its blanks.
    QTest::newRow("wide") << 1200 << true;
    // Narrower than the caption: centred, it would start under the picture, so the word alone
    // stands right of it.
    QTest::newRow("narrow") << 200 << false;
}

// The caption is the design's three blanks and word, written centred on the whole button; only
// a caption the picture would cover is moved right of the picture.
void PicButtonsTest::captionAsDesignedWhereItFits()
{
    QFETCH(int, widthUnits);
    QFETCH(bool, asDesigned);
    Placed placed;
    placed.window.resize(400, 100);
    placed.picbutton->resize(units::toPixelsX(widthUnits), units::toPixelsY(92));
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    QPushButton *button = buttonOf(placed.picbutton);
    // The push button's class also implements this interface, which tells where and what it really
    // writes. The cast gives null if it does not.
    const auto *own = dynamic_cast<const ui::OwnTextRoom *>(button);
    QVERIFY(own);
    // The text property keeps the blanks in both rows; only the text actually written differs.
    QCOMPARE(button->text(), QStringLiteral("   确定"));
    // Moves the picture's rectangle into the button's coordinates, in which textRoom() is given.
    // right() is the last pixel the picture covers, so a strictly greater x is clear of it.
    const int pictureEnd = pictureOf(placed.picbutton)->geometry().translated(-button->pos()).right();
    if (asDesigned) {
        // Centred on the whole button: the room begins left of the picture's end.
        QCOMPARE(own->roomText(), QStringLiteral("   确定"));
        QVERIFY(own->textRoom().left() < pictureEnd);
        // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
        // pixels.
        QVERIFY(qAbs(own->textRoom().center().x() - button->rect().center().x()) <= 1);
        const QFontMetrics metrics = button->fontMetrics();
        const QRect written = metrics.boundingRect(own->textRoom(), own->textFlags(), own->roomText());
        // The written text starts with the blanks, which may lie over the picture. Adding their
        // width gives the start of the word itself, and that must be past the picture.
        QVERIFY(written.left() + metrics.horizontalAdvance(QStringLiteral("   ")) > pictureEnd);
    } else {
        QCOMPARE(own->roomText(), QStringLiteral("确定"));
        QVERIFY(own->textRoom().left() > pictureEnd);
    }
}

void PicButtonsTest::clickIsPosted_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space") << "space";
}

void PicButtonsTest::clickIsPosted()
{
    QFETCH(QString, how);
    Placed placed;
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    QSignalSpy spy(placed.picbutton, &uo_picbutton::clicked);
    QPushButton *button = buttonOf(placed.picbutton);

    if (how == QLatin1String("mouse"))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(button, Qt::Key_Space);

    // The button has handled the input by now, but the signal must still be waiting in the event
    // queue.
    QCOMPARE(spy.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    // A second round would bring out a signal posted twice for one click.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void PicButtonsTest::pressOnPicturePressesButton()
{
    Placed placed;
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    QSignalSpy spy(placed.picbutton, &uo_picbutton::clicked);
    QLabel *picture = pictureOf(placed.picbutton);
    QPushButton *button = buttonOf(placed.picbutton);
    // The point lies on the picture but is expressed in window coordinates, as the window does its
    // own search for the control under it.
    const QPoint overPicture = picture->mapTo(&placed.window, picture->rect().center());

    sendThroughWindow(&placed.window, QEvent::MouseButtonPress, overPicture, Qt::LeftButton);
    // The button goes down although the picture lies over it, so the picture must let the mouse
    // through.
    QVERIFY(button->isDown());
    sendThroughWindow(&placed.window, QEvent::MouseButtonRelease, overPicture, Qt::NoButton);
    QVERIFY(!button->isDown());
    QCOMPARE(spy.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void PicButtonsTest::disabledButtonDoesNothingUntilEnabled()
{
    Placed placed(factory<uo_picbutton_save>());
    // Disabling the outer control must reach both inner ones, which the checks below confirm.
    placed.picbutton->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    QSignalSpy spy(placed.picbutton, &uo_picbutton::clicked);
    QPushButton *button = buttonOf(placed.picbutton);
    QVERIFY(!button->isEnabled());
    QVERIFY(!pictureOf(placed.picbutton)->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    // Posted events are processed before counting, as a click wrongly accepted would otherwise
    // still be in the queue and go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);

    // Enabled later, the button works again.
    placed.picbutton->setEnabled(true);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void PicButtonsTest::postedClickDroppedWithDeletedButton()
{
    Placed placed;
    int received = 0;
    connect(placed.picbutton, &uo_picbutton::clicked, this, [&] { ++received; });
    QTest::mouseClick(buttonOf(placed.picbutton), Qt::LeftButton);
    // Deleted while its click is still queued. The pending click must vanish with the control,
    // neither reaching the lambda nor touching the freed object.
    delete placed.picbutton;
    QCoreApplication::processEvents();
    QCOMPARE(received, 0);
}

// Widgets need an application object, which this macro creates before running the slots. The class
// is declared in a source file, so its moc output is included below.
QTEST_MAIN(PicButtonsTest)
#include "tst_picbuttons.moc"
