/*
 * Builds a window from one Member and runs its add, delete and save. The constructor creates the
 * controls the entry asks for; onOpen() then checks the right, connects the list and reads it.
 * EditableList carries out the edits and calls back into m_rules for refusals and for the guard.
 * The rules must hear of the read and of each successful save, since they judge later edits
 * against the rows as stored then. Optional controls are tested for null before use.
 */
#include "settings/code_lists/w_code_list.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "settings/code_lists/code_list_members.h"
#include "settings/code_lists/home_country_data.h"
#include "uikit/editable_list.h"
#include "uikit/row_focus_header.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {

const QString kDeleteQuestion = QStringLiteral("你确实想删除吗!");
// The current row of the nationality and terminal lists.
const QColor kCurrentRow(160, 200, 240);

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kGap = 10;
constexpr int kListHeight = 300;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = ui::make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    // In a dialog, Qt lets Enter press an auto-default button; with this off, Enter typed in the
    // list does not set off 新增 or 删除.
    b->setAutoDefault(false);
    return b;
}

// The width the list needs for its shown columns, the margin and a scroll bar.
int listWidth(const dw::Definition &definition)
{
    // Starts with 64 pixels for the margin and scroll bar. The nationality list comes to 64 + 220
    // + 140 = 424; a hidden u_id adds nothing.
    int width = 64;
    for (const dw::Column &column : definition.columns()) {
        if (column.isVisible)
            width += column.widthPx;
    }
    return width;
}

} // namespace

// m_rules is never null: a member without rules gets the base class, which refuses nothing, so the
// calls below need no test.
w_code_list::w_code_list(const code_lists::Member &member, QWidget *parent)
    : SheetWindow(QString::fromLatin1(member.window), parent),
      m_member(member),
      m_rules(member.rules ? member.rules() : std::make_unique<code_lists::ListRules>())
{
    setWindowTitle(member.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const dw::Definition definition = member.list();
    const int homeRowWidth = 80 + 180 + kButtonWidth + 2 * kGap;
    // The widest part decides. For the nationalities these are 424 for the list, 350 for the
    // buttons and 360 for the home-country row, so 424.
    const int contentWidth = std::max({listWidth(definition), 4 * kButtonWidth + 3 * kGap, member.homeCountry ? homeRowWidth : 0});
    // The frame reaches 10 pixels left of the controls and 14 above them. Starting at 20 and 18
    // puts its corner at 10 and 4; with 12 and 12 it would begin above the window's edge.
    const int left = member.frame ? 20 : 12;
    const int top = member.frame ? 18 : 12;

    // The frame first, so that it lies under the controls it surrounds.
    if (member.frame)
        gb_1 = ui::make<QGroupBox>(this, "gb_1");

    cb_1 = button(this, "cb_1", QStringLiteral("新增(&A)"), QRect(left, top, kButtonWidth, kButtonHeight));
    cb_2 = button(this, "cb_2", QStringLiteral("删除(&D)"), QRect(left + (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight));
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), QRect(left + 2 * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight));
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), QRect(left + 3 * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight));

    const int listTop = top + kButtonHeight + kGap;
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(left, listTop, contentWidth, kListHeight));
    dw_1->setDataObject(definition);
    if (!member.verticalScrollBar)
        dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (member.rowFocusIndicator)
        RowFocusHeader::install(*dw_1);
    if (member.currentRowColoured) {
        dw_1->setCurrentRowColour(kCurrentRow);
        // Compares with getRow() at each call, so the colour follows the current row and no row
        // number has to be kept here.
        dw_1->setCellBackground([this](int row, const QString &) -> std::optional<QColor> {
            return row == dw_1->getRow() ? kCurrentRow : QColor(Qt::white);
        });
    }
    int bottom = listTop + kListHeight;
    if (gb_1) {
        // With top 18 the list ends at 354, and the frame runs from 4 with height 360 to 364. That
        // is the 10 pixels added to bottom, from which the window height is then reckoned.
        gb_1->setGeometry(left - 10, top - 14, contentWidth + 20, bottom - top + 24);
        bottom += 10;
    }

    if (member.homeCountry) {
        const int y = bottom + 12;
        st_1 = ui::label(this, "st_1", QStringLiteral("本国国别:"), QRect(left, y + 2, 80, 22));
        ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", QRect(left + 80, y, 180, 26));
        cb_5 = button(this, "cb_5", QStringLiteral("确定"), QRect(left + 80 + 180 + 2 * kGap, y, kButtonWidth, kButtonHeight));
        bottom = y + 26;
        connect(cb_5, &QPushButton::clicked, this, &w_code_list::confirmHomeCountry);
    }

    if (member.skin) {
        // Only created here; onOpen() loads the skin once the right is known to be held.
        ole_1 = new ole_skin(this);
        ole_1->setObjectName(QStringLiteral("ole_1"));
        ole_1->hide();
    }
    setFixedSize(left + contentWidth + left, bottom + 12);

    // Made after dw_1, which it works on. The check judges the rows as typed, and the guard asks
    // the database again within the save.
    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askEvenWhenEmpty();
    m_list->setCheck([this] { return m_rules->saveRefusal(dw_1->store()); });
    m_list->setGuard([this](Operation &op) { return m_rules->guard(op, dw_1->store()); });

    connect(cb_1, &QPushButton::clicked, this, &w_code_list::addRow);
    connect(cb_2, &QPushButton::clicked, this, &w_code_list::deleteRow);
    connect(cb_3, &QPushButton::clicked, this, &w_code_list::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

w_code_list::~w_code_list() = default;

void w_code_list::onOpen()
{
    // Asked before anything is read, so an operator without the right gets the message and no
    // list.
    if (!rightHeld()) {
        closeLater();
        return;
    }
    if (ole_1)
        skin_loading::load(this, ole_1);
    centre();
    if (ddlb_1)
        readHomeCountry();
    // The connection has to be set before retrieve(), which reads through it.
    dw_1->setTransObject(m_member.transaction());
    dw_1->retrieve();
    // Without this the snapshot would be empty: a registered terminal could be deleted, and the
    // guard would have no ids to look up.
    m_rules->rowsStored(dw_1->store());
    if (!m_member.firstColumn.isEmpty())
        dw_1->setColumn(m_member.firstColumn);
}

void w_code_list::readHomeCountry()
{
    Transaction &t = db::sqlca();
    ddlb_1->clear();
    ddlb_1->addItems(home_country::readNationalities(t));
    const std::optional<QString> stored = home_country::readHomeCountry(t);
    // Index -1 leaves nothing chosen, both when no home country is stored and when the stored one
    // is not among the nationalities. The exact match works because both reads trim their text.
    ddlb_1->setCurrentIndex(stored ? ddlb_1->findText(*stored, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
}

void w_code_list::addRow()
{
    // The focus stays where it was and no column is chosen.
    const int row = m_list->addRow(EditableList::Keys::StayPut);
    // Runs after the row exists, as the rules write their starting values straight into it.
    m_rules->newRow(dw_1->store(), row);
}

void w_code_list::deleteRow()
{
    m_list->deleteCurrentRow(kDeleteQuestion, [this](int row) { return m_rules->deleteRefusal(dw_1->store(), row); });
}

// Not a silent test: a missing right also shows the refusal, so callers just stop. Right 0 is let
// through without asking the session.
bool w_code_list::rightHeld() const
{
    if (m_member.right == 0 || session::rights(m_member.right))
        return true;
    msg::messageBox(QStringLiteral("提示"), m_member.rightRefusal);
    return false;
}

// The right is asked again: the rights read at a menu refresh may have lost it since the open.
void w_code_list::save()
{
    if (!rightHeld())
        return;
    // The snapshot moves on only after a successful save. Taken after a failed one, it would count
    // unsaved names as stored, and the rename of a registered terminal would pass on the next try.
    if (m_list->save())
        m_rules->rowsStored(dw_1->store());
}

// Takes effect at once in its own transaction, apart from 保存, so unsaved rows of the list are not
// written with it. The result is not needed here because confirm() shows its own failure.
void w_code_list::confirmHomeCountry()
{
    home_country::confirm(ddlb_1->currentText());
}
