#include "misplaced.h"
#include "platform/dw_control.h"
#include "platform/money.h"
#include "platform/units.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/income/names.h"
#include "reports/lists/names.h"
#include "report_desk.h"
#include "uikit/report_window.h"
#include "uikit/uo_comctl_datetime.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Each report window, opened from its menu row, stands where its design places it: its size,
// the span's controls, the buttons, the report with its scroll bars and the note with its face
// and colour, in layout units. A date picker too narrow for its long date on this machine's fonts
// grows by what the date needs, and a list by what its widest amounts and times need; only where
// it then reaches what stands right of it on its row (or its box's edge) does that move right by
// as much and the box around it widen; the window widens by how far its farthest control went.
// The growths are measured here from the texts.
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// How a control follows the pickers' growth: g1 is uo_1's, g2 uo_2's; p1 and p2 are the same
// where that growth pushes what stands right of its picker, else 0.
enum class Follows {
    Nothing,
    StartGrows,    // uo_1 itself: its width grows by g1
    EndGrows,      // uo_2 beside uo_1 on one row: moves by p1, grows by g2
    Start,         // right of uo_1 only: moves by p1
    Both,          // right of both on their row: moves by p1 + p2
    Stacked,       // right of two pickers one above the other: moves by the larger push
    BoxOfBoth,     // a box around both on one row: widens by p1 + p2
    BoxOfStacked,  // a box around two stacked pickers: widens by the larger push
    Summary,       // the guest summary and its frame: as Stacked, and wider by what its amounts need
    BoxOfSummary,  // the box around stacked pickers and the guest summary
    ListGrows,     // a list below the span: wider by what its widest values need
};

struct Place {
    const char *control;
    QRect units;
    Follows follows = Follows::Nothing;
};

struct Design {
    const char *menuItem;
    const char *window;
    bool hiddenItem;
    QSize sizeUnits;
    bool widens;  // the strip's rule may need a wider window than designed
    const char *report;
    bool sideways;  // a horizontal scroll bar
    QList<Place> places;
    const char *note = nullptr;
    const char *noteFace = nullptr;
    QColor noteColour{};
};

// The span row of the day reports' design, from x 5 to 3095.
QList<Place> compactStrip(const QRect &run, const QRect &print, const QRect &save, const QRect &exit,
                          const char *box = "gb_3", const char *from = "st_6", const char *to = "st_4",
                          const char *runName = "cb_2")
{
    return {{box, {5, 0, 1938, 192}, Follows::BoxOfBoth},
            {from, {55, 92, 69, 60}, Follows::Nothing},
            {"uo_1", {123, 64, 549, 96}, Follows::StartGrows},
            {"em_1", {699, 64, 256, 96}, Follows::Start},
            {to, {987, 84, 69, 60}, Follows::Start},
            {"uo_2", {1074, 64, 549, 96}, Follows::EndGrows},
            {"em_2", {1641, 64, 256, 96}, Follows::Both},
            {runName, run, Follows::Both},
            {"uo_4", print, Follows::Both},
            {"uo_6", save, Follows::Both},
            {"uo_5", exit, Follows::Both}};
}

QList<Place> dayStrip()
{
    return compactStrip({1957, 72, 256, 96}, {2226, 76, 288, 92}, {2519, 80, 288, 92}, {2807, 80, 288, 92});
}

QList<Place> wideDayStrip()
{
    return compactStrip({1961, 72, 329, 96}, {2414, 76, 288, 92}, {2706, 80, 288, 92}, {2994, 80, 288, 92});
}

// The flow reports' frame: the box around "从", the day pickers, "到" and 查询, the buttons to
// its right, the report below.
QList<Place> flowStrip(const char *box, int boxHeight, int reportWidth, const char *from = "st_1",
                       const char *to = "st_2", Follows report = Follows::Nothing)
{
    return {{box, {41, 0, 1531, boxHeight}, Follows::BoxOfBoth},
            {from, {64, 52, 91, 72}, Follows::Nothing},
            {"uo_1", {178, 52, 489, 96}, Follows::StartGrows},
            {to, {677, 52, 91, 60}, Follows::Start},
            {"uo_2", {773, 52, 489, 96}, Follows::EndGrows},
            {"cb_1", {1289, 56, 238, 92}, Follows::Both},
            {"uo_4", {1833, 56, 288, 92}, Follows::Both},
            {"uo_6", {2126, 56, 288, 92}, Follows::Both},
            {"uo_5", {2414, 56, 288, 92}, Follows::Both},
            {"dw_1", {37, 204, reportWidth, 1700}, report}};
}

QList<Place> listButtons(QPoint print, QPoint save, QPoint exit, const QRect &list, Follows follows = Follows::Nothing)
{
    const QSize button(288, 92);
    return {{"uo_4", QRect(print, button), follows},
            {"uo_6", QRect(save, button), follows},
            {"uo_5", QRect(exit, button), follows},
            {"dw_1", list}};
}

template <class T>
QList<T> operator+(QList<T> a, const QList<T> &b)
{
    a.append(b);
    return a;
}

const QList<Design> &designs()
{
    static const QList<Design> all{
        {"m_当日入住散客报表", names::w_search_rbb_rz, false, {4151, 1980}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 4101, 1616}}}},
        {"m_当日入住团体报表", names::w_search_rbb_rz2, false, {4101, 2052}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 4050, 1616}}}},
        {"m_当日结帐客人报表", names::w_search_rbb_jz, false, {3991, 2044}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 3941, 1616}}, {"st_1", {9, 1868, 1463, 60}}},
         "注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结", "Arial"},
        {"m_客人消费日报表", names::w_search_rbb_rxf, false, {3278, 2116}, false, "dw_2", true,
         dayStrip() + QList<Place>{{"dw_2", {23, 252, 3205, 1684}}, {"st_1", {18, 1972, 1573, 48}}},
         "注：余额为客人的总押金-总消费，当日退房客人余额为0", nullptr, QColor(0, 0, 255)},
        {"m_客房消费明细表", names::w_search_xfmx, true, {3744, 2124}, false, "dw_1", true,
         compactStrip({1957, 72, 256, 96}, {2226, 76, 288, 92}, {2519, 80, 288, 92}, {2807, 80, 288, 92}, "gb_1",
                      "st_1", "st_2", "cb_1")
             + QList<Place>{{"dw_1", {23, 252, 3698, 1692}}}},
        {"m_客人消费记录", names::w_search_payoff, false, {3392, 1560}, false, "dw_2", false,
         {{"gb_1", {27, 4, 3301, 1368}, Follows::BoxOfSummary},
          {"uo_1", {526, 60, 530, 96}, Follows::StartGrows},
          {"uo_2", {526, 176, 530, 96}, Follows::StartGrows},
          {"sle_1", {526, 304, 530, 76}},
          {"dw_1", {64, 448, 987, 864}},
          {"st_1", {1125, 64, 2162, 1152}, Follows::Summary},
          {"dw_2", {1138, 76, 2149, 1124}, Follows::Summary},
          {"cb_1", {96, 164, 219, 88}},
          {"cb_3", {1714, 1248, 402, 92}},
          {"cb_2", {2350, 1244, 425, 88}}}},
        {"m_客房营业挂帐汇总报表", names::w_search_gzhzbb, true, {3113, 2196}, false, "dw_2", true,
         dayStrip() + QList<Place>{{"dw_2", {9, 220, 3058, 1868}}}},
        {"m_营业收入统计报表", names::w_report_yysr, false, {2900, 2000}, true, "dw_1", true,
         {{"cb_3", {3730, 128, 219, 96}}}},
        {"m_在住客人列表", names::w_search_zzkr, false, {4704, 1988}, false, "dw_1", true,
         listButtons({23, 8}, {315, 12}, {603, 12}, {9, 100, 4667, 1784})},
        {"m_在住境外客人表", names::w_search_zzjwkr, false, {4325, 2008}, false, "dw_1", false,
         listButtons({23, 8}, {315, 12}, {603, 12}, {9, 100, 4293, 1784})},
        {"m_在住团体统计表", names::w_search_zzttkr, false, {4325, 2008}, false, "dw_1", false,
         listButtons({23, 8}, {315, 12}, {603, 12}, {9, 100, 4293, 1784})},
        {"m_在住客人生日表", names::w_search_zzkrsr, false, {4334, 2044}, false, "dw_1", false,
         QList<Place>{{"gb_3", {5, 16, 1600, 170}, Follows::BoxOfBoth},
                      {"st_6", {30, 80, 64, 60}},
                      {"uo_1", {100, 64, 549, 96}, Follows::StartGrows},
                      {"st_4", {670, 80, 64, 60}, Follows::Start},
                      {"uo_2", {740, 64, 549, 96}, Follows::EndGrows},
                      {"cb_1", {1320, 64, 256, 96}, Follows::Both}}
             + listButtons({1719, 64}, {2011, 64}, {2299, 64}, {23, 196, 4293, 1680}, Follows::Both)},
        {"m_明日预离客人列表", names::w_search_ylcx, false, {2350, 1696}, false, "dw_1", false,
         listButtons({27, 12}, {320, 16}, {608, 16}, {9, 140, 2299, 1448})},
        {"m_取消入住客人报表", names::w_search_qxcx, false, {3319, 1952}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3246)},
        {"m_逃帐客人报表", names::w_search_tzcx, false, {3227, 2032}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3150)},
        {"m_换房客人报表", names::w_search_hfcx, false, {3227, 2032}, false, "dw_1", false,
         flowStrip("gb_1", 180, 3150, "st_1", "st_2", Follows::ListGrows)},
        {"m_预订入住客人报表", names::w_search_ydrzkr, false, {3400, 1960}, false, "dw_1", true,
         flowStrip("gb_3", 200, 3326, "st_6", "st_4")},
        {"m_直接抵店客人报表", names::w_search_zjrzkr, false, {3400, 1960}, false, "dw_1", true,
         flowStrip("gb_3", 200, 3326, "st_6", "st_4")},
        {"m_旅行社业绩报表", names::w_search_lxscx, false, {3200, 1952}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3126)},
        {"m_客源国籍分析报表", names::w_search_gbcx, false, {2313, 2104}, false, "dw_1", false,
         {{"gb_1", {41, 0, 905, 276}, Follows::BoxOfStacked},
          {"st_1", {64, 68, 64, 72}, Follows::Nothing},
          {"uo_1", {160, 68, 489, 96}, Follows::StartGrows},
          {"st_2", {64, 196, 91, 60}, Follows::Nothing},
          {"uo_2", {160, 172, 489, 96}, Follows::StartGrows},
          {"cb_1", {686, 108, 238, 92}, Follows::Stacked},
          {"uo_4", {960, 112, 288, 92}, Follows::Stacked},
          {"uo_6", {1239, 112, 288, 92}, Follows::Stacked},
          {"uo_5", {1522, 112, 288, 92}, Follows::Stacked},
          {"dw_1", {37, 308, 2226, 1680}}}},
    };
    return all;
}

QRect inPixels(const QRect &place)
{
    return units::rect(place.x(), place.y(), place.width(), place.height());
}

const Place *placeOf(const Design &design, const char *control)
{
    for (const Place &p : design.places)
        if (QLatin1String(p.control) == QLatin1String(control))
            return &p;
    return nullptr;
}

bool isBox(const Place &p)
{
    return QLatin1String(p.control).startsWith(QLatin1String("gb"));
}

bool sameRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// How much wider than designed a picker must be to show its widest long date, in pixels: the
// date's width in the picker's font against the room its field gives the text, in a picker of
// the designed size.
int pickerGrowth(const QRect &designed)
{
    QWidget holder;
    holder.resize(1000, 400);
    auto *picker = new uo_comctl_datetime(&holder);
    picker->setGeometry(inPixels(designed));
    holder.show();
    QCoreApplication::processEvents();
    const QLineEdit *field = picker->findChild<QLineEdit *>();
    if (!field)
        return -1;
    constexpr int kLineEditMargin = 2;  // QLineEdit's own margin on each side of its text
    const int room = field->contentsRect().marginsRemoved(field->textMargins()).width() - 2 * kLineEditMargin;
    int widest = 0;
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
        widest = std::max(widest, field->fontMetrics().horizontalAdvance(day.toString(QStringLiteral("yyyy年M月d日"))));
    return std::max(0, widest - room);
}

// The widest values of the lists that grow to show them (the guest summary's amounts, the room
// changes' price and time).
QList<reports::WidestValue> widestValues(const char *window)
{
    const QVariant amount = QVariant::fromValue(Money::fromCents(-9999999));
    if (QLatin1String(window) == QLatin1String(names::w_search_payoff))
        return {{QStringLiteral("kff"), amount}, {QStringLiteral("dhf"), amount},
                {QStringLiteral("cyf"), amount}, {QStringLiteral("cf"), amount}};
    if (QLatin1String(window) == QLatin1String(names::w_search_hfcx))
        return {{QStringLiteral("new_fj"), amount}, {QStringLiteral("sj"), QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58))}};
    return {};
}

// What a list's columns need beyond their layout's widths to show its widest values, measured in
// a list of the same layout, in pixels.
int listGrowth(const dw::Definition &layout, const QList<reports::WidestValue> &widest)
{
    if (widest.isEmpty())
        return 0;
    dw::DataWindow list;
    list.setDataObject(layout);
    return reports::roomForValues(list, widest);
}

// Whether a control grown by `growth` reaches the next control designed right of it on its row,
// or the edge of the box designed around it.
bool pushes(const Design &design, const QRect &grown, int growth)
{
    if (growth <= 0)
        return false;
    const QRect at = inPixels(grown);
    const int right = at.right() + growth;
    for (const Place &p : design.places) {
        const QRect other = inPixels(p.units);
        if (other.left() > at.right() && sameRow(other, at) && other.left() <= right)
            return true;
        if (isBox(p) && other.contains(at) && other.right() <= right)
            return true;
    }
    return false;
}

struct Growth {
    int g1 = 0;
    int g2 = 0;
    int p1 = 0;
    int p2 = 0;
    int list = 0;     // the list's that grows to show its widest values
    int listBox = 0;  // its box's: as much where the grown list reaches the box's edge
};

Growth growthOf(const Design &design, const QWidget &window)
{
    Growth g;
    if (const Place *start = placeOf(design, "uo_1")) {
        g.g1 = pickerGrowth(start->units);
        g.p1 = pushes(design, start->units, g.g1) ? g.g1 : 0;
    }
    if (const Place *end = placeOf(design, "uo_2")) {
        g.g2 = pickerGrowth(end->units);
        g.p2 = pushes(design, end->units, g.g2) ? g.g2 : 0;
    }
    const auto *report = driver::child<dw::DataWindow>(window, QString::fromLatin1(design.report));
    g.list = listGrowth(report->store().definition(), widestValues(design.window));
    for (const Place &p : design.places)
        if ((p.follows == Follows::Summary || p.follows == Follows::ListGrows) && pushes(design, p.units, g.list))
            g.listBox = g.list;
    return g;
}

QRect expected(const Place &p, const Growth &g)
{
    const QRect r = inPixels(p.units);
    const int stacked = std::max(g.p1, g.p2);
    switch (p.follows) {
    case Follows::Nothing:
        return r;
    case Follows::StartGrows:
        return r.adjusted(0, 0, g.g1, 0);
    case Follows::EndGrows:
        return r.translated(g.p1, 0).adjusted(0, 0, g.g2, 0);
    case Follows::Start:
        return r.translated(g.p1, 0);
    case Follows::Both:
        return r.translated(g.p1 + g.p2, 0);
    case Follows::Stacked:
        return r.translated(stacked, 0);
    case Follows::BoxOfBoth:
        return r.adjusted(0, 0, g.p1 + g.p2, 0);
    case Follows::BoxOfStacked:
        return r.adjusted(0, 0, stacked, 0);
    case Follows::Summary:
        return r.translated(stacked, 0).adjusted(0, 0, g.list, 0);
    case Follows::BoxOfSummary:
        return r.adjusted(0, 0, stacked + g.listBox, 0);
    case Follows::ListGrows:
        return r.adjusted(0, 0, g.list, 0);
    }
    return r;
}

// A field or button whose text is taller than its designed height grows in height about its
// place, a few pixels at most; across it stands as designed.
bool fittedTaller(const QRect &at, const QRect &designed)
{
    return at.left() == designed.left() && at.width() == designed.width() && at.contains(designed)
        && at.height() - designed.height() <= 8;
}

} // namespace

Q_DECLARE_METATYPE(Design)

class TestReportPlaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // The pickers show the long date as the front desk reads it.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }

    void standsAsDesigned_data()
    {
        QTest::addColumn<Design>("design");
        for (const Design &d : designs())
            QTest::newRow(d.window) << d;
    }
    void standsAsDesigned()
    {
        QFETCH(Design, design);
        ReportDesk<SheetWindow> f({.pcNow = report_fixture::at(report_fixture::kDay, 20, 0),
                                   .hiddenMenuItem = design.hiddenItem, .rights = {2, 3}},
                                  s(design.menuItem), design.window);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const QWidget &w = *f.window;
        const Growth g = growthOf(design, w);
        QVERIFY2(g.g1 >= 0 && g.g2 >= 0, "a picker without its date field");
        QList<QRect> designed;
        QList<QRect> grown;
        for (const Place &p : design.places) {
            const QWidget *control = driver::child<QWidget>(w, QString::fromLatin1(p.control));
            const QRect at = control->geometry();
            const QRect want = expected(p, g);
            QVERIFY2(at == want || fittedTaller(at, want), qPrintable(misplaced(QLatin1String(p.control), at, want)));
            QVERIFY2(control->geometry().right() < w.width(), p.control);
            designed << inPixels(p.units);
            grown << want;
        }
        const auto farthest = [](const QList<QRect> &places) {
            int right = 0;
            for (const QRect &r : places)
                right = std::max(right, r.right());
            return right;
        };
        const QSize size = inPixels(QRect(QPoint(), design.sizeUnits)).size();
        QCOMPARE(w.height(), size.height());
        if (design.widens)
            QVERIFY2(w.width() >= size.width(), qPrintable(QString::number(w.width())));
        else
            QCOMPARE(w.width(), size.width() + std::max(0, farthest(grown) - farthest(designed)));
        const auto *report = driver::child<dw::DataWindow>(w, QString::fromLatin1(design.report));
        if (design.sideways)
            QVERIFY(report->grid()->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
        else
            // Designed without one: a bar only where columns grown to their texts overrun the view.
            QVERIFY2(report->grid()->horizontalScrollBar()->maximum() == 0
                         || report->grid()->horizontalHeader()->length() > report->grid()->viewport()->width(),
                     "a horizontal scroll bar the design does not have");
        if (!design.note)
            return;
        const auto *note = driver::child<QLabel>(w, QStringLiteral("st_1"));
        QCOMPARE(note->text(), s(design.note));
        if (design.noteFace)
            QCOMPARE(note->font().family(), QString::fromLatin1(design.noteFace));
        if (design.noteColour.isValid())
            QCOMPARE(note->palette().color(QPalette::WindowText), design.noteColour);
    }

    // Above its headings each report shows its header band's texts whole, as on paper.
    void headerBandAboveTheHeadings_data() { standsAsDesigned_data(); }
    void headerBandAboveTheHeadings()
    {
        QFETCH(Design, design);
        ReportDesk<SheetWindow> f({.pcNow = report_fixture::at(report_fixture::kDay, 20, 0),
                                   .hiddenMenuItem = design.hiddenItem, .rights = {2, 3}},
                                  s(design.menuItem), design.window);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const auto *report = driver::child<dw::DataWindow>(*f.window, QString::fromLatin1(design.report));
        QStringList designed;
        for (const dw::Text &t : report->store().definition().texts())
            if (t.band == dw::Band::Header && t.visible)
                designed << t.name + QStringLiteral(": ") + t.text;
        QCOMPARE(headerBandTexts(*report), designed);
    }
};

QTEST_MAIN(TestReportPlaces)
#include "tst_report_places.moc"
