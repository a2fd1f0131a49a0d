#include "members/onecard/card_form.h"

#include "members/onecard/card_issue_data.h"
#include "platform/controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CardForm::CardForm(const QString &windowName, Mode mode, QWidget *parent) : w_renskin(windowName, parent), m_mode(mode)
{
    cb_1 = ui::make<QPushButton>(this, "cb_1");
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    cb_2 = ui::make<QPushButton>(this, "cb_2");
    cb_3 = ui::make<QPushButton>(this, "cb_3");
    cb_4 = ui::make<QPushButton>(this, "cb_4");
    cb_5 = ui::make<QPushButton>(this, "cb_5");
    cb_6 = ui::make<QPushButton>(this, "cb_6");
    cb_7 = ui::make<QPushButton>(this, "cb_7");
    cb_8 = ui::make<QPushButton>(this, "cb_8");
    cb_9 = ui::make<QPushButton>(this, "cb_9");
    cb_10 = ui::make<QPushButton>(this, "cb_10");
    cb_11 = ui::make<QPushButton>(this, "cb_11");
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    ddlb_3 = ui::make<QComboBox>(this, "ddlb_3");
    ddlb_2 = ui::make<QComboBox>(this, "ddlb_2");
    em_3 = ui::make<QLineEdit>(this, "em_3");
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    ddlb_4 = ui::make<QComboBox>(this, "ddlb_4");
    em_1 = ui::make<QLineEdit>(this, "em_1");
    em_2 = ui::make<QLineEdit>(this, "em_2");
    cb_12 = ui::make<QPushButton>(this, "cb_12");
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    cb_15 = ui::make<QPushButton>(this, "cb_15");
    cb_16 = ui::make<QPushButton>(this, "cb_16");
    cb_17 = ui::make<QPushButton>(this, "cb_17");
    cb_18 = ui::make<QPushButton>(this, "cb_18");
    sle_4 = ui::make<QLineEdit>(this, "sle_4");
    sle_5 = ui::make<QLineEdit>(this, "sle_5");
    sle_cs = ui::make<QLineEdit>(this, "sle_cs");
    sle_sb = ui::make<QLineEdit>(this, "sle_sb");
    cb_13 = ui::make<QPushButton>(this, "cb_13");
    cb_14 = ui::make<QPushButton>(this, "cb_14");
    st_1 = ui::label(this, "st_1", QString());
}

void CardForm::onOpen()
{
    w_renskin::onOpen();
}

bool CardForm::eventFilter(QObject *watched, QEvent *event)
{
    return w_renskin::eventFilter(watched, event);
}

void CardForm::wf_clicked() {}

std::optional<card_issue::CardFacts> CardForm::typedFacts()
{
    return std::nullopt;
}
