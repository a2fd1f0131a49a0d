#include "stated_keys.h"

#include "reports/income/names.h"
#include "reports/revenue/names.h"
#include "stock/entry/names.h"
#include "stock/lists/names.h"
#include "stock/queries/names.h"

// The stock windows and the reports.
namespace stated_keys {

namespace {

QString name(const char *window)
{
    return QString::fromLatin1(window);
}

// A report or query window whose design gives it no cancel button: Esc leaves it open.
Case escapeLeavesOpen(const char *window, const char *menuItem)
{
    return {.name = QStringLiteral("%1: Esc leaves it open").arg(QLatin1String(window)), .window = name(window),
            .open = fromMenu(QString::fromUtf8(menuItem)), .presses = {key(Qt::Key_Escape)},
            .effect = Effect::StaysOpen};
}

// One goods in the catalogue, for the goods list.
bool oneGoods(Transaction &t)
{
    return t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES ('毛巾', 'mj', '客耗')"));
}

} // namespace

QList<Case> stockAndReportCases()
{
    const Open receipt = fromMenuButton(QStringLiteral("m_入库"), name(names::w_rk), QStringLiteral("cb_1"));
    return {
        escapeLeavesOpen(names::w_kccx, "m_库存查询"),
        escapeLeavesOpen(names::w_pccx, "m_盘存查询"),
        escapeLeavesOpen(names::w_crkhz, "m_出入库汇总查询"),
        escapeLeavesOpen(names::w_search_mff, "m_免费房报表"),
        escapeLeavesOpen(names::w_search_kflsbb, "m_客房流水报表"),
        escapeLeavesOpen(names::w_jzfs_report, "m_收银汇总报表"),
        escapeLeavesOpen(names::w_statistics_room, "m_客房汇总报表"),
        escapeLeavesOpen(names::w_report_jzmx, "m_客人结帐汇总报表"),
        // 客房结帐报表: 关闭 is the cancel button.
        {.name = "w_report_room: Esc presses 关闭", .window = name(names::w_report_room),
         .open = fromMenu(QStringLiteral("m_客房入住报表")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::Clicks, .targets = {QStringLiteral("cb_2")}},
        // The goods list: only a pick hides it; Esc, wherever the focus is, hides only the list.
        {.name = "w_rklr: leaving sle_spmc leaves the goods list shown", .window = name(names::w_rklr), .open = receipt,
         .prepare = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("m")), .presses = {key(Qt::Key_Tab)},
         .effect = Effect::StaysShown, .targets = {QStringLiteral("tab_1")}, .seed = oneGoods},
        {.name = "w_rklr: Esc in another field hides only the goods list", .window = name(names::w_rklr),
         .open = receipt, .prepare = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("m")),
         .presses = {key(Qt::Key_Tab), key(Qt::Key_Escape)}, .effect = Effect::Hides,
         .targets = {QStringLiteral("tab_1")}, .seed = oneGoods},
    };
}

} // namespace stated_keys
