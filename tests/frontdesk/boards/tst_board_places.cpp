#include "app/all_windows.h"
#include "frame_drive.h"
#include "frame_fixture.h"
#include "frontdesk/boards/names.h"
#include "misplaced.h"
#include "platform/units.h"
#include "shell/w_main.h"
#include "window_driver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The four room boards, each opened from its menu item in the frame: where the board is as
// wide as it is drawn, every control stands at its design place and the reload fits the room
// list, the filter lists and the panel or detail pane under the list to the board's size; at
// the frame's first size the legend and the counts show whole. A later change of the board's
// size moves nothing.
namespace {

struct Place {
    const char *control;
    QRect units;
};

struct BoardDrawing {
    const char *language;
    const char *menuItem;
    const char *board;
    int listHeightLess;  // the reload's first height of lv_1: the board's less this
    bool detailPane;     // dw_2 follows the list (the status boards), else the state panel
    QList<Place> fixed;  // where the reload leaves them
    // Where the reload starts from.
    QRect lv_1, lb_2, lb_3, st_3, gb_1, dw_2;
    QList<Place> panel;  // the state panel, in the board's units
};

// The legend, view buttons and counts of the Chinese boards.
const QList<Place> kChineseBand{
    {"cb_2", {0, 0, 256, 96}},       {"cb_3", {293, 0, 256, 96}},     {"st_4", {663, 40, 174, 60}},
    {"p_1", {837, 12, 169, 112}},    {"st_5", {1029, 40, 174, 60}},   {"p_2", {1207, 12, 169, 112}},
    {"st_6", {1408, 40, 174, 60}},   {"p_3", {1586, 12, 169, 112}},   {"st_8", {1792, 40, 174, 60}},
    {"p_5", {1970, 12, 169, 112}},   {"p_7", {2345, 12, 169, 112}},   {"st_11", {2560, 40, 183, 64}},
    {"p_6", {2738, 12, 169, 112}},   {"st_20", {2949, 40, 229, 64}},  {"p_8", {3127, 36, 101, 72}},
    {"st_21", {3273, 40, 183, 64}},  {"p_9", {3451, 36, 101, 72}},    {"cb_4", {663, 164, 283, 76}},
    {"cb_7", {960, 164, 283, 76}},   {"st_13", {1312, 168, 302, 64}}, {"st_14", {1618, 168, 302, 64}},
    {"st_15", {1925, 168, 302, 64}}, {"st_16", {2231, 168, 302, 64}}, {"st_17", {2537, 168, 302, 64}},
    {"st_18", {2843, 168, 302, 64}}, {"st_19", {3150, 164, 512, 64}}};

template <class T>
QList<T> operator+(QList<T> a, const QList<T> &b)
{
    a.append(b);
    return a;
}

const QList<BoardDrawing> &boards()
{
    static const QList<BoardDrawing> all{
        {"c", "m_客房状态图示", names::w_search_room_info, 50, true,
         kChineseBand
             + QList<Place>{{"st_9", {2167, 40, 197, 72}},
                            {"st_1", {0, 192, 475, 60}},
                            {"lb_1", {0, 252, 681, 500}},
                            {"st_2", {0, 756, 421, 60}}},
         {695, 252, 1499, 1192}, {0, 820, 681, 616}, {0, 1484, 681, 700}, {0, 1424, 430, 60}, {699, 1224, 2446, 796},
         {699, 1488, 3163, 516}, {}},
        {"e", "m_客房状态图示", names::w_search_room_info_e, 50, true,
         {{"cb_2", {0, 0, 256, 96}},       {"cb_3", {293, 0, 256, 96}},     {"st_4", {640, 40, 178, 60}},
          {"p_1", {818, 12, 169, 112}},    {"st_5", {1024, 40, 274, 60}},   {"p_2", {1280, 12, 169, 112}},
          {"st_6", {1495, 40, 174, 60}},   {"p_3", {1673, 12, 169, 112}},   {"st_8", {1883, 40, 174, 60}},
          {"p_5", {2057, 12, 169, 112}},   {"st_9", {2267, 40, 197, 72}},   {"p_7", {2446, 12, 169, 112}},
          {"cb_4", {690, 164, 274, 76}},   {"cb_7", {997, 164, 274, 76}},   {"st_13", {1362, 160, 535, 60}},
          {"st_14", {1915, 160, 535, 60}}, {"st_15", {2469, 160, 535, 60}}, {"st_16", {3022, 160, 535, 60}},
          {"st_17", {3575, 160, 462, 72}}, {"st_19", {4064, 160, 626, 60}}, {"st_1", {0, 192, 475, 60}},
          {"lb_1", {0, 252, 681, 500}},    {"st_2", {0, 756, 421, 60}}},
         {695, 252, 1499, 1192}, {0, 820, 681, 616}, {0, 1484, 681, 700}, {0, 1424, 430, 60}, {699, 1224, 2446, 796},
         {699, 1488, 3163, 516}, {}},
        {"c", "m_客房状态", names::w_room_info, 250, false,
         kChineseBand
             + QList<Place>{{"st_12", {2167, 40, 197, 72}},
                            {"st_1", {0, 192, 343, 60}},
                            {"lb_1", {0, 252, 649, 496}},
                            {"st_2", {0, 752, 343, 60}}},
         {658, 252, 1499, 1396}, {0, 820, 654, 616}, {0, 1484, 681, 700}, {0, 1424, 343, 60}, {699, 1672, 2537, 332}, {},
         {{"st_9", {736, 1744, 224, 60}},
          {"sle_1", {983, 1744, 347, 88}},
          {"st_10", {1339, 1744, 343, 60}},
          {"sle_2", {1691, 1744, 347, 88}},
          {"cb_10", {2057, 1744, 302, 88}},
          {"ddlb_1", {2382, 1744, 453, 88}},
          {"cb_12", {2839, 1744, 329, 88}},
          {"cb_1", {745, 1872, 654, 88}},
          {"cb_8", {1650, 1872, 654, 88}},
          {"cb_9", {2514, 1872, 654, 88}}}},
        {"e", "m_客房状态", names::w_room_info_e, 250, false,
         {{"cb_2", {0, 0, 256, 96}},       {"cb_3", {293, 0, 256, 96}},     {"st_4", {576, 40, 178, 60}},
          {"p_1", {759, 12, 169, 112}},    {"st_5", {946, 40, 274, 60}},    {"p_2", {1207, 12, 169, 112}},
          {"st_6", {1408, 40, 174, 60}},   {"p_3", {1586, 12, 169, 112}},   {"st_8", {1792, 40, 174, 60}},
          {"p_5", {1970, 12, 169, 112}},   {"st_12", {2167, 40, 197, 72}},  {"p_7", {2345, 12, 169, 112}},
          {"cb_4", {663, 164, 283, 76}},   {"cb_7", {960, 164, 283, 76}},   {"st_13", {1253, 172, 425, 60}},
          {"st_14", {1673, 172, 425, 60}}, {"st_15", {2103, 172, 425, 60}}, {"st_16", {2546, 172, 425, 60}},
          {"st_17", {3003, 172, 425, 72}}, {"st_19", {3438, 168, 512, 60}}, {"st_1", {0, 192, 343, 60}},
          {"lb_1", {0, 252, 649, 496}},    {"st_2", {0, 752, 343, 60}}},
         {658, 252, 1499, 1396}, {0, 820, 654, 616}, {0, 1484, 681, 700}, {0, 1424, 430, 60}, {699, 1672, 2405, 332}, {},
         {{"st_9", {736, 1744, 224, 60}},
          {"sle_1", {983, 1744, 347, 88}},
          {"st_10", {1339, 1744, 146, 60}},
          {"sle_2", {1467, 1744, 347, 88}},
          {"cb_10", {1806, 1744, 128, 88}},
          {"ddlb_1", {1938, 1744, 453, 88}},
          {"cb_12", {2391, 1740, 667, 88}},
          {"cb_1", {818, 1872, 654, 88}},
          {"cb_8", {1728, 1872, 654, 88}}}},
    };
    return all;
}

QRect inPixels(const QRect &u)
{
    return units::rect(u.x(), u.y(), u.width(), u.height());
}

// The reload's places for a board of `board` units, each step on the values the steps before
// it left.
struct Reloaded {
    QRect lv_1, lb_2, lb_3, st_3, gb_1, dw_2;
};
Reloaded reloaded(const BoardDrawing &drawing, const QSize &board)
{
    Reloaded r{drawing.lv_1, drawing.lb_2, drawing.lb_3, drawing.st_3, drawing.gb_1, drawing.dw_2};
    r.lv_1.setHeight(board.height() - drawing.listHeightLess);
    r.lv_1.setWidth(board.width() - 745);
    r.lb_3.setHeight(r.lv_1.y() + r.lv_1.height() - r.lb_3.y());
    r.lb_2.setHeight(int((r.lb_2.height() + r.lb_3.height()) * 0.5 - 67));
    r.lb_3.moveTop(r.lb_2.y() + r.lb_2.height() + 70);
    r.st_3.moveTop(r.lb_3.y() - 70);
    r.lb_3.setHeight(r.lv_1.y() + r.lv_1.height() - r.lb_3.y());
    const QPoint from = r.gb_1.topLeft();
    r.gb_1.moveTo(r.lv_1.x(), r.lb_3.y() + r.lb_3.height() - r.gb_1.height());
    const QPoint moved = r.gb_1.topLeft() - from;
    if (drawing.detailPane) {
        r.gb_1.setWidth(r.lv_1.width());
        r.dw_2.setWidth(r.lv_1.width());
        r.dw_2.translate(moved.x(), moved.y() - 20);
        r.lv_1.setHeight(r.gb_1.y() - r.lv_1.y() + 210);
    } else {
        r.lv_1.setHeight(r.gb_1.y() - r.lv_1.y());
    }
    return r;
}

// The width a label needs to write its text on one line.
int textWidth(const QLabel *label)
{
    return label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::TextSingleLine, label->text()).width();
}

// The width at which a line edit shows `text` whole: Qt's own size hint makes room for 17 'x'
// inside the edit's frame and margins; the text takes their place.
int widthShowing(const QLineEdit *edit, const QString &text)
{
    const QFontMetrics metrics(edit->font());
    return edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + metrics.horizontalAdvance(text);
}

// Where a control of the design place `want` stands: a label widened to its text where the
// text is wider.
QRect grownToText(const QWidget *control, QRect want)
{
    if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty())
        want.setWidth(std::max(want.width(), textWidth(label)));
    return want;
}

// A control stands at `want`, or a few pixels taller about it where its text is taller than
// its place.
bool standsAt(const QRect &at, const QRect &want)
{
    return at == want
        || (at.left() == want.left() && at.width() == want.width() && at.top() <= want.top()
            && at.bottom() >= want.bottom() && at.height() - want.height() <= 8);
}

// Every named control of the board and of its panel, where it stands now.
QHash<QString, QRect> placesOf(const QWidget &board)
{
    QHash<QString, QRect> places;
    for (const QWidget *control : board.findChildren<QWidget *>()) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && control->isVisibleTo(&board))
            places.insert(control->objectName(), QRect(control->mapTo(&board, QPoint()), control->size()));
    }
    return places;
}

// What a control of the band covers: a label the line its text takes from its left, the rest
// their place.
QRect covered(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || label->text().trimmed().isEmpty())
        return control->geometry();
    const int width = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::TextSingleLine, label->text().trimmed()).width();
    return QRect(label->pos(), QSize(width, label->height()));
}

QStringList overlapping(const QList<const QWidget *> &band)
{
    QStringList found;
    for (int i = 0; i < band.size(); ++i)
        for (int j = i + 1; j < band.size(); ++j)
            if (covered(band.at(i)).intersects(covered(band.at(j))))
                found << band.at(i)->objectName() + QLatin1Char('/') + band.at(j)->objectName();
    return found;
}

} // namespace

Q_DECLARE_METATYPE(BoardDrawing)

class BoardPlacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        registerAllWindows();
    }

    void standsAsDrawnAndStays_data()
    {
        QTest::addColumn<BoardDrawing>("drawing");
        QTest::addColumn<bool>("firstSize");  // the frame at its first size, else wider than the board's design
        for (const BoardDrawing &drawing : boards()) {
            QTest::newRow(qPrintable(QStringLiteral("%1, wide").arg(QLatin1String(drawing.board)))) << drawing << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, first size").arg(QLatin1String(drawing.board)))) << drawing << true;
        }
    }
    void standsAsDrawnAndStays()
    {
        QFETCH(BoardDrawing, drawing);
        QFETCH(bool, firstSize);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        shell_test::Fixture::set(QStringLiteral("ifzkf"), QStringLiteral("0"));
        shell_test::Fixture::set(QStringLiteral("zkftime"), QStringLiteral("30"));
        tavrinel().g_v = QString::fromLatin1(drawing.language);
        QList<int> every;
        for (int flag = 1; flag <= session::kRightFlags; ++flag)
            every << flag;
        QVERIFY(f.logIn(every));
        QPointer<w_main> frame = w_main::open();
        driver::settle();
        frame->showNormal();
        driver::settle();
        if (!firstSize) {
            frame->resize(1700, 1000);
            driver::settle();
        }
        QVERIFY(frame_drive::chooseMenuItem(QString::fromUtf8(drawing.menuItem)));
        QWidget *board = windows::find(QString::fromLatin1(drawing.board));
        QVERIFY2(board && board->isVisible(), qPrintable(f.recorder.texts().join(QLatin1Char('\n'))));
        const auto control = [board](const char *name) { return driver::child<QWidget>(*board, QString::fromLatin1(name)); };

        if (!firstSize) {
            for (const Place &p : drawing.fixed)
                QVERIFY2(board->width() > inPixels(p.units).right(), "the board is narrower than drawn");
            for (const Place &p : drawing.fixed) {
                const QWidget *at = control(p.control);
                const QRect want = grownToText(at, inPixels(p.units));
                QVERIFY2(standsAt(at->geometry(), want), qPrintable(misplaced(QLatin1String(p.control), at->geometry(), want)));
            }
            const Reloaded r = reloaded(drawing, QSize(units::toUnitsX(board->width()), units::toUnitsY(board->height())));
            QList<std::pair<const char *, QRect>> fitted{{"lv_1", r.lv_1}, {"lb_2", r.lb_2}, {"lb_3", r.lb_3}, {"st_3", r.st_3}};
            if (drawing.detailPane)
                fitted << std::pair{"dw_2", r.dw_2};
            for (const auto &[name, u] : fitted) {
                const QRect want = grownToText(control(name), inPixels(u));
                QVERIFY2(standsAt(control(name)->geometry(), want),
                         qPrintable(misplaced(QLatin1String(name), control(name)->geometry(), want)));
            }
            const QWidget *panel = control("gb_1");
            QCOMPARE(panel->pos(), inPixels(r.gb_1).topLeft());
            if (!drawing.panel.isEmpty()) {
                // In the panel, the state field grows to its longest word; what stands right of
                // it on its row moves by as much and the panel widens with it.
                const auto *state = static_cast<const QLineEdit *>(control("sle_2"));
                const QStringList words = drawing.language == QLatin1String("c")
                    ? QStringList{QStringLiteral("空闲房间"), QStringLiteral("入住房间"), QStringLiteral("打扫房间"),
                                  QStringLiteral("预留房间"), QStringLiteral("维修房间"), QStringLiteral("未满房间"),
                                  QStringLiteral("自用房间")}
                    : QStringList{QStringLiteral("vacant room"), QStringLiteral("occupied room "), QStringLiteral("dirty room"),
                                  QStringLiteral("预留房间"), QStringLiteral("Oo room"), QStringLiteral("未满房间"),
                                  QStringLiteral("Hu room")};
                int growth = 0;
                for (const QString &word : words)
                    growth = std::max(growth, widthShowing(state, word) - inPixels(drawing.panel.at(3).units).width());
                QCOMPARE(panel->size(), inPixels(drawing.gb_1).size() + QSize(growth, 0));
                const QPoint origin = drawing.gb_1.topLeft();
                const QRect grown = drawing.panel.at(3).units;
                for (const Place &p : drawing.panel) {
                    QRect want = inPixels(p.units.translated(-origin));
                    const QString name = QLatin1String(p.control);
                    const bool onItsRow = p.units.top() <= grown.bottom() && grown.top() <= p.units.bottom();
                    if (name == QLatin1String("sle_2"))
                        want.setWidth(want.width() + growth);
                    else if (onItsRow && p.units.x() > grown.x())
                        want.translate(growth, 0);
                    QVERIFY2(standsAt(control(p.control)->geometry(), want),
                             qPrintable(misplaced(name, control(p.control)->geometry(), want)));
                }
            }
        } else {
            // Every caption and count whole, inside the board, its text over no other control of
            // the band.
            QList<const QWidget *> band;
            for (const char *name : {"cb_2", "cb_3", "cb_4", "cb_7", "st_4", "p_1", "st_5", "p_2", "st_6", "p_3", "st_8", "p_5",
                                     "st_9", "st_12", "p_7", "st_11", "p_6", "st_20", "p_8", "st_21", "p_9", "st_13", "st_14",
                                     "st_15", "st_16", "st_17", "st_18", "st_19"}) {
                const QWidget *at = board->findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
                if (!at || !at->isVisibleTo(board))
                    continue;
                band << at;
                QVERIFY2(at->geometry().right() < board->width(), name);
                if (const auto *label = qobject_cast<const QLabel *>(at); label && !label->text().isEmpty())
                    QVERIFY2(textWidth(label) <= label->width(), qPrintable(label->text()));
            }
            const QStringList over = overlapping(band);
            QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char(' '))));
            QCOMPARE(band.size(), drawing.language == QLatin1String("c") ? 27 : 20);
        }

        // The frame resized: the board follows it, its controls stay.
        const QHash<QString, QRect> before = placesOf(*board);
        const QSize size = board->size();
        frame->resize(firstSize ? QSize(1400, 900) : QSize(883, 416));
        driver::settle();
        QVERIFY(board->size() != size);
        const QHash<QString, QRect> after = placesOf(*board);
        QStringList moved;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (after.value(it.key()) != it.value())
                moved << misplaced(it.key(), after.value(it.key()), it.value());
        QVERIFY2(moved.isEmpty() && after.size() == before.size(), qPrintable(moved.join(QLatin1Char('\n'))));
        QCOMPARE(f.recorder.count(), 0);
    }
};

QTEST_MAIN(BoardPlacesTest)
#include "tst_board_places.moc"
