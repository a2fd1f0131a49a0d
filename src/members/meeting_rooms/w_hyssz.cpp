/*
 * Edits the list of meeting rooms. EditableList handles adding, deleting and saving rows of dw_1,
 * and m_rules decides what is refused. Those rules work against the rows as last stored, so
 * rowsStored() has to follow both the first retrieve and a save that wrote something. Other
 * windows hear of changes only after such a save.
 */
#include "members/meeting_rooms/w_hyssz.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_events.h"
#include "members/meeting_rooms/room_state_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/editable_list.h"
#include "uikit/row_focus_header.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kDeleteQuestion = QStringLiteral("你确实想删除吗!");
const QString kName = QStringLiteral("hysmc");

constexpr int kLeft = 20;
constexpr int kTop = 18;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kGap = 10;
constexpr int kListWidth = 520;
constexpr int kListHeight = 320;

// The index places the button in the row: each takes 80 plus a gap of 10, so index 2 starts at 20
// + 2 * 90 = 200.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int index)
{
    auto *b = ui::make<QPushButton>(parent, name, QRect(kLeft + index * (kButtonWidth + kGap), kTop, kButtonWidth, kButtonHeight));
    b->setText(caption);
    // In a dialog an auto-default button can be pressed by Enter, which is also a key used while
    // editing the list.
    b->setAutoDefault(false);
    return b;
}

} // namespace

w_hyssz::w_hyssz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_hyssz), parent)
{
    setWindowTitle(QStringLiteral("会议室设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The frame first, so that it lies under the controls it surrounds.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    cb_1 = button(this, "cb_1", QStringLiteral("新增(&A)"), 0);
    cb_2 = button(this, "cb_2", QStringLiteral("删除(&D)"), 1);
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), 2);
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), 3);

    // The list starts at 18 + 26 + 10 = 54 and ends at 374. The frame then runs from 4 to 384 and
    // the window is 560 by 396.
    const int listTop = kTop + kButtonHeight + kGap;
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kLeft, listTop, kListWidth, kListHeight));
    dw_1->setDataObject(room_setup::d_hyssz());
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RowFocusHeader::install(*dw_1);
    const int bottom = listTop + kListHeight;
    gb_1->setGeometry(kLeft - 10, kTop - 14, kListWidth + 20, bottom - kTop + 24);

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();
    setFixedSize(kLeft + kListWidth + kLeft, bottom + 22);

    // Needs dw_1, which it takes by reference, so it comes after the list's creation.
    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->askEvenWhenEmpty();
    m_list->setCheck([this] { return m_rules.saveRefusal(dw_1->store()); });
    // Unlike the check above, the guard is given the operation, so the rules can query within the
    // same transaction as the save.
    m_list->setGuard([this](Operation &op) { return m_rules.guard(op, dw_1->store()); });

    connect(cb_1, &QPushButton::clicked, this, &w_hyssz::addRoom);
    connect(cb_2, &QPushButton::clicked, this, &w_hyssz::deleteRoom);
    connect(cb_3, &QPushButton::clicked, this, &w_hyssz::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

// Defined here, where EditableList is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
w_hyssz::~w_hyssz() = default;

void w_hyssz::onOpen()
{
    skin_loading::load(this, ole_1);
    centre();
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve();
    m_rules.rowsStored(db::sqlca(), dw_1->store());
    dw_1->setColumn(kName);
}

void w_hyssz::addRoom()
{
    const int row = m_list->addRow();
    // The state is not typed by the user, so a new row gets it here.
    dw_1->store().setItem(row, QStringLiteral("state"), room_state::kFree);
}

void w_hyssz::deleteRoom()
{
    m_list->deleteCurrentRow(kDeleteQuestion, [this](int row) { return m_rules.deleteRefusal(dw_1->store(), row); });
}

void w_hyssz::save()
{
    // Moves text still in the cell editor into the store. If it is not accepted, nothing is saved.
    if (!dw_1->acceptText())
        return;
    dw::trimTyped(dw_1->store(), {kName});
    // Asked before saving, since a successful save leaves nothing pending. With nothing to write,
    // save() still runs but the rules are not refreshed and the board is not told.
    const bool pending = m_list->hasPendingChanges();
    if (!m_list->save() || !pending)
        return;
    m_rules.rowsStored(db::sqlca(), dw_1->store());
    meeting_rooms::announceChange();
}
