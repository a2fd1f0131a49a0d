#include "stated_keys.h"

#include "frame_drive.h"
#include "platform/file_dialogs.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/paths.h"
#include "platform/skin.h"
#include "reports/credit/names.h"
#include "reports/daily/names.h"
#include "reports/flow/names.h"
#include "reports/guests/names.h"
#include "reports/income/names.h"
#include "reports/lists/names.h"
#include "reports/revenue/names.h"
#include "stock/entry/names.h"
#include "stock/goods/names.h"
#include "stock/lists/names.h"
#include "stock/queries/names.h"
#include "window_driver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

// The stock windows and the reports.
namespace stated_keys {

namespace {

// A report or query window whose design gives it no cancel button: Esc leaves it open.
Case escapeLeavesOpen(const char *window, const char *menuItem, const Seed &seed = {})
{
    return {.name = QStringLiteral("%1: Esc leaves it open").arg(QLatin1String(window)), .window = name(window),
            .open = fromMenu(QString::fromUtf8(menuItem)), .presses = {key(Qt::Key_Escape)},
            .effect = Effect::StaysOpen, .seed = seed};
}

// One goods in the catalogue, for the goods list.
bool oneGoods(Transaction &t)
{
    return t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES ('毛巾', 'mj', '客耗')"));
}

// The goods in stock in the one warehouse, for the stock list of the stock-out windows.
bool oneStock(Transaction &t)
{
    const auto item = t.selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb) VALUES ('毛巾', 'mj', '客耗') RETURNING u_id"));
    return item && t.execute(QStringLiteral("INSERT INTO jd_kfckb (ckmc) VALUES ('主仓库')"))
           && t.execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, spmc, cjf, gg, cd, dw, kc, gjsl) "
                                       "VALUES (?, '主仓库', '毛巾', 'mj', '大', '上海', '条', 20, 1)"),
                        {item->integer(QStringLiteral("u_id"))});
}

// Two stock-take records of the day before, of two goods; a query narrowed to one of them ("mj")
// would list one.
bool twoStockTakes(Transaction &t)
{
    const QString insert = QStringLiteral("INSERT INTO u_bsb (xfxmid, spmc, gg, cd, ykc, xkc, czr, rq, cjf, ckmc) "
                                          "VALUES (?, ?, '大', '上海', 10, 8, '张三', ?, ?, '主仓库')");
    const QDateTime yesterday(QDate(2009, 6, 19), QTime(10, 0));
    return t.execute(insert, {1, QStringLiteral("毛巾"), yesterday, QStringLiteral("mj")})
           && t.execute(insert, {2, QStringLiteral("牙刷"), yesterday, QStringLiteral("ys")});
}

// The list still shows both records, as the query at opening listed them.
QString bothStockTakesListed(QWidget &window)
{
    const int rows = window.findChild<dw::DataWindow *>(QStringLiteral("dw_1"))->rowCount();
    return rows == 2 ? QString() : QStringLiteral("the list shows %1 record(s): a query ran").arg(rows);
}

// A stock document entry window, opened by its list's first button.
struct Entry {
    const char *window;
    const char *menuItem;
    const char *list;
    const char *listName;  // the goods list or the stock list
    Seed stock;
};

Open fromList(const Entry &e)
{
    return fromMenuButton(QString::fromUtf8(e.menuItem), name(e.list), QStringLiteral("cb_1"));
}

// The list of goods (or of stock) shown under the goods name: only a pick or Esc hides it.
QList<Case> goodsListCases(const Entry &e)
{
    const Prepare listShown = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("m"));
    const QString tab = QStringLiteral("tab_1");
    return {
        {.name = QStringLiteral("%1: leaving sle_spmc leaves the %2 shown").arg(QLatin1String(e.window), QLatin1String(e.listName)),
         .window = name(e.window), .open = fromList(e), .prepare = listShown, .presses = {key(Qt::Key_Tab)},
         .effect = Effect::StaysShown, .targets = {tab}, .seed = e.stock},
        {.name = QStringLiteral("%1: Esc in another field hides only the %2").arg(QLatin1String(e.window), QLatin1String(e.listName)),
         .window = name(e.window), .open = fromList(e), .prepare = listShown,
         .presses = {key(Qt::Key_Tab), key(Qt::Key_Escape)}, .effect = Effect::Hides, .targets = {tab},
         .seed = e.stock},
    };
}

// Esc, with no list shown, presses 取消, which closes the window and reads the list again.
Case escapeCancels(const Entry &e)
{
    return {.name = QStringLiteral("%1: Esc presses 取消").arg(QLatin1String(e.window)), .window = name(e.window),
            .open = fromList(e), .prepare = focusOn(QStringLiteral("sle_bz")), .presses = {key(Qt::Key_Escape)},
            .effect = Effect::Clicks, .targets = {QStringLiteral("cb_2")}, .seed = e.stock};
}

// The Tab order through the window's controls, the focus starting in the first.
Case tabsThrough(const QString &caseName, const char *window, const Open &open, const QStringList &order,
                 const Seed &seed = {})
{
    return {.name = caseName, .window = name(window), .open = open, .effect = Effect::TabOrder, .targets = order,
            .seed = seed};
}

// A guest flow or cash report: after its run button the report, then the print, save and exit
// buttons.
Case flowReportTabs(const char *window, const char *menuItem, const Seed &seed = {},
                    const QString &run = QStringLiteral("cb_1"), const QString &report = QStringLiteral("dw_1"))
{
    return tabsThrough(QStringLiteral("%1: Tab from %2 reaches the report, then the buttons").arg(QLatin1String(window), run),
                       window, fromMenu(QString::fromUtf8(menuItem)),
                       {run, report, QStringLiteral("uo_4"), QStringLiteral("uo_6"), QStringLiteral("uo_5")}, seed);
}

// Records the file dialogs asked for while it is installed.
class AskedFiles final : public files::Chooser {
public:
    AskedFiles() { files::setChooser(this); }
    ~AskedFiles() override { files::setChooser(nullptr); }
    AskedFiles(const AskedFiles &) = delete;
    AskedFiles &operator=(const AskedFiles &) = delete;
    QString choose(bool, const QString &title, const QString &, const QString &) override
    {
        titles << title;
        return {};
    }
    QStringList titles;
};

// 杂费详单查询, the skin on or off: Alt+S asks for the export's file, once.
Case altSExports(bool skinOn)
{
    const Open open = [skinOn](ResponseScript &) {
        QFile settings(QDir(paths::programFolder()).filePath(QStringLiteral("log.ini")));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write(skinOn ? "[skin]\nenable=1\n" : "[skin]\nenable=0\n");
        settings.close();
        skin::reload();
        return frame_drive::chooseMenuItem(QStringLiteral("m_杂费详单查询"));
    };
    auto asked = std::make_shared<std::unique_ptr<AskedFiles>>();
    const Prepare record = [asked](QWidget &) {
        *asked = std::make_unique<AskedFiles>();
        return true;
    };
    const Check exported = [asked](QWidget &) {
        // The button's mnemonic clicks it as its animation ends.
        for (QDeadlineTimer deadline(1000); (*asked)->titles.isEmpty() && !deadline.hasExpired();)
            QTest::qWait(20);
        const QStringList titles = (*asked)->titles;
        asked->reset();
        return titles == QStringList{QStringLiteral("请选择文件")}
                   ? QString()
                   : QStringLiteral("the file dialogs asked: %1").arg(titles.join(QStringLiteral(", ")));
    };
    return {.name = skinOn ? "w_search_cfqd: Alt+S exports, the skin on" : "w_search_cfqd: Alt+S exports, the skin off",
            .window = name(names::w_search_cfqd), .open = open, .prepare = record,
            .presses = {key(Qt::Key_S, Qt::AltModifier)}, .effect = Effect::StaysOpen, .check = exported};
}

// Enter pressed in `from` moves the focus to `to` (to itself: Enter moves it nowhere).
Case enterMoves(const char *window, const Open &open, const char *from, const char *to, const Seed &seed = {})
{
    const QString what = QLatin1String(from) == QLatin1String(to)
                             ? QStringLiteral("%1: Enter in %2 moves the focus nowhere").arg(QLatin1String(window), QLatin1String(from))
                             : QStringLiteral("%1: Enter in %2 moves the focus to %3")
                                   .arg(QLatin1String(window), QLatin1String(from), QLatin1String(to));
    return {.name = what, .window = name(window), .open = open, .prepare = focusOn(QString::fromLatin1(from)),
            .presses = {key(Qt::Key_Return)}, .effect = Effect::FocusIn, .targets = {QString::fromLatin1(to)},
            .seed = seed};
}

// 商品录入, from 增加 of 商品设置.
bool openGoodsForm(ResponseScript &)
{
    if (!frame_drive::chooseHiddenMenuItem(QStringLiteral("m_商品设置")))
        return false;
    QWidget *list = windows::find(name(names::w_spsz));
    return list && driver::click(*list, QStringLiteral("uo_1"));
}

// 客人详细资料 of 张三, by a double click on his row of 客人信息资料 after its query.
bool openGuestDetails(ResponseScript &)
{
    if (!frame_drive::chooseMenuItem(QStringLiteral("m_客人信息资料")))
        return false;
    QWidget *search = windows::find(name(names::w_search_user));
    if (!search || !driver::click(*search, QStringLiteral("cb_1")))
        return false;
    auto *list = search->findChild<dw::DataWindow *>(QStringLiteral("dw_1"));
    if (!list)
        return false;
    for (int row = 1; row <= list->rowCount(); ++row) {
        if (list->store().itemString(row, QStringLiteral("姓名")).trimmed() != QStringLiteral("张三"))
            continue;
        QTableView *grid = list->grid();
        const int column = list->store().definition().columnIndex(QStringLiteral("姓名"));
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        driver::settle();
        return true;
    }
    return false;
}

} // namespace

QList<Case> stockAndReportCases()
{
    const Entry receipt{names::w_rklr, "m_入库", names::w_rk, "goods list", oneGoods};
    const Entry departmentReturn{names::w_llthlr, "m_领料退货", names::w_llth, "goods list", oneGoods};
    const Entry issue{names::w_cklr, "m_出库", names::w_ck, "stock list", oneStock};
    const Entry supplierReturn{names::w_rkthlr, "m_入库退货", names::w_rkth, "stock list", oneStock};
    const Entry transfer{names::w_ckdblr, "m_仓库调拨", names::w_ckdb, "stock list", oneStock};
    const QString sle_bz = QStringLiteral("sle_bz"), ddlb_ck = QStringLiteral("ddlb_ck"),
                  sle_1 = QStringLiteral("sle_1"), sle_sl = QStringLiteral("sle_sl");

    QList<Case> cases{
        escapeLeavesOpen(names::w_kccx, "m_库存查询"),
        escapeLeavesOpen(names::w_pccx, "m_盘存查询"),
        escapeLeavesOpen(names::w_crkhz, "m_出入库汇总查询"),
        escapeLeavesOpen(names::w_search_mff, "m_免费房报表"),
        escapeLeavesOpen(names::w_search_kflsbb, "m_客房流水报表"),
        escapeLeavesOpen(names::w_search_kfhzbb_yn, "m_客房营业汇总报表", fullEdition),
        escapeLeavesOpen(names::w_jzfs_report, "m_收银汇总报表"),
        escapeLeavesOpen(names::w_statistics_room, "m_客房汇总报表"),
        escapeLeavesOpen(names::w_report_jzmx, "m_客人结帐汇总报表"),
        escapeLeavesOpen(names::w_report_yysr, "m_营业收入统计报表"),
        // 客房结帐报表: 关闭 is the cancel button.
        {.name = "w_report_room: Esc presses 关闭", .window = name(names::w_report_room),
         .open = fromMenu(QStringLiteral("m_客房入住报表")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::Clicks, .targets = {QStringLiteral("cb_2")}},
    };
    // The stock document entry windows: the goods or stock list, Esc as 取消 does.
    for (const Entry &e : {receipt, departmentReturn, issue, supplierReturn, transfer})
        cases << goodsListCases(e) << escapeCancels(e);
    // 确定 and 取消 of the stock-out windows take no Tab: after the last field Tab goes round.
    cases << Case{.name = "w_cklr: Tab passes over 确定 and 取消", .window = name(names::w_cklr), .open = fromList(issue),
                  .effect = Effect::TabOrder, .targets = {sle_bz, ddlb_ck, sle_1, sle_sl}, .seed = oneStock}
          << Case{.name = "w_rkthlr: Tab passes over 确定 and 取消", .window = name(names::w_rkthlr),
                  .open = fromList(supplierReturn), .effect = Effect::TabOrder,
                  .targets = {sle_bz, ddlb_ck, sle_1, sle_sl}, .seed = oneStock}
          << Case{.name = "w_ckdblr: Tab passes over 确定 and 取消", .window = name(names::w_ckdblr),
                  .open = fromList(transfer), .effect = Effect::TabOrder,
                  .targets = {sle_bz, ddlb_ck, sle_1, QStringLiteral("ddlb_rk"), sle_sl}, .seed = oneStock};
    // 出入库汇总查询: by the tab values, those of one value left to right.
    cases << tabsThrough(QStringLiteral("w_crkhz: Tab follows the tab values"), names::w_crkhz,
                         fromMenu(QStringLiteral("m_出入库汇总查询")),
                         {QStringLiteral("uo_6"), QStringLiteral("cb_3"), QStringLiteral("uo_7"), ddlb_ck, QStringLiteral("cb_5"),
                          QStringLiteral("cb_1"), QStringLiteral("dw_1")});
    // The guest flow and cash reports.
    cases << flowReportTabs(names::w_search_qxcx, "m_取消入住客人报表")
          << flowReportTabs(names::w_search_tzcx, "m_逃帐客人报表")
          << flowReportTabs(names::w_search_ydrzkr, "m_预订入住客人报表")
          << flowReportTabs(names::w_search_zjrzkr, "m_直接抵店客人报表")
          << flowReportTabs(names::w_search_yjcx, "m_押金收退报表", {}, QStringLiteral("cb_2"), QStringLiteral("dw_2"))
          << flowReportTabs(names::w_search_yhkcx, "m_银行卡结帐报表", {}, QStringLiteral("cb_2"), QStringLiteral("dw_2"))
          << flowReportTabs(names::w_search_gbcx, "m_客源国籍分析报表")
          << flowReportTabs(names::w_search_lxscx, "m_旅行社业绩报表", fullEdition)
          << flowReportTabs(names::w_search_hfcx, "m_换房客人报表");
    // 杂费详单查询: the export's Alt+S whichever set of buttons the skin shows.
    cases << altSExports(false) << altSExports(true);

    // Keys that hold as designed.
    // 商品录入: the hidden 确定 is the default button, the hidden 取消 the cancel button.
    const Open goodsForm = openGoodsForm;
    cases << opensFocused(names::w_splr, goodsForm, "sle_spmc")
          << Case{.name = "w_splr: Enter in a field presses the hidden 确定", .window = name(names::w_splr),
                  .open = goodsForm, .prepare = focusOn(QStringLiteral("sle_gg")), .presses = {key(Qt::Key_Return)},
                  .effect = Effect::Clicks, .targets = {QStringLiteral("cb_1")}}
          << escapeClicks(names::w_splr, goodsForm, "cb_2");
    // 入库单录入: the focus at open, the Enter chain, 确定 the default once reached.
    const Open receiptEntry = fromList(receipt);
    cases << opensFocused(names::w_rklr, receiptEntry, "sle_rkdh")
          << enterMoves(names::w_rklr, receiptEntry, "sle_rkdh", "sle_spmc")
          << enterMoves(names::w_rklr, receiptEntry, "em_dj", "em_dj")
          << Case{.name = "w_rklr: Enter in sle_spmc takes the goods and moves to ddlb_ghs", .window = name(names::w_rklr),
                  .open = receiptEntry, .prepare = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("m")),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("ddlb_ghs")},
                  .seed = oneGoods,
                  .check = [](QWidget &w) {
                      const QString taken = w.findChild<QLineEdit *>(QStringLiteral("sle_spmc"))->text();
                      return taken == QStringLiteral("毛巾") ? QString() : QStringLiteral("sle_spmc holds \"%1\"").arg(taken);
                  }}
          << Case{.name = "w_rklr: sle_spmc entered selects its whole text", .window = name(names::w_rklr),
                  .open = receiptEntry, .prepare = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("mj")),
                  .presses = {key(Qt::Key_Tab), key(Qt::Key_Backtab)}, .effect = Effect::SelectsAll,
                  .targets = {QStringLiteral("sle_spmc")}, .seed = oneGoods}
          << Case{.name = "w_rklr: Enter in sle_bz reaches 确定, a further Enter saves", .window = name(names::w_rklr),
                  .open = receiptEntry, .prepare = focusOn(sle_bz), .presses = {key(Qt::Key_Return), key(Qt::Key_Return)},
                  .effect = Effect::Clicks, .targets = {QStringLiteral("cb_1")}}
          // The flat button with the focus: Space presses it.
          << Case{.name = "w_rklr: Space on the focused 确定 presses it", .window = name(names::w_rklr),
                  .open = receiptEntry, .prepare = focusOn(sle_bz), .presses = {key(Qt::Key_Return), key(Qt::Key_Space)},
                  .effect = Effect::Clicks, .targets = {QStringLiteral("cb_1")}};
    // 领料单录入 (and the other stock-out windows of its class).
    const Open issueEntry = fromList(issue);
    cases << opensFocused(names::w_cklr, issueEntry, "sle_ckdh", oneStock)
          << enterMoves(names::w_cklr, issueEntry, "sle_ckdh", "sle_spmc", oneStock)
          << enterMoves(names::w_cklr, issueEntry, "sle_sl", "sle_sl", oneStock)
          << enterMoves(names::w_cklr, issueEntry, "sle_jsr", "em_fhrq", oneStock)
          << Case{.name = "w_cklr: Enter in sle_spmc takes the stock row and moves to sle_sl", .window = name(names::w_cklr),
                  .open = issueEntry, .prepare = typeInto(QStringLiteral("sle_spmc"), QStringLiteral("m")),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::FocusIn, .targets = {sle_sl}, .seed = oneStock,
                  .check = [](QWidget &w) {
                      const QString unit = w.findChild<QLineEdit *>(QStringLiteral("sle_dw"))->text();
                      return unit == QStringLiteral("条") ? QString() : QStringLiteral("sle_dw holds \"%1\"").arg(unit);
                  }}
          << Case{.name = "w_cklr: Enter in sle_bz reaches 确定, a further Enter saves", .window = name(names::w_cklr),
                  .open = issueEntry, .prepare = focusOn(sle_bz), .presses = {key(Qt::Key_Return), key(Qt::Key_Return)},
                  .effect = Effect::Clicks, .targets = {QStringLiteral("cb_1")}, .seed = oneStock};
    // The stock queries: no control answers Enter.
    cases << Case{.name = "w_kccx: Enter in the name presses nothing", .window = name(names::w_kccx),
                  .open = fromMenu(QStringLiteral("m_库存查询")), .prepare = focusOn(QStringLiteral("sle_1")),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen}
          << Case{.name = "w_pccx: Enter in the name presses nothing and runs no query", .window = name(names::w_pccx),
                  .open = fromMenu(QStringLiteral("m_盘存查询")), .prepare = typeInto(QStringLiteral("sle_1"), QStringLiteral("mj")),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen, .seed = twoStockTakes,
                  .check = bothStockTakesListed}
          << Case{.name = "w_crkhz: Enter in the warehouse presses nothing", .window = name(names::w_crkhz),
                  .open = fromMenu(QStringLiteral("m_出入库汇总查询")), .prepare = focusOn(ddlb_ck),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen};
    // The reports: their cancel buttons, default buttons and the focus at open.
    cases << escapeClicks(names::w_search_qxcx, fromMenu(QStringLiteral("m_取消入住客人报表")), "uo_5")
          << escapeClicks(names::w_search_payoff, fromMenu(QStringLiteral("m_客人消费记录")), "cb_2")
          << opensFocused(names::w_search_payoff, fromMenu(QStringLiteral("m_客人消费记录")), "sle_1")
          << opensFocused(names::w_search_deppay, fromMenu(QStringLiteral("m_签单业务数据")), "sle_2")
          << escapeClicks(names::w_search_user, fromMenu(QStringLiteral("m_客人信息资料")), "cb_4")
          // The XP buttons: Down and Right go on as Tab does, Up and Left back as Shift+Tab.
          << Case{.name = "w_search_user_info: Down on 保存 goes on to 关闭", .window = name(names::w_search_user_info),
                  .open = openGuestDetails, .prepare = focusOn(QStringLiteral("cb_1")), .presses = {key(Qt::Key_Down)},
                  .effect = Effect::FocusIn, .targets = {QStringLiteral("uo_1")}}
          << Case{.name = "w_search_user_info: Left on 关闭 goes back to 保存", .window = name(names::w_search_user_info),
                  .open = openGuestDetails, .prepare = focusOn(QStringLiteral("uo_1")), .presses = {key(Qt::Key_Left)},
                  .effect = Effect::FocusIn, .targets = {QStringLiteral("cb_1")}}
          << escapeClicks(names::w_search_yjdq, fromMenu(QStringLiteral("m_押金不够提醒")), "cb_2")
          << escapeClicks(names::w_search_reserve, fromMenu(QStringLiteral("m_预到客人提醒")), "cb_2")
          << escapeClicks(names::w_search_awake, fromMenu(QStringLiteral("m_预住过期提醒")), "cb_2")
          << Case{.name = "w_search_affair: Enter presses 查询", .window = name(names::w_search_affair),
                  .open = fromMenu(QStringLiteral("m_交接缴款记录")), .prepare = focusOn(QStringLiteral("rb_1")),
                  .presses = {key(Qt::Key_Return)}, .effect = Effect::Clicks, .targets = {QStringLiteral("cb_1")}}
          << escapeClicks(names::w_search_affair, fromMenu(QStringLiteral("m_交接缴款记录")), "cb_4")
          // A list that focuses nothing of its own takes the focus: the first Esc closes it.
          << escapeClicks(names::w_search_zzkr, fromMenu(QStringLiteral("m_在住客人列表")), "uo_5");
    return cases;
}

} // namespace stated_keys
