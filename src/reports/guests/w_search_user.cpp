/*
 * Builds the guest query window, turns its controls into query conditions and shows the matching
 * guests in dw_1. The constructor creates and wires the controls, and onOpen then fills the choice
 * lists and sets the defaults without running a query. Nearly every change of a control ends in
 * runQuery, which hands over to nameSearch while cbx_3 is ticked; both replace the rows of dw_1
 * and the match count. A click on a row stores the guest's number and name for details, while
 * removeGuest works on the list's current row. Handlers that change the combo boxes in code must
 * block their signals, or each change would start a query.
 */
#include "reports/guests/w_search_user.h"

#include "hotel/settings_rows.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "reports/guests/guest_query_data.h"
#include "reports/guests/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <tuple>

namespace {

// The first entry of ddlb_2. conditions() recognises it by its text, so the entry and the
// comparison must both use this constant.
const QString kAllTypes = QStringLiteral("全部类型");
const QString kSpanTicked = QStringLiteral("客人登记时间  介于");
const QString kSpanUnticked = QStringLiteral("客人登记时间");

// The window as drawn, until the frame fits it into its work area; the controls keep their
// places when the window is resized.
constexpr int kWidth = 4032;
constexpr int kHeight = 2432;
// The left column of condition groups, the middle groups and the button column.
constexpr int kLeft = 73;
constexpr int kLeftWidth = 818;
constexpr int kMiddle = 914;
constexpr int kMiddleWidth = 1609;
constexpr int kOthersTop = 204;  // 其它查询条件
constexpr int kButtons = 3387;

// The parent matters: Qt lets one radio button be checked among those sharing a parent, so each
// condition group needs its own group box. The place counts from that parent's corner.
QRadioButton *radio(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *rb = ui::make<QRadioButton>(parent, name, place);
    rb->setText(text);
    return rb;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *cbx = ui::make<QCheckBox>(parent, name, place);
    cbx->setText(text);
    return cbx;
}

// Only the height differs between the buttons: they follow at steps of 116 units (84, 200, 316 and
// so on), and cb_6 keeps its place in that row at 548.
uo_commandbutton *command(QWidget *parent, const char *name, const QString &text, int y)
{
    auto *cb = ui::named(new uo_commandbutton(text, parent), name);
    cb->place(kButtons, y, 402, 92);
    ui::setTypeSize(cb, 9);
    return cb;
}

// Gives the value of the first checked button in the list. The "全部" buttons are left out of the
// lists by the callers, so when one of them is checked nothing matches and the result is empty,
// which sets no condition.
std::optional<int> checkedOf(std::initializer_list<std::pair<QRadioButton *, std::optional<int>>> buttons)
{
    for (const auto &[button, value] : buttons)
        if (button->isChecked())
            return value;
    return std::nullopt;
}

// Goes through the picker's text, which must read as yyyy-MM-dd; a text in another form gives an
// invalid QDate.
QDate dateOf(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Creates and wires the controls but reads no data; that waits for onOpen. The connections already
// stand by then, which is why onOpen has to silence the combo boxes while it fills them.
w_search_user::w_search_user(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_user), parent)
{
    setWindowTitle(QStringLiteral("客人信息资料"));
    // With CustomizeWindowHint only the listed parts of the title bar appear, so the window can be
    // minimised and closed but has no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(kWidth), units::toPixelsY(kHeight));

    // 客人类型, 结算, the hidden 签单结账, 客人性别 and the match count, one under the other.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(kLeft, 32, kLeftWidth, 220));
    // Placed from the corner of gb_1: 73 + 50 puts it 123 units from the window's left edge.
    ddlb_2 = ui::make<QComboBox>(gb_1, "ddlb_2", units::rect(50, 90, 718, 88));
    gb_4 = ui::make<QGroupBox>(this, "gb_4", units::rect(kLeft, 340, kLeftWidth, 216));
    rb_4 = radio(gb_4, "rb_4", QStringLiteral("全部"), units::rect(40, 100, 220, 72));
    rb_5 = radio(gb_4, "rb_5", QStringLiteral("已结算"), units::rect(280, 100, 250, 72));
    rb_6 = radio(gb_4, "rb_6", QStringLiteral("未结算"), units::rect(540, 100, 250, 72));
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(kLeft, 468, kLeftWidth, 192));
    rb_7 = radio(gb_2, "rb_7", QStringLiteral("全部"), units::rect(40, 90, 220, 72));
    rb_8 = radio(gb_2, "rb_8", QStringLiteral("已结账"), units::rect(280, 90, 250, 72));
    rb_9 = radio(gb_2, "rb_9", QStringLiteral("未结账"), units::rect(540, 90, 250, 72));
    st_19 = ui::label(this, "st_19", QStringLiteral("签单结账"), units::rect(kLeft + 20, 468, 300, 64));
    gb_2->hide();
    st_19->hide();
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(kLeft, 656, kLeftWidth, 192));
    rb_10 = radio(gb_3, "rb_10", QStringLiteral("全部"), units::rect(40, 90, 220, 72));
    rb_11 = radio(gb_3, "rb_11", QStringLiteral("男性"), units::rect(280, 90, 250, 72));
    rb_12 = radio(gb_3, "rb_12", QStringLiteral("女性"), units::rect(540, 90, 250, 72));
    st_2 = ui::label(this, "st_2", QStringLiteral("共有"), units::rect(kLeft, 860, 150, 72));
    st_3 = ui::label(this, "st_3", QString(), units::rect(kLeft + 160, 852, 300, 80));
    st_3->setFrameShape(QFrame::Box);
    st_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st_4 = ui::label(this, "st_4", QStringLiteral("人符合条件"), units::rect(kLeft + 470, 860, 340, 72));

    // 付费方式 and 其它查询条件 in the middle.
    gb_5 = ui::make<QGroupBox>(this, "gb_5", units::rect(kMiddle, 32, kMiddleWidth, 180));
    rb_13 = radio(gb_5, "rb_13", QStringLiteral("全部"), units::rect(40, 90, 300, 72));
    rb_14 = radio(gb_5, "rb_14", QStringLiteral("现金"), units::rect(420, 90, 300, 72));
    rb_15 = radio(gb_5, "rb_15", QStringLiteral("签单"), units::rect(800, 90, 300, 72));
    rb_16 = radio(gb_5, "rb_16", QStringLiteral("其它"), units::rect(1180, 90, 300, 72));
    gb_6 = ui::make<QGroupBox>(this, "gb_6", units::rect(kMiddle, kOthersTop, kMiddleWidth, 788));
    // The check boxes and fields of this group are children of the window, not of gb_6, so their
    // places carry the group's offset themselves: 204 + 80 sets this one at 284.
    cbx_1 = check(this, "cbx_1", kSpanTicked, units::rect(kMiddle + 30, kOthersTop + 80, 620, 80));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(kMiddle + 660, kOthersTop + 70, 720, 92));
    st_1 = ui::label(this, "st_1", QStringLiteral("至"), units::rect(kMiddle + 560, kOthersTop + 190, 90, 72));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(kMiddle + 660, kOthersTop + 180, 720, 92));
    cbx_5 = check(this, "cbx_5", QStringLiteral("黑名单"), units::rect(kMiddle + 30, kOthersTop + 290, 500, 72));
    cbx_6 = check(this, "cbx_6", QStringLiteral("已入黑名单"), units::rect(kMiddle + 30, kOthersTop + 370, 500, 72));
    // At 8 units high and without a title, this box and gb_7 serve as dividing lines between the
    // conditions.
    gb_9 = ui::make<QGroupBox>(this, "gb_9", units::rect(kMiddle + 10, kOthersTop + 450, kMiddleWidth - 20, 8));
    cbx_2 = check(this, "cbx_2", QStringLiteral("签单部门"), units::rect(kMiddle + 30, kOthersTop + 480, 420, 72));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(kMiddle + 460, kOthersTop + 470, 900, 88));
    gb_7 = ui::make<QGroupBox>(this, "gb_7", units::rect(kMiddle + 10, kOthersTop + 570, kMiddleWidth - 20, 8));
    cbx_3 = check(this, "cbx_3", QStringLiteral("客人姓名"), units::rect(kMiddle + 30, kOthersTop + 620, 420, 72));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(kMiddle + 460, kOthersTop + 610, 520, 88));
    sle_1->setMaxLength(20);
    cbx_4 = check(this, "cbx_4", QStringLiteral("模糊查询"), units::rect(kMiddle + 1000, kOthersTop + 620, 380, 72));

    // Captions the skin shows instead of the group boxes', over their top left corners.
    st_21 = ui::label(this, "st_21", QStringLiteral("客人类型"), units::rect(kLeft + 20, 32, 300, 64));
    st_18 = ui::label(this, "st_18", QStringLiteral("结算"), units::rect(kLeft + 20, 340, 300, 64));
    st_20 = ui::label(this, "st_20", QStringLiteral("客人性别"), units::rect(kLeft + 20, 656, 300, 64));
    st_23 = ui::label(this, "st_23", QStringLiteral("付费方式"), units::rect(kMiddle + 20, 32, 300, 64));
    st_22 = ui::label(this, "st_22", QStringLiteral("其它查询条件"), units::rect(kMiddle + 20, kOthersTop, 400, 64));

    // The amount panel, hidden for good (labels at 2555, fields at 2560, from y 80 to 468),
    // and the two count lines.
    int line = 0;
    // The tuples hold the addresses of the member pointers, because the labels do not exist yet;
    // the loop creates them and stores them through these addresses.
    for (auto [label, field, name, fieldName, caption] :
         {std::tuple{&st_6, &st_11, "st_6", "st_11", "已结算金额"}, std::tuple{&st_7, &st_12, "st_7", "st_12", "已结账金额"},
          std::tuple{&st_9, &st_14, "st_9", "st_14", "未结算预付款"}, std::tuple{&st_8, &st_13, "st_8", "st_13", "已结算未结账"}}) {
        // Spreads eight lines evenly from 80 to 468. Multiplying before dividing keeps the last
        // one exact: n = 1 gives 80 + 388 / 7 = 135 and n = 7 gives 468. A label and its field use
        // two successive lines, hence the step of 2.
        const auto top = [](int n) { return 80 + (468 - 80) * n / 7; };
        *label = ui::label(this, name, QString::fromUtf8(caption), units::rect(2555, top(line), 407, 88));
        *field = ui::label(this, fieldName, QStringLiteral("0"), units::rect(2560, top(line + 1), 407, 88));
        (*label)->hide();
        (*field)->hide();
        line += 2;
    }
    // Both count lines end 27 units before the button column: 3387 - 2560 - 27 leaves 800 units of
    // width.
    st_10 = ui::label(this, "st_10", QString(), units::rect(2560, 776, kButtons - 2560 - 27, 72));
    st_15 = ui::label(this, "st_15", QString(), units::rect(2560, 864, kButtons - 2560 - 27, 72));

    cb_1 = command(this, "cb_1", QStringLiteral("查    询"), 84);
    cb_2 = command(this, "cb_2", QStringLiteral("打    印"), 200);
    cb_5 = command(this, "cb_5", QStringLiteral("详    细"), 316);
    cb_3 = command(this, "cb_3", QStringLiteral("重    置"), 432);
    cb_6 = ui::make<QPushButton>(this, "cb_6", units::rect(kButtons, 548, 402, 92));
    cb_6->setText(QStringLiteral("删除"));
    // With auto-default off, focus alone does not make the delete button the one that Enter
    // presses in a dialog.
    cb_6->setAutoDefault(false);
    cb_4 = command(this, "cb_4", QStringLiteral("关    闭"), 664);
    cb_4->setCancel(true);

    // The list stands on a lowered frame.
    st_16 = ui::label(this, "st_16", QString(), units::rect(37, 1024, 3982, 1152));
    st_16->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 1024, 3968, 1176));
    dw_1->setDataObject(guest_query::dw_search_user());
    dw_1->setReadOnly(true);
    // The star is added by guest_query::stayTexts to the room of each past stay; a change of the
    // mark there needs a change of this note.
    st_17 = ui::label(this, "st_17", QStringLiteral("注：房间名称栏中房号后带*的表示已退房"),
                      units::rect(37, 2212, 2121, 64));
    ui::setTextColour(st_17, Qt::blue);

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->setGeometry(units::rect(2752, 0, 146, 128));
    ole_1->hide();

    // Each radio group is entered through one button, the one setDefaultConditions checks; the
    // arrow keys reach its neighbours.
    ui::setTabOrder({ddlb_2, rb_6, rb_10, rb_13, cbx_1, uo_1, uo_2, cbx_5, cbx_6, cbx_2, ddlb_1, cbx_3, sle_1, cbx_4,
                     cb_1, cb_2, cb_5, cb_3, cb_6, cb_4, dw_1});

    const auto runs = [this] { runQuery(); };
    // currentIndexChanged also fires when code changes the index, unlike the clicked signals of
    // the buttons below. That is why onOpen and resetConditions block the signals of the two combo
    // boxes and need no such guard for the others.
    connect(ddlb_2, &QComboBox::currentIndexChanged, this, runs);
    for (QRadioButton *rb : {rb_4, rb_5, rb_6, rb_10, rb_11, rb_12, rb_13, rb_14, rb_15, rb_16})
        connect(rb, &QRadioButton::clicked, this, runs);
    // The box is captured by value, since the loop variable is gone when a click arrives.
    // Followers are brought in line before the query reads the controls.
    for (QCheckBox *cbx : {cbx_1, cbx_5, cbx_2})
        connect(cbx, &QCheckBox::clicked, this, [this, cbx] {
            showFollowers(cbx);
            runQuery();
        });
    // 已入黑名单 goes through 黑名单's handler, a unit chosen through 签单部门's.
    connect(cbx_6, &QCheckBox::clicked, this, [this] {
        // Right after opening, cbx_6 can be clicked while cbx_5 is still unticked. This call then
        // unticks and hides it, and the query runs without a blacklist condition.
        showFollowers(cbx_5);
        runQuery();
    });
    connect(ddlb_1, &QComboBox::currentIndexChanged, this, [this] {
        showFollowers(cbx_2);
        runQuery();
    });
    // Goes to nameSearch and not to runQuery, so unticking the box hides the name fields but
    // leaves the listed rows as they are.
    connect(cbx_3, &QCheckBox::clicked, this, [this] {
        showFollowers(cbx_3);
        nameSearch();
    });
    connect(dw_1, &dw::DataWindow::clicked, this, &w_search_user::choose);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &column) {
        // The old choice is dropped first, so a double-click outside the rows opens nothing and
        // leaves no guest chosen.
        m_selectedId.clear();
        m_selectedName.clear();
        if (row >= 1 && row <= dw_1->rowCount() && !column.isEmpty()) {
            m_selectedId = dw_1->store().itemString(row, QStringLiteral("客人编号"));
            m_selectedName = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("姓名")));
            details();
        }
    });
    connect(cb_1, &QPushButton::clicked, this, runs);
    connect(cb_2, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, &w_search_user::details);
    connect(cb_3, &QPushButton::clicked, this, &w_search_user::resetConditions);
    connect(cb_6, &QPushButton::clicked, this, &w_search_user::removeGuest);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

// Prepares the window for use: skin, start date, choice lists and defaults. The list stays empty
// until the operator starts a query.
void w_search_user::onOpen()
{
    skin_loading::load(this, ole_1);
    // gb_2 is handed over without a label because it stays hidden along with st_19; only its
    // caption text is passed.
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, st_21, st_21->text()},
                                                       {gb_3, st_20, st_20->text()},
                                                       {gb_4, st_18, st_18->text()},
                                                       {gb_5, st_23, st_23->text()},
                                                       {gb_6, st_22, st_22->text()},
                                                       {gb_2, nullptr, st_19->text()}});
    // The span starts thirty days back at midnight: opened on 31 March, it begins on 1 March. It
    // takes effect only once cbx_1 is ticked.
    uo_1->of_setdatetime(QDateTime(pcNow().date().addDays(-30), QTime(0, 0)));
    Transaction &t = db::sqlca();
    dw_1->setTransObject(t);

    // Both blockers last to the end of the function and so cover setDefaultConditions too. Without
    // them, the first addItem, which moves the index from -1 to 0, would already run a query.
    const QSignalBlocker typesQuiet(ddlb_2);
    const QSignalBlocker unitsQuiet(ddlb_1);
    ddlb_2->clear();
    ddlb_2->addItem(kAllTypes);
    for (const QString &type : settings_rows::stayTypes(t))
        ddlb_2->addItem(text::trimSpaces(type));
    ddlb_1->clear();
    // Entry 0 is blank and is the default. It gives an empty signUnit, so ticking cbx_2 without
    // choosing a unit sets no condition.
    ddlb_1->addItems({QString(), QString()});
    // An empty result means the read failed, whereas a table without rows gives an empty list and
    // is no error.
    const std::optional<QStringList> units = t.selectTexts(QStringLiteral("SELECT 部门名称 FROM 签单部门表"));
    if (units) {
        for (const QString &unit : *units)
            if (!unit.isNull())
                ddlb_1->addItem(text::trimSpaces(unit));
    } else {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("数据读取错误(qdbm)\n请重试或与系统管理员联系"),
                        msg::Icon::StopSign);
        cb_1->setEnabled(false);
    }
    dw_1->store().reset();
    // The pickers, 已入黑名单, the unit list and the name box stay shown until their box is used.
    setDefaultConditions();
}

// Puts the controls to their starting values without touching the visibility of the followers,
// which is left to the caller. The caller must block the signals of ddlb_1 and ddlb_2, because
// setCurrentIndex would otherwise start queries.
void w_search_user::setDefaultConditions()
{
    for (QLabel *label : {st_3, st_10, st_15})
        label->clear();
    sle_1->clear();
    ddlb_2->setCurrentIndex(0);
    ddlb_1->setCurrentIndex(0);
    // The default asks for state 0, the guests in house, so guests who are only registered (离开 3
    // or null) do not appear until "全部" is chosen.
    rb_6->setChecked(true);
    rb_7->setChecked(true);
    rb_10->setChecked(true);
    rb_13->setChecked(true);
    for (QCheckBox *cbx : {cbx_1, cbx_5, cbx_6, cbx_2, cbx_3})
        cbx->setChecked(false);
    cbx_4->setChecked(true);
}

// Shows or hides the controls that belong to one of the four condition boxes, according to its
// tick. It runs no query; that is up to the caller.
void w_search_user::showFollowers(QCheckBox *box)
{
    const bool ticked = box->isChecked();
    if (box == cbx_1) {
        cbx_1->setText(ticked ? kSpanTicked : kSpanUnticked);
        // The casts give the list one common element type; without them the loop cannot deduce it
        // from a picker and a label.
        for (QWidget *follower : {static_cast<QWidget *>(uo_1), static_cast<QWidget *>(uo_2), static_cast<QWidget *>(st_1)})
            follower->setVisible(ticked);
    } else if (box == cbx_5) {
        cbx_6->setVisible(ticked);
        // Clears the inner box so that ticking cbx_5 again starts from guests not on the
        // blacklist. setChecked sends no clicked signal, so no extra query follows.
        if (!ticked)
            cbx_6->setChecked(false);
    } else if (box == cbx_2) {
        ddlb_1->setVisible(ticked);
    } else if (box == cbx_3) {
        sle_1->setVisible(ticked);
        cbx_4->setVisible(ticked);
    }
}

// Reads the controls into a fresh set of conditions and changes nothing. The name box is left out,
// since a name search ignores these conditions.
guest_query::Conditions w_search_user::conditions() const
{
    guest_query::Conditions c;
    const QString type = text::trimSpaces(ddlb_2->currentText());
    if (type != kAllTypes)
        c.guestType = type;
    c.state = checkedOf({{rb_5, 1}, {rb_6, 0}});
    c.sex = checkedOf({{rb_11, 1}, {rb_12, 0}});
    c.payment = rb_14->isChecked()   ? guest_query::Payment::Cash
                : rb_15->isChecked() ? guest_query::Payment::SignBill
                : rb_16->isChecked() ? guest_query::Payment::Other
                                     : guest_query::Payment::All;
    // Both days are set together, because the query applies the span only when it has both. Their
    // order does not matter: 5 May and 2 May give the time from 2 May 00:00 up to, but not
    // including, 6 May 00:00.
    if (cbx_1->isChecked()) {
        c.registeredFrom = dateOf(uo_1);
        c.registeredTo = dateOf(uo_2);
    }
    // Three cases: cbx_5 unticked sets no condition, cbx_5 alone asks for guests not on the
    // blacklist (0), and both ticked ask for those on it (1).
    if (cbx_5->isChecked())
        c.blacklist = cbx_6->isChecked() ? 1 : 0;
    if (cbx_2->isChecked())
        c.signUnit = text::trimSpaces(ddlb_1->currentText());
    return c;
}

// Refreshes the count lines and the list from the current conditions. While cbx_3 is ticked the
// name search replaces all of this, so the count lines keep their text then.
void w_search_user::runQuery()
{
    if (cbx_3->isChecked()) {
        nameSearch();
        return;
    }
    Transaction &t = db::sqlca();
    // The counts cover all guests whatever the conditions are. If they cannot be read, both lines
    // are emptied and the list is still queried.
    if (const auto counted = guest_query::counts(t)) {
        st_10->setText(guest_query::inHouseLine(counted->inHouse));
        st_15->setText(guest_query::everStayedLine(tavrinel().hotel_first_date, counted->everStayed));
    } else {
        st_10->clear();
        st_15->clear();
    }
    const int rows = guest_query::query(t, conditions(), dw_1->store());
    st_3->setText(QString::number(rows));
    if (rows < 0)
        msg::messageBox(QStringLiteral("错误"), t.sqlerrtext, msg::Icon::StopSign);
}

// Searches by name alone. When the box is unticked or the trimmed name is empty it returns early,
// and the rows and the match count stay as they were.
void w_search_user::nameSearch()
{
    // Ticked, the name takes the focus, also when the query button hands over.
    if (cbx_3->isChecked())
        sle_1->setFocus();
    const QString name = text::trimSpaces(sle_1->text());
    if (!cbx_3->isChecked() || name.isEmpty())
        return;
    Transaction &t = db::sqlca();
    // With cbx_4 ticked, "李" finds every name that contains this character; unticked, it finds
    // only guests whose whole name is "李".
    const int rows = guest_query::query(t, guest_query::Name{name, cbx_4->isChecked()}, dw_1->store());
    st_3->setText(QString::number(rows));
    if (rows < 0)
        msg::messageBox(QStringLiteral("错误"), t.sqlerrtext, msg::Icon::StopSign);
}

// Remembers the clicked guest for details. The old choice is cleared before the checks, so a click
// outside the rows or off the columns leaves no guest chosen.
void w_search_user::choose(int row, const QString &column)
{
    m_selectedId.clear();
    m_selectedName.clear();
    if (row < 1 || row > dw_1->rowCount() || column.isEmpty())
        return;
    // This makes the row current, which is what removeGuest reads; the highlight set below is
    // separate from it.
    dw_1->setRow(row);
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    m_selectedId = dw_1->store().itemString(row, QStringLiteral("客人编号"));
    m_selectedName = text::trimSpaces(dw_1->store().itemString(row, QStringLiteral("姓名")));
}

// Needs both a number and a name, so a row whose name is blank or only spaces counts as no choice
// and brings up the prompt.
void w_search_user::details()
{
    if (m_selectedId.isEmpty() || m_selectedName.isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("请选择打算查看详细资料的客人所在的行！"));
        return;
    }
    windows::openByNameWithParm(QString::fromLatin1(names::w_search_user_info), m_selectedId);
}

// Restores the defaults and runs exactly one query for them.
void w_search_user::resetConditions()
{
    {
        // The blockers end with this inner block. Without them, each combo box that moves back to
        // entry 0 would run a query of its own, on controls only partly reset.
        const QSignalBlocker typesQuiet(ddlb_2);
        const QSignalBlocker unitsQuiet(ddlb_1);
        // The query replaces the rows.
        setDefaultConditions();
        for (QLabel *field : {st_11, st_12, st_13, st_14})
            field->setText(QStringLiteral("0"));
    }
    // All four boxes are unticked by now, so this hides every follower, unlike at opening, where
    // they stay shown.
    for (QCheckBox *box : {cbx_1, cbx_5, cbx_2, cbx_3})
        showFollowers(box);
    // cbx_3 is unticked at this point, so the query goes by the conditions and not by the name.
    runQuery();
}

// Deletes the account in the list's current row after a confirmation. The state is tested twice:
// here on the listed row, and again in the DELETE itself, because the list may be out of date.
void w_search_user::removeGuest()
{
    const int row = dw_1->getRow();
    if (dw_1->rowCount() == 0 || row < 1 || row > dw_1->rowCount())
        return;
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("确认要删除当前客人资料吗?"), msg::Icon::Question,
                        msg::Buttons::YesNo, 1)
        != 1)
        return;
    // Null and 3 pass as registered only; 0 (在住) and 1 (离开) are refused before the database is
    // touched.
    const QVariant state = dw_1->store().item(row, QStringLiteral("离开"));
    if (!state.isNull() && state.toInt() != 3) {
        msg::messageBox(QStringLiteral("提示:"), guest_query::kOnlyRegistered);
        return;
    }
    const QString guest = dw_1->store().itemString(row, QStringLiteral("客人编号"));
    guest_query::Removed removed = guest_query::Removed::Failed;
    {
        // The operation lives only in this block, so it has ended before the message box and the
        // new query below.
        Operation op(db::sqlca(), QStringLiteral("错误"));
        removed = guest_query::removeRegistered(op, guest);
        // removeRegistered does not commit, so the delete becomes lasting only here. A failed
        // commit must count as Failed, or the code below would carry on as if the guest were gone.
        if (removed == guest_query::Removed::Done && !op.commit())
            removed = guest_query::Removed::Failed;
    }
    if (removed == guest_query::Removed::Failed)
        return;
    // Checked in or gone on another PC since the list was read.
    if (removed == guest_query::Removed::NotRegistered)
        msg::messageBox(QStringLiteral("提示:"), guest_query::kOnlyRegistered);
    // Runs after a delete and also when the guest turned out not to be deletable, so that the list
    // shows his present state.
    runQuery();
}
