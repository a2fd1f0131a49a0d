/*
 * Shows the shift hand-over dialog, fills it on opening and passes what the two operators entered
 * to operation_turn::commit. The constructor creates the controls, then positions them, then
 * connects the buttons; the later steps use the pointers that build() sets. onOpen takes one
 * reading of names and amounts from operation_turn::open and puts it into the fields, and handOver
 * reads those same fields back, so commit receives the amounts as they stand on the screen.
 * Passwords and amounts are not judged here: commit answers with an After value, which handOver
 * turns into focus, clearing, disabling or closing.
 */
#include "finance/shift/w_operation_turn.h"

#include "finance/shift/names.h"
#include "finance/shift/operation_turn_model.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Colours as long values (blue * 65536 + green * 256 + red).
constexpr long kRed = 255L;

// The money values of the settings rows 2 to 7; the window retrieves them and shows nothing of them.
const dw::Definition &dw_money()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for later windows too.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_money"))
            .select(QStringLiteral("SELECT 编号, 金币值 FROM 系统设置表 WHERE 编号 BETWEEN 2 AND 7 ORDER BY 编号"))
            .column(dw::Column(QStringLiteral("编号"), dw::Type::Long))
            .column(dw::Column(QStringLiteral("金币值"), dw::Type::Decimal));
    return d;
}

// The receiving operators' list: opened empty, it says why instead.
class ReceiverList : public nvo_color_dropdownlist {
public:
    using nvo_color_dropdownlist::nvo_color_dropdownlist;

    void showPopup() override
    {
        // QComboBox's own showPopup returns at once when there are no entries, so a click on an
        // empty list would give the operator no answer.
        if (count() == 0) {
            msg::messageBox(operation_turn::kNoReceiversTitle, operation_turn::kNoReceivers, msg::Icon::Information);
            return;
        }
        nvo_color_dropdownlist::showPopup();
    }
};

} // namespace

w_operation_turn::w_operation_turn(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_operation_turn), parent)
{
    setWindowTitle(QStringLiteral("交接班"));
    // setWindowFlags replaces the whole set, so the title bar has just what is listed: title,
    // system menu and close button, with no minimise or maximise. It also hides a visible widget,
    // which is harmless here because the window has not been shown yet.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    build();
    layOut();
    // The connections must follow build(): the header gives the control pointers no initial value.
    // Passing this as context drops each connection when the window is destroyed.
    connect(cb_1, &QPushButton::clicked, this, &w_operation_turn::handOver);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_3, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_operation_turn_mx)); });
    connect(cb_4, &QPushButton::clicked, this, [] { windows::openByName(QString::fromLatin1(names::w_printmx)); });
    ui::limitCharacters(mle_1, operation_turn::kRemarksCharacters);
}

// Creates every control as a child of the window and assigns every pointer member; nothing may
// touch those members earlier. Positions are left to layOut().
void w_operation_turn::build()
{
    tab_1 = ui::make<QTabWidget>(this, "tab_1");
    tab_1->setFocusPolicy(Qt::NoFocus);

    st_1 = ui::label(this, "st_1", QStringLiteral("交班操作员"));
    st_2 = ui::label(this, "st_2", QStringLiteral("交班操作员密码"));
    st_3 = ui::label(this, "st_3", QStringLiteral("接班操作员"));
    st_6 = ui::label(this, "st_6", QStringLiteral("接班操作员密码"));
    st_7 = ui::label(this, "st_7", QStringLiteral("移交预付押金款"));
    st_8 = ui::label(this, "st_8", QStringLiteral("移交现金营业款"));
    st_9 = ui::label(this, "st_9", QStringLiteral("冲帐金额"));
    st_10 = ui::label(this, "st_10", QStringLiteral("合计移交总额"));
    st_11 = ui::label(this, "st_11", QStringLiteral("移交时其它情况"));

    // The pointer is taken by reference, so the helper fills the member itself. Fields made this
    // way take no focus and are therefore missing from the tab order.
    const auto display = [this](nvo_color_singlelineedit *&sle, const char *name, bool rightAligned) {
        sle = ui::make<nvo_color_singlelineedit>(this, name);
        sle->setDisplayOnly(true);
        sle->setFocusPolicy(Qt::NoFocus);
        if (rightAligned)
            sle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto password = [this](nvo_color_singlelineedit *&sle, const char *name) {
        sle = ui::make<nvo_color_singlelineedit>(this, name);
        ui::makePasswordField(sle);
    };
    display(sle_1, "sle_1", false);
    password(sle_2, "sle_2");
    // The member has the base type, but showPopup is virtual in QComboBox, so the override in
    // ReceiverList still answers when the list is opened.
    ddlb_1 = ui::make<ReceiverList>(this, "ddlb_1");
    ddlb_1->setEditable(false);
    password(sle_3, "sle_3");
    display(sle_4, "sle_4", true);
    display(sle_5, "sle_5", true);
    // Read-only like the other amounts, but a plain QLineEdit that keeps its focus, which is why
    // the tab order can include it.
    sle_7 = ui::make<QLineEdit>(this, "sle_7");
    sle_7->setReadOnly(true);
    display(sle_6, "sle_6", true);
    sle_6->setTextColor(kRed);
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without this, Tab would insert a tab character into the remarks instead of moving on to the
    // first password.
    mle_1->setTabChangesFocus(true);

    const auto information = [this](QLabel *&st, const char *name, const QString &text) {
        st = ui::label(this, name, text);
        ui::setTextColour(st, QColor(0, 0, 255));
        QFont underlined = st->font();
        underlined.setUnderline(true);
        st->setFont(underlined);
    };
    information(st_13, "st_13", QStringLiteral("⊙为防止误操作，双方需先确认移交金额完全正确后，再输入口令完成交接"));
    // This sentence runs on into st_5, which layOut() indents from 80 to 150 units; a change to
    // one text has to fit the other.
    information(st_4, "st_4", QStringLiteral("⊙如果金额数据不正确，在双方同意的情况下可以使用财务管理中的金额冲"));
    information(st_5, "st_5", QStringLiteral("帐功能进行更改"));

    cb_3 = ui::named(new QPushButton(QStringLiteral("期内发生额明细(&P)"), this), "cb_3");
    cb_4 = ui::named(new QPushButton(QStringLiteral("打印交班明细"), this), "cb_4");
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("交接(&Y)"), this), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("取消(&N)"), this), "cb_2");
    cb_2->setCancel(true);
    ui::setTypeSize({cb_1, cb_2}, 9);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // With auto-default off, Enter in a password field does not pick one of these buttons through
    // the dialog's auto-default rule.
    for (QPushButton *button : {static_cast<QPushButton *>(cb_1), static_cast<QPushButton *>(cb_2), cb_3, cb_4})
        button->setAutoDefault(false);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(dw_money());
    dw_1->hide();
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_operation_turn::layOut()
{
    resize(units::toPixelsX(2400), units::toPixelsY(1420));
    tab_1->setGeometry(units::rect(18, 16, 2364, 1390));
    st_1->setGeometry(units::rect(80, 90, 420, 72));
    sle_1->setGeometry(units::rect(510, 80, 620, 88));
    st_2->setGeometry(units::rect(1190, 90, 500, 72));
    sle_2->setGeometry(units::rect(1700, 80, 600, 88));
    st_3->setGeometry(units::rect(80, 210, 420, 72));
    ddlb_1->setGeometry(units::rect(510, 200, 620, 400));
    // The height of 400 units above does not last: the closed list takes the height of sle_1 (88
    // units), so the two fields match.
    ddlb_1->resize(ddlb_1->width(), sle_1->height());
    st_6->setGeometry(units::rect(1190, 210, 500, 72));
    sle_3->setGeometry(units::rect(1700, 200, 600, 88));
    st_7->setGeometry(units::rect(80, 330, 700, 72));
    st_8->setGeometry(units::rect(820, 330, 700, 72));
    st_9->setGeometry(units::rect(1560, 330, 740, 72));
    sle_4->setGeometry(units::rect(80, 410, 700, 88));
    sle_5->setGeometry(units::rect(820, 410, 700, 88));
    sle_7->setGeometry(units::rect(1560, 410, 740, 88));
    st_10->setGeometry(units::rect(80, 550, 420, 72));
    sle_6->setGeometry(units::rect(510, 540, 1790, 88));
    st_11->setGeometry(units::rect(80, 670, 420, 72));
    mle_1->setGeometry(units::rect(510, 660, 1790, 260));
    st_13->setGeometry(units::rect(80, 950, 2220, 72));
    st_4->setGeometry(units::rect(80, 1030, 2220, 72));
    st_5->setGeometry(units::rect(150, 1100, 2150, 72));
    cb_3->setGeometry(units::rect(80, 1230, 560, 108));
    cb_4->setGeometry(units::rect(680, 1230, 500, 108));
    cb_1->place(1300, 1230, 440, 100);
    cb_2->place(1860, 1230, 440, 100);
    dw_1->setGeometry(units::rect(80, 1500, 200, 100));  // below the visible area
    ole_1->setGeometry(units::rect(300, 1500, 146, 128));
    // The fields are siblings of the tab control, not children of a page, so it has to lie at the
    // bottom of the stacking order or it could cover them.
    tab_1->lower();
    // The keyboard path runs from receiver to remarks, then through both passwords to the
    // hand-over button.
    ui::setTabOrder({ddlb_1, mle_1, sle_2, sle_3, cb_1, sle_7, cb_2, cb_3, cb_4});
}

void w_operation_turn::onOpen()
{
    ole_1->hide();
    skin_loading::loadShort(this, ole_1);
    // Emptied before the read, so the amounts stay blank if the receivers cannot be read and the
    // window closes. The element type is spelled out because the list mixes two pointer types.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{sle_2, sle_3, sle_4, sle_5, sle_7, sle_6})
        edit->clear();
    mle_1->clear();

    Transaction &sqlca = db::sqlca();
    const operation_turn::Opening shown = operation_turn::open(sqlca);
    sle_1->setText(shown.handing);
    ddlb_1->setFocus();
    ddlb_1->clear();
    if (shown.receiversFailed) {
        msg::messageBox(operation_turn::kReceiversFailedTitle, operation_turn::kReceiversFailed, msg::Icon::StopSign);
        closeLater();
        return;
    }
    ddlb_1->addItems(shown.receivers);
    // Adding items to an empty combo box selects the first one. Taking that back leaves
    // currentText() empty until a receiver is deliberately chosen.
    ddlb_1->setCurrentIndex(-1);

    dw_1->hide();
    dw_1->setTransObject(sqlca);
    dw_1->retrieve();

    sle_4->setText(shown.deposits);
    sle_5->setText(shown.takings);
    sle_7->setText(shown.corrections);
    sle_6->setText(shown.total);
    mle_1->clear();
    ddlb_1->setFocus();
}

void w_operation_turn::handOver()
{
    // Designated initialisers must keep the order in which Entry declares its members. The amounts
    // travel as the displayed text, and the passwords exactly as typed.
    const operation_turn::Entry entry{
        .receiver = ddlb_1->currentText(),
        .handingPassword = sle_2->text(),
        .receivingPassword = sle_3->text(),
        .deposits = sle_4->text(),
        .takings = sle_5->text(),
        .total = sle_6->text(),
        .corrections = sle_7->text(),
        .remarks = mle_1->toPlainText(),
    };
    // A retry clears only the password concerned and keeps the other entries, while Declined
    // clears both and goes back to the receiver. After Disable the window stays open, and nothing
    // in this class enables the button again. Closed and Ended are treated alike here.
    switch (operation_turn::commit(entry)) {
    case operation_turn::After::Nothing:
        break;
    case operation_turn::After::Disable:
        cb_1->setEnabled(false);
        break;
    case operation_turn::After::RetryHanding:
        sle_2->setFocus();
        sle_2->clear();
        break;
    case operation_turn::After::RetryReceiving:
        sle_3->setFocus();
        sle_3->clear();
        break;
    case operation_turn::After::Declined:
        sle_2->clear();
        sle_3->clear();
        ddlb_1->setFocus();
        break;
    case operation_turn::After::Closed:
    case operation_turn::After::Ended:
        closeLater();
        break;
    }
}
