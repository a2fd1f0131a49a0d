#include "misplaced.h"
#include "platform/dw_control.h"
#include "platform/units.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/income/names.h"
#include "reports/lists/names.h"
#include "report_desk.h"

#include <QApplication>
#include <QLabel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Each report window, opened from its menu row, stands where its design places it: its size,
// the span's controls, the buttons, the report with its scroll bars and the note with its face
// and colour, in layout units. A date picker too narrow for its long date on this machine's fonts
// grows to hold it, and what stands right of it on its row moves right by as much (a box around
// it widens); nothing else moves.
namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// How a control follows the pickers' growth: g1 is uo_1's, g2 uo_2's.
enum class Follows {
    Nothing,
    StartGrows,    // uo_1 itself: its width grows by g1
    EndGrows,      // uo_2 beside uo_1 on one row: moves by g1, grows by g2
    Start,         // right of uo_1 only: moves by g1
    Both,          // right of both on their row: moves by g1 + g2
    Stacked,       // right of two pickers one above the other: moves by the larger growth
    BoxOfBoth,     // a box around both on one row: widens by g1 + g2
    BoxOfStacked,  // a box around two stacked pickers: widens by the larger growth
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
    bool widens;  // the strip with its grown pickers may need a wider window
    const char *report;
    bool sideways;  // a horizontal scroll bar
    QList<Place> places;
    const char *note = nullptr;
    const char *noteFace = nullptr;
    QColor noteColour{};
};

// The span row of the day reports' design, from x 5 to 3095.
QList<Place> compactStrip(const QRect &run, const QRect &print, const QRect &save, const QRect &exit)
{
    return {{"gb_3", {5, 0, 1938, 192}, Follows::BoxOfBoth},  {"uo_1", {123, 64, 549, 96}, Follows::StartGrows},
            {"em_1", {699, 64, 256, 96}, Follows::Start},     {"uo_2", {1074, 64, 549, 96}, Follows::EndGrows},
            {"em_2", {1641, 64, 256, 96}, Follows::Both},     {"cb_2", run, Follows::Both},
            {"uo_4", print, Follows::Both},                   {"uo_6", save, Follows::Both},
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

// The flow reports' frame: gb_1 around the day pickers and 查询, the buttons to its right.
// A captioned box leaves its caption a line of `caption` units above the row and the report.
QList<Place> flowStrip(const char *box, int boxHeight, int reportWidth, int caption = 0)
{
    const int c = caption;
    return {{box, {41, 0, 1531, boxHeight + c}, Follows::BoxOfBoth}, {"uo_1", {178, 52 + c, 489, 96}, Follows::StartGrows},
            {"uo_2", {773, 52 + c, 489, 96}, Follows::EndGrows},    {"cb_1", {1289, 56 + c, 238, 92}, Follows::Both},
            {"uo_4", {1833, 56 + c, 288, 92}, Follows::Both},       {"uo_6", {2126, 56 + c, 288, 92}, Follows::Both},
            {"uo_5", {2414, 56 + c, 288, 92}, Follows::Both},       {"dw_1", {37, 204 + c, reportWidth, 1700}}};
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

// The guest summary's block stands wider than designed so that its amounts show whole.
constexpr int kSummaryWider = 200;

const QList<Design> &designs()
{
    static const QList<Design> all{
        {"m_当日入住散客报表", names::w_search_rbb_rz, false, {4151, 1980}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 4101, 1616}}}},
        {"m_当日入住团体报表", names::w_search_rbb_rz2, false, {4101, 2052}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 4050, 1616}}}},
        {"m_当日结帐客人报表", names::w_search_rbb_jz, false, {3991, 2044}, false, "dw_2", false,
         wideDayStrip() + QList<Place>{{"dw_2", {14, 228, 3941, 1616}}},
         "注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结", "Arial"},
        {"m_客人消费日报表", names::w_search_rbb_rxf, false, {3278, 2116}, true, "dw_2", true,
         dayStrip() + QList<Place>{{"dw_2", {23, 252, 3205, 1684}}},
         "注：余额为客人的总押金-总消费，当日退房客人余额为0", nullptr, QColor(0, 0, 255)},
        {"m_客房消费明细表", names::w_search_xfmx, true, {3744, 2124}, false, "dw_1", true,
         {{"gb_1", {5, 0, 1938, 192}, Follows::BoxOfBoth},
          {"uo_1", {123, 64, 549, 96}, Follows::StartGrows},
          {"uo_2", {1074, 64, 549, 96}, Follows::EndGrows},
          {"cb_1", {1957, 72, 256, 96}, Follows::Both},
          {"uo_4", {2226, 76, 288, 92}, Follows::Both},
          {"dw_1", {23, 252, 3698, 1692}}}},
        {"m_客人消费记录", names::w_search_payoff, false, {3392 + kSummaryWider, 1560}, true, "dw_2", false,
         {{"gb_1", {27, 4, 3301 + kSummaryWider, 1368}, Follows::BoxOfStacked},
          {"uo_1", {526, 60, 530, 96}, Follows::StartGrows},
          {"uo_2", {526, 176, 530, 96}, Follows::StartGrows},
          {"sle_1", {526, 304, 530, 76}},
          {"dw_1", {64, 448, 987, 864}},
          {"st_1", {1125, 64, 2162 + kSummaryWider, 1152}, Follows::Stacked},
          {"dw_2", {1138, 76, 2149 + kSummaryWider, 1124}, Follows::Stacked},
          {"cb_1", {96, 164, 219, 88}},
          {"cb_3", {1714 + kSummaryWider / 2, 1248, 402, 92}},
          {"cb_2", {2350 + kSummaryWider / 2, 1244, 425, 88}}}},
        {"m_客房营业挂帐汇总报表", names::w_search_gzhzbb, true, {3113, 2196}, true, "dw_2", true,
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
                      {"uo_1", {100, 64, 549, 96}, Follows::StartGrows},
                      {"uo_2", {740, 64, 549, 96}, Follows::EndGrows},
                      {"cb_1", {1320, 64, 256, 96}, Follows::Both}}
             + listButtons({1719, 64}, {2011, 64}, {2299, 64}, {23, 196, 4293, 1680}, Follows::Both)},
        {"m_明日预离客人列表", names::w_search_ylcx, false, {2480, 1696}, false, "dw_1", false,
         listButtons({27, 12}, {320, 16}, {608, 16}, {9, 140, 2429, 1448})},
        {"m_取消入住客人报表", names::w_search_qxcx, false, {3319, 1952}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3246)},
        {"m_逃帐客人报表", names::w_search_tzcx, false, {3227, 2032}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3150)},
        {"m_换房客人报表", names::w_search_hfcx, false, {3300, 2032}, false, "dw_1", false,
         flowStrip("gb_1", 180, 3226)},
        {"m_预订入住客人报表", names::w_search_ydrzkr, false, {3400, 1960}, false, "dw_1", true,
         flowStrip("gb_3", 200, 3326, 24)},
        {"m_直接抵店客人报表", names::w_search_zjrzkr, false, {3400, 1960}, false, "dw_1", true,
         flowStrip("gb_3", 200, 3326, 24)},
        {"m_旅行社业绩报表", names::w_search_lxscx, false, {3200, 1952}, false, "dw_1", false,
         flowStrip("gb_1", 200, 3126, 24)},
        {"m_客源国籍分析报表", names::w_search_gbcx, false, {2313, 2104}, false, "dw_1", false,
         {{"gb_1", {41, 0, 905, 276}, Follows::BoxOfStacked},
          {"uo_1", {160, 68, 489, 96}, Follows::StartGrows},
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

// The picker's growth in pixels: how much wider than designed it stands.
int growth(const QWidget &window, const char *picker, const QList<Place> &places)
{
    for (const Place &p : places)
        if (QLatin1String(p.control) == QLatin1String(picker))
            return driver::child<QWidget>(window, QString::fromLatin1(picker))->width() - inPixels(p.units).width();
    return 0;
}

QRect expected(const Place &p, int g1, int g2)
{
    const QRect r = inPixels(p.units);
    switch (p.follows) {
    case Follows::Nothing:
        return r;
    case Follows::StartGrows:
        return r.adjusted(0, 0, g1, 0);
    case Follows::EndGrows:
        return r.translated(g1, 0).adjusted(0, 0, g2, 0);
    case Follows::Start:
        return r.translated(g1, 0);
    case Follows::Both:
        return r.translated(g1 + g2, 0);
    case Follows::Stacked:
        return r.translated(std::max(g1, g2), 0);
    case Follows::BoxOfBoth:
        return r.adjusted(0, 0, g1 + g2, 0);
    case Follows::BoxOfStacked:
        return r.adjusted(0, 0, std::max(g1, g2), 0);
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
        const int g1 = growth(w, "uo_1", design.places);
        const int g2 = growth(w, "uo_2", design.places);
        QVERIFY2(g1 >= 0 && g2 >= 0, "a picker never narrows");
        const QSize size = inPixels(QRect(QPoint(), design.sizeUnits)).size();
        QCOMPARE(w.height(), size.height());
        if (design.widens)
            QVERIFY2(w.width() >= size.width(), qPrintable(QString::number(w.width())));
        else
            QCOMPARE(w.width(), size.width());
        // A caption the span row's fields would cover puts the row a pixel or two lower.
        int drop = 0;
        for (const Place &p : design.places)
            if (QLatin1String(p.control) == QLatin1String("uo_1"))
                drop = driver::child<QWidget>(w, QStringLiteral("uo_1"))->y() - inPixels(p.units).y();
        QVERIFY2(drop >= 0 && drop <= 2, qPrintable(QString::number(drop)));
        const QStringList spanRow{QStringLiteral("uo_1"), QStringLiteral("em_1"), QStringLiteral("uo_2"),
                                  QStringLiteral("em_2")};
        for (const Place &p : design.places) {
            const QWidget *control = driver::child<QWidget>(w, QString::fromLatin1(p.control));
            const QRect at = control->geometry();
            const QRect want =
                expected(p, g1, g2).translated(0, spanRow.contains(QLatin1String(p.control)) ? drop : 0);
            QVERIFY2(at == want || fittedTaller(at, want), qPrintable(misplaced(QLatin1String(p.control), at, want)));
            QVERIFY2(control->geometry().right() < w.width(), p.control);
        }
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
};

QTEST_MAIN(TestReportPlaces)
#include "tst_report_places.moc"
