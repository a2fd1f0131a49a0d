/*
 * Builds and runs a form for one VIP profile above a read-only list of the stored ones. A mode of
 * browsing, adding or modifying decides which buttons, list and number field are live, and save
 * turns it into an insert or an update. Fields fill from typing, from the list's current row or
 * from a guest chosen in the picker; typed() gathers them into one record for saving. After a save
 * or an answered delete question the list is read again. Profiles go through db::sqlhy(), while
 * guest data comes from db::sqlca().
 */
#include "members/vip/w_vipkh.h"

#include "hotel/guest_numbers.h"
#include "hotel/photo_view.h"
#include "hotel/photos.h"
#include "hotel/session.h"
#include "members/vip/names.h"
#include "members/vip/vip_guest_lookup_data.h"
#include "members/vip/vip_guest_picker.h"
#include "members/vip/vip_photo_view.h"
#include "members/vip/vip_profile_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These three lists fill the combo boxes and are also handed to ui::showValue when a stored value
// is shown, so a box and its lookup share one set and one order.
const QStringList kLevels{QStringLiteral("一级"), QStringLiteral("二级"), QStringLiteral("三级")};
const QStringList kSexes{QStringLiteral("男"), QStringLiteral("女")};
const QStringList kEthnicGroups{QStringLiteral("汉族"), QStringLiteral("土家族"), QStringLiteral("苗族"), QStringLiteral("白族"),
                                QStringLiteral("藏族"), QStringLiteral("回族"), QStringLiteral("其他...")};

// Both values are in design units, which units::rect converts.
constexpr int kFieldHeight = 88;
constexpr int kLabelGap = 9;

// A label on the row at `y`, from `left` up to the field at `fieldX`, its text against the field.
QLabel *labelBefore(QWidget *window, const char *name, const QString &text, int left, int fieldX, int y)
{
    // The width is what remains between left and the gap before the field. For st_11 that is 384 -
    // 9 - 37 = 338 units, so the text ends at 375. A height of 64 starting 12 lower centres the
    // label on a field 88 high (12 + 64 + 12).
    QLabel *label = ui::label(window, name, text, units::rect(left, y + 12, fieldX - kLabelGap - left, 64));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The control class is chosen by the caller, and all fields get the same height so that
// labelBefore's centring holds for each of them.
template <typename Field>
Field *field(QWidget *window, const char *name, int x, int y, int width)
{
    return ui::make<Field>(window, name, units::rect(x, y, width, kFieldHeight));
}

QComboBox *list(QComboBox *combo, const QStringList &items)
{
    combo->addItems(items);
    // Qt selects the first entry when items are added to an empty combo box. Index -1 takes that
    // back, so an untouched box yields empty text in typed() instead of a value nobody chose.
    combo->setCurrentIndex(-1);
    return combo;
}

QPushButton *button(QWidget *window, const char *name, const QString &caption, const QRect &place)
{
    auto *b = ui::make<QPushButton>(window, name, place);
    b->setText(caption);
    // In a dialog, an auto-default button would answer Enter, a key the number field handles
    // itself.
    b->setAutoDefault(false);
    QFont font = b->font();
    font.setBold(true);
    b->setFont(font);
    return b;
}

// An invalid date, such as one from an empty column, becomes empty text, so the date field is
// never given a made-up day.
QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

w_vipkh::w_vipkh(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_vipkh), parent)
{
    setWindowTitle(QStringLiteral("VIP客户资料管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(3497), units::toPixelsY(2300));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(14, 12, 2743, 1008));

    st_11 = labelBefore(this, "st_11", QStringLiteral("VIP客户编号："), 37, 384, 80);
    sle_bh = field<QLineEdit>(this, "sle_bh", 384, 80, 393);
    st_18 = labelBefore(this, "st_18", QStringLiteral("会员卡号："), 795, 1147, 80);
    sle_hykh = field<QLineEdit>(this, "sle_hykh", 1147, 80, 379);
    st_1 = labelBefore(this, "st_1", QStringLiteral("客户名称："), 1544, 1874, 80);
    sle_khmc = field<QLineEdit>(this, "sle_khmc", 1874, 80, 846);

    st_19 = labelBefore(this, "st_19", QStringLiteral("客户等级："), 37, 384, 196);
    ddlb_1 = list(field<QComboBox>(this, "ddlb_1", 384, 196, 393), kLevels);
    st_2 = labelBefore(this, "st_2", QStringLiteral("客户类别："), 795, 1193, 196);
    rb_1 = field<QRadioButton>(this, "rb_1", 1193, 196, 219);
    rb_1->setText(QStringLiteral("个人"));
    // One category is checked from the start. Radio buttons with the same parent exclude each
    // other, so checking one clears the other and typed() needs to look at rb_1 only.
    rb_1->setChecked(true);
    rb_2 = field<QRadioButton>(this, "rb_2", 1413, 196, 215);
    rb_2->setText(QStringLiteral("团体"));
    // With click focus only, Tab passes over the pair; they are absent from the tab order below as
    // well.
    for (QRadioButton *rb : {rb_1, rb_2})
        rb->setFocusPolicy(Qt::ClickFocus);
    st_3 = labelBefore(this, "st_3", QStringLiteral("性别："), 1646, 1874, 196);
    ddlb_xb = list(field<QComboBox>(this, "ddlb_xb", 1874, 196, 238), kSexes);
    st_6 = labelBefore(this, "st_6", QStringLiteral("民族："), 2130, 2345, 196);
    ddlb_mc = field<nvo_color_dropdownlist>(this, "ddlb_mc", 2345, 196, 379);
    list(ddlb_mc, kEthnicGroups);

    st_9 = labelBefore(this, "st_9", QStringLiteral("出生日期："), 37, 343, 312);
    // 20 wider than designed (448) for the whole date in the machine's Arial 9.
    em_2 = field<nvo_color_editmask>(this, "em_2", 343, 312, 468);
    em_2->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy年mm月dd日"));
    ui::setTypeSize(em_2, 9);
    em_2->setText(QStringLiteral("0000-00-00"));
    st_5 = labelBefore(this, "st_5", QStringLiteral("身份证："), 820, 1019, 312);
    sle_sfz = field<QLineEdit>(this, "sle_sfz", 1019, 312, 677);
    st_12 = labelBefore(this, "st_12", QStringLiteral("单位名称："), 1714, 1947, 312);
    sle_dwmc = field<QLineEdit>(this, "sle_dwmc", 1947, 312, 786);

    st_7 = labelBefore(this, "st_7", QStringLiteral("联系电话："), 37, 343, 428);
    sle_lxdh = field<QLineEdit>(this, "sle_lxdh", 343, 428, 791);
    st_8 = labelBefore(this, "st_8", QStringLiteral("QQ号码："), 1152, 1381, 428);
    sle_qq = field<QLineEdit>(this, "sle_qq", 1381, 428, 503);
    st_10 = labelBefore(this, "st_10", QStringLiteral("E-MAIL："), 1902, 2126, 428);
    sle_email = field<QLineEdit>(this, "sle_email", 2126, 428, 608);

    st_4 = labelBefore(this, "st_4", QStringLiteral("籍    贯："), 37, 343, 544);
    sle_jg = field<nvo_color_singlelineedit>(this, "sle_jg", 343, 544, 791);
    sle_jg->setLimit(50);
    sle_jg->clear();  // the kit's design text "none" never shows
    st_14 = labelBefore(this, "st_14", QStringLiteral("家庭地址："), 1152, 1394, 544);
    sle_jtzz = field<QLineEdit>(this, "sle_jtzz", 1394, 544, 1339);

    st_13 = labelBefore(this, "st_13", QStringLiteral("单位地址："), 37, 343, 664);
    sle_dwdz = field<QLineEdit>(this, "sle_dwdz", 343, 664, 791);
    st_15 = labelBefore(this, "st_15", QStringLiteral("个人爱好："), 1152, 1394, 664);
    sle_ah = field<QLineEdit>(this, "sle_ah", 1394, 664, 1339);

    st_16 = labelBefore(this, "st_16", QStringLiteral("在店常消费项目："), 37, 471, 776);
    sle_xf = field<QLineEdit>(this, "sle_xf", 471, 776, 2263);
    st_17 = labelBefore(this, "st_17", QStringLiteral("常住酒店房间："), 37, 471, 892);
    sle_zf = field<QLineEdit>(this, "sle_zf", 471, 892, 2263);

    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(2770, 20, 649, 812));
    p_1 = ui::make<QLabel>(this, "p_1", units::rect(2784, 64, 613, 740));
    cb_1 = button(this, "cb_1", QStringLiteral("修改照片"), units::rect(2821, 876, 530, 112));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(9, 1020, 3410, 912));
    dw_1->setDataObject(vip_profile::d_vipkh());
    // The list is only for choosing a row; changes to a profile go through the fields and save().
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(QColor(160, 200, 240));

    cb_2 = button(this, "cb_2", QStringLiteral("新增(&A)"), units::rect(101, 1972, 357, 100));
    cb_5 = button(this, "cb_5", QStringLiteral("修改(&U)"), units::rect(617, 1972, 357, 100));
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), units::rect(1134, 1972, 357, 100));
    // There is nothing to save until new or modify is pressed; from then on setMode() decides.
    cb_3->setEnabled(false);
    cb_6 = button(this, "cb_6", QStringLiteral("删除(&D)"), units::rect(1650, 1972, 357, 100));
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), units::rect(2167, 1968, 357, 100));
    st_20 = ui::label(this, "st_20", QStringLiteral("注：在输完客户名称后回车将自动生成客人在店常消费项目和常住酒店房间"),
                      units::rect(18, 2108, 2811, 64));

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->setGeometry(units::rect(2345, 0, 146, 128));
    ole_1->hide();

    m_picker = new VipGuestPicker(this, sle_khmc, units::rect(0, 8, 1134, 804));
    // The pick list overlaps the edit fields, so it is raised once they exist; otherwise it could
    // open behind them.
    m_picker->tab_1()->raise();

    ui::setTabOrder({sle_bh, sle_khmc, ddlb_1, ddlb_xb, em_2, ddlb_mc, sle_sfz, sle_dwmc, sle_lxdh, sle_qq, sle_email, sle_jg,
                     sle_dwdz, sle_jtzz, sle_ah, sle_hykh, sle_xf, cb_1, sle_zf, dw_1, cb_2, cb_3, cb_4, cb_5, cb_6});

    ui::selectOnEntry(sle_bh);  // typing replaces the number new mode proposes
    // The filter catches the focus leaving the number field, while returnPressed below covers
    // Enter. Both end in numberFree().
    sle_bh->installEventFilter(this);
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_vipkh::numberEntered);
    connect(m_picker, &VipGuestPicker::picked, this, &w_vipkh::takeOver);
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_vipkh::showRowPhoto);
    connect(cb_1, &QPushButton::clicked, this, &w_vipkh::changePhoto);
    connect(cb_2, &QPushButton::clicked, this, &w_vipkh::addNew);
    connect(cb_5, &QPushButton::clicked, this, &w_vipkh::modify);
    connect(cb_3, &QPushButton::clicked, this, &w_vipkh::save);
    connect(cb_6, &QPushButton::clicked, this, &w_vipkh::deleteRow);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

// Child widgets are deleted by the base class destructor, after this class's part is gone. With
// the filter removed first, a focus loss during teardown cannot start the number test with its
// query and message box.
w_vipkh::~w_vipkh()
{
    sle_bh->removeEventFilter(this);
}

void w_vipkh::onOpen()
{
    m_picker->tab_1()->hide();
    skin_loading::load(this, ole_1);
    // The placeholder must be loaded before retrieveList(), which passes it on when it shows the
    // first row's photo.
    m_placeholder = photos::placeholder();
    centre();
    // Queued, so the shift runs when control is back in the event loop and starts from the
    // position centre() gave.
    QMetaObject::invokeMethod(this, &w_vipkh::ue_1, Qt::QueuedConnection);
    dw_1->setTransObject(db::sqlhy());
    retrieveList();
    setMode(Mode::Browse);
    // Opens with the first level, 一级, selected; the sex and ethnic group boxes stay unselected.
    ddlb_1->setCurrentIndex(0);
}

void w_vipkh::ue_1()
{
    // 50 units lower than centred, still wholly inside the frame's work area.
    const int down = units::toPixelsY(50);
    // Inside the frame it is the enclosing subwindow that has to move; without one the window
    // moves itself.
    QWidget *placed = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    int y = placed->y() + down;
    // In a work area 700 pixels high, a window of 660 gets a top of at most 40, however large the
    // shift. If the window is taller than the area, the inner max keeps the limit at 0 instead of
    // a negative value.
    if (placed != this && placed->parentWidget())
        y = std::min(y, std::max(0, placed->parentWidget()->height() - placed->height()));
    placed->move(placed->x(), y);
}

bool w_vipkh::eventFilter(QObject *watched, QEvent *event)
{
    // numberFree() stands last in the inner condition because it may query the database and show a
    // message; the cheap tests on the reason come first. A popup, such as the field's context
    // menu, takes the focus without the user having left the field.
    if (watched == sle_bh && event->type() == QEvent::FocusOut) {
        // The window losing the activation (a message box of the test itself) is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !numberFree())
            sle_bh->setFocus();
    }
    // The event is passed on in every case, so the line edit still does its own focus-out work
    // even when the focus has just been called back.
    return SheetWindow::eventFilter(watched, event);
}

// Browsing enables new, modify and the list. Adding disables modify, but new stays live and draws
// another number. Modifying disables new and the number field, so the typed number cannot drift
// from m_key. The list is disabled outside browsing, so the user cannot change the current row
// during an edit.
void w_vipkh::setMode(Mode mode)
{
    m_mode = mode;
    cb_2->setEnabled(mode != Mode::Modifying);
    cb_5->setEnabled(mode != Mode::Adding);
    cb_3->setEnabled(mode != Mode::Browse);
    dw_1->setEnabled(mode == Mode::Browse);
    sle_bh->setEnabled(mode != Mode::Modifying);
}

void w_vipkh::retrieveList()
{
    // Rows count from 1. The first row's photo is shown explicitly here, and an empty list clears
    // the picture, so no photo of an earlier row stays behind.
    dw_1->retrieve();
    if (dw_1->rowCount() > 0)
        showRowPhoto(1);
    else
        p_1->clear();
}

void w_vipkh::showRowPhoto(int row)
{
    // Also the slot for the list's row changes, so a row outside 1 to rowCount() is ignored and
    // the picture stays as it is.
    if (row < 1 || row > dw_1->rowCount())
        return;
    vip_photo::showStored(p_1, dw_1->store().itemString(row, QStringLiteral("vipbh")), m_placeholder);
}

void w_vipkh::addNew()
{
    setMode(Mode::Adding);
    photos::show(p_1, m_placeholder);
    // The drawn number is remembered as well as shown: numberFree() accepts it without a query,
    // and save() passes it to insert() next to the text in the field.
    m_shownNumber = guest_numbers::nextNumber(db::sqlhy(), guest_numbers::kVips);
    sle_bh->setText(m_shownNumber);
    // Only the number and the level are set here; the other fields keep what they hold.
    ddlb_1->setCurrentIndex(0);
    sle_hykh->setFocus();
}

void w_vipkh::modify()
{
    // Without a current row nothing happens and the mode stays unchanged, since the check comes
    // before setMode().
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    setMode(Mode::Modifying);
    const dw::DataStore &rows = dw_1->store();
    const auto item = [&](const char *column) { return rows.itemString(row, QString::fromLatin1(column)); };
    // The key is kept apart from the field because update() and the photo window need the number
    // of the stored profile. In the category line below, any value other than kIndividual selects
    // 团体.
    m_key = item("vipbh");
    sle_bh->setText(m_key);
    sle_khmc->setText(item("khmc"));
    (item("lb") == vip_profile::kIndividual ? rb_1 : rb_2)->setChecked(true);
    em_2->setText(dateText(rows.itemDateTime(row, QStringLiteral("csrq")).date()));
    ui::showValue(ddlb_xb, kSexes, item("xb"));
    ui::showValue(ddlb_mc, kEthnicGroups, item("mc"));
    sle_jg->setText(item("jg"));
    sle_sfz->setText(item("sfz"));
    sle_dwmc->setText(item("dwmc"));
    sle_lxdh->setText(item("lxdh"));
    sle_qq->setText(item("qq"));
    sle_email->setText(item("email"));
    sle_dwdz->setText(item("dwdz"));
    sle_jtzz->setText(item("jtzz"));
    sle_ah->setText(item("ah"));
    sle_xf->setText(item("xf"));
    sle_zf->setText(item("zf"));
    sle_hykh->setText(item("hykh"));
    ui::showValue(ddlb_1, kLevels, item("khdj"));
    // The name takes the focus, as the number field is disabled in this mode.
    sle_khmc->setFocus();
}

vip_profile::Profile w_vipkh::typed() const
{
    vip_profile::Profile p;
    p.number = sle_bh->text();
    p.name = sle_khmc->text();
    p.level = ddlb_1->currentText();
    p.category = rb_1->isChecked() ? vip_profile::kIndividual : vip_profile::kGroup;
    p.birth = em_2->date();
    p.sex = ddlb_xb->currentText();
    p.ethnicGroup = ddlb_mc->currentText();
    p.nativePlace = sle_jg->text();
    p.idNumber = sle_sfz->text();
    p.phone = sle_lxdh->text();
    p.qq = sle_qq->text();
    p.email = sle_email->text();
    p.employer = sle_dwmc->text();
    p.employerAddress = sle_dwdz->text();
    p.homeAddress = sle_jtzz->text();
    p.hobbies = sle_ah->text();
    p.usualItems = sle_xf->text();
    p.usualRooms = sle_zf->text();
    p.card = sle_hykh->text();
    // Insert and update both receive the result of asSaved(), not the raw field texts.
    return vip_profile::asSaved(p);
}

void w_vipkh::save()
{
    if (m_mode == Mode::Browse)
        return;
    const vip_profile::Profile profile = typed();
    // A failure keeps the mode and the fields, so that the same save can be tried again.
    Operation op(db::sqlhy(), QStringLiteral("错误"));
    // insert() gives no number when it fails, and the commit is then not attempted. On success the
    // returned number goes into the field, since it may differ from the one shown while typing.
    if (m_mode == Mode::Adding) {
        const std::optional<QString> number = vip_profile::insert(op, profile, m_shownNumber);
        if (!number || !op.commit())
            return;
        sle_bh->setText(*number);
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("生成VIP客户成功!"));
    } else {
        // The row is addressed by m_key, the number read when modify was pressed. As above, a
        // failed update skips the commit.
        if (!vip_profile::update(op, m_key, profile) || !op.commit())
            return;
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("修改VIP客户成功!"));
    }
    // Reached only after a successful commit: the form goes back to browsing and the list is read
    // again to include the change.
    setMode(Mode::Browse);
    retrieveList();
}

void w_vipkh::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    // Name and number are read before the question, so the record named in it is the one removed,
    // whatever the current row is afterwards.
    const QString name = dw_1->store().itemString(row, QStringLiteral("khmc"));
    const QString number = dw_1->store().itemString(row, QStringLiteral("vipbh"));
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("确认删除") + name + QStringLiteral("的记录,并同时进行保存吗?"),
                        msg::Icon::Question, msg::Buttons::YesNo, 2)
        == 1) {
        // The operation lives in this inner block, so it has ended before the list is read again.
        // That reading happens whatever the answer, and also when the removal fails.
        Operation op(db::sqlhy(), QStringLiteral("错误"));
        if (vip_profile::remove(op, number))
            op.commit();
    }
    retrieveList();
}

void w_vipkh::changePhoto()
{
    // m_key belongs to the profile being modified only in this mode; elsewhere it can be empty or
    // left from an earlier edit.
    if (m_mode != Mode::Modifying)
        return;
    windows::openByNameWithParm(QString::fromLatin1(names::w_picxg), m_key);
    // The window's result is read straight after the call, so w_picxg must have set it by the time
    // the call returns. An empty result leaves the displayed photo alone.
    const QByteArray stored = message().powerObjectParm.toByteArray();
    if (!stored.isEmpty())
        photos::show(p_1, stored);
}

// When the number is free, moving the focus makes the event filter run the same test once more.
// When it is taken, the focus stays in the field.
void w_vipkh::numberEntered()
{
    if (numberFree())
        sle_khmc->setFocus();
}

bool w_vipkh::numberFree()
{
    // Only a number typed in new mode is tested: the one new drew is the save's to draw again.
    if (m_mode != Mode::Adding)
        return true;
    const QString number = text::trimSpaces(sle_bh->text());
    // The tests run from cheap to costly: an empty field or the untouched drawn number passes
    // without a query. With 0012 drawn and 0013 typed between spaces, 0013 is looked up.
    if (number.isEmpty() || number == m_shownNumber || !vip_profile::numberTaken(db::sqlhy(), number))
        return true;
    msg::messageBox(QStringLiteral("提示"), vip_profile::kNumberTaken);
    return false;
}

// Looks up the picked guest and copies the data into the fields; nothing is stored until save().
void w_vipkh::takeOver(const QString &guestNumber)
{
    const bool chain = tavrinel().g_lsd == 1;
    if (const auto guest = vip_lookup::takeOver(db::sqlca(), guestNumber, chain ? session::current().g_mdmc : QString()))
        fill(*guest);
    // The employer is not among the values fill() sets, so typing continues there, also when no
    // guest was found.
    sle_dwmc->setFocus();
}

void w_vipkh::fill(const vip_lookup::TakeOver &guest)
{
    sle_khmc->setText(guest.name);
    ui::showValue(ddlb_xb, kSexes, guest.sex);
    em_2->setText(dateText(guest.birth));
    ui::showValue(ddlb_mc, kEthnicGroups, guest.ethnicGroup);
    sle_jg->setText(guest.nativePlace);
    sle_sfz->setText(guest.idNumber);
    sle_jtzz->setText(guest.homeAddress);
    // Usual items and rooms are optional: when the lookup has none, the text already in the field
    // stays. The values above are overwritten even by empty ones.
    if (guest.usualItems)
        sle_xf->setText(*guest.usualItems);
    if (guest.usualRooms)
        sle_zf->setText(*guest.usualRooms);
}
