#include "uikit/w_pub_window_dw.h"

#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QEvent>
#include <QFrame>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTableView>

#include <algorithm>

namespace pub_window_dw {

namespace {

QSize fill(QSize windowUnits, QPoint topLeft, int right, int bottom)
{
    return QSize(std::max(0, windowUnits.width() - topLeft.x() - right),
                 std::max(0, windowUnits.height() - topLeft.y() - bottom));
}

} // namespace

QSize frameSize(QSize windowUnits, QPoint topLeft)
{
    return fill(windowUnits, topLeft, 50, 124);
}

QSize listSize(QSize windowUnits, QPoint topLeft)
{
    return fill(windowUnits, topLeft, 54, 128);
}

} // namespace pub_window_dw

namespace {

QSize toUnits(QSize pixels)
{
    return QSize(units::toUnitsX(pixels.width()), units::toUnitsY(pixels.height()));
}

QPoint toUnits(QPoint pixels)
{
    return QPoint(units::toUnitsX(pixels.x()), units::toUnitsY(pixels.y()));
}

QSize toPixels(QSize unitsSize)
{
    return QSize(units::toPixelsX(unitsSize.width()), units::toPixelsY(unitsSize.height()));
}

// Pixels between the frame's lower edge and a control kept below the list.
constexpr int kGapAboveControl = 2;

uo_flat_button *flatButton(QWidget *parent, const char *name, int x)
{
    auto *button = ui::make<uo_flat_button>(parent, name, units::rect(x, 0, 178, 172));
    button->setFrameShape(QFrame::NoFrame);
    return button;
}

} // namespace

template <class Window>
w_pub_window_dw<Window>::w_pub_window_dw(const QString &windowName, QWidget *parent) : Window(windowName, parent)
{
    this->setMouseTracking(true);

    this->setWindowTitle(QStringLiteral("Untitled"));

    uo_1 = flatButton(this, "uo_1", 0);
    uo_2 = flatButton(this, "uo_2", 169);
    uo_3 = flatButton(this, "uo_3", 338);
    uo_4 = flatButton(this, "uo_4", 507);
    uo_5 = flatButton(this, "uo_5", 677);

    // A border 4 units wide on the button face, beneath the list, in the palette's highlight
    // (the desktop colour of the design).
    r_1 = ui::make<QFrame>(this, "r_1", units::rect(9, 176, 2491, 1188));
    r_1->setFrameStyle(QFrame::Box | QFrame::Plain);
    r_1->setLineWidth(std::max(1, units::toPixelsX(4)));
    QPalette border = r_1->palette();
    border.setColor(QPalette::WindowText, border.color(QPalette::Highlight));
    border.setColor(QPalette::Window, border.color(QPalette::Button));
    r_1->setPalette(border);
    r_1->setAutoFillBackground(true);
    // Moves over the frame are moves over the window.
    r_1->setAttribute(Qt::WA_TransparentForMouseEvents);

    dw_1 = ui::make<uo_dwsort>(this, "dw_1", units::rect(14, 180, 2482, 1180));
    dw_1->setMouseTracking(true);
    dw_1->installEventFilter(this);

    for (uo_flat_button *button : flatButtons())
        QObject::connect(button, &uo_flat_button::mousemove, this, [this, button] { hideHoverFrames(button); });
    // A read without rows turns 删除 off for as long as the window is open.
    QObject::connect(dw_1, &dw::DataWindow::retrieveEnd, this, [this](int rows) {
        if (rows == 0)
            uo_2->setEnabled(false);
    });
    QObject::connect(uo_5, &uo_flat_button::mouseup, this, [this] { this->closeLater(); });
    this->setEscapeButton(uo_5);
    this->resize(units::toPixelsX(2569), units::toPixelsY(1516));
    layoutList();
}

template <class Window>
void w_pub_window_dw<Window>::onOpen()
{
    uo_1->uo_setcaption(QStringLiteral("增加"), 1);
    uo_2->uo_setcaption(QStringLiteral("删除"), 2);
    uo_3->uo_setcaption(QStringLiteral("查找"), 3);
    uo_4->uo_setcaption(QStringLiteral("打印"), 4);
    uo_5->uo_setcaption(QStringLiteral("关闭"), 5);
    dw_1->setTransObject(db::sqlca());
    // The grid of the descendant's DataWindow object: a vertical scroll bar, no border.
    if (QTableView *grid = dw_1->grid()) {
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setFrameShape(QFrame::NoFrame);
    }
}

template <class Window>
QSize w_pub_window_dw<Window>::outerSize() const
{
    // The rule counts the border and the title bar: a sheet's are its sub-window's.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(this->parentWidget()))
        return sub->size();
    return this->isWindow() ? this->frameGeometry().size() : this->size();
}

template <class Window>
void w_pub_window_dw<Window>::layoutList()
{
    if (!r_1 || !dw_1)
        return;
    const QSize window = toUnits(outerSize());
    r_1->resize(toPixels(pub_window_dw::frameSize(window, toUnits(r_1->pos()))));
    dw_1->resize(toPixels(pub_window_dw::listSize(window, toUnits(dw_1->pos()))));
    if (!m_belowList)
        return;
    // The frame's edge keeps a gap to the control; the list keeps its margin inside the frame.
    const int margin = r_1->geometry().bottom() - dw_1->geometry().bottom();
    const int frameEnd = m_belowList->y() - kGapAboveControl;
    r_1->resize(r_1->width(), std::clamp(frameEnd - r_1->y(), 0, r_1->height()));
    dw_1->resize(dw_1->width(), std::clamp(frameEnd - margin - dw_1->y(), 0, dw_1->height()));
}

template <class Window>
void w_pub_window_dw<Window>::keepBelowList(QWidget *control)
{
    m_belowList = control;
    layoutList();
}

template <class Window>
void w_pub_window_dw<Window>::resizeEvent(QResizeEvent *event)
{
    Window::resizeEvent(event);
    layoutList();
}

template <class Window>
void w_pub_window_dw<Window>::mouseMoveEvent(QMouseEvent *event)
{
    hideHoverFrames();
    Window::mouseMoveEvent(event);
}

template <class Window>
bool w_pub_window_dw<Window>::eventFilter(QObject *watched, QEvent *event)
{
    // The list's grid takes the moves over it, so its entry stands for them.
    if (watched == dw_1 && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        hideHoverFrames();
    return Window::eventFilter(watched, event);
}

template <class Window>
void w_pub_window_dw<Window>::hideHoverFrames(uo_flat_button *except)
{
    for (uo_flat_button *button : flatButtons()) {
        if (button != except)
            button->uo_focuse(false);
    }
}

template class w_pub_window_dw<SheetWindow>;
template class w_pub_window_dw<ResponseWindow>;
