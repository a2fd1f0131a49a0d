/*
 * Shows the wake-up calls in an editable list and passes the buttons' work to an EditableList that
 * operates on the same DataWindow. onOpen() connects the database and retrieves the rows; after
 * that, additions and edits gather in dw_1's store until save(). addCall() appends a row first,
 * then opens the chooser and copies its answer into that row through fill().
 */
#include "frontdesk/wake_up_calls/w_krhx.h"

#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/wake_up_calls/w_xzhx.h"
#include "frontdesk/wake_up_calls/wake_up_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "uikit/editable_list.h"
#include "uikit/w_renskin.h"

#include <QPushButton>
#include <QTableView>

namespace {

const QString kDeleteQuestion = QStringLiteral("确认删除记录吗?");

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMargin = 12;
constexpr int kListWidth = 720;
constexpr int kListHeight = 360;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int index, int top)
{
    // Four buttons leave five equal gaps: (720 - 4 * 80) / 5 = 80. The buttons then start at x =
    // 92, 252, 412 and 572, and the last ends 80 short of the list's right edge. A fifth button
    // would need both the 4 and the 5 changed.
    const int gap = (kListWidth - 4 * kButtonWidth) / 5;
    auto *b = ui::make<QPushButton>(parent, name,
                                    QRect(kMargin + gap + index * (kButtonWidth + gap), top, kButtonWidth, kButtonHeight));
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

w_krhx::w_krhx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_krhx), parent)
{
    setWindowTitle(QStringLiteral("晨唤留言"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kMargin, kMargin, kListWidth, kListHeight));
    dw_1->setDataObject(wake_up::d_krhx());
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int buttonsTop = kMargin + kListHeight + kMargin;
    cb_1 = button(this, "cb_1", QStringLiteral("新增(&A)"), 0, buttonsTop);
    cb_2 = button(this, "cb_2", QStringLiteral("删除(&D)"), 1, buttonsTop);
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), 2, buttonsTop);
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), 3, buttonsTop);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    setFixedSize(kListWidth + 2 * kMargin, buttonsTop + kButtonHeight + kMargin);

    // The helper is given dw_1 itself, so it can only be made once the control exists.
    m_list = std::make_unique<EditableList>(*dw_1);
    connect(cb_1, &QPushButton::clicked, this, &w_krhx::addCall);
    connect(cb_2, &QPushButton::clicked, this, &w_krhx::deleteCall);
    connect(cb_3, &QPushButton::clicked, this, &w_krhx::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

// Defined here because the header only forward-declares EditableList, and unique_ptr needs the
// full type to delete it. The member goes before the child widgets do, so the helper never
// outlives dw_1.
w_krhx::~w_krhx() = default;

void w_krhx::onOpen()
{
    skin_loading::load(this, ole_1);
    centre();
    // The connection has to be set before retrieve(), which reads through it.
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve();
}

void w_krhx::addCall()
{
    const int row = m_list->addRow();
    // The new row is an entry from the start: a chooser closed without a choice leaves it empty
    // and current, and 保存 stores it as it is.
    dw_1->store().setItem(row, wake_up::col::guest, QVariant());
    const QVariant answer = windows::open(new w_xzhx());
    // A chooser closed without a choice returns a value that does not convert to a Choice, and the
    // row is left as it is.
    if (answer.canConvert<wake_up::Choice>())
        fill(row, answer.value<wake_up::Choice>());
}

void w_krhx::fill(int row, const wake_up::Choice &choice)
{
    dw::DataStore &calls = dw_1->store();
    calls.setItem(row, wake_up::col::guest, choice.guest);
    calls.setItem(row, wake_up::col::name, choice.name);
    calls.setItem(row, wake_up::col::room, choice.room);
    // The cursor ends on the time of the new row, the next thing to be typed, since guest, name
    // and room have just been filled in.
    dw_1->setRow(row);
    dw_1->setColumn(wake_up::col::time);
    dw_1->setFocus();
}

void w_krhx::deleteCall()
{
    m_list->deleteCurrentRow(kDeleteQuestion);
}

void w_krhx::save()
{
    m_list->save();
}
