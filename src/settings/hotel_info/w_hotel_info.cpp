/*
 * Builds the dialog for the hotel's details, fills it and writes it back. Opening the window
 * clicks cb_3, whose handler load() takes name and area from the global application state and the
 * rest from hotel_info::read. save() goes the other way: it gathers the controls into a Details,
 * hands it to hotel_info::save and closes the window when that succeeds. The star grade travels as
 * a number from 0 to 5, which load() turns into a checked radio button and checkedStars() turns
 * back.
 */
#include "settings/hotel_info/w_hotel_info.h"

#include "platform/controls.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/hotel_info/hotel_info_data.h"
#include "settings/hotel_info/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

w_hotel_info::w_hotel_info(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_hotel_info), parent)
{
    setWindowTitle(QStringLiteral("修改酒店详细资料"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *fields = new QGridLayout;
    int line = 0;
    // Puts one label and its field on the next grid row. `line` is captured by reference and
    // advanced here, so the order of the calls below is the order of the rows on screen.
    auto caption = [&](const char *name, const QString &text, QWidget *field) {
        QLabel *st = ui::label(this, name, text);
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        st->setBuddy(field);
        fields->addWidget(st, line, 0);
        fields->addWidget(field, line, 1);
        ++line;
        return st;
    };
    auto edit = [this](const char *name, int limitBytes) {
        auto *sle = ui::make<nvo_color_singlelineedit>(this, name);
        sle->setLimit(limitBytes);
        return sle;
    };
    auto mask = [this](const char *name, const QString &pattern) {
        auto *em = ui::make<nvo_color_editmask>(this, name);
        em->setMask(nvo_color_editmask::MaskType::String, pattern);
        return em;
    };
    sle_1 = edit("sle_1", hotel_info::kNameBytes);
    st_1 = caption("st_1", QStringLiteral("酒店名称："), sle_1);
    sle_2 = edit("sle_2", hotel_info::kAreaBytes);
    st_3 = caption("st_3", QStringLiteral("省市地区："), sle_2);
    sle_3 = edit("sle_3", hotel_info::kLegalBytes);
    st_10 = caption("st_10", QStringLiteral("法人代表："), sle_3);
    sle_4 = edit("sle_4", hotel_info::kAddressBytes);
    st_2 = caption("st_2", QStringLiteral("详细地址："), sle_4);
    em_1 = mask("em_1", QStringLiteral("######"));
    em_1->setAutoSkip(true);
    st_8 = caption("st_8", QStringLiteral("邮政编码："), em_1);
    em_2 = mask("em_2", QString());
    st_4 = caption("st_4", QStringLiteral("电话号码："), em_2);
    em_3 = mask("em_3", QString());
    st_5 = caption("st_5", QStringLiteral("传真号码："), em_3);
    sle_5 = edit("sle_5", hotel_info::kEmailBytes);
    st_7 = caption("st_7", QStringLiteral("电子信箱："), sle_5);
    sle_6 = edit("sle_6", hotel_info::kWebPageBytes);
    st_6 = caption("st_6", QStringLiteral("公司主页："), sle_6);
    fields->setColumnMinimumWidth(1, units::toPixelsX(1500));

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setTitle(QStringLiteral("酒店星级"));
    auto *stars = new QHBoxLayout(gb_1);
    auto star = [this, stars](const char *name, const QString &text) {
        // The shared parent gb_1 makes the radio buttons one exclusive group: checking one
        // unchecks the others, which load() and checkedStars() rely on.
        auto *rb = ui::make<QRadioButton>(gb_1, name);
        rb->setText(text);
        stars->addWidget(rb);
        return rb;
    };
    rb_1 = star("rb_1", QStringLiteral("★"));
    rb_2 = star("rb_2", QStringLiteral("★★"));
    rb_3 = star("rb_3", QStringLiteral("★★★"));
    rb_4 = star("rb_4", QStringLiteral("★★★★"));
    rb_5 = star("rb_5", QStringLiteral("★★★★★"));
    rb_6 = star("rb_6", QStringLiteral("其它"));
    stars->addStretch();

    cb_3 = ui::make<QPushButton>(this, "cb_3");
    cb_3->setText(QStringLiteral("load"));
    cb_1 = ui::named(new uo_imflatbutton(QStringLiteral("保存"), this), "cb_1");
    cb_1->setDefault(true);
    cb_2 = ui::named(new uo_imflatbutton(QStringLiteral("关闭"), this), "cb_2");
    cb_2->setCancel(true);
    for (uo_imflatbutton *button : {cb_1, cb_2})
        button->setMinimumSize(units::toPixelsX(uo_imflatbutton::kDefaultWidth),
                               units::toPixelsY(uo_imflatbutton::kDefaultHeight));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_3);
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);

    auto *outer = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(fields);
    outer->addWidget(gb_1);
    outer->addLayout(buttons);

    // Enter presses 保存 alone, whatever button holds the focus.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // cb_3 is left out of the chain because load() hides it as soon as the window opens.
    ui::setTabOrder(
        {sle_1, sle_2, sle_3, sle_4, em_1, em_2, em_3, sle_5, sle_6, rb_1, rb_2, rb_3, rb_4, rb_5, rb_6, cb_1, cb_2});

    connect(cb_3, &QPushButton::clicked, this, &w_hotel_info::load);
    connect(cb_1, &QPushButton::clicked, this, &w_hotel_info::save);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_hotel_info::onOpen()
{
    // click() emits clicked at once, so load() has run by the time this returns.
    cb_3->click();
}

void w_hotel_info::load()
{
    cb_3->hide();
    const ApplicationState &g = tavrinel();
    sle_1->setText(g.hotel_name);
    sle_2->setText(g.hotel_area);
    // Name and area come from the application state; everything else is blanked before the read.
    // If the read fails, the window shows those two values, empty fields and "其它" instead of a
    // mixture with earlier content.
    for (nvo_color_singlelineedit *sle : {sle_3, sle_4, sle_5, sle_6})
        sle->clear();
    for (nvo_color_editmask *em : {em_1, em_2, em_3})
        em->setText(QString());
    rb_6->setChecked(true);

    // An empty result means that the read failed. The message is shown and the window stays open
    // with the blanked fields.
    const std::optional<hotel_info::Details> details = hotel_info::read(db::sqlca());
    if (!details) {
        msg::messageBox(QStringLiteral("错误"), hotel_info::kReadFailed, msg::Icon::StopSign);
        return;
    }
    sle_3->setText(details->legal);
    sle_4->setText(details->address);
    em_1->setText(details->postcode);
    em_2->setText(details->phone);
    em_3->setText(details->fax);
    sle_5->setText(details->email);
    sle_6->setText(details->webPage);
    // The grade is the index: 0 picks rb_6 ("其它"), 3 picks rb_3. The table has six entries, so
    // stars must lie between 0 and 5.
    QRadioButton *byGrade[] = {rb_6, rb_1, rb_2, rb_3, rb_4, rb_5};
    byGrade[details->stars]->setChecked(true);
}

// The reverse of the table in load(): with rb_4 checked the loop stops at i = 3 and returns 4.
// rb_6 is not in the list, so "其它" and no checked button both give 0.
int w_hotel_info::checkedStars() const
{
    const QRadioButton *grades[] = {rb_1, rb_2, rb_3, rb_4, rb_5};
    for (int i = 0; i < 5; ++i) {
        if (grades[i]->isChecked())
            return i + 1;
    }
    return 0;
}

void w_hotel_info::save()
{
    hotel_info::Details details;
    details.legal = sle_3->text();
    details.address = sle_4->text();
    details.postcode = em_1->text();
    details.phone = em_2->text();
    details.fax = em_3->text();
    details.email = sle_5->text();
    details.webPage = sle_6->text();
    details.stars = checkedStars();
    // Name and area are passed beside the Details, just as load() takes them from another source
    // than the row.
    const auto stored = hotel_info::save(sle_1->text(), sle_2->text(), details);
    // Without a stored result the window stays open and keeps what was typed, so the user can try
    // again.
    if (!stored)
        return;
    msg::messageBox(QStringLiteral("提示"), hotel_info::kSaved);
    // Uses the identity that hotel_info::save returned, not the text in the edits.
    hotel_info::showIdentity(*stored);
    // Closes by the same route as a click on "关闭".
    cb_2->click();
}
