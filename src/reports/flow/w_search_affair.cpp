/*
 * Shows the cash handover journal with its filters, and opens the correction window for finance
 * operators. Choices, operator selection and the query button all end in query, which turns the
 * widgets into a Filter and refills the list's store. onOpen must connect the list to the database
 * and set the first choices before it queries. Corrections typed in the list stay pending in its
 * store until w_jjgg, opened by Shift+F3 on that same list, saves them; a new query drops them.
 */
#include "reports/flow/w_search_affair.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/window_for_caller.h"
#include "reports/flow/names.h"
#include "reports/flow/w_jjgg.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString kPreview = QStringLiteral("w_print_preview");
constexpr int kDaysBack = 30;

// The 编号 cell's colour by kind; the swatches' fourth colour differs slightly, as always.
QColor kindColour(qint64 kind)
{
    // Corrections take the default, as does a number that is none of the named kinds.
    switch (kind) {
    case handover_records::kHandOver:
        return QColor(255, 255, 255);
    case handover_records::kHandUp:
        return QColor(255, 192, 192);
    case handover_records::kHandDown:
        return QColor(192, 220, 192);
    default:
        return QColor(168, 200, 240);
    }
}

// The picker hands over its day as text; text in another form gives an invalid date.
QDate pickedDay(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_search_affair::w_search_affair(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_affair), parent)
{
    setWindowTitle(QStringLiteral("交接缴款记录"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // build creates the widgets that layOut places and the connections below use, so it comes
    // first.
    build();
    layOut();
    // clicked is sent for the user's click but not for setChecked, so the choices preset in onOpen
    // start no queries of their own.
    for (QAbstractButton *choice : std::initializer_list<QAbstractButton *>{rb_1, rb_2, rb_3, rb_4, rb_5, cbx_1, cbx_2})
        connect(choice, &QAbstractButton::clicked, this, &w_search_affair::query);
    // activated answers only a choice made by the user; filling or clearing the list in
    // loadOperators does not set it off.
    connect(ddlb_1, &QComboBox::activated, this, &w_search_affair::chooseOperator);
    connect(cb_1, &QPushButton::clicked, this, &w_search_affair::query);
    connect(cb_2, &QPushButton::clicked, this, &w_search_affair::print);
    connect(cb_3, &QPushButton::clicked, this, &w_search_affair::exportRecords);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_search_affair::build()
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setFocusPolicy(Qt::NoFocus);
    const auto radio = [this](const char *name, const QString &text) {
        auto *rb = ui::make<QRadioButton>(this, name);
        rb->setText(text);
        return rb;
    };
    // The radio buttons have this window as their parent, not gb_1, and Qt keeps one checked at a
    // time among the buttons of one parent. A radio button added for another purpose would join
    // this group unless given its own.
    rb_1 = radio("rb_1", QStringLiteral("全部"));
    rb_2 = radio("rb_2", QStringLiteral("交接"));
    rb_3 = radio("rb_3", QStringLiteral("缴款"));
    rb_4 = radio("rb_4", QStringLiteral("下放"));
    rb_5 = radio("rb_5", QStringLiteral("修改"));
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    cbx_1->setText(QStringLiteral("操作时间介于"));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1");
    st_9 = ui::label(this, "st_9", QStringLiteral("至"));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2");

    const auto swatch = [this](const char *name, const QColor &colour) {
        QLabel *label = ui::make<QLabel>(this, name);
        label->setFrameShape(QFrame::Box);
        // Without this the label would not paint the Window colour set below.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        label->setPalette(palette);
        return label;
    };
    st_1 = swatch("st_1", QColor(255, 255, 255));
    st_2 = swatch("st_2", QColor(255, 192, 192));
    st_3 = swatch("st_3", QColor(192, 220, 192));
    st_4 = swatch("st_4", QColor(166, 202, 240));
    st_5 = ui::label(this, "st_5", QStringLiteral("交接"));
    st_6 = ui::label(this, "st_6", QStringLiteral("缴款"));
    st_7 = ui::label(this, "st_7", QStringLiteral("下放"));
    st_8 = ui::label(this, "st_8", QStringLiteral("修改金额"));
    cbx_2 = ui::make<QCheckBox>(this, "cbx_2");
    cbx_2->setText(QStringLiteral("当班操作员"));
    ddlb_1 = ui::named(new nvo_color_dropdownlist(this), "ddlb_1");
    ddlb_1->setEditable(false);

    const auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    cb_1 = button("cb_1", QStringLiteral("查询"));
    cb_1->setDefault(true);
    cb_2 = button("cb_2", QStringLiteral("打印"));
    cb_3 = button("cb_3", QStringLiteral("导出"));
    cb_4 = button("cb_4", QStringLiteral("关闭"));
    cb_4->setCancel(true);

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(handover_records::dw_search_affair());
    // Read-only until onOpen has looked at the operator's right.
    dw_1->setReadOnly(true);
    // Colours only the number cell, by the kind in the same row; for other columns nullopt sets no
    // colour. The kind is read at each call, so the colours follow the rows after a new query.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != QStringLiteral("交缴编号"))
            return std::nullopt;
        return kindColour(dw_1->store().itemLong(row, QStringLiteral("type")));
    });
    // Focus given to dw_1 goes on to its grid, where the rows are walked and typed in.
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    // Lets eventFilter see the list's keys before the list handles them, so that the hot key works
    // there too.
    dw_1->installEventFilter(this);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_search_affair::layOut()
{
    // The kinds, the span and its pickers on the first row; the legend, the operator and the
    // buttons on the second; the list below.
    resize(units::toPixelsX(3280), units::toPixelsY(1900));
    gb_1->setGeometry(units::rect(10, 0, 1190, 150));
    rb_1->setGeometry(units::rect(30, 44, 220, 72));
    rb_2->setGeometry(units::rect(260, 44, 220, 72));
    rb_3->setGeometry(units::rect(490, 44, 220, 72));
    rb_4->setGeometry(units::rect(720, 44, 220, 72));
    rb_5->setGeometry(units::rect(950, 44, 220, 72));
    cbx_1->setGeometry(units::rect(1220, 44, 470, 72));
    uo_1->setGeometry(units::rect(1700, 32, 720, 96));
    st_9->setGeometry(units::rect(2430, 48, 60, 64));
    uo_2->setGeometry(units::rect(2500, 32, 720, 96));
    st_1->setGeometry(units::rect(30, 196, 70, 60));
    st_5->setGeometry(units::rect(110, 192, 170, 64));
    st_2->setGeometry(units::rect(290, 196, 70, 60));
    st_6->setGeometry(units::rect(370, 192, 170, 64));
    st_3->setGeometry(units::rect(550, 196, 70, 60));
    st_7->setGeometry(units::rect(630, 192, 170, 64));
    st_4->setGeometry(units::rect(810, 196, 70, 60));
    st_8->setGeometry(units::rect(890, 192, 300, 64));
    cbx_2->setGeometry(units::rect(1220, 188, 470, 72));
    ddlb_1->setGeometry(units::rect(1700, 176, 520, 96));
    cb_1->place(2260, 176, 230, 96);
    cb_2->place(2500, 176, 230, 96);
    cb_3->place(2740, 176, 230, 96);
    cb_4->place(2980, 176, 230, 96);
    dw_1->setGeometry(units::rect(10, 300, 3260, 1580));
    ole_1->setGeometry(units::rect(3230, 1860, 40, 40));
    // The frame goes behind its siblings, or it could cover the radio buttons that stand on it.
    gb_1->lower();
    ui::setTabOrder({rb_1, rb_2, rb_3, rb_4, rb_5, cbx_1, uo_1, uo_2, cbx_2, ddlb_1, cb_1, cb_2, cb_3, cb_4, dw_1});
}

// The order matters: the list gets its transaction and the choices are set before query reads
// them, and the operators are loaded before the user can pick one.
void w_search_affair::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();
    dw_1->setTransObject(db::sqlca());
    // Only a finance operator may type corrections; the others read.
    dw_1->setReadOnly(session::current().g_ggqx != QLatin1String("1"));
    // Starts 30 days back at midnight: opened on the 31st of a month, the span begins on the 1st.
    uo_1->of_setdatetime(QDateTime(pcNow().date().addDays(-kDaysBack), QTime(0, 0)));
    rb_1->setChecked(true);
    cbx_1->setChecked(true);
    loadOperators();
    centre();
    query();
}

dw::DataStore &w_search_affair::store()
{
    return dw_1->store();
}

// Fills the operator list. When the read fails, the operator condition is switched off for good in
// this window: cbx_2 is unchecked and disabled, which filter and chooseOperator both respect.
void w_search_affair::loadOperators()
{
    ddlb_1->clear();
    const std::optional<QStringList> operators = handover_records::shiftOperators(db::sqlca());
    if (!operators) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("当班操作员读取失败，请与系统管理员联系"),
                        msg::Icon::StopSign);
        cbx_2->setChecked(false);
        cbx_2->setCheckable(false);
        cbx_2->setEnabled(false);
        return;
    }
    ddlb_1->addItems(*operators);
    // Nobody is preselected. If cbx_2 is checked while no name is chosen, the name stays empty and
    // the filter lets every operator through.
    ddlb_1->setCurrentIndex(-1);
}

// Translates the widgets into conditions; what is not checked stays unset and so restricts
// nothing. rb_1 is missing from the table below because it means every kind, which is an empty
// kind.
handover_records::Filter w_search_affair::filter() const
{
    handover_records::Filter f;
    const std::pair<QRadioButton *, int> kinds[] = {{rb_2, handover_records::kHandOver},
                                                    {rb_3, handover_records::kHandUp},
                                                    {rb_4, handover_records::kHandDown},
                                                    {rb_5, handover_records::kCorrection}};
    for (const auto &[button, kind] : kinds)
        if (button->isChecked())
            f.kind = kind;
    if (cbx_1->isChecked()) {
        QDate first = pickedDay(uo_1);
        QDate last = pickedDay(uo_2);
        // Days picked in reverse are put in order: from the 10th to the 3rd is searched as from
        // the 3rd to the 10th.
        if (first > last)
            std::swap(first, last);
        f.span = reports::Span::ofDays(first, last);
    }
    if (cbx_2->isChecked())
        f.operatorName = ddlb_1->currentText().trimmed();
    return f;
}

// Refills the list by the present choices. On failure the list is left empty and the database's
// message is shown.
void w_search_affair::query()
{
    Transaction &t = dw_1->transObject();
    if (!handover_records::retrieve(t, filter(), dw_1->store()))
        msg::messageBox(QStringLiteral("错误"), t.sqlerrtext, msg::Icon::StopSign);
}

void w_search_affair::chooseOperator()
{
    // The box is disabled when the operators could not be read, and then there is no condition to
    // set.
    if (!cbx_2->isEnabled())
        return;
    // Picking a name implies the condition. setChecked sends no clicked, so the query has to be
    // called here.
    cbx_2->setChecked(true);
    query();
}

// Opens the correction window on Shift+F3 and tells the caller whether the key was used. Only
// Shift is tested, so the key also counts with Ctrl held down. For an operator without the finance
// flag the key stays unused and goes its usual way.
bool w_search_affair::hotKey(const QKeyEvent *event)
{
    if (session::current().g_ggqx != QLatin1String("1"))
        return false;
    if (event->key() != Qt::Key_F3 || !(event->modifiers() & Qt::ShiftModifier))
        return false;
    // The window works on this very list, not on a copy, so its deletions show here at once.
    windows::open(new w_jjgg(*dw_1, this));
    return true;
}

void w_search_affair::keyPressEvent(QKeyEvent *event)
{
    if (!hotKey(event))
        SheetWindow::keyPressEvent(event);
}

// Catches the hot key when it is sent to the list; keyPressEvent handles it when it reaches the
// window itself. True ends the event here, so one key press does not open the window twice.
bool w_search_affair::eventFilter(QObject *watched, QEvent *event)
{
    // The list's own keys: what reaches dw_1 and its cells.
    if (watched == dw_1 && event->type() == QEvent::KeyPress && hotKey(static_cast<QKeyEvent *>(event)))
        return true;
    return SheetWindow::eventFilter(watched, event);
}

void w_search_affair::print()
{
    // The preview receives the list itself, passed as a plain QObject pointer inside the variant.
    windows::openByNameFor(this, kPreview, QVariant::fromValue<QObject *>(dw_1));
}

void w_search_affair::exportRecords()
{
    const std::optional<QString> path = dw::spreadsheetNameChosen(this);
    // Without a chosen name nothing is written, and the success message depends on the outcome of
    // the save. The export takes the store's rows, so corrections typed but not yet saved are in
    // it as well.
    if (path && dw::tellIfUnsaved(dw::saveAsSpreadsheet(dw_1->store(), *path), *path))
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("数据导出成功！"), msg::Icon::Information);
}
