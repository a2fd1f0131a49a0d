#include "frontdesk/left_luggage/w_trans_check_add.h"

#include "frontdesk/left_luggage/entry_form.h"
#include "frontdesk/left_luggage/luggage_data.h"
#include "frontdesk/left_luggage/names.h"
#include "frontdesk/left_luggage/w_trans_check_print.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

w_trans_check_add::w_trans_check_add(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_trans_check_add), parent)
{
    setWindowTitle(QStringLiteral("增加寄存"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1700), units::toPixelsY(1100));

    st_1 = ui::label(this, "st_1", QStringLiteral("寄存者姓名"), units::rect(60, 60, 330, 60));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(400, 48, 700, 80));
    sle_1->setMaxLength(20);
    st_3 = ui::label(this, "st_3", QStringLiteral("房间号"), units::rect(60, 180, 330, 60));
    sle_2 = ui::make<QLineEdit>(this, "sle_2", units::rect(400, 168, 700, 80));
    sle_2->setMaxLength(16);
    st_2 = ui::label(this, "st_2", QStringLiteral("寄存物品"), units::rect(60, 300, 330, 60));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", units::rect(400, 288, 1200, 480));
    mle_1->setTabChangesFocus(true);
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1", units::rect(400, 820, 500, 64));
    cbx_1->setText(QStringLiteral("打印寄存单"));
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("确认"), this), "cb_1");
    cb_1->place(900, 940, 300, 88);
    cb_1->setAutoDefault(false);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("取消"), this), "cb_2");
    cb_2->place(1280, 940, 300, 88);
    cb_2->setAutoDefault(false);
    cb_2->setCancel(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, mle_1);
    setTabOrder(mle_1, cbx_1);
    setTabOrder(cbx_1, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_trans_check_add::save);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_trans_check_add::onOpen()
{
    skin_loading::load(this, ole_1);
    sle_1->clear();
    mle_1->clear();
    cbx_1->setChecked(true);
    sle_1->setFocus();
}

void w_trans_check_add::save()
{
    const auto fields = luggage::depositFromFields(sle_1->text(), sle_2->text(), mle_1->toPlainText());
    if (const QString *refusal = std::get_if<QString>(&fields)) {
        msg::messageBox(QStringLiteral("提示"), *refusal, msg::Icon::Information);
        return;
    }
    const luggage::Outcome outcome = luggage::store(db::sqlca(), std::get<luggage::Deposit>(fields));
    if (!outcome.done) {
        msg::messageBox(QStringLiteral("错误"), outcome.failure, msg::Icon::Information);
        return;
    }
    if (cbx_1->isChecked())
        windows::openWithParm(new w_trans_check_print, outcome.number);
    closeLater();
}
