#include "reports/guests/w_search_ttcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/guests/group_query_data.h"
#include "reports/guests/names.h"

namespace {

// The front-desk lists' frame (a window of its own, fixed in size, the print, save and exit
// picture buttons, the text export) with a filter row of its own: filled by its query button,
// not at open, and the list dw_2 under it.
reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("团体信息资料");
    o.sizeUnits = {2985, 2016};
    o.placement = reports::Placement::TopLevel;
    o.resultName = QStringLiteral("dw_2");
    o.spanCaption = QStringLiteral("登记日期");
    o.exportKind = reports::Export::Text;
    o.note = QStringLiteral("注：在某记录上双击鼠标得到该团体成员的资料");
    return o;
}

} // namespace

w_search_ttcx::w_search_ttcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_ttcx), windowOptions(), group_query::dw_search_tt(), parent)
{
    connect(result(), &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { openMembers(row); });
}

void w_search_ttcx::run()
{
    Transaction &t = db::sqlca();
    if (!group_query::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}

void w_search_ttcx::openMembers(int row)
{
    if (row <= 0 || row > store().rowCount())
        return;
    const QString group = store().itemString(row, QStringLiteral("客人编号"));
    const std::optional<int> members = group_query::memberCount(db::sqlca(), group);
    if (members.value_or(0) > 0)
        windows::openByNameWithParm(QString::fromLatin1(names::w_ttcy), group);
}
