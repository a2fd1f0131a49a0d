/*
 * Fills a fixed-size window with a u_graph_gallery and turns the cell picked there into the
 * window's return value. On gallery_ok, confirm() asks the gallery for a type name and maps it
 * through room_graph::typeCode; gallery_cancel goes straight to closeLater.
 */
#include "frontdesk/room_views/w_search_room_graph_type.h"

#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/room_graph_data.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "uikit/u_graph_gallery.h"

w_search_room_graph_type::w_search_room_graph_type(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_search_room_graph_type), parent)
{
    setWindowTitle(QStringLiteral("选择图形类型"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    uo_1 = ui::named(new u_graph_gallery(this), "uo_1");
    uo_1->setFrameStyle(QFrame::NoFrame);
    uo_1->move(0, 0);
    setFixedSize(uo_1->size());

    connect(uo_1, &u_graph_gallery::gallery_ok, this, &w_search_room_graph_type::confirm);
    connect(uo_1, &u_graph_gallery::gallery_cancel, this, &ResponseWindow::closeLater);
}

void w_search_room_graph_type::confirm()
{
    int row = 0;
    int column = 0;
    QString type;
    if (uo_1->uf_query_gallery(row, column, type) == 0) {
        msg::messageBox(QStringLiteral("抱歉!"), QStringLiteral("您选择了无效的类型！"));
        return;
    }
    const int code = room_graph::typeCode(type);
    // A zero code does not stop the close: the window still returns 0, unlike the zero from
    // uf_query_gallery above, which leaves it open.
    if (code == 0)
        msg::messageBox(QStringLiteral("错误!"), QStringLiteral("无效的图形类型"));
    closeWithReturn(code);
}
