#pragma once

#include "members/vip/names.h"
#include "members/vip/w_vipkh_card.h"
#include "members/vip/w_vipkhcx.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "picture_bytes.h"
#include "member_desk.h"

#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTest>

// The VIP query as the operator reaches it, and what its tests read back from it.
namespace query_drive {

inline QPointer<w_vipkhcx> openQuery(member_desk::Desk &desk)
{
    return desk.open<w_vipkhcx>(QStringLiteral("m_vip客户资料查询"), names::w_vipkhcx);
}

inline dw::DataWindow *list(const QWidget &window)
{
    return driver::child<dw::DataWindow>(window, QStringLiteral("dw_1"));
}

// The list row of a VIP number; 0 when it is not listed.
inline int rowOf(const QWidget &window, const QString &vip)
{
    const dw::DataStore &rows = list(window)->store();
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.itemString(row, QStringLiteral("vipbh")) == vip)
            return row;
    }
    return 0;
}

// The three figures of a row as shown: points, spend, uses.
inline QStringList figures(const dw::DataStore &rows, int row)
{
    QStringList shown;
    for (const char *column : {"ljjf", "ljxf", "xfcs"}) {
        const dw::Column *c = rows.definition().findColumn(QString::fromLatin1(column));
        shown << dw::displayText(*c, rows.item(row, c->name));
    }
    return shown;
}

// A double click on a row of the list, as the operator does it.
inline bool doubleClickRow(const QWidget &window, int row)
{
    const QTableView *view = list(window)->grid();
    const QRect cell = view->visualRect(view->model()->index(row - 1, 1));
    if (!cell.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
    return true;
}

// The colour in the middle of the photo shown; invalid when none is shown.
inline QColor photoColour(const QWidget &window)
{
    const QPixmap shown = driver::child<QLabel>(window, QStringLiteral("p_1"))->pixmap();
    if (shown.isNull())
        return {};
    const QImage image = shown.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace query_drive
