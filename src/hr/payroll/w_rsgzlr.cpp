/*
 * Edits the payroll sheet of the current period beside a tree of departments and their staff.
 * onOpen reads the period and the pay items and retrieves the rows; run then fills the tree,
 * labels the columns and sets the title, so it depends on onOpen having gone first. A double-click
 * on an employee finds or adds his row, generate fills the sheet in bulk, and save hands it to
 * payroll_entry. All of them work on the store of dw_1 and share i_nd, i_yf and m_items.
 */
#include "hr/payroll/w_rsgzlr.h"

#include "hr/payroll/names.h"
#include "hr/payroll/payroll_entry_data.h"
#include "hr/payroll/payroll_period.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_picbutton.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The window's inside, in layout units.
constexpr int kWidth = 2960;  // wholly inside the work area of an 800-pixel frame
constexpr int kHeight = 2200;
constexpr int kTreeWidth = 560;
// 580, where the tree ends at 9 + 560 = 569. The sheet is 2960 - 580 - 370 = 2010 wide and ends at
// 2590, 20 units before the buttons at 2610.
constexpr int kSheetLeft = kTreeWidth + 20;
constexpr int kButtonLeft = kWidth - 350;
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 100;
constexpr int kButtonStep = 130;
// The sheet gives up this height at the bottom: it ends at 8 + 2014 = 2022, and the note starts at
// 2030.
constexpr int kNoteHeight = 170;

const QString kNote = QStringLiteral(
    "注：批量生成是若上月工资有数据则按上月数据生成本月数据，若无则只生成工资表的员工编号，姓名，部门等数据");

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("工资录入");
    o.sizeUnits = {kWidth, kHeight};
    o.span = false;
    o.pictureButtons.print = QStringLiteral("uo_3");
    o.pictureButtons.close = QStringLiteral("uo_2");
    o.exportKind = reports::Export::None;  // cb_2, a command button of its own
    o.resultName = QStringLiteral("dw_1");
    o.rowHighlight = false;  // only a double-click's row is highlighted
    o.runAtOpen = true;      // the tree and the item columns once the window is shown
    o.note = kNote;
    return o;
}

QIcon picture(payroll_entry::Picture picture)
{
    // Local statics are made at the first call, when the tree is filled and the application object
    // exists, which icons need; every later item shares them.
    static const QIcon department(QStringLiteral(":/hr/payroll/bm.png"));
    static const QIcon man(QStringLiteral(":/uikit/resources/man.png"));
    static const QIcon woman(QStringLiteral(":/uikit/resources/woman.png"));
    switch (picture) {
    case payroll_entry::Picture::Department: return department;
    case payroll_entry::Picture::Man: return man;
    case payroll_entry::Picture::Woman: break;
    }
    return woman;
}

QTreeWidgetItem *treeItem(const QString &label, const QString &data, payroll_entry::Picture kind)
{
    // Made without a parent, so the caller owns it until addTopLevelItem or addChild in run takes
    // it over. data is a department's name or an employee's number; putOnSheet reads the latter
    // back.
    auto *item = new QTreeWidgetItem(QStringList{label});
    item->setData(0, w_rsgzlr::kDataRole, data);
    item->setData(0, w_rsgzlr::kPictureRole, int(kind));
    item->setIcon(0, picture(kind));
    return item;
}

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = ui::make<QPushButton>(parent, name);
    button->setText(caption);
    // In a dialog, an auto-default button answers the Enter key; these act only when pressed
    // themselves.
    button->setAutoDefault(false);
    return button;
}

} // namespace

w_rsgzlr::w_rsgzlr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_rsgzlr), windowOptions(), payroll_entry::d_rsgzb(), parent)
{
    // dw_1 is the frame's own result control under a second name, so store() and dw_1->store()
    // mean the same rows.
    dw_1 = result();
    dw_1->setReadOnly(false);
    dw_1->setGeometry(units::rect(kSheetLeft, 8, kWidth - kSheetLeft - 370, kHeight - 16 - kNoteHeight));
    st_1->setGeometry(units::rect(kSheetLeft, kHeight - kNoteHeight, kWidth - kSheetLeft - 370, kNoteHeight - 8));
    st_1->setWordWrap(true);
    st_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setTextColour(st_1, Qt::blue);

    tv_1 = ui::make<QTreeWidget>(this, "tv_1", units::rect(9, 8, kTreeWidth, kHeight - 16));
    tv_1->setHeaderHidden(true);
    tv_1->setColumnCount(1);
    tv_1->setIconSize(QSize(16, 16));
    tv_1->setSelectionMode(QAbstractItemView::SingleSelection);
    tv_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_1->setExpandsOnDoubleClick(false);  // the tree stays open
    connect(tv_1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) { putOnSheet(item); });

    cb_1 = commandButton(this, "cb_1", QStringLiteral("批量生成"));
    connect(cb_1, &QPushButton::clicked, this, [this] { generate(); });
    uo_1 = ui::named(new uo_picbutton_save(this), "uo_1");
    connect(uo_1, &uo_picbutton::clicked, this, [this] { save(); });
    uo_3 = printButton;
    cb_2 = commandButton(this, "cb_2", QStringLiteral("存为excel"));
    connect(cb_2, &QPushButton::clicked, this, [this] { dw::saveAsTextChosen(store(), this); });
    exportButton = cb_2;
    uo_2 = closeButton;
    int y = 20;
    // A braced list in a range-for needs a single element type, hence the casts to QWidget *. The
    // tops run 20, 150, 280, 410, 540.
    for (QWidget *button : {static_cast<QWidget *>(cb_1), static_cast<QWidget *>(uo_1), uo_3,
                            static_cast<QWidget *>(cb_2), uo_2}) {
        button->setGeometry(units::rect(kButtonLeft, y, kButtonWidth, kButtonHeight));
        y += kButtonStep;
    }

    dw_2 = ui::make<dw::DataWindow>(this, "dw_2");
    // dw_2 has the same definition as dw_1, so its store can take the same rows; generate uses it.
    // dw_3 gets no definition here, because its print layout depends on m_items, which onOpen
    // reads later.
    dw_2->setDataObject(payroll_entry::d_rsgzb());
    dw_2->setTransObject(db::sqlca());
    dw_2->hide();
    dw_3 = ui::make<dw::DataWindow>(this, "dw_3");
    dw_3->hide();

    ui::setTabOrder({tv_1, dw_1, cb_1, uo_1, uo_3, cb_2, uo_2});
}

void w_rsgzlr::onOpen()
{
    reports::ReportWindow::onOpen();
    // None of the reads is reported: no period leaves it empty, no items show none.
    Transaction &t = db::sqlca();
    const payroll::Period period = payroll::readPeriod(t).value_or(payroll::Period{});
    i_nd = period.year;
    i_yf = period.month;
    dw_1->retrieve({i_nd, i_yf});
    // Only kept here; the headings are put on the sheet by run.
    m_items = payroll::ItemColumns::read(t).value_or(payroll::ItemColumns{});
}

void w_rsgzlr::run()
{
    // clear deletes the old items, so a second run does not double the tree. A failed read leaves
    // it empty.
    tv_1->clear();
    for (const payroll_entry::TreeDepartment &department : payroll_entry::tree(db::sqlca()).value_or(QList<payroll_entry::TreeDepartment>{})) {
        QTreeWidgetItem *branch = treeItem(department.name, department.name, payroll_entry::Picture::Department);
        tv_1->addTopLevelItem(branch);
        for (const payroll_entry::TreeEmployee &employee : department.staff)
            branch->addChild(treeItem(employee.name, employee.number, employee.picture));
    }
    tv_1->expandAll();
    m_items.label(store());
    setWindowTitle(QStringLiteral("当前工资年度：") + i_nd + QStringLiteral("  工资月份：") + i_yf);
}

bool w_rsgzlr::periodSet() const
{
    // Blanks count as not set. The check is made at each action and not at opening, so the window
    // still shows its tree when there is no period.
    if (!i_nd.trimmed().isEmpty() && !i_yf.trimmed().isEmpty())
        return true;
    msg::messageBox(QStringLiteral("提示："), QStringLiteral("当前工资年度或月份未设置,请先在\"初始设置\"中设置!"));
    return false;
}

void w_rsgzlr::putOnSheet(QTreeWidgetItem *item)
{
    // Departments are the top-level items and have no parent; only their children carry an
    // employee number.
    if (!item || !item->parent())
        return;  // a department
    if (!periodSet())
        return;
    const QString number = item->data(0, kDataRole).toString();
    // Rows count from 1, so 0 means that the employee is not on the sheet yet. Looking first keeps
    // a second double-click from adding him twice.
    int row = payroll_entry::rowOf(store(), number);
    const bool found = row > 0;
    if (!found)
        row = payroll_entry::addEmployee(db::sqlca(), store(), {i_nd, i_yf}, number);
    // No row could be added, so there is nothing to move to.
    if (row <= 0)
        return;
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    if (found) {
        // Clears the earlier highlight first, so that one row at a time is marked. A row just
        // added is not highlighted.
        dw_1->selectRow(0, false);
        dw_1->selectRow(row, true);
    }
    // What is typed next goes into the employee's first pay item; his number, name and
    // department are filled already. With no items there is nothing to type.
    if (m_items.count() == 0)
        return;
    // xm1 is visible as soon as there is one item, which the check above ensures.
    dw_1->setColumn(payroll::ItemColumns::column(1));
    dw_1->focusEditableCell();
}

void w_rsgzlr::generate()
{
    if (!periodSet())
        return;
    payroll_entry::generate(db::sqlca(), store(), dw_2->store(), {i_nd, i_yf});
}

void w_rsgzlr::save()
{
    // acceptText comes first, so that an amount still being typed in a cell reaches the store
    // before the save. If it is refused, the rest is skipped and the period message does not
    // appear.
    if (!dw_1->acceptText() || !periodSet())
        return;
    // Passes the same m_items that labelled the columns, so the amounts are taken under the
    // headings the user saw.
    if (payroll_entry::save(db::sqlca(), store(), m_items))
        msg::messageBox(QStringLiteral("提示："), QStringLiteral("保存数据成功!"));
    else
        msg::messageBox(QStringLiteral("错误："), QStringLiteral("保存数据不成功!"), msg::Icon::StopSign);
}

dw::DataWindow *w_rsgzlr::printed() const
{
    if (dw_1->rowCount() == 0)
        return nullptr;  // nothing to print
    // Set for each print, from the items the sheet is labelled with. The rows come from the store
    // of dw_1 and not from the database, so accepted changes are printed even before they are
    // saved.
    dw_3->setDataObject(payroll_entry::d_rsgzbdy(m_items));
    dw_1->store().rowsCopy(1, dw_1->rowCount(), dw_3->store());
    return dw_3;
}
