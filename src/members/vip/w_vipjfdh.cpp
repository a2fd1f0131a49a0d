#include "members/vip/w_vipjfdh.h"

#include "hotel/session.h"
#include "members/vip/names.h"
#include "members/vip/vip_list_data.h"
#include "members/vip/vip_list_view.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kMargin = 12;
constexpr int kRowHeight = 24;
constexpr int kListWidth = 560;
constexpr int kListHeight = 420;
constexpr int kPanelLeft = kMargin + kListWidth + 12;
constexpr int kPanelWidth = 270;
constexpr int kCaptionWidth = 84;
constexpr int kFieldWidth = 156;
constexpr int kRowStep = 34;
constexpr int kRemarkHeight = 96;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;

// The remark column holds 100 GBK bytes: 50 characters of any kind.
constexpr int kRemarkCharacters = 50;

const QString kInfoTitle = QStringLiteral("提示：");

} // namespace

w_vipjfdh::w_vipjfdh(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_vipjfdh), parent)
{
    setWindowTitle(QStringLiteral("客户积分兑换"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    build();
    place();

    connect(cb_1, &QPushButton::clicked, this, &w_vipjfdh::search);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row) {
        if (row > 0)
            pick(row);
    });
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_vipjfdh::dropPick);
    connect(sle_3, &QLineEdit::textChanged, this, &w_vipjfdh::showAmount);
    connect(sle_4, &QLineEdit::textChanged, this, &w_vipjfdh::showAmount);
    connect(cb_2, &QPushButton::clicked, this, &w_vipjfdh::redeem);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_3);
}

void w_vipjfdh::build()
{
    const auto edit = [this](const char *name) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name);
        field->clear();  // the kit's design text "none" never shows
        return field;
    };
    const auto shown = [&](const char *name) {
        nvo_color_singlelineedit *field = edit(name);
        field->setDisplayOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        return field;
    };
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = ui::make<QPushButton>(this, name);
        b->setText(caption);
        b->setAutoDefault(false);
        return b;
    };

    st_1 = ui::label(this, "st_1", QStringLiteral("按会员卡号\\VIP客户编号\\客户名称查询："));
    sle_1 = edit("sle_1");
    cb_1 = button("cb_1", QStringLiteral("确定"));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    vip_list::showIn(*dw_1);
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setFocusPolicy(Qt::NoFocus);
    st_2 = ui::label(this, "st_2", QStringLiteral("当前积分："));
    sle_2 = shown("sle_2");
    st_4 = ui::label(this, "st_4", QStringLiteral("兑换积分："));
    sle_3 = edit("sle_3");
    st_3 = ui::label(this, "st_3", QStringLiteral("兑换系数："));
    sle_4 = edit("sle_4");
    sle_4->setText(QStringLiteral("1"));
    ui::markNumeric(sle_4);
    st_5 = ui::label(this, "st_5", QStringLiteral("兑换金额："));
    sle_5 = shown("sle_5");
    st_6 = ui::label(this, "st_6", QStringLiteral("说    明："));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    mle_1->setTabChangesFocus(true);
    ui::limitCharacters(mle_1, kRemarkCharacters);

    cb_2 = button("cb_2", QStringLiteral("兑换"));
    cb_3 = button("cb_3", QStringLiteral("退出"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();

    ui::setTabOrder({sle_1, cb_1, dw_1, sle_3, sle_4, mle_1, cb_2, cb_3});
}

void w_vipjfdh::place()
{
    st_1->setGeometry(kMargin, kMargin, 250, kRowHeight);
    sle_1->setGeometry(kMargin + 254, kMargin, 200, kRowHeight);
    cb_1->setGeometry(kMargin + 464, kMargin - 2, 80, kRowHeight + 4);
    const int listTop = kMargin + kRowHeight + 12;
    dw_1->setGeometry(kMargin, listTop, kListWidth, kListHeight);

    const int captionLeft = kPanelLeft + 12;
    const int fieldLeft = captionLeft + kCaptionWidth + 4;
    int y = listTop + 24;
    const std::pair<QLabel *, QWidget *> rows[] = {{st_2, sle_2}, {st_4, sle_3}, {st_3, sle_4}, {st_5, sle_5}, {st_6, mle_1}};
    for (const auto &[caption, field] : rows) {
        caption->setGeometry(captionLeft, y, kCaptionWidth, kRowHeight);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setGeometry(fieldLeft, y, kFieldWidth, field == mle_1 ? kRemarkHeight : kRowHeight);
        y += kRowStep;
    }
    st_6->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const int panelBottom = y - kRowStep + kRemarkHeight + 16;
    gb_1->setGeometry(kPanelLeft, listTop, kPanelWidth, panelBottom - listTop);
    gb_1->lower();

    const int buttonsTop = panelBottom + 20;
    const int buttonsLeft = kPanelLeft + (kPanelWidth - 2 * kButtonWidth - 20) / 2;
    cb_2->setGeometry(buttonsLeft, buttonsTop, kButtonWidth, kButtonHeight);
    cb_3->setGeometry(buttonsLeft + kButtonWidth + 20, buttonsTop, kButtonWidth, kButtonHeight);
    setFixedSize(kPanelLeft + kPanelWidth + kMargin, listTop + kListHeight + kMargin);
}

void w_vipjfdh::onOpen()
{
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlhy());
    load();
    centre();
}

// The list anew, with the card figures; its rows are new, so no customer stays picked.
void w_vipjfdh::load()
{
    dw_1->retrieve();
    dropPick();
}

void w_vipjfdh::search()
{
    load();
    if (const int row = vip_list::find(dw_1->store(), sle_1->text(), false); row > 0) {
        dw_1->scrollToRow(row);
        pick(row);
    }
}

// The row becomes current and its customer is held with the points the list shows.
void w_vipjfdh::pick(int row)
{
    dw_1->setRow(row);
    const dw::DataStore &list = dw_1->store();
    points_redemption::Customer customer;
    customer.number = list.itemString(row, QStringLiteral("vipbh"));
    customer.name = list.itemString(row, QStringLiteral("khmc"));
    customer.card = list.itemString(row, QStringLiteral("hykh"));
    customer.points = list.itemLong(row, QStringLiteral("ljjf"));
    m_picked = customer;
    sle_2->setText(QString::number(customer.points));
    sle_3->setText(QString::number(customer.points));
}

void w_vipjfdh::dropPick()
{
    m_picked.reset();
    sle_2->clear();
    sle_3->clear();
}

void w_vipjfdh::showAmount()
{
    const std::optional<Money> amount = points_redemption::amountFor(sle_3->text(), sle_4->text());
    sle_5->setText(amount ? amount->toPlain() : QString());
}

void w_vipjfdh::redeem()
{
    using namespace points_redemption;
    const std::variant<Redemption, QString> prepared =
        prepare({m_picked, sle_3->text(), sle_4->text(), mle_1->toPlainText(), session::current().login_name});
    if (const QString *refusal = std::get_if<QString>(&prepared)) {
        msg::messageBox(kInfoTitle, *refusal, msg::Icon::Exclamation);
        return;
    }
    const Redemption &r = std::get<Redemption>(prepared);
    const QString question = QStringLiteral("确定为客户“%1”（%2）兑换积分%3，兑换金额%4元吗？")
                                 .arg(r.customer.name, r.customer.number, QString::number(r.points), r.amount.toPlain());
    if (msg::messageBox(QStringLiteral("询问:"), question, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
        return;
    {
        Operation op(db::sqlhy(), QStringLiteral("错误："));
        if (!points_redemption::redeem(op, r) || !op.commit())
            return;
    }
    load();
    msg::messageBox(kInfoTitle, QStringLiteral("兑换积分成功!"));
}
