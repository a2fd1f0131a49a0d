#include "printing/preview/w_print_preview.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_preview.h"
#include "platform/dw_print.h"
#include "platform/dw_store.h"
#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "printing/preview/w_print_setup.h"
#include "printing/preview/names.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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

// The caller's rows: a DataWindow control or a DataStore.
const dw::DataStore *callerStore(const QVariant &parameter)
{
    QObject *object = parameter.value<QObject *>();
    if (auto *control = qobject_cast<dw::DataWindow *>(object))
        return &control->store();
    return qobject_cast<dw::DataStore *>(object);
}

// The window the caller's rows stand in (the one that opened the preview), or none.
QString openerTitle(const QVariant &parameter)
{
    for (QObject *o = parameter.value<QObject *>(); o; o = o->parent()) {
        if (qobject_cast<SheetWindow *>(o) || qobject_cast<ResponseWindow *>(o))
            return static_cast<QWidget *>(o)->windowTitle();
    }
    return {};
}

// The report's print document name where its layout gives one; a layout that names none
// (its document name is its own name, which no operator knows) takes the opener's title.
QString documentTitle(const dw::DataStore &copy, const QVariant &parameter)
{
    const QString document = copy.printSpec().documentName;
    if (document != copy.definition().name())
        return document;
    const QString opener = openerTitle(parameter);
    return opener.isEmpty() ? document : opener;
}

} // namespace

w_print_preview::w_print_preview(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_print_preview), parent)
{
    setFrameSheet(false);
    setWindowTitle(QStringLiteral("打印预览"));
    resize(units::toPixelsX(3355), units::toPixelsY(1944));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    setFont(font);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));

    dw_print = ui::make<dw::ReportView>(this, "dw_print", units::rect(9, 12, 2889, 1792));
    cb_first = button(this, "cb_first", QStringLiteral("首页"), units::rect(2967, 20, 325, 108));
    cb_prior = button(this, "cb_prior", QStringLiteral("上页"), units::rect(2967, 144, 325, 108));
    cb_next = button(this, "cb_next", QStringLiteral("下页"), units::rect(2967, 268, 325, 108));
    cb_last = button(this, "cb_last", QStringLiteral("末页"), units::rect(2967, 392, 325, 108));
    cb_saveas = button(this, "cb_saveas", QStringLiteral("另存为..."), units::rect(2967, 516, 325, 108));
    st_1 = ui::make<QLabel>(this, "st_1", units::rect(2962, 664, 123, 56));
    st_1->setText(QStringLiteral("页号"));
    em_page = ui::make<QLineEdit>(this, "em_page", units::rect(3095, 660, 187, 56));
    em_page->setReadOnly(true);
    em_page->setFrame(false);
    em_page->setFocusPolicy(Qt::NoFocus);
    QPalette red = em_page->palette();
    red.setColor(QPalette::Text, Qt::red);
    em_page->setPalette(red);
    cbx_sx = ui::make<QCheckBox>(this, "cbx_sx", units::rect(2971, 732, 320, 72));
    cbx_sx->setText(QStringLiteral("横向打印"));
    cbx_rule = ui::make<QCheckBox>(this, "cbx_rule", units::rect(2971, 816, 320, 72));
    cbx_rule->setText(QStringLiteral("显示标尺"));
    cbx_rule->setChecked(true);
    st_font = ui::make<QLabel>(this, "st_font", units::rect(2962, 896, 320, 60));
    st_font->setText(QStringLiteral("字体缩放："));
    em_font = ui::make<QLineEdit>(this, "em_font", units::rect(2967, 960, 320, 84));
    em_font->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), em_font));
    em_font->setAlignment(Qt::AlignCenter);
    ui::markNumeric(em_font);
    cb_font_1 = button(this, "cb_font_1", QStringLiteral("<"), units::rect(2976, 968, 69, 68));
    cb_font_2 = button(this, "cb_font_2", QStringLiteral(">"), units::rect(3200, 968, 82, 68));
    st_scale = ui::make<QLabel>(this, "st_scale", units::rect(2967, 1068, 320, 60));
    st_scale->setText(QStringLiteral("显示比例："));
    ddlb_pre = ui::make<QComboBox>(this, "ddlb_pre", units::rect(2967, 1128, 320, 84));
    ddlb_pre->setEditable(true);
    ddlb_pre->setInsertPolicy(QComboBox::NoInsert);
    ddlb_pre->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("125%"),
                        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("25%"),
                        QStringLiteral("10%")});
    cb_print = button(this, "cb_print", QStringLiteral("打印"), units::rect(2967, 1268, 325, 108));
    cb_printer = button(this, "cb_printer", QStringLiteral("打印机"), units::rect(2967, 1404, 325, 108));
    cb_option = button(this, "cb_option", QStringLiteral("打印参数"), units::rect(2967, 1540, 325, 108));
    cb_exit = button(this, "cb_exit", QStringLiteral("退出"), units::rect(2967, 1676, 325, 108));
    for (QWidget *label : std::initializer_list<QWidget *>{st_1, cbx_sx, cbx_rule, st_font, st_scale}) {
        label->setPalette(navy);
        label->setFocusPolicy(label == cbx_sx || label == cbx_rule ? Qt::ClickFocus : Qt::NoFocus);
    }
    cb_font_1->raise();
    cb_font_2->raise();
    setTabOrder(dw_print, cb_first);
    setTabOrder(cb_first, cb_prior);
    setTabOrder(cb_prior, cb_next);
    setTabOrder(cb_next, cb_last);
    setTabOrder(cb_last, cb_saveas);
    setTabOrder(cb_saveas, em_font);
    setTabOrder(em_font, cb_font_1);
    setTabOrder(cb_font_1, cb_font_2);
    setTabOrder(cb_font_2, ddlb_pre);
    setTabOrder(ddlb_pre, cb_print);
    setTabOrder(cb_print, cb_printer);
    setTabOrder(cb_printer, cb_option);
    setTabOrder(cb_option, cb_exit);

    connect(cb_first, &QPushButton::clicked, this, [this] { dw_print->scrollToRow(0); postSetPage(); });
    connect(cb_prior, &QPushButton::clicked, this, [this] { dw_print->scrollPriorPage(); postSetPage(); });
    connect(cb_next, &QPushButton::clicked, this, [this] { dw_print->scrollNextPage(); postSetPage(); });
    connect(cb_last, &QPushButton::clicked, this, [this] { dw_print->scrollToRow(9999999); postSetPage(); });
    connect(dw_print->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { postSetPage(); });
    connect(ddlb_pre, &QComboBox::textActivated, this, [this] { applyDisplayZoom(); });
    connect(ddlb_pre->lineEdit(), &QLineEdit::editingFinished, this, [this] { applyDisplayZoom(); });
    connect(em_font, &QLineEdit::editingFinished, this, [this] {
        if (em_font->isModified()) {
            em_font->setModified(false);
            applyContentZoom();
        }
    });
    connect(cb_font_1, &QPushButton::clicked, this, [this] { stepContentZoom(-5); });
    connect(cb_font_2, &QPushButton::clicked, this, [this] { stepContentZoom(5); });
    connect(cbx_rule, &QCheckBox::clicked, this, [this](bool on) { dw_print->setRulers(on); });
    connect(cbx_sx, &QCheckBox::clicked, this, [this](bool on) { dw_print->setLandscape(on); });
    connect(cb_printer, &QPushButton::clicked, this, [this] {
        dw::currentPrinter().choose(this);
        dw_print->setUpdatesEnabled(true);
        applyDisplayZoom();
    });
    connect(cb_option, &QPushButton::clicked, this, &w_print_preview::chooseOptions);
    connect(cb_print, &QPushButton::clicked, this, &w_print_preview::printNow);
    connect(cb_saveas, &QPushButton::clicked, this, &w_print_preview::saveAs);
    connect(cb_exit, &QPushButton::clicked, this, [this] { closeLater(); });
    setEscapeButton(cb_exit);
}

void w_print_preview::onOpen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (const dw::DataStore *caller = callerStore(message().powerObjectParm)) {
        std::shared_ptr<dw::DataStore> copy = caller->clone();
        copy->discardFiltered();
        dw_print->setStore(std::move(copy));
    }
    dw_print->setRulers(true);
    ue_set_page();
    setWindowTitle(documentTitle(dw_print->store(), message().powerObjectParm) + QStringLiteral("  预览"));
    ddlb_pre->setEditText(QStringLiteral("100%"));
    em_font->setText(QStringLiteral("100"));
    if (dw_print->store().rowCount() == 0) {
        for (QPushButton *b : {cb_first, cb_last, cb_prior, cb_next})
            b->setEnabled(false);
    }
    QApplication::restoreOverrideCursor();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void w_print_preview::ue_set_page()
{
    ii_pagecount = dw_print->pageCount();
    em_page->setText(QStringLiteral("%1/%2").arg(dw_print->currentPage()).arg(ii_pagecount));
}

void w_print_preview::postSetPage()
{
    QMetaObject::invokeMethod(this, &w_print_preview::ue_set_page, Qt::QueuedConnection);
}

void w_print_preview::applyDisplayZoom()
{
    const QString text = ddlb_pre->currentText();
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    int zoom;
    if (isNumber && number >= 1) {
        zoom = number;
        ddlb_pre->setEditText(text.trimmed() + QLatin1Char('%'));
    } else {
        zoom = text.section(QLatin1Char('%'), 0, 0).trimmed().toInt();
    }
    if (zoom >= 1)  // text that gives no positive zoom leaves the zoom as it was
        dw_print->setDisplayZoom(zoom);
}

void w_print_preview::applyContentZoom()
{
    int value = em_font->text().isEmpty() ? 100 : em_font->text().toInt();
    if (value < 50) {
        value = 50;
        em_font->setText(QStringLiteral("50"));
    }
    dw_print->setContentZoom(value);
}

void w_print_preview::stepContentZoom(int delta)
{
    if (em_font->text().isEmpty())
        em_font->setText(QStringLiteral("100"));
    const int value = em_font->text().toInt() + delta;
    if (value <= 999)  // the field holds three digits
        em_font->setText(QString::number(value));
    applyContentZoom();
}

void w_print_preview::chooseOptions()
{
    const QVariant result = windows::open(new w_print_setup(this));
    if (!result.isValid() || result.typeId() != QMetaType::QString)
        return;  // cancelled (-1) or closed from the title bar
    const QString s = result.toString();
    const qsizetype a = s.indexOf(QLatin1Char('&'));
    const qsizetype b = s.indexOf(QLatin1Char('&'), a + 1);
    ii_print_mode = s.left(a).toInt();
    is_print_range = s.mid(a + 1, b - a - 1);
    ii_print_copies = s.mid(b + 1).toInt();
    if (ii_print_mode == 3) {
        if (const QString pages = dw_print->pagesOfRow(dw_print->getRow()); !pages.isEmpty())
            m_pageRange = pages;
    } else if (ii_print_mode == 2) {
        m_pageRange = is_print_range;
    }
}

void w_print_preview::printNow()
{
    if (msg::messageBox(QStringLiteral("确认"), QStringLiteral("确定现在立即打印？"), msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    if (!dw::readyToPrint(dw::currentPrinter()))
        return;
    dw::print(dw_print->store(), dw::currentPrinter(), {m_pageRange, ii_print_copies, dw_print->contentZoom()});
}

void w_print_preview::saveAs()
{
    QString path;
    if (files::getFileSaveName(QStringLiteral("选择保存的文件"), path, QStringLiteral("xlsx"),
                               QStringLiteral("Excel 文件 (*.xlsx),*.xlsx,文本文件 (*.xls),*.xls"), this) != 1)
        return;
    const bool saved = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
                           ? dw::saveAsSpreadsheet(dw_print->store(), path)
                           : dw::saveAsText(dw_print->store(), path);
    dw::tellIfUnsaved(saved, path);
}

void w_print_preview::resizeEvent(QResizeEvent *event)
{
    SheetWindow::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int sx = units::toPixelsX(9);
    const int sy = units::toPixelsY(12);
    const int columnWidth = cb_first->width() + 6 * sx;
    dw_print->resize(w - columnWidth - sx, h - dw_print->y() - sy);
    const int x = w - columnWidth + 3 * sx;
    for (QWidget *widget : std::initializer_list<QWidget *>{cb_first, cb_prior, cb_last, cb_next, cb_saveas, cb_printer,
                                                          cb_print, cb_exit, cb_option, cbx_sx, cbx_rule, ddlb_pre, st_1,
                                                          st_scale, st_font, em_font})
        widget->move(x, widget->y());
    em_page->move(st_1->x() + st_1->width() + 1, em_page->y());
    cb_font_1->move(em_font->x() + units::toPixelsX(9), cb_font_1->y());
    cb_font_2->move(em_font->x() + em_font->width() - cb_font_2->width() - units::toPixelsX(9), cb_font_2->y());
}
