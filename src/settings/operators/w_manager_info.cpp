/*
 * Shows one operator's details beside a list of operators and writes the editable part back. A
 * click in the list runs select, which stores the name in m_rno and the level in m_rty and then
 * clicks cb_4; load clears the form and fills it from those two keys. The enabled state of cb_3 is
 * the guard for saving: clearForm switches it off and only a complete load switches it on. save
 * ends in another load, so the form returns to the stored values.
 */
#include "settings/operators/w_manager_info.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "settings/operators/names.h"
#include "settings/operators/operators_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Where each right box sits in the rights group: four rows of five, then the two account boxes.
constexpr int kRightsLayout[4][5] = {
    {17, 1, 2, 3, 18},
    {6, 4, 5, 9, 10},
    {11, 12, 13, 14, 15},
    {16, 7, 8, 0, 0},
};

// A right box: shows a flag of the level; neither the mouse nor the keyboard changes it.
class RightBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // QAbstractButton asks this before it accepts a mouse press, so false makes clicks do nothing
    // while setChecked from load still works. The keyboard is kept out separately, by the NoFocus
    // policy the constructor sets on each box.
    bool hitButton(const QPoint &) const override { return false; }
};

// Changes only the text colour on a copy of the box's own palette, so its other colours stay as
// they were.
void setBlue(QCheckBox *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    box->setPalette(palette);
}

} // namespace

w_manager_info::w_manager_info(QWidget *parent) : ResponseWindow(names::w_manager_info, parent)
{
    setWindowTitle(QStringLiteral("操作员账号与权限管理"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // A tab control without pages is the background panel under every other control.
    tab_1 = new QTabWidget(this);
    tab_1->setObjectName(QStringLiteral("tab_1"));
    tab_1->setFocusPolicy(Qt::NoFocus);
    tab_1->lower();

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);

    gb_3 = new QGroupBox(this);
    gb_3->setObjectName(QStringLiteral("gb_3"));
    auto *listLayout = new QVBoxLayout(gb_3);
    dw_1 = new uo_dwsort(gb_3);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setDataObject(operators::dw_manager_info());
    dw_1->setReadOnly(true);
    dw_1->setSortOnClick(false);
    // The list is no Tab stop; a click still gives it the keys.
    dw_1->setFocusPolicy(Qt::NoFocus);
    // The grid is a separate widget with its own focus policy, and grid() may be null, hence the
    // test.
    if (dw_1->grid())
        dw_1->grid()->setFocusPolicy(Qt::ClickFocus);
    listLayout->addWidget(dw_1);
    outer->addWidget(gb_3, 1);

    auto *right = new QVBoxLayout;
    outer->addLayout(right, 3);

    gb_1 = new QGroupBox(QStringLiteral("权限：前台操作员"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    auto *rights = new QGridLayout(gb_1);
    // Boxes are appended in number order, so cbx_n is always m_rights.at(n - 1). Both the layout
    // loop below and load depend on that.
    for (int n = 1; n <= session::kRightFlags; ++n) {
        auto *box = new RightBox(operators::rightLabels().at(n - 1), gb_1);
        box->setObjectName(QStringLiteral("cbx_%1").arg(n));
        box->setFocusPolicy(Qt::NoFocus);
        m_rights.append(box);
    }
    cbx_stop = new QCheckBox(QStringLiteral("禁止登录"), gb_1);
    cbx_stop->setObjectName(QStringLiteral("cbx_stop"));
    cbx_lock = new QCheckBox(QStringLiteral("锁定账号"), gb_1);
    cbx_lock->setObjectName(QStringLiteral("cbx_lock"));
    // Unlike the right boxes, these two can be changed by the user; ClickFocus only leaves them
    // out of the Tab order.
    for (QCheckBox *box : {cbx_stop, cbx_lock}) {
        setBlue(box);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The table holds box numbers counted from 1, and 0 means an empty cell. Row 0, column
            // 0 holds 17, so m_rights.at(16), which is cbx_17, goes there. The two zeros in row 3
            // leave columns 3 and 4 free for cbx_stop and cbx_lock.
            const int n = kRightsLayout[r][c];
            if (n > 0)
                rights->addWidget(m_rights.at(n - 1), r, c);
        }
    }
    rights->addWidget(cbx_stop, 3, 3);
    rights->addWidget(cbx_lock, 3, 4);
    right->addWidget(gb_1);

    gb_2 = new QGroupBox(this);
    gb_2->setObjectName(QStringLiteral("gb_2"));
    auto *personal = new QGridLayout(gb_2);
    st_2 = ui::label(gb_2, "st_2", QStringLiteral("姓名"));
    sle_1 = new nvo_color_singlelineedit(gb_2);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    // The name identifies the operator's row and save does not collect it, so it can be read but
    // not edited here.
    sle_1->setDisplayOnly(true);
    sle_1->setLimit(operators::kNameBytes);
    st_8 = ui::label(gb_2, "st_8", QStringLiteral("电话"));
    em_2 = new nvo_color_editmask(gb_2);
    em_2->setObjectName(QStringLiteral("em_2"));
    em_2->setMask(nvo_color_editmask::MaskType::String, QString());
    st_3 = ui::label(gb_2, "st_3", QStringLiteral("身份证"));
    em_3 = new nvo_color_editmask(gb_2);
    em_3->setObjectName(QStringLiteral("em_3"));
    // The mask is one '#' for each of the kNumberDigits places.
    em_3->setMask(nvo_color_editmask::MaskType::String, QString(operators::kNumberDigits, QLatin1Char('#')));
    st_4 = ui::label(gb_2, "st_4", QStringLiteral("住址"));
    sle_2 = new nvo_color_singlelineedit(gb_2);
    sle_2->setObjectName(QStringLiteral("sle_2"));
    cb_6 = new uo_commandbutton(QStringLiteral("照片"), gb_2);
    cb_6->setObjectName(QStringLiteral("cb_6"));
    gb_4 = new QGroupBox(gb_2);
    gb_4->setObjectName(QStringLiteral("gb_4"));
    gb_4->setFixedHeight(4);
    st_5 = ui::label(gb_2, "st_5", QStringLiteral("个人说明"));
    sle_3 = new nvo_color_singlelineedit(gb_2);
    sle_3->setObjectName(QStringLiteral("sle_3"));
    for (nvo_color_singlelineedit *edit : {sle_1, sle_2, sle_3})
        edit->setText(QString());
    for (nvo_color_singlelineedit *edit : {sle_2, sle_3})
        edit->setLimit(operators::kTextBytes);
    personal->addWidget(st_2, 0, 0);
    personal->addWidget(sle_1, 0, 1);
    personal->addWidget(st_8, 1, 0);
    personal->addWidget(em_2, 1, 1);
    personal->addWidget(st_3, 2, 0);
    personal->addWidget(em_3, 2, 1);
    personal->addWidget(st_4, 3, 0);
    personal->addWidget(sle_2, 3, 1);
    personal->addWidget(cb_6, 3, 2);
    personal->addWidget(gb_4, 4, 0, 1, 3);
    personal->addWidget(st_5, 5, 0);
    personal->addWidget(sle_3, 5, 1, 1, 2);
    right->addWidget(gb_2);

    auto *buttons = new QHBoxLayout;
    cb_3 = new uo_commandbutton(QStringLiteral("保存(&S)"), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_4 = new uo_commandbutton(QStringLiteral("取消/刷新"), this);
    cb_4->setObjectName(QStringLiteral("cb_4"));
    st_9 = ui::label(this, "st_9", QStringLiteral("密码在登录后修改"));
    QFont underlined = st_9->font();
    underlined.setUnderline(true);
    st_9->setFont(underlined);
    cb_5 = new uo_commandbutton(QStringLiteral("关闭"), this);
    cb_5->setObjectName(QStringLiteral("cb_5"));
    cb_5->setCancel(true);
    // The buttons take focus by click only, so Tab moves among the personal fields and the photo
    // button.
    for (uo_commandbutton *button : {cb_3, cb_4, cb_5})
        button->setFocusPolicy(Qt::ClickFocus);
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);
    buttons->addWidget(st_9);
    buttons->addStretch();
    buttons->addWidget(cb_5);
    right->addLayout(buttons);

    ui::setTabOrder({sle_1, em_3, em_2, sle_2, cb_6, sle_3});

    // Nothing is shown yet, so there is nothing to save.
    cb_3->setEnabled(false);

    connect(dw_1, &dw::DataWindow::clicked, this, &w_manager_info::select);
    connect(cb_4, &QPushButton::clicked, this, &w_manager_info::load);
    connect(cb_3, &QPushButton::clicked, this, &w_manager_info::save);
    connect(cb_6, &QPushButton::clicked, this, &w_manager_info::openPhotos);
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
}

// tab_1 belongs to no layout, so it has to be stretched over the whole window by hand at each
// resize.
void w_manager_info::resizeEvent(QResizeEvent *event)
{
    ResponseWindow::resizeEvent(event);
    tab_1->setGeometry(rect());
}

void w_manager_info::onOpen()
{
    dw_1->setTransObject(db::sqlca());
    // Until a row has been clicked m_rno is empty, so this load only clears the form. With no
    // rows, or a failed retrieve, there is nothing to refresh and cb_4 is disabled.
    if (dw_1->retrieve() >= 1) {
        cb_4->click();
        return;
    }
    cb_4->setEnabled(false);
    cb_5->setEnabled(false);
}

void w_manager_info::select(int row, const QString &column)
{
    // Rows count from 1, so a smaller number means the click hit no row; a click outside a column
    // is ignored too, and the current operator stays.
    if (row < 1 || column.isEmpty())
        return;
    m_rno = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("name")));
    m_rty = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("power")));
    cb_4->click();
}

// Empties the form and disables saving and the photo button, so no action can work on an operator
// whose data is not on screen.
void w_manager_info::clearForm()
{
    cb_6->setEnabled(false);
    cb_3->setEnabled(false);
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(false);
    cbx_stop->setChecked(false);
    cbx_lock->setChecked(false);
    em_2->setText(QString());
    em_3->setText(QString());
    sle_1->clear();
    sle_2->clear();
    sle_3->clear();
}

void w_manager_info::load()
{
    // Clearing comes first, so each early return below leaves an empty form with saving disabled
    // instead of the previous operator's data.
    clearForm();
    if (text::trimSpaces(m_rno).isEmpty())
        return;
    // The rights belong to the level, not to the operator, so they are looked up by m_rty, the
    // level name taken from the list at the last select.
    const std::optional<session::Rights> rights = session::readRights(db::sqlca(), m_rty);
    if (!rights) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("权限等级〖") + m_rty + QStringLiteral("〗从数据库中数取失败！"));
        return;
    }
    // Both reads must succeed before any field is filled, so the form never shows details without
    // the matching rights.
    const auto values = operators::details(db::sqlca(), m_rno);
    if (!values) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("管理员〖") + m_rno + QStringLiteral("〗资料从数据库中数取失败！"));
        return;
    }
    em_2->setText(values->phone);
    em_3->setText(values->identityCard);
    sle_1->setText(values->name);
    sle_2->setText(values->address);
    sle_3->setText(values->note);
    cb_6->setEnabled(true);
    cbx_stop->setChecked(values->barred);
    cbx_lock->setChecked(values->locked);
    // granted counts flags from 1 and the list from 0: flag 18 sets m_rights.at(17), which is
    // cbx_18.
    for (int n = 1; n <= session::kRightFlags; ++n)
        m_rights.at(n - 1)->setChecked(rights->granted(n));
    // Only a form loaded for the selected operator may be saved over that operator's row.
    cb_3->setEnabled(true);
}

void w_manager_info::save()
{
    // An enabled cb_3 proves that load completed for m_rno, so the fields below belong to that
    // operator and m_rno is not empty.
    if (!cb_3->isEnabled())
        return;
    // Gathers only what the user can change here; the rights are left out, and m_rno is passed
    // separately as the key.
    operators::Details values;
    values.locked = cbx_lock->isChecked();
    values.barred = cbx_stop->isChecked();
    values.phone = text::trimSpaces(em_2->text());
    values.identityCard = text::trimSpaces(em_3->text());
    values.address = text::trimSpaces(sle_2->text());
    values.note = text::trimSpaces(sle_3->text());
    if (operators::saveDetails(db::sqlca(), m_rno, values))
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("员工 ") + m_rno + QStringLiteral(" 的资料保存成功！"));
    // Reloads whether or not the save succeeded, so the form shows the stored values and unsaved
    // typing is dropped.
    cb_4->click();
}

void w_manager_info::openPhotos()
{
    if (text::trimSpaces(m_rno).isEmpty())
        return;
    if (msg::messageBox(QStringLiteral("提示"), QStringLiteral("确定要关闭“管理员管理”\n并打开“员工照片设置”吗？"),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1)
        return;
    // The queued call below hangs on qApp instead of this window, because Qt drops calls queued
    // for an object that is destroyed first. For the same reason its lambda captures nothing.
    closeLater();
    // The photo window opens once this one has closed.
    QMetaObject::invokeMethod(
        qApp, [] { windows::openByName(names::w_manager_photo); }, Qt::QueuedConnection);
}
