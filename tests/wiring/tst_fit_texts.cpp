/*
 * Puts one text or picture fault at a time into a small window and checks that text_fit reports it
 * under the control's name, then that ui::fitTexts cures the faults that a larger control can
 * cure. The data rows carry a Build function: the test makes the window, the row fills it and
 * returns the name to look for. Windows named w_fixture give the reports their prefix. Fitting
 * also answers changes made after the call, through posted events, so a test lets settle() run
 * before it measures.
 */
#include "platform/controls.h"
#include "text_fit.h"
#include "uikit/uo_toolbar_button.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

// The measure of tst_text_fit on small windows that hold each fault it looks for, and the
// fitting (ui::fitTexts) that mends what a size can mend.
namespace {

// Builds a fault into the window and names the control at fault.
using Build = std::function<QString(QWidget &)>;

// Pins family and size, so that the pixel sizes in the rows do not hang on the application's
// default font. At 96 dots per inch 9 points are 12 pixels, which is also about the width of one
// Chinese character; the sums below use that.
QFont arial(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

// The alignment is a parameter because it decides which side of the label stays put when fitting
// enlarges it. Font and alignment are set after ui::label has made the control, so they override
// whatever it chose.
QLabel *label(QWidget &window, const char *name, const QString &text, const QRect &geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel *control = ui::label(&window, name, text, geometry);
    control->setFont(arial(9));
    control->setAlignment(alignment);
    return control;
}

// Draws a frame around each of its buttons, shown or not.
class EdgeDrawingHolder final : public QWidget {
protected:
    // findChildren also returns hidden children, which is what leaves a frame standing around a
    // button that is not shown.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // drawRect's one-pixel outline ends at x + width, so moving only the top left corner gives
        // a frame one pixel outside the button on every side. A button at 20,20 of 80 by 24 gets
        // lines at x 19 and 100 and y 19 and 44, where the button itself cannot cover them.
        for (const QPushButton *button : findChildren<QPushButton *>())
            painter.drawRect(button->geometry().adjusted(-1, -1, 0, 0));
    }
};

// Writes its text in a band that does not follow its size.
class FixedBand final : public QWidget, public ui::OwnTextRoom {
public:
    using QWidget::QWidget;
    QString roomText() const override { return QStringLiteral("客人登记"); }
    // Six pixels are lower than a line of the text, and the answer ignores the widget's geometry,
    // so no growth can make the text fit.
    QRect textRoom() const override { return QRect(0, 0, 80, 6); }
    int textFlags() const override { return Qt::AlignCenter; }
};

// One round is not enough: an event that is handled may post another, as a changed text leads to a
// resize and that to a repaint. The fixed count of rounds keeps the wait bounded.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString listed(const QStringList &problems)
{
    return problems.isEmpty() ? QStringLiteral("nothing found") : problems.join(QLatin1Char('\n'));
}

} // namespace

// Lets Build be a test data column and be fetched with QFETCH. It has to stand outside the unnamed
// namespace, as it specialises a Qt template of the global one.
Q_DECLARE_METATYPE(Build)

class FitTextsTest : public QObject {
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the test functions, so a missing font shows as one clear
    // message and not as many wrong measurements.
    void initTestCase()
    {
        // What is measured is what the operators see: the Chinese texts fall back on Noto CJK.
        if (const QString missing = text_fit::missingFont(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
    }

    // Each fault the window test looks for is found, and named by its control.
    void findsEachFault_data()
    {
        // Each lambda is wrapped in Build(...) because a bare lambda has a type of its own, which
        // does not match the column's.
        QTest::addColumn<Build>("build");
        QTest::newRow("label lower than its line") << Build([](QWidget &w) {
            label(w, "st_low", QStringLiteral("房号(&R):"), QRect(10, 10, 80, 8));
            return QStringLiteral("st_low");
        });
        QTest::newRow("label narrower than its text") << Build([](QWidget &w) {
            // Ten characters of about 12 pixels need some 120 pixels, against the 40 given.
            label(w, "st_narrow", QStringLiteral("请选定您要删除的房间"), QRect(10, 10, 40, 30));
            return QStringLiteral("st_narrow");
        });
        QTest::newRow("hint with a line too many") << Build([](QWidget &w) {
            QLabel *hint = label(w, "st_hint", QStringLiteral("系统时间不对有可能会造成系统出现严重错误。如果系统时间错误，请重新输入。"),
                                 QRect(10, 10, 120, 30), Qt::AlignLeft | Qt::AlignTop);
            // About ten characters fit across 120 pixels, so the 36 of this hint wrap to four
            // lines, at least 48 pixels high, in a label of 30.
            hint->setWordWrap(true);
            return QStringLiteral("st_hint");
        });
        QTest::newRow("title wider than its box") << Build([](QWidget &w) {
            auto *box = ui::make<QGroupBox>(&w, "gb_title", QRect(10, 10, 60, 60));
            box->setFont(arial(9));
            box->setTitle(QStringLiteral("【系统管理员】"));
            return QStringLiteral("gb_title");
        });
        QTest::newRow("field across its frame's line") << Build([](QWidget &w) {
            auto *box = ui::make<QGroupBox>(&w, "gb_frame", QRect(10, 10, 260, 120));
            box->setFont(arial(9));
            box->setTitle(QStringLiteral("查询条件"));
            // The field is a child of the box, so its y of 2 counts from the box's top; 20 pixels
            // high, it lies across the frame line that runs at the height of the title.
            ui::make<QLineEdit>(box, "sle_up", QRect(100, 2, 120, 20));
            // A control inside a holder is reported with the holder's name ahead of its own.
            return QStringLiteral("gb_frame/sle_up");
        });
        QTest::newRow("amount lower than its line") << Build([](QWidget &w) {
            auto *amount = ui::make<QLineEdit>(&w, "sle_amount", QRect(10, 10, 120, 16));
            // At 96 dots per inch 12 points are already 16 pixels, which leaves nothing of the
            // box's height for its frame.
            amount->setFont(arial(12));
            amount->setText(QStringLiteral("3,000.00"));
            return QStringLiteral("sle_amount");
        });
        QTest::newRow("button lower than its caption") << Build([](QWidget &w) {
            auto *button = ui::make<QPushButton>(&w, "cb_low", QRect(10, 10, 100, 14));
            button->setText(QStringLiteral("确定(&Y)"));
            return QStringLiteral("cb_low");
        });
        QTest::newRow("toolbar caption lower than its line") << Build([](QWidget &w) {
            auto *caption = new toolbar_kit::static_text(&w);
            // Made with new and not through ui::make, so the name the report is matched by has to
            // be set by hand.
            caption->setObjectName(QStringLiteral("st_caption"));
            caption->setText(QStringLiteral("客人登记"));
            caption->setUnitWidth(400);
            caption->setUnitHeight(40);
            return QStringLiteral("st_caption");
        });
        QTest::newRow("count written over a word") << Build([](QWidget &w) {
            label(w, "st_sentence", QStringLiteral("共有套房"), QRect(10, 10, 200, 20));
            label(w, "st_count", QStringLiteral("99"), QRect(10, 10, 200, 20));
            // Same rectangle and same alignment as the sentence, so the digits land on its first
            // characters. The fault belongs to both labels, and the report names the pair.
            return QStringLiteral("st_sentence and st_count");
        });
        QTest::newRow("text under a control painted after it") << Build([](QWidget &w) {
            label(w, "st_under", QStringLiteral("电话号码"), QRect(10, 10, 100, 20));
            // Siblings stack in the order they are made, so this field is painted over the label.
            // The text runs from x 10 to about 58 and the field starts at 30, inside the second
            // character.
            ui::make<QLineEdit>(&w, "sle_over", QRect(30, 10, 100, 20));
            return QStringLiteral("st_under");
        });
        QTest::newRow("picture smaller than its tile") << Build([](QWidget &w) {
            auto *tiles = ui::make<QListWidget>(&w, "lv_rooms", QRect(10, 10, 250, 150));
            tiles->setViewMode(QListView::IconMode);
            tiles->setIconSize(QSize(68, 68));
            // QIcon does not enlarge a pixmap beyond its own size, so this one stays 32 pixels
            // wide in a tile meant for 68.
            QPixmap small(32, 32);
            small.fill(Qt::blue);
            new QListWidgetItem(QIcon(small), QStringLiteral("104"), tiles);
            return QStringLiteral("lv_rooms");
        });
        QTest::newRow("picture past its holder's edge") << Build([](QWidget &w) {
            auto *band = ui::make<QWidget>(&w, "band", QRect(0, 0, 200, 40));
            QPixmap mark(22, 18);
            mark.fill(Qt::blue);
            // The picture would end at 190 + 22 = 212, but the band is 200 wide and clips its
            // children: 12 pixels are lost although the window itself has room.
            auto *picture = ui::make<QLabel>(band, "p_9", QRect(190, 10, 22, 18));
            picture->setPixmap(mark);
            return QStringLiteral("band/p_9");
        });
        QTest::newRow("label in other widths than the UI font's") << Build([](QWidget &w) {
            QLabel *unhinted = label(w, "st_unhinted", QStringLiteral("1990-01-01"), QRect(10, 10, 200, 20));
            QFont font = unhinted->font();
            // Without hinting, advances may be fractions of a pixel, so the same digits take other
            // widths than in the UI font. The label is wide enough, which leaves the widths as the
            // fault.
            font.setHintingPreference(QFont::PreferNoHinting);
            unhinted->setFont(font);
            return QStringLiteral("st_unhinted");
        });
        QTest::newRow("name in a column as wide as the name") << Build([](QWidget &w) {
            auto *grid = ui::make<QTableWidget>(&w, "dw_names", QRect(10, 10, 200, 100));
            grid->setColumnCount(1);
            grid->setRowCount(1);
            grid->setHorizontalHeaderLabels({QStringLiteral("姓名")});
            grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("欧阳晓梅")));
            // A cell keeps a margin on both sides of its text, more than the two pixels spared
            // here, so a column that seems wide enough still cuts the name.
            grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(QStringLiteral("欧阳晓梅")) + 2);
            return QStringLiteral("dw_names column 1 \"欧阳晓梅\"");
        });
        QTest::newRow("column past the edge of a grid that does not scroll") << Build([](QWidget &w) {
            auto *grid = ui::make<QTableWidget>(&w, "dw_wide", QRect(10, 10, 200, 100));
            grid->setColumnCount(3);
            grid->setHorizontalHeaderLabels({QStringLiteral("房号"), QStringLiteral("姓名"), QStringLiteral("冲帐时间")});
            // Three columns of 90 make 270 pixels in a grid of 200: the third begins at 180 and
            // runs past the edge.
            for (int column = 0; column < 3; ++column)
                grid->setColumnWidth(column, 90);
            // With a scroll bar the column could still be reached; switching it off is what makes
            // this a fault.
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return QStringLiteral("dw_wide column 3");
        });
        QTest::newRow("hidden button whose edge its holder draws") << Build([](QWidget &w) {
            auto *holder = new EdgeDrawingHolder;
            // The holder declares no constructor that takes a parent, so it is attached here,
            // which also gives the window ownership of it.
            holder->setParent(&w);
            holder->setObjectName(QStringLiteral("holder"));
            holder->setGeometry(0, 0, 300, 200);
            // An explicit hide() outlasts the show() of the window, so the button is still hidden
            // when the measuring starts.
            ui::make<QPushButton>(holder, "cb_hidden", QRect(20, 20, 80, 24))->hide();
            return QStringLiteral("holder/cb_hidden");
        });
    }
    void findsEachFault()
    {
        QFETCH(Build, build);
        QWidget window;
        window.setObjectName(QStringLiteral("w_fixture"));
        window.resize(300, 200);
        // The controls must be in place before show(): a child added to a visible window stays
        // hidden until it is shown itself.
        const QString control = build(window);
        window.show();
        settle();
        const QStringList problems = text_fit::everyProblem(&window);
        // A search for the control's name, not an exact comparison: a fixture may raise further
        // problems, and wording after the name is free to vary.
        QVERIFY2(listed(problems).contains(QStringLiteral("w_fixture: ") + control), qPrintable(listed(problems)));
    }

    // Fitting mends a text too large for its control: the control grows away from the side its
    // text holds to, which stays where it was.
    void fittingGrowsAwayFromTheTextsSide_data()
    {
        QTest::addColumn<Build>("build");
        // "left" and "right" hold that edge and the vertical middle, "top" holds the top left
        // corner, and any other value means the middle both ways.
        QTest::addColumn<QString>("kept");  // the side or point of the control that stays
        QTest::newRow("left-aligned label") << Build([](QWidget &w) {
            // Too narrow and too low at once, so the label has to grow in both directions:
            // rightwards from x 10, and evenly up and down.
            label(w, "st_1", QStringLiteral("请选定您要删除的房间"), QRect(10, 40, 40, 8));
            return QStringLiteral("st_1");
        }) << "left";
        QTest::newRow("right-aligned label") << Build([](QWidget &w) {
            label(w, "st_1", QStringLiteral("请选定您要删除的房间"), QRect(200, 40, 40, 8), Qt::AlignRight | Qt::AlignVCenter);
            return QStringLiteral("st_1");
        }) << "right";
        QTest::newRow("hint written from the top") << Build([](QWidget &w) {
            QLabel *hint = label(w, "st_1", QStringLiteral("系统时间不对有可能会造成系统出现严重错误。如果系统时间错误，请重新输入。"),
                                 QRect(10, 40, 120, 20), Qt::AlignLeft | Qt::AlignTop);
            hint->setWordWrap(true);
            return QStringLiteral("st_1");
        }) << "top";
        QTest::newRow("button") << Build([](QWidget &w) {
            ui::make<QPushButton>(&w, "cb_1", QRect(100, 40, 40, 14))->setText(QStringLiteral("确定(&Y)"));
            return QStringLiteral("cb_1");
        }) << "centre";
        QTest::newRow("amount") << Build([](QWidget &w) {
            auto *amount = ui::make<QLineEdit>(&w, "sle_1", QRect(10, 40, 120, 16));
            amount->setFont(arial(12));
            amount->setText(QStringLiteral("3,000.00"));
            return QStringLiteral("sle_1");
        }) << "left";
        QTest::newRow("title wider than its box") << Build([](QWidget &w) {
            auto *box = ui::make<QGroupBox>(&w, "gb_1", QRect(10, 40, 60, 60));
            box->setFont(arial(9));
            box->setTitle(QStringLiteral("【系统管理员】"));
            return QStringLiteral("gb_1");
        }) << "left";
    }
    void fittingGrowsAwayFromTheTextsSide()
    {
        QFETCH(Build, build);
        QFETCH(QString, kept);
        QWidget window;
        window.setObjectName(QStringLiteral("w_fixture"));
        window.resize(300, 200);
        // The row's function runs first, as the argument, and its result is the object name
        // searched for. Rows here must return a bare name, since a path such as "gb_frame/sle_up"
        // would find nothing.
        auto *control = window.findChild<QWidget *>(build(window));
        const QRect before = control->geometry();
        // Proves that the row starts with a cut text; otherwise the checks after fitting would
        // pass without any fitting.
        QVERIFY(!text_fit::cutTexts(&window).isEmpty());
        ui::fitTexts(&window);
        window.show();
        settle();
        const QStringList problems = text_fit::everyProblem(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
        // Centred sides move by half of what the control grew, to a pixel.
        const QRect after = control->geometry();
        // QRect::center() rounds to whole pixels and an odd growth cannot be halved: a control 8
        // high that becomes 17 gains 9 pixels, 4 on one side and 5 on the other.
        const auto near = [](int a, int b) { return qAbs(a - b) <= 1; };
        if (kept == QLatin1String("top")) {
            QCOMPARE(after.topLeft(), before.topLeft());
        } else {
            QVERIFY2(near(after.center().y(), before.center().y()), qPrintable(kept));
            if (kept == QLatin1String("left"))
                QCOMPARE(after.left(), before.left());
            else if (kept == QLatin1String("right"))
                QCOMPARE(after.right(), before.right());
            else
                QVERIFY(near(after.center().x(), before.center().x()));
        }
        // Fitting may only enlarge; width must not be gained at the cost of height, or the other
        // way round.
        QVERIFY(after.width() >= before.width() && after.height() >= before.height());
    }

    // A control at its holder's edge grows inside it; one the holder does not show yet (below
    // a window still short) is left until it shows.
    void fittingKeepsToTheHolder()
    {
        QWidget window;
        window.resize(300, 100);
        // Ends exactly at the window's lower edge, 92 + 8 = 100, so growing evenly around its
        // middle would push it out; it has to gain its height upwards.
        QLabel *edge = label(window, "st_edge", QStringLiteral("床位(&B):"), QRect(10, 92, 80, 8));
        QLabel *beyond = label(window, "st_beyond", QStringLiteral("身份证："), QRect(10, 140, 80, 8));
        ui::fitTexts(&window);
        QVERIFY(window.rect().contains(edge->geometry()));
        QVERIFY(edge->height() > 8);
        QCOMPARE(beyond->geometry(), QRect(10, 140, 80, 8));

        // fitTexts is not called again: the earlier call must notice that the label at y 140 has
        // come into view and fit it then.
        window.resize(300, 200);
        window.show();
        settle();
        QVERIFY2(text_fit::cutTexts(&window).isEmpty(), qPrintable(listed(text_fit::everyProblem(&window))));
        QVERIFY(beyond->height() > 8);
    }

    // A text set or a control shown later is fitted then.
    void fittingFollowsLaterTexts()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("w_fixture"));
        window.resize(300, 200);
        QLabel *count = label(window, "st_count", QStringLiteral("0"), QRect(10, 10, 30, 20));
        QLabel *late = label(window, "st_late", QStringLiteral("0"), QRect(10, 60, 30, 20));
        // Hidden while its text changes below, so this label tests fitting on show, and the
        // visible one tests fitting on a new text.
        late->hide();
        ui::fitTexts(&window);
        window.show();
        settle();

        count->setText(QStringLiteral("该楼层下共有房间"));
        late->setText(QStringLiteral("本店现有以下客房："));
        late->show();
        // Both labels are still cut here because fitting waits for the event loop. The check also
        // proves that the new texts, 8 and 9 characters in 30 pixels, really are too long.
        QCOMPARE(text_fit::cutTexts(&window).size(), 2);
        settle();
        const QStringList problems = text_fit::everyProblem(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // A layout gives a control what it asks for, except where its size is fixed: that grows.
    void fittingGrowsFixedSizesInLayouts()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("w_fixture"));
        auto *row = new QHBoxLayout(&window);
        auto *button = ui::make<QPushButton>(&window, "cb_fixed");
        button->setText(QStringLiteral("详细资料"));
        // Sets minimum and maximum to the same 30 by 12, so the layout cannot give the caption
        // more room by itself.
        button->setFixedSize(30, 12);
        row->addWidget(button);
        ui::fitTexts(&window);
        window.show();
        settle();
        const QStringList problems = text_fit::everyProblem(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
        // Both limits must have been raised together: the button is larger but still of fixed
        // size, and the layout does not stretch it.
        QCOMPARE(button->minimumSize(), button->maximumSize());
    }

    // A control whose text room does not follow its size keeps its size (no growing for ever).
    void fittingLeavesARoomThatDoesNotGrow()
    {
        QWidget window;
        window.resize(300, 200);
        auto *band = new FixedBand(&window);
        band->setObjectName(QStringLiteral("uo_band"));
        band->setGeometry(10, 10, 80, 20);
        ui::fitTexts(&window);
        window.show();
        settle();
        // A second pass over a text that still does not fit; if fitting grew the band by a step
        // each time, it would show here.
        ui::fitTexts(&window);
        QCOMPARE(band->geometry(), QRect(10, 10, 80, 20));
    }
};

// Supplies a main() with the application object that widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FitTextsTest)
#include "tst_fit_texts.moc"
