/*
 * Runs the top-up query window in two forms that share layout and buttons but differ in list,
 * database and card column. Opening, 统计 and 刷新 go through the same path: fix the two bounds,
 * retrieve into dw_1, then call afterRetrieve, with 刷新 putting the card filter in between. The
 * derived form changes its behaviour through source, cardColumn and afterRetrieve. Printing and
 * export work on whatever rows the last of these steps left in the list.
 */
#include "members/onecard/w_bb_hyczcx.h"

#include "members/onecard/caption_buttons.h"
#include "members/onecard/names.h"
#include "members/onecard/current_row_cells.h"
#include "members/onecard/onecard_reports_data.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/print_tool/print_tool_data.h"
#include "uikit/nvo_color_edits.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A Qt pattern, with MM for the month. It must produce the same layout as the edit mask set in
// periodField, which writes the month as mm.
const QString kShownTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

nvo_color_editmask *periodField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name, geometry);
    field->setMask(nvo_color_editmask::MaskType::DateTime, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    return field;
}

} // namespace

// The delegated constructor has already created dw_1, so it can be highlighted here. Doing this
// here and not in the shared constructor keeps it out of the derived form, whose list has no bz.
w_bb_hyczcx::w_bb_hyczcx(QWidget *parent)
    : w_bb_hyczcx(QString::fromLatin1(names::w_bb_hyczcx), onecard_reports::dataw_bb_hycz2(), parent)
{
    // The bill number and the place of the current row stand out.
    highlightCurrentCells(dw_1, {QStringLiteral("dh"), QStringLiteral("bz")});
}

// Builds the form but reads no data: a virtual call made here would not reach the overrides of
// w_bb_hyczcx_ls, so the first retrieval waits for onOpen.
w_bb_hyczcx::w_bb_hyczcx(const QString &windowName, const dw::Definition &list, QWidget *parent)
    : w_renskin(windowName, parent)
{
    setWindowTitle(QStringLiteral("一卡通充值充次查询"));
    setFixedSize(units::toPixelsX(3214), units::toPixelsY(1864));
    ole_1->hide();

    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("起始时间:"), units::rect(23, 24, 288, 92));
    em_1 = periodField(this, "em_1", units::rect(315, 28, 800, 84));
    cb_2 = caption_buttons::caption(this, "cb_2", QStringLiteral("终止时间:"), units::rect(1148, 24, 288, 92));
    em_2 = periodField(this, "em_2", units::rect(1440, 28, 800, 84));
    cb_3 = caption_buttons::command(this, "cb_3", QStringLiteral("统计"), units::rect(2280, 24, 247, 92));
    cb_8 = caption_buttons::caption(this, "cb_8", QStringLiteral("过滤会员卡号"), units::rect(23, 140, 375, 92));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(402, 144, 507, 84));
    cb_4 = caption_buttons::command(this, "cb_4", QStringLiteral("刷新"), units::rect(942, 140, 247, 92));
    cb_5 = caption_buttons::command(this, "cb_5", QStringLiteral("打印"), units::rect(1216, 140, 247, 92));
    cb_6 = caption_buttons::command(this, "cb_6", QStringLiteral("导出"), units::rect(1490, 140, 247, 92));
    cb_7 = caption_buttons::command(this, "cb_7", QStringLiteral("取消"), units::rect(1764, 140, 247, 92));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(23, 260, 3168, 1580));
    dw_1->setDataObject(list);
    dw_1->setReadOnly(true);

    // The caption buttons cb_1, cb_2 and cb_8 are left out, as they are labels.
    ui::setTabOrder({em_1, em_2, cb_3, sle_1, cb_4, cb_5, cb_6, cb_7, dw_1});

    connect(cb_3, &QPushButton::clicked, this, &w_bb_hyczcx::count);
    connect(cb_4, &QPushButton::clicked, this, &w_bb_hyczcx::refresh);
    connect(cb_5, &QPushButton::clicked, this, &w_bb_hyczcx::print);
    connect(cb_6, &QPushButton::clicked, this, &w_bb_hyczcx::exportList);
    connect(cb_7, &QPushButton::clicked, this, [this] { closeLater(); });
}

Transaction &w_bb_hyczcx::source()
{
    return db::sqlca();
}

QString w_bb_hyczcx::cardColumn() const
{
    return QStringLiteral("xy_jzzd_sph");
}

void w_bb_hyczcx::afterRetrieve()
{
    // Follows the card filter, so the rows held back are not rewritten.
    onecard_reports::showPlaces(dw_1->store());
}

void w_bb_hyczcx::onOpen()
{
    w_renskin::onOpen();
    const QDateTime end = f_getdate();
    const QDateTime start = onecard_reports::defaultStart(end);
    em_1->setText(start.toString(kShownTime));
    em_2->setText(end.toString(kShownTime));
    // Passes the date-times themselves, not the texts just put into the fields, which show whole
    // seconds.
    retrieve(start, end);
    afterRetrieve();
}

// A failed read leaves the list as the database gave it, without a message.
void w_bb_hyczcx::retrieve(const QDateTime &start, const QDateTime &end)
{
    dw::DataStore &rows = dw_1->store();
    // Drops a filter left in the store, so the new rows are not narrowed by an old condition. The
    // two values below match the start and end parameters that both list definitions declare in
    // that order.
    rows.setFilter(dw::Predicate());
    rows.retrieve(source(), {start, end});
}

void w_bb_hyczcx::count()
{
    // Doesn't look at sle_1, so 统计 shows the cards of the whole period again after 刷新 had narrowed
    // the list. A bound that isn't a valid date-time falls back to 1900.
    retrieve(onecard_reports::periodBound(em_1->dateTime()), onecard_reports::periodBound(em_2->dateTime()));
    afterRetrieve();
}

void w_bb_hyczcx::refresh()
{
    // The end moves to now; the start stays the one em_1 shows.
    const QDateTime end = f_getdate();
    em_2->setText(end.toString(kShownTime));
    retrieve(onecard_reports::periodBound(em_1->dateTime()), end);
    // Blanks around the number are cut, and an empty field means no card filter. Passing the empty
    // text on would instead keep just the rows whose card number is empty.
    const QString card = text::trimSpaces(sle_1->text());
    if (!card.isEmpty())
        onecard_reports::keepCard(dw_1->store(), cardColumn(), card);
    afterRetrieve();
}

void w_bb_hyczcx::print()
{
    // Counts the rows shown, so a card filter that matched nothing also ends here with the
    // message.
    if (dw_1->rowCount() < 1) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("无打印内容."), msg::Icon::Question);
        return;
    }
    gf_print(dw_1);
}

void w_bb_hyczcx::exportList()
{
    if (dw_1->rowCount() < 1) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("无内容."), msg::Icon::Question);
        return;
    }
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}

// Goes straight to the shared constructor with its own window name and list, and so bypasses the
// public one with its highlighting.
w_bb_hyczcx_ls::w_bb_hyczcx_ls(QWidget *parent)
    : w_bb_hyczcx(QString::fromLatin1(names::w_bb_hyczcx_ls), onecard_reports::d_hyczcx(), parent)
{
}

Transaction &w_bb_hyczcx_ls::source()
{
    // The top-up records are written through the member database's connection, so they are read
    // from there.
    return db::sqlhy();
}

QString w_bb_hyczcx_ls::cardColumn() const
{
    // Must name a column of d_hyczcx; the inherited name belongs to the other list.
    return QStringLiteral("hykbh");
}
