#include "frontdesk/registration/w_trans_registerxg.h"

#include "frontdesk/registration/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using registration_form::Edition;

namespace {

const QString kCasualGuest = QStringLiteral("散客");

const Edition &changeEdition()
{
    static const Edition e = [] {
        Edition made;
        made.windowName = names::w_trans_registerxg;
        made.title = QStringLiteral("修改登记");
        made.idCheckFillsOrigin = true;
        made.guestTypeShownOnly = true;
        made.hiddenAtOpen = {QStringLiteral("st_1"), QStringLiteral("cb_4")};
        made.captions = registration_form::chineseCaptions();
        made.captions.insert({
            {"cb_4", QStringLiteral("...")},
            {"st_17", QStringLiteral("职    业")},
            {"st_2", QStringLiteral("籍    贯")},
            {"st_8", QStringLiteral("住    址")},
            {"st_18", QStringLiteral("从何处")},
            {"st_19", QStringLiteral("到何处")},
            {"st_20", QStringLiteral("来此事由")},
            {"cb_1", QStringLiteral("确定")},
            {"cb_2", QStringLiteral("重置")},
            {"cb_3", QStringLiteral("取消")},
        });
        return made;
    }();
    return e;
}

// Shows a loaded value in a list. A list the operator cannot type into gets the value as an
// entry when it has none showing it, so that the save does not store it empty.
void showLoaded(QComboBox *list, const QString &value)
{
    if (list->isEditable()) {
        list->setEditText(value);
        return;
    }
    int index = registration_form::itemShowing([list] {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }(), value);
    if (index < 0 && !text::trimSpaces(value).isEmpty()) {
        list->addItem(value);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

} // namespace

w_trans_registerxg::w_trans_registerxg(QWidget *parent)
    : RegistrationWindow(changeEdition(), parent)
{
    sle_bh = ui::make<QLineEdit>(gb_1, "sle_bh");
    cb_4 = ui::make<QPushButton>(gb_1, "cb_4");
    cb_4->setText(edition().caption(QStringLiteral("cb_4")));
    cb_4->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ddlb_1->setEnabled(false);
    for (QLabel *blue : {st_3, st_4, st_15}) {
        QPalette palette = blue->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        blue->setPalette(palette);
    }

    // The guest number is typed where the number the next save would take stands.
    placeForm({{"sle_bh", 416, 188, 439, 92, "st_11"}},
              {QStringLiteral("sle_2"), QStringLiteral("cb_4"), QStringLiteral("sle_bh"), QStringLiteral("em_1"),
               QStringLiteral("ddlb_3"), QStringLiteral("sle_7"), QStringLiteral("ddlb_5"), QStringLiteral("ddlb_4"),
               QStringLiteral("sle_6"), QStringLiteral("em_2"), QStringLiteral("sle_4"), QStringLiteral("sle_5"),
               QStringLiteral("ddlb_6"), QStringLiteral("sle_3"), QStringLiteral("ddlb_1"), QStringLiteral("ddlb_ywy"),
               QStringLiteral("ddlb_8"), QStringLiteral("ddlb_7"), QStringLiteral("sle_1"), QStringLiteral("cb_1"),
               QStringLiteral("ddlb_2"), QStringLiteral("cb_2"), QStringLiteral("cb_3")});

    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_registerxg::lookUp);
    connect(cb_4, &QPushButton::clicked, this, [this] {
        windows::openByNameWithParm(QString::fromLatin1(names::w_krls), earlier_guests::formParm(this));
    });
    connect(rb_4, &QRadioButton::clicked, this, &w_trans_registerxg::hideSignBill);
    connect(rb_5, &QRadioButton::clicked, this, &w_trans_registerxg::hideSignBill);
}

void w_trans_registerxg::onOpen()
{
    RegistrationWindow::onOpen();
    ddlb_8->setCurrentIndex(ddlb_8->findText(kCasualGuest));
    sle_bh->setFocus();
}

void w_trans_registerxg::lookUp()
{
    const std::optional<registration_change::Loaded> guest = registration_change::load(db::sqlca(), sle_bh->text());
    if (!guest) {
        msg::messageBox(QStringLiteral("提示"), registration_change::kNotFoundText);
        // The guest shown before is no longer the number's: the form goes back to its defaults
        // and nobody is loaded, so no save writes one guest's corrections under another number.
        if (m_loaded) {
            m_loaded.reset();
            reset();
        }
        sle_bh->setFocus();
        sle_bh->selectAll();
        return;
    }
    showGuest(*guest);
    m_loaded = guest;
}

void w_trans_registerxg::showGuest(const registration_change::Loaded &guest)
{
    sle_2->setText(guest.name);
    showLoaded(ddlb_2, guest.contractUnit);
    showLoaded(ddlb_4, guest.ethnicGroup);
    sle_6->setText(guest.nativePlace);
    showLoaded(ddlb_5, guest.occupation);
    sle_4->setText(guest.from);
    sle_5->setText(guest.to);
    showLoaded(ddlb_6, guest.purpose);
    em_1->setText(guest.companions);
    showLoaded(ddlb_1, guest.guestType);
    showLoaded(ddlb_3, guest.documentType);
    sle_7->setText(guest.documentNumber);
    sle_3->setText(guest.address);
    showLoaded(ddlb_7, guest.signBillUnit);
    sle_1->setText(guest.signer);
    showLoaded(ddlb_8, guest.category);
    em_2->setText(dateText(guest.birth));
    (guest.male ? rb_1 : rb_2)->setChecked(true);
    // Checked without their clicked: the sign-bill fields keep their enabled state.
    // Nothing of the guest shown before stays. A cheque or bank-card guest keeps his payment kind
    // on its hidden button until the operator picks cash or sign bill; a salesperson who is no
    // longer listed shows none.
    switch (guest.payment) {
    case registration_form::SignBill: rb_7->setChecked(true); break;
    case registration_form::Cheque: rb_4->setChecked(true); break;
    case registration_form::BankCard: rb_5->setChecked(true); break;
    default: rb_3->setChecked(true); break;
    }
    if (guest.salesperson == registration::kNoSalesperson) {
        showLoaded(ddlb_ywy, registration::kNoSalesperson);
    } else {
        const std::optional<QString> name = registration_change::salespersonName(db::sqlca(), guest.salesperson);
        showLoaded(ddlb_ywy, name.value_or(QString()));
    }
}

void w_trans_registerxg::save()
{
    // Only a loaded guest is changed: the number field alone names nobody.
    if (!m_loaded) {
        msg::messageBox(QStringLiteral("提示"), registration_change::kNotFoundText);
        sle_bh->setFocus();
        sle_bh->selectAll();
        return;
    }
    const registration::Guest guest = registration_form::guestOf(form(), QString());
    std::optional<registration::Refusal> refusal = registration::missingFields(guest);
    if (!refusal)
        refusal = registration::blacklisted(db::sqlca(), guest);
    if (refusal) {
        msg::messageBox(refusal->title, refusal->text, refusal->stopIcon ? msg::Icon::StopSign : msg::Icon::Information);
        return;
    }
    // A failure has been reported and rolled back: the window stays open with the corrections.
    if (registration_change::saveChange(*m_loaded, guest))
        closeLater();
}

void w_trans_registerxg::fillPersonalData(const earlier_guests::PersonalData &guest)
{
    showPersonalData(guest);
}

void w_trans_registerxg::hideSignBill()
{
    for (QWidget *control : {static_cast<QWidget *>(ddlb_7), static_cast<QWidget *>(st_15),
                             static_cast<QWidget *>(st_16), static_cast<QWidget *>(sle_1)})
        control->hide();
}
