// The list window every master-data list builds on: five flat buttons over a sortable list.
#pragma once

#include "platform/windows.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <array>

class QEvent;
class QFrame;
class QMouseEvent;
class QResizeEvent;
class uo_dwsort;
class uo_flat_button;

namespace pub_window_dw {

// The resize rule, in layout units: the frame keeps 50 units to the window's right edge and
// 124 to its bottom, the list 54 and 128; `windowUnits` is the window's outer size (border and
// title bar included), `topLeft` where the frame (or the list) stands. Never below zero.
QSize frameSize(QSize windowUnits, QPoint topLeft);
QSize listSize(QSize windowUnits, QPoint topLeft);

} // namespace pub_window_dw

// The ancestor of the list windows, as a work window (SheetWindow) or a modal one
// (ResponseWindow), titled "Untitled" until the descendant names it: five flat buttons `uo_1` to
// `uo_5` in a row at the top ("增加", "删除", "查找", "打印", "关闭" with pictures 1 to 5), the
// sortable list `dw_1` below them and the border `r_1` around it.
//  - Open: captions the buttons and binds the list to sqlca; it reads nothing. A descendant's
//    onOpen() calls this one first.
//  - Resize: the frame and the list fill the window (pub_window_dw::frameSize / listSize), or
//    end above the control a descendant keeps below them (keepBelowList).
//  - The pointer over a flat button frames that button only; over the window or the list, none.
//  - `uo_2` is enabled exactly when the last read of the list returned rows.
//  - Releasing `uo_5` closes the window, and so does Esc (its escape button); the others do
//    nothing here. A descendant connects its
//    own handling to uo_N's mouseup; it runs after this.
// A descendant places the controls anew where its layout differs, then calls layoutList().
template <class Window>
class w_pub_window_dw : public Window {
public:
    explicit w_pub_window_dw(const QString &windowName, QWidget *parent = nullptr);

    void onOpen() override;

    uo_flat_button *uo_1 = nullptr;  // 增加
    uo_flat_button *uo_2 = nullptr;  // 删除
    uo_flat_button *uo_3 = nullptr;  // 查找
    uo_flat_button *uo_4 = nullptr;  // 打印
    uo_flat_button *uo_5 = nullptr;  // 关闭: closes the window
    uo_dwsort *dw_1 = nullptr;  // the list
    QFrame *r_1 = nullptr;  // frame around the list

protected:
    // Sizes the frame and the list for the window's present size.
    void layoutList();
    // The frame and the list end above `control` (a hint under the list), however the window
    // is sized.
    void keepBelowList(QWidget *control);
    // The window's size with its border and title bar.
    QSize outerSize() const;
    std::array<uo_flat_button *, 5> flatButtons() const { return {uo_1, uo_2, uo_3, uo_4, uo_5}; }

    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideHoverFrames(uo_flat_button *except = nullptr);

    QPointer<QWidget> m_belowList;
};

extern template class w_pub_window_dw<SheetWindow>;
extern template class w_pub_window_dw<ResponseWindow>;
