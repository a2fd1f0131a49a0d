/*
 * The window where guests are put on the blacklist or taken off it. Two radio buttons choose which
 * guests are listed, two search texts narrow them, and a click on a row picks the guest that the
 * buttons below act on. The pick lives in three places that change together: the trimmed name in
 * sle_3, the number in the hidden sle_4 and the stored name in m_guestName. Every new search drops
 * it, so a change cannot act on a row of an earlier list. After a confirmed change the list is
 * read again, whether the change worked or not.
 */
#include "settings/blacklist/w_blacklist.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/blacklist/blacklist_data.h"
#include "settings/blacklist/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Creates and connects the controls but reads no data; the transaction is set and the first list
// read in onOpen.
w_blacklist::w_blacklist(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_blacklist), parent)
{
    setWindowTitle(QStringLiteral("黑名单管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(3600), units::toPixelsY(2000));

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    // Both radio buttons have gb_1 as parent, which is what makes Qt keep them exclusive.
    rb_1 = ui::make<QRadioButton>(gb_1, "rb_1");
    rb_1->setText(QStringLiteral("黑名单客人"));
    rb_2 = ui::make<QRadioButton>(gb_1, "rb_2");
    rb_2->setText(QStringLiteral("非黑名客人"));
    auto *kinds = new QHBoxLayout(gb_1);
    kinds->addWidget(rb_1);
    kinds->addWidget(rb_2);

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    auto searchText = [this](const char *name, int limitBytes) {
        auto *sle = ui::make<nvo_color_singlelineedit>(gb_2, name);
        sle->setLimit(limitBytes);
        sle->setMinimumWidth(units::toPixelsX(500));
        return sle;
    };
    st_1 = ui::label(gb_2, "st_1", QStringLiteral("客人姓名"));
    sle_1 = searchText("sle_1", blacklist::kNameBytes);
    st_2 = ui::label(gb_2, "st_2", QStringLiteral("证件号码"));
    sle_2 = searchText("sle_2", blacklist::kNumberBytes);
    st_1->setBuddy(sle_1);
    st_2->setBuddy(sle_2);
    auto *texts = new QHBoxLayout(gb_2);
    for (QWidget *control : {static_cast<QWidget *>(st_1), static_cast<QWidget *>(sle_1),
                             static_cast<QWidget *>(st_2), static_cast<QWidget *>(sle_2)})
        texts->addWidget(control);

    auto button = [this](const char *name, const QString &caption) {
        auto *cb = ui::named(new uo_commandbutton(caption, this), name);
        cb->setMinimumWidth(units::toPixelsX(400));
        return cb;
    };
    cb_1 = button("cb_1", QStringLiteral("查找"));

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(blacklist::d_black_list());
    dw_1->setReadOnly(true);

    st_5 = ui::label(this, "st_5", QStringLiteral("当前选择客人"));
    sle_3 = ui::make<nvo_color_singlelineedit>(this, "sle_3");
    sle_3->setDisplayOnly(true);
    sle_4 = ui::make<nvo_color_singlelineedit>(this, "sle_4");
    sle_4->setDisplayOnly(true);
    st_4 = ui::label(this, "st_4", QStringLiteral("理由"));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1");
    ddlb_1->setEditable(true);
    // A typed reason is used for this guest without being added to the offered ones when Enter is
    // pressed.
    ddlb_1->setInsertPolicy(QComboBox::NoInsert);
    ddlb_1->setMinimumWidth(units::toPixelsX(700));
    st_4->setBuddy(ddlb_1);
    cb_2 = button("cb_2", blacklist::kPutOnCaption);
    cb_3 = button("cb_3", blacklist::kTakeOffCaption);
    cb_4 = button("cb_4", QStringLiteral("关　闭"));
    cb_4->setCancel(true);
    ole_1 = ui::named(new ole_skin(this), "ole_1");

    auto *top = new QHBoxLayout;
    top->addWidget(gb_1);
    top->addWidget(gb_2, 1);
    top->addWidget(cb_1);
    auto *bottom = new QHBoxLayout;
    for (QWidget *control : {static_cast<QWidget *>(st_5), static_cast<QWidget *>(sle_3), static_cast<QWidget *>(sle_4),
                             static_cast<QWidget *>(st_4), static_cast<QWidget *>(ddlb_1)})
        bottom->addWidget(control);
    bottom->addStretch();
    for (QWidget *control : {static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_3), static_cast<QWidget *>(cb_4),
                             static_cast<QWidget *>(ole_1)})
        bottom->addWidget(control);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dw_1, 1);
    layout->addLayout(bottom);

    ui::setTabOrder({rb_1, rb_2, sle_1, sle_2, cb_1, dw_1, ddlb_1, cb_2, cb_3, cb_4});

    // `clicked` comes from the user, not from setChecked, so the setChecked in onOpen starts no
    // search and onOpen calls showList itself.
    connect(rb_1, &QRadioButton::clicked, this, [this] { showList(true); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { showList(false); });
    connect(cb_1, &QPushButton::clicked, this, &w_blacklist::search);
    // A changed search text searches once Enter is pressed or the focus leaves it.
    for (nvo_color_singlelineedit *sle : {sle_1, sle_2}) {
        connect(sle, &QLineEdit::editingFinished, this, [this, sle] {
            // editingFinished comes on Enter and again when the focus leaves. Without this test,
            // merely tabbing through an unchanged text would search again and drop the picked
            // guest.
            if (!sle->isModified())
                return;
            // Reset before the search, so that an editingFinished arriving during or after it
            // finds nothing new.
            sle->setModified(false);
            cb_1->click();
        });
    }
    connect(dw_1, &dw::DataWindow::clicked, this, &w_blacklist::pick);
    connect(dw_1, &dw::DataWindow::headerClicked, this, &w_blacklist::forgetGuest);
    connect(cb_2, &QPushButton::clicked, this, &w_blacklist::putOn);
    connect(cb_3, &QPushButton::clicked, this, &w_blacklist::takeOff);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_blacklist::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, nullptr, QStringLiteral("类型")}});
    // Hidden but still in use: it carries the picked guest's number to hasGuest, putOn and
    // takeOff.
    sle_4->hide();
    // Has to come before showList, which retrieves at once.
    dw_1->setTransObject(db::sqlca());
    centre();

    // Checked before showList, because search takes the kind of list from rb_1 and not from
    // showList's argument.
    rb_1->setChecked(true);
    for (nvo_color_singlelineedit *sle : {sle_1, sle_2, sle_3, sle_4})
        sle->clear();
    showList(true);
    fillReasons();
}

// Leaves enabled just the change that fits the listed guests: taking off for the blacklisted, a
// reason and putting on for the others. The argument must agree with rb_1, which search reads; on
// a click Qt has already checked the button.
void w_blacklist::showList(bool blacklisted)
{
    cb_3->setEnabled(blacklisted);
    cb_2->setEnabled(!blacklisted);
    ddlb_1->setEnabled(!blacklisted);
    search();
}

void w_blacklist::fillReasons()
{
    ddlb_1->clear();
    const blacklist::Reasons reasons = blacklist::reasons(db::sqlca());
    ddlb_1->addItems(reasons.names);
    // Adding items to an empty combo box selects the first one. Taking that back makes the user
    // choose a reason instead of confirming one by accident.
    ddlb_1->setCurrentIndex(-1);
    if (reasons.failed)
        msg::messageBox(QStringLiteral("错误"), blacklist::kReasonsUnreadable, msg::Icon::StopSign);
}

// The SELECT is replaced before each retrieve, because its flag and conditions depend on the
// search; the values follow in the definition's argument order.
void w_blacklist::search()
{
    const blacklist::Query query = blacklist::searchQuery({rb_1->isChecked(), sle_1->text(), sle_2->text()});
    dw_1->store().setSqlSelect(query.sql);
    dw_1->retrieve(query.values);
    forgetGuest();
}

// Clears all three parts of the pick; a name left without its number, or the reverse, would mix
// two guests.
void w_blacklist::forgetGuest()
{
    sle_3->clear();
    sle_4->clear();
    m_guestName.clear();
}

// The old pick goes first, so a click that hits no row or no column leaves no guest picked.
void w_blacklist::pick(int row, const QString &column)
{
    forgetGuest();
    if (row <= 0 || column.isEmpty())
        return;
    const dw::DataStore &guests = dw_1->store();
    // Kept with its spaces, since the updates compare it with the stored name; sle_3 gets the
    // trimmed form for reading.
    m_guestName = guests.itemString(row, QStringLiteral("姓名"));
    sle_4->setText(guests.itemString(row, QStringLiteral("客人编号")));
    sle_3->setText(text::trimSpaces(m_guestName));
}

// Needs both number and name, so a guest whose stored name is blank can be neither put on the list
// nor taken off it here.
bool w_blacklist::hasGuest() const
{
    return !text::trimSpaces(sle_3->text()).isEmpty() && !text::trimSpaces(sle_4->text()).isEmpty();
}

void w_blacklist::putOn()
{
    if (!hasGuest())
        return;
    const QString reason = ddlb_1->currentText();
    // Trimmed for this test alone: a reason of nothing but spaces is refused, while any other goes
    // to the database as typed.
    if (text::trimSpaces(reason).isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), blacklist::kReasonMissing);
        return;
    }
    if (msg::messageBox(QStringLiteral("确认"), blacklist::putOnQuestion(sle_3->text(), reason), msg::Icon::Question,
                        msg::Buttons::YesNo, 1)
        != 1)
        return;
    blacklist::putGuestOn(sle_4->text(), m_guestName, reason);
    // Runs after a failure too, because a guest changed on another PC has to be shown as it is now
    // before it is picked again. It also drops the pick, so a second press does nothing until a
    // row is clicked.
    search();
}

// Like putOn but with no reason to ask for. The question shows the trimmed name, while the update
// gets the stored one.
void w_blacklist::takeOff()
{
    if (!hasGuest())
        return;
    if (msg::messageBox(QStringLiteral("确认"), blacklist::takeOffQuestion(sle_3->text()), msg::Icon::Question,
                        msg::Buttons::YesNo, 1)
        != 1)
        return;
    blacklist::takeGuestOff(sle_4->text(), m_guestName);
    search();
}
