/*
 * Runs the print tool window: a column list on the left, the working copy of the report on the
 * right and the buttons above. Opening takes two steps, as onOpen notes the caller's control and
 * the queued ue_postopen shares its rows, fills the list and starts the log entry. From then on
 * each change of ticks goes through the hidden cb_ok to apply, and the zoom controls set the copy
 * through the text of em_1. onClose stamps the log entry.
 */
#include "printing/print_tool/w_printtool.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/units.h"
#include "printing/print_tool/column_list.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/print_tool_data.h"
#include "printing/print_tool/report_copy.h"
#include "printing/print_tool/usage_log.h"
#include "printing/print_tool/w_printdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = ui::make<QPushButton>(parent, name, geometry);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *box = ui::make<QCheckBox>(parent, name, geometry);
    box->setText(text);
    return box;
}

constexpr int kMostZoom = 99999;  // the box's five digits

// The zoom box read as a number; none for a text that is not one.
std::optional<int> zoomOf(const QLineEdit *box)
{
    // An empty box is allowed by its validator but fails toInt, so callers get no value and leave
    // the zoom as it is.
    bool isNumber = false;
    const int n = box->text().trimmed().toInt(&isNumber);
    return isNumber ? std::optional<int>(n) : std::nullopt;
}

} // namespace

w_printtool::w_printtool(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_printtool), parent)
{
    setFrameSheet(false);
    setWindowTitle(QStringLiteral("打印（预览）窗口"));
    // Qt holds the resize event back until the window is shown. By then dw_1 and dw_2 exist, which
    // resizeEvent uses unchecked.
    resize(units::toPixelsX(3680), units::toPixelsY(2072));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);

    cbx_2 = checkBox(this, "cbx_2", QStringLiteral("横向打印"), units::rect(128, 32, 325, 68));
    cbx_3 = checkBox(this, "cbx_3", QStringLiteral("显示标尺"), units::rect(128, 120, 325, 68));
    // Agrees with the setRulers(true) in ue_postopen; change both together.
    cbx_3->setChecked(true);
    cbx_1 = checkBox(this, "cbx_1", QStringLiteral("缩放"), units::rect(681, 16, 251, 76));
    em_1 = ui::make<QLineEdit>(this, "em_1", units::rect(681, 104, 251, 88));
    // Digits only, at most five, so the number cannot be negative and fits an int.
    em_1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), em_1));
    em_1->setText(QStringLiteral("100"));
    em_1->setEnabled(false);
    vsb_1 = ui::make<QScrollBar>(this, "vsb_1", units::rect(960, 88, 64, 112));
    vsb_1->setOrientation(Qt::Vertical);
    vsb_1->setRange(-1000000, 1000000);  // only its arrows count, never the position
    vsb_1->setFocusPolicy(Qt::NoFocus);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    blue.setColor(QPalette::Text, Qt::blue);
    for (QWidget *w : std::initializer_list<QWidget *>{cbx_2, cbx_3, cbx_1, em_1})
        w->setPalette(blue);

    cb_1 = button(this, "cb_1", QStringLiteral("全选"), units::rect(1221, 56, 251, 96));
    cb_2 = button(this, "cb_2", QStringLiteral("全清"), units::rect(1472, 56, 251, 96));
    cb_3 = button(this, "cb_3", QStringLiteral("反选"), units::rect(1723, 56, 251, 96));
    cb_5 = button(this, "cb_5", QStringLiteral("另存"), units::rect(1975, 56, 251, 96));
    cb_8 = button(this, "cb_8", QStringLiteral("打印预览"), units::rect(2226, 56, 315, 96));
    cb_6 = button(this, "cb_6", QStringLiteral("直接打印"), units::rect(2542, 56, 315, 96));
    cb_7 = button(this, "cb_7", QStringLiteral("打印设置"), units::rect(2857, 56, 315, 96));
    cb_cancel = button(this, "cb_cancel", QStringLiteral("关闭"), units::rect(3269, 56, 279, 96));
    cb_ok = button(this, "cb_ok", QStringLiteral("&A.确定"), units::rect(1454, 1164, 361, 96));
    // Never shown, but click() still works on a hidden button; listClicked and markAll use it to
    // run apply.
    cb_ok->hide();

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(9, 224, 626, 1712));
    dw_1->setDataObject(print_tool::d_printtool_columns());
    dw_1->setReadOnly(true);
    dw_1->setCellForeground([](int, const QString &column) -> std::optional<QColor> {
        if (column == QLatin1String("bz"))
            return QColor(Qt::red);
        // No value leaves the other columns in their usual colour.
        return std::nullopt;
    });
    dw_2 = ui::make<print_tool::ReportCopy>(this, "dw_2", units::rect(654, 228, 2994, 1708));

    setTabOrder(cbx_2, cbx_3);
    setTabOrder(cbx_3, cbx_1);
    setTabOrder(cbx_1, em_1);
    setTabOrder(em_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_5);
    setTabOrder(cb_5, cb_8);
    setTabOrder(cb_8, cb_6);
    setTabOrder(cb_6, cb_7);
    setTabOrder(cb_7, cb_cancel);
    setTabOrder(cb_cancel, dw_1);
    setTabOrder(dw_1, dw_2);

    connect(cb_8, &QPushButton::clicked, this, &w_printtool::togglePreview);
    connect(cbx_3, &QCheckBox::clicked, this, [this](bool on) { dw_2->setRulers(on); });
    connect(cbx_2, &QCheckBox::clicked, this, [this](bool on) { dw_2->setLandscape(on); });
    connect(vsb_1, &QScrollBar::actionTriggered, this, [this](int action) {
        // The down arrow of a vertical bar is the adding step, so it lowers the zoom and the up
        // arrow raises it. Other actions, such as dragging, are ignored.
        if (action == QAbstractSlider::SliderSingleStepAdd)
            stepZoom(-1);
        else if (action == QAbstractSlider::SliderSingleStepSub)
            stepZoom(1);
    });
    connect(em_1, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the focus leaves. Clearing the flag
        // handles one edit once, and a leave without typing does nothing.
        if (em_1->isModified()) {
            em_1->setModified(false);
            zoomEdited();
        }
    });
    connect(cbx_1, &QCheckBox::clicked, this, &w_printtool::zoomSwitched);
    connect(cb_7, &QPushButton::clicked, this, &w_printtool::openPrintDialog);
    connect(cb_6, &QPushButton::clicked, this, [this] { dw_2->print(); });
    connect(cb_5, &QPushButton::clicked, this, [this] { dw_2->saveAs(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { markAll(Marks::All); });
    connect(cb_2, &QPushButton::clicked, this, [this] { markAll(Marks::None); });
    connect(cb_3, &QPushButton::clicked, this, [this] { markAll(Marks::Inverted); });
    connect(cb_ok, &QPushButton::clicked, this, &w_printtool::apply);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_printtool::listClicked);
    connect(cb_cancel, &QPushButton::clicked, this, [this] { closeLater(); });
    setEscapeButton(cb_cancel);
}

void w_printtool::onOpen()
{
    // The record is taken now: another window may set the message before the posted event runs.
    const QVariant parameter = message().powerObjectParm;
    if (parameter.canConvert<str_printtool>()) {
        m_caller = parameter.value<str_printtool>().str_dw;
        // m_caller turns null by itself when the control is destroyed. This flag lets ue_postopen
        // tell a control that has gone from one that was never given.
        m_handedControl = !m_caller.isNull();
    }
    centre();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Queued, so the filling runs from the event loop after onOpen has returned.
    QMetaObject::invokeMethod(this, &w_printtool::ue_postopen, Qt::QueuedConnection);
}

void w_printtool::ue_postopen()
{
    if (m_handedControl && !m_caller) {  // the caller closed before the tool was filled
        closeLater();
        return;
    }
    if (m_caller) {
        // The copy lives no longer than the caller's control: shared rows never outlive it.
        connect(m_caller, &QObject::destroyed, this, [this] { closeLater(); });
        // Must come before fillColumnList, which reads the layout of the copy. Without a caller
        // the copy keeps its empty definition and the list gets no rows.
        dw_2->shareRowsOf(m_caller->store());
    }
    idw_parm = dw_2;
    print_tool::fillColumnList(dw_1->store(), *dw_2);
    dw_2->setRulers(true);
    // The key is kept for onClose, which stamps the same row.
    il_logid = usage_log::opened();
}

void w_printtool::onClose()
{
    usage_log::closed(il_logid);
}

void w_printtool::togglePreview()
{
    // The button's caption is the switch: it names what the next click does. The text compared
    // here must stay equal to the one set in the constructor and below.
    const bool on = cb_8->text() == QStringLiteral("打印预览");
    dw_2->setPreview(on);
    cb_8->setText(on ? QStringLiteral("取消预览") : QStringLiteral("打印预览"));
}

void w_printtool::applyZoom()
{
    // Setting the box alone changes nothing in the report; this call passes its number on.
    if (const auto percent = zoomOf(em_1))
        dw_2->setZoom(*percent);
}

void w_printtool::stepZoom(int delta)
{
    // Steps stay between 10 and 99999: 100 goes to 101 or 99, while 10 stays on a step down and
    // 99999 on a step up.
    if (const auto n = zoomOf(em_1); n && (delta > 0 ? *n < kMostZoom : *n > 10))
        em_1->setText(QString::number(*n + delta));
    applyZoom();
}

void w_printtool::zoomEdited()
{
    // Only the lower bound needs a check, since the validator limits the length: "7" becomes "10".
    if (const auto n = zoomOf(em_1); n && *n < 10)
        em_1->setText(QStringLiteral("10"));
    applyZoom();
}

void w_printtool::zoomSwitched(bool on)
{
    if (on)
        applyZoom();
    else
        dw_2->setZoom(100);
    em_1->setEnabled(on);
    vsb_1->setVisible(on);
}

void w_printtool::openPrintDialog()
{
    // The copy travels as a QObject pointer, the type that the dialog's onOpen reads and casts
    // back.
    windows::openWithParm(new w_printdialog(this), QVariant::fromValue<QObject *>(dw_2));
}

void w_printtool::listClicked(int row, const QString &column)
{
    // Rows count from 1, so a click that hit no row, or one past the last, changes nothing.
    if (row < 1 || row > dw_1->rowCount())
        return;
    // A click on the mark flips it: a flag of 0 gives true, 1 gives false. A click on another
    // column keeps the ticks and just applies them again.
    if (column == QLatin1String("bz"))
        print_tool::mark(dw_1->store(), row, dw_1->store().itemLong(row, QStringLiteral("iselected")) == 0);
    cb_ok->click();
}

void w_printtool::markAll(Marks marks)
{
    dw::DataStore &list = dw_1->store();
    for (int row = 1; row <= list.rowCount(); ++row) {
        const bool ticked = list.itemLong(row, QStringLiteral("iselected")) == 1;
        // All ticks every row and None no row. Inverted ticks just those unticked before, so flags
        // 1, 0, 1 become 0, 1, 0.
        print_tool::mark(list, row, marks == Marks::All || (marks == Marks::Inverted && !ticked));
    }
    // Applied once after the loop, when all marks are final.
    cb_ok->click();
}

void w_printtool::apply()
{
    print_tool::applyColumnList(dw_1->store(), *dw_2);
}

void w_printtool::resizeEvent(QResizeEvent *event)
{
    SheetWindow::resizeEvent(event);
    // The copy takes up the window's growth in both directions, less fixed margins, while the list
    // below keeps its width and only grows in height.
    dw_2->resize(width() - units::toPixelsX(730), height() - dw_2->y() - units::toPixelsY(120));
    dw_1->resize(dw_1->width(), height() - dw_1->y() - units::toPixelsY(120));
}
