#include "members/vip/vip_list_view.h"

#include "members/vip/vip_list_data.h"
#include "platform/dw_control.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace vip_list {

void showIn(dw::DataWindow &list)
{
    const QColor lightBlue(160, 200, 240);
    list.setDataObject(d_vipkhcx());
    list.setReadOnly(true);
    list.setCurrentRowColour(lightBlue);
    dw::DataWindow *shown = &list;
    list.setCellBackground([shown, lightBlue](int row, const QString &) {
        return std::optional<QColor>(row == shown->getRow() ? lightBlue : QColor(Qt::white));
    });
    list.grid()->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(160, 200, 240); }"));
}

} // namespace vip_list
