#include "frontdesk/settlement/w_lhjz.h"

#include "frontdesk/settlement/joint_split.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/settlement_data.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNoteTitle = QStringLiteral("提示");
constexpr int kSignerLength = 30;

} // namespace

w_lhjz::w_lhjz(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_lhjz), parent)
{
    setWindowTitle(QStringLiteral("联合结帐"));
    resize(units::toPixelsX(1083), units::toPixelsY(1052));

    st_1 = ui::label(this, "st_1", QStringLiteral("现金："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    st_3 = ui::label(this, "st_3", QStringLiteral("银行卡："));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    st_2 = ui::label(this, "st_2", QStringLiteral("签单："));
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    for (QLineEdit *amount : {sle_1, sle_3, sle_2})
        ui::markNumeric(amount);
    st_15 = ui::label(this, "st_15", QStringLiteral("签单单位"));
    ddlb_7 = ui::make<nvo_color_dropdownlist>(this, "ddlb_7");
    st_16 = ui::label(this, "st_16", QStringLiteral("签单人"));
    sle_4 = ui::make<nvo_color_singlelineedit>(this, "sle_4");
    sle_4->setMaxLength(kSignerLength);
    sle_4->clear();  // the kit's design text "none" never shows
    cb_1 = ui::make<QPushButton>(this, "cb_1");
    cb_1->setText(QStringLiteral("确定"));
    cb_2 = ui::make<QPushButton>(this, "cb_2");
    cb_2->setText(QStringLiteral("取消"));
    // Neither button is the default or the cancel button.
    for (QPushButton *button : {cb_1, cb_2})
        button->setAutoDefault(false);
    keepOpenOnEscape();

    auto *fields = new QGridLayout;
    const QList<std::pair<QLabel *, QWidget *>> rows = {{st_1, sle_1}, {st_3, sle_3}, {st_2, sle_2}, {st_15, ddlb_7}, {st_16, sle_4}};
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(rows[i].first, i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, ddlb_7);
    setTabOrder(ddlb_7, sle_4);
    setTabOrder(sle_4, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_lhjz::confirm);
    // Choosing a unit: the first unit whose short name begins with the chosen text is selected.
    connect(ddlb_7, &QComboBox::activated, this, [this] {
        const std::optional<QString> unit = joint_split::unitByShortName(db::sqlca(), ddlb_7->currentText());
        if (unit)
            ui::chooseFirstStartingWith(ddlb_7, *unit);
    });
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_lhjz::onOpen()
{
    m_total = Money::parseOrZero(message().stringParm);
    ddlb_7->clear();
    ddlb_7->addItems(joint_split::readSignUnits(db::sqlca()));
    if (ddlb_7->count() > 0)
        ddlb_7->setCurrentIndex(0);
    sle_1->setText(settlement::plainAmount(m_total));
    sle_2->setText(QStringLiteral("0"));
    sle_3->setText(QStringLiteral("0"));
    sle_1->setFocus();
    sle_1->selectAll();
}

void w_lhjz::confirm()
{
    for (QLineEdit *part : {sle_1, sle_2, sle_3}) {
        if (part->text().trimmed().isEmpty())
            part->setText(QStringLiteral("0"));
    }
    const joint_split::Split split =
        joint_split::splitOf({sle_1->text(), sle_2->text(), sle_3->text(), ddlb_7->currentText(), sle_4->text()}, m_total);
    if (!split.parts) {
        msg::messageBox(kNoteTitle, split.refusal);
        return;
    }
    closeWithReturn(QVariant::fromValue(*split.parts));
}
