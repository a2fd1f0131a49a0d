#pragma once

#include "uikit/report_window.h"

// The two windows of the rooms' takings (w_search_krxfhzbb, w_search_kfhzbb_yn): the frame with
// picture buttons, the span at today 00:00 to "23:59", text export, row highlight and the note on
// the room-fee posting; run fills the window's layout through room_takings::build. Esc clicks 退出
// where the window has a cancel button (escapeCloses).
class RoomTakingsWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    RoomTakingsWindow(const QString &windowName, const QString &title, reports::Placement placement,
                      const dw::Definition &report, bool escapeCloses, QWidget *parent);

protected:
    void run() override;
};
