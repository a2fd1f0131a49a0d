#pragma once

#include "platform/windows.h"

class u_graph_gallery;

// "选择图形类型" (w_search_room_graph_type, modal): the chart type gallery. Confirming a type
// cell closes it with that type's code (0, after a message, for a type name it does not know);
// confirming with no usable cell says so and keeps it open. Cancel or the close box close it
// without a number.
class w_search_room_graph_type : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_search_room_graph_type(QWidget *parent = nullptr);

    u_graph_gallery *gallery() const { return uo_1; }

private:
    void confirm();  // gallery_ok of uo_1

    u_graph_gallery *uo_1 = nullptr;
};
