/*
 * Lists the rooms with their housekeeping codes and turns dirty rooms clean, one or all at a time.
 * The four change buttons lead to changeOne or changeAll with a Change that picks the housekeeping
 * call; both check the right, then ask the operator, and only then open an operation. ue_1
 * rebuilds the table after a commit, and also when a room turns out to have changed elsewhere.
 * Print, save and exit have two buttons each in the same place, one shown with skins on and the
 * other with skins off.
 */
#include "finance/night_audit/w_search_fwcl.h"

#include "finance/night_audit/housekeeping_data.h"
#include "finance/night_audit/names.h"
#include "frontdesk/room_views/ftcx_data.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/text_room.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QLabel>

namespace {

// VC and VD are a clean and a dirty vacant room, OC and OD a clean and a dirty occupied one, HU a
// room for the house's own use and OO one under repair.
const QString kLegend = QStringLiteral("VC：清洁空房VD：不洁空房OC：清洁住房OD：不洁住房HU：自用房OO：维修房");
const QString kNoRight = QStringLiteral("你没有房务处理的权限！");
const QString kNothingToChange = QStringLiteral("没有需要修改的房间。");

// The caption of the pressed button goes into the text: OD->OC房 gives 修改OD->OC房操作出现错误.
QString failText(const QString &caption)
{
    return QStringLiteral("修改") + caption + QStringLiteral("操作出现错误");
}

} // namespace

w_search_fwcl::w_search_fwcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_fwcl), parent)
{
    setFrameSheet(false);
    // The flags leave out a maximise button, in keeping with the fixed size that layOut sets.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("房务处理"));
    // build must come first: the control pointers have no initial value, and layOut and the
    // connections below use them.
    build();
    layOut();
    // Clean goes with the OD->OC buttons and Release with the VD->VC ones. The button is passed
    // along because its caption appears in the question and in the error text.
    connect(cb_7, &QPushButton::clicked, this, [this] { changeOne(cb_7, Change::Clean); });
    connect(cb_6, &QPushButton::clicked, this, [this] { changeOne(cb_6, Change::Release); });
    connect(cb_1, &QPushButton::clicked, this, [this] { changeAll(cb_1, Change::Clean); });
    connect(cb_5, &QPushButton::clicked, this, [this] { changeAll(cb_5, Change::Release); });
    // Without a focus policy, a click on a picture button leaves the focus where it was; these
    // buttons are not in the tab order either.
    for (uo_picbutton *button : {uo_4, uo_6, uo_5})
        button->setFocusPolicy(Qt::NoFocus);
    connect(uo_4, &uo_picbutton::clicked, this, &w_search_fwcl::print);
    connect(cb_2, &QPushButton::clicked, this, &w_search_fwcl::print);
    connect(uo_6, &uo_picbutton::clicked, this, &w_search_fwcl::save);
    connect(cb_4, &QPushButton::clicked, this, &w_search_fwcl::save);
    connect(uo_5, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    // Both exit buttons are given, since the skin decides which of them is visible.
    setEscapeButtons({uo_5, cb_3});
}

void w_search_fwcl::build()
{
    const auto flat = [this](const char *name, const QString &text) {
        auto *button = ui::named(new uo_imflatbutton(text, this), name);
        button->setNormalpicname(QString());
        return button;
    };
    cb_7 = flat("cb_7", QStringLiteral("OD->OC房"));
    cb_6 = flat("cb_6", QStringLiteral("VD->VC房"));
    cb_5 = flat("cb_5", QStringLiteral("所有（VD->VC）"));
    cb_1 = flat("cb_1", QStringLiteral("所有（OD->OC）"));
    st_1 = ui::label(this, "st_1", kLegend);
    ui::setTextColour(st_1, Qt::blue);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    uo_6 = ui::named<uo_picbutton>(new uo_picbutton_save(this), "uo_6");
    uo_5 = ui::named<uo_picbutton>(new uo_picbutton_exit(this), "uo_5");
    uo_4 = ui::named<uo_picbutton>(new uo_picbutton_print(this), "uo_4");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("打印"), this), "cb_2");
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_3");
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("保存(&S)"), this), "cb_4");
    for (uo_commandbutton *button : {cb_2, cb_3, cb_4})
        button->setAutoDefault(false);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    // changeOne reads the columns fjh and state of this definition, which belongs to the room
    // views, so renaming them there breaks the buttons here.
    dw_1->setDataObject(ftcx::d_ftcx());
    // Codes are changed through the buttons, each press in its own operation, and not by typing in
    // the table.
    dw_1->setReadOnly(true);
}

void w_search_fwcl::layOut()
{
    setFixedSize(units::toPixelsX(3022), units::toPixelsY(2204));
    // uo_4 and cb_2, uo_6 and cb_4, and uo_5 and cb_3 share place and size, so the two of a pair
    // must be moved together.
    uo_4->setGeometry(units::rect(27, 20, 320, 100));
    uo_6->setGeometry(units::rect(370, 20, 320, 100));
    uo_5->setGeometry(units::rect(713, 20, 320, 100));
    cb_2->place(27, 20, 320, 100);
    cb_4->place(370, 20, 320, 100);
    cb_3->place(713, 20, 320, 100);
    // The legend ends with the table; where its text needs more, it grows and the window with it.
    st_1->setGeometry(units::rect(1080, 44, 1901, 64));
    // 14 plus 2967 ends at 2981, as the legend does with 1080 plus 1901; a new width for one needs
    // the same right edge for the other.
    dw_1->setGeometry(units::rect(14, 136, 2967, 1848));
    cb_1->place(27, 2000, 457, 100);
    cb_5->place(503, 2000, 457, 100);
    cb_7->place(978, 2000, 457, 100);
    cb_6->place(1454, 2000, 457, 100);
    ole_1->setGeometry(units::rect(2000, 2000, 146, 128));
    // Comes after the geometry is set, since placing st_1 again would undo the growth.
    text_room::grow(this, {{st_1, st_1->sizeHint().width()}});
    ui::setTabOrder({dw_1, cb_1, cb_5, cb_7, cb_6, cb_2, cb_4, cb_3});
}

void w_search_fwcl::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // One button of each pair is shown and the other hidden, as they lie on top of each other.
    const bool skinned = skin::enabled();
    for (QWidget *button : {static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_3), static_cast<QWidget *>(cb_4)})
        button->setVisible(skinned);
    for (QWidget *button : {static_cast<QWidget *>(uo_4), static_cast<QWidget *>(uo_5), static_cast<QWidget *>(uo_6)})
        button->setVisible(!skinned);
    // Must be set before ue_1 runs, which builds the table through this transaction; changeOne and
    // changeAll open their operations on it too.
    dw_1->setTransObject(db::sqlca());
    centre();
    // Runs once the event loop is reached; with the window as its context, Qt drops the call if
    // the window is gone by then.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_search_fwcl::ue_1()
{
    // A failed read leaves the table empty; the window says nothing.
    housekeeping::build(dw_1->store(), dw_1->transObject(), tavrinel().hotel_name, f_getdate());
}

bool w_search_fwcl::permitted()
{
    // Asked at every change: the window stays open across a log-out and the next login.
    if (session::rights(housekeeping::kRight))
        return true;
    msg::messageBox(QStringLiteral("提示"), kNoRight, msg::Icon::Information, msg::Buttons::OK);
    return false;
}

bool w_search_fwcl::confirmed(const QString &caption)
{
    return msg::messageBox(QStringLiteral("询问"), QStringLiteral("你是否真的要将执行") + caption + QStringLiteral("的操作？"),
                           msg::Icon::Question, msg::Buttons::YesNo, 1)
           == 1;
}

void w_search_fwcl::changeOne(uo_imflatbutton *button, Change change)
{
    const dw::DataStore &rows = dw_1->store();
    const int row = dw_1->getRow();
    // With an empty table or no current row the press does nothing and says nothing.
    if (rows.rowCount() == 0 || row < 1 || row > rows.rowCount())
        return;
    const QString room = rows.itemString(row, QStringLiteral("fjh"));
    const QString shown = rows.itemString(row, QStringLiteral("state"));
    // Clean applies only to a room shown as occupied and dirty, Release only to one shown with the
    // ToClean code. Another code ends the press without a message, before the right is even
    // checked.
    const QString source = change == Change::Clean ? ftcx::kOccupiedDirty : room_state::codeText(room_state::ToClean);
    if (shown != source)
        return;
    const QString caption = button->text();
    // Settled before the operation opens, so nothing is held while the operator decides.
    if (!permitted() || !confirmed(caption))
        return;

    Operation op(dw_1->transObject(), QStringLiteral("错误"));
    const QString fail = failText(caption);
    // Three results are told apart: none when a statement failed, false when the room was no
    // longer in the expected state, true when it was changed.
    const std::optional<bool> changed =
        change == Change::Clean ? housekeeping::cleanRoom(op, room, fail) : housekeeping::releaseRoom(op, room, fail);
    if (!changed)
        return;
    if (!*changed) {
        // Another PC changed the room since the table was read: it is left as it is now.
        op.fail(fail + QLatin1Char('\n') + QStringLiteral("房间%1的房态已在别处改变，未作修改，列表已刷新。").arg(room));
        ue_1();
        return;
    }
    // A failed commit returns without a rebuild, leaving the table as it was shown.
    if (!op.commit(fail))
        return;
    ue_1();
}

void w_search_fwcl::changeAll(uo_imflatbutton *button, Change change)
{
    const QString caption = button->text();
    if (!permitted() || !confirmed(caption))
        return;
    Operation op(dw_1->transObject(), QStringLiteral("错误"));
    const QString fail = failText(caption);
    // The table's rows are not consulted: the call gets only the operation and the error text, so
    // the rooms changed can differ from those shown as dirty.
    const std::optional<qint64> changed =
        change == Change::Clean ? housekeeping::cleanAll(op, fail) : housekeeping::releaseAll(op, fail);
    if (!changed || !op.commit(fail))
        return;
    // Rebuilt before the message, so the table behind it is current. A count of 0 is a success
    // already committed, not a failure, and gets its own text.
    ue_1();
    if (*changed == 0)
        msg::messageBox(QStringLiteral("提示"), kNothingToChange, msg::Icon::Information, msg::Buttons::OK);
}

void w_search_fwcl::print()
{
    // The preview gets the control with the rows of the last build; the table is not rebuilt
    // first.
    print_preview::open(dw_1);
}

// Writes the rows the store holds since the last build, without reading the rooms again.
void w_search_fwcl::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
