#include "reports/guests/w_search_user_info.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/guests/guest_detail_data.h"
#include "reports/guests/names.h"
#include "uikit/uo_xpbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

constexpr int kLeft = 8;
constexpr int kTop = 10;
constexpr int kPitch = 25;  // one form row
constexpr int kHeight = 22;
constexpr int kGap = 8;     // between a field and the next label

// Lays out one form row from the left: each label, then its field.
class FormRow {
public:
    FormRow(QWidget *window, int row) : m_window(window), m_y(kTop + row * kPitch) {}

    QLineEdit *pair(const char *labelName, const QString &caption, int labelWidth, const char *fieldName,
                    int fieldWidth, bool editable, QLabel **label = nullptr)
    {
        QLabel *l = ui::label(m_window, labelName, caption, QRect(m_x, m_y + 3, labelWidth, kHeight - 4));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_x += labelWidth + 3;
        auto *field = ui::make<QLineEdit>(m_window, fieldName, QRect(m_x, m_y, fieldWidth, kHeight));
        field->setReadOnly(!editable);
        if (!editable)
            field->setFocusPolicy(Qt::ClickFocus);
        m_x += fieldWidth + kGap;
        if (label)
            *label = l;
        return field;
    }

private:
    QWidget *m_window;
    int m_y;
    int m_x = kLeft;
};

} // namespace

w_search_user_info::w_search_user_info(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_search_user_info), parent)
{
    setWindowTitle(QStringLiteral("客人详细资料"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    const int width = units::toPixelsX(2144);
    const int height = units::toPixelsY(1084);
    setFixedSize(width, height);

    sle_20 = ui::make<QLineEdit>(this, "sle_20", QRect(4, 4, width - 8, height - 8));
    sle_20->setEnabled(false);
    sle_20->setFocusPolicy(Qt::NoFocus);

    FormRow r1(this, 0);
    sle_1 = r1.pair("st_1", QStringLiteral("客人编号"), 52, "sle_1", 80, false);
    sle_2 = r1.pair("st_2", QStringLiteral("姓名"), 28, "sle_2", 80, true);
    sle_3 = r1.pair("st_3", QStringLiteral("性别"), 28, "sle_3", 34, true);
    sle_4 = r1.pair("st_4", QStringLiteral("类型"), 28, "sle_4", 68, false);
    FormRow r2(this, 1);
    sle_5 = r2.pair("st_5", QStringLiteral("民族"), 52, "sle_5", 80, true);
    sle_6 = r2.pair("st_6", QStringLiteral("登记时间"), 52, "sle_6", 128, false);
    sle_7 = r2.pair("st_7", QStringLiteral("方式"), 28, "sle_7", 76, false);
    FormRow r3(this, 2);
    sle_8 = r3.pair("st_8", QStringLiteral("登记服务员"), 64, "sle_8", 68, false);
    sle_9 = r3.pair("st_9", QStringLiteral("证件类型"), 52, "sle_9", 96, true);
    sle_10 = r3.pair("st_10", QStringLiteral("籍贯"), 28, "sle_10", 84, true);
    const int fullWidth = width - kLeft - 64 - 3 - kGap;
    FormRow r4(this, 3);
    sle_11 = r4.pair("st_11", QStringLiteral("证件号码"), 64, "sle_11", fullWidth, true);
    FormRow r5(this, 4);
    sle_12 = r5.pair("st_12", QStringLiteral("住址"), 64, "sle_12", fullWidth, true);
    FormRow r6(this, 5);
    sle_dh = r6.pair("st_21", QStringLiteral("电话"), 64, "sle_dh", 140, true);
    sle_bz = r6.pair("st_22", QStringLiteral("备注"), 64, "sle_bz", fullWidth - 140 - kGap - 64 - 3, true);
    // Rows 8 to 10 leave room at the right for the picture and the two buttons.
    FormRow r7(this, 6);
    sle_21 = r7.pair("st_20", QStringLiteral("协议单位"), 64, "sle_21", 150, false);
    sle_13 = r7.pair("st_13", QStringLiteral("预付款"), 64, "sle_13", 90, false);
    FormRow r8(this, 7);
    sle_14 = r8.pair("st_14", QStringLiteral("签单单位"), 64, "sle_14", 150, false, &st_14);
    sle_15 = r8.pair("st_15", QStringLiteral("具体签单人"), 64, "sle_15", 90, false, &st_15);
    FormRow r9(this, 8);
    sle_16 = r9.pair("st_16", QStringLiteral("离开时间"), 64, "sle_16", 150, false, &st_16);
    sle_17 = r9.pair("st_17", QStringLiteral("离开服务员"), 64, "sle_17", 90, false, &st_17);
    FormRow r10(this, 9);
    sle_18 = r10.pair("st_18", QStringLiteral("黑名原因"), 64, "sle_18", 150, false, &st_18);
    sle_19 = r10.pair("st_19", QStringLiteral("实付款"), 64, "sle_19", 90, false, &st_19);

    const int buttonsLeft = kLeft + 64 + 3 + 150 + kGap + 64 + 3 + 90 + kGap + 4;
    const int buttonWidth = width - buttonsLeft - kGap;
    p_1 = ui::make<QLabel>(this, "p_1", QRect(buttonsLeft + (buttonWidth - 16) / 2, kTop + 7 * kPitch, 16, 16));
    p_1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16, 16));
    cb_1 = new uo_xpbutton(QStringLiteral("保存"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setGeometry(QRect(buttonsLeft, kTop + 7 * kPitch + 20, buttonWidth, kHeight));
    uo_1 = new uo_xpbutton(QStringLiteral("关闭"), this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->setGeometry(QRect(buttonsLeft, kTop + 9 * kPitch, buttonWidth, kHeight));
    sle_20->lower();

    ui::setTabOrder({sle_2, sle_3, sle_5, sle_9, sle_10, sle_11, sle_12, sle_dh, sle_bz, cb_1, uo_1});
    for (QWidget *hidden : std::initializer_list<QWidget *>{sle_14, sle_15, sle_16, sle_17, sle_18, sle_19, st_14, st_15,
                                                           st_16, st_17, st_18, st_19})
        hidden->hide();

    connect(cb_1, &QAbstractButton::clicked, this, &w_search_user_info::save);
    connect(uo_1, &QAbstractButton::clicked, this, &ResponseWindow::closeLater);
}

void w_search_user_info::onOpen()
{
    m_number = message().stringParm;
    if (m_number.isEmpty()) {
        msg::messageBox(guest_detail::kTitle, guest_detail::kEmptyNumber);
        return;
    }
    sle_1->setText(m_number);
    const std::optional<guest_detail::Shown> guest = guest_detail::read(db::sqlca(), m_number);
    if (!guest) {
        msg::messageBox(guest_detail::kTitle, guest_detail::kReadFailed);
        return;
    }
    const guest_detail::Shown &g = *guest;
    sle_2->setText(g.name);
    sle_3->setText(g.sex);
    sle_4->setText(g.guestType);
    sle_5->setText(g.nation);
    sle_6->setText(g.registered);
    sle_7->setText(g.payment);
    sle_14->setText(g.signUnit);
    sle_15->setText(g.signer);
    for (QWidget *field : std::initializer_list<QWidget *>{sle_14, sle_15, st_14, st_15})
        field->setVisible(g.signBill);
    sle_8->setText(g.clerk);
    sle_9->setText(g.idType);
    sle_10->setText(g.nativePlace);
    sle_11->setText(g.idNumber);
    sle_12->setText(g.address);
    sle_21->setText(g.unit);
    sle_dh->setText(g.phone);
    sle_bz->setText(g.remark);
    sle_13->setText(g.deposit);
    sle_16->setText(g.leftAt);
    sle_17->setText(g.leftClerk);
    sle_19->setText(g.paid);
    for (QWidget *field : std::initializer_list<QWidget *>{sle_16, sle_17, sle_19, st_16, st_17, st_19})
        field->setVisible(g.left);
    sle_18->setText(g.reason);
    sle_18->setVisible(g.blacklisted);
    st_18->setVisible(g.blacklisted);
    cb_1->of_enabled(!g.left);
}

void w_search_user_info::save()
{
    const guest_detail::Personal personal{sle_2->text(),  sle_3->text(),  sle_5->text(), sle_9->text(),
                                          sle_10->text(), sle_11->text(), sle_12->text()};
    Operation op(db::sqlca(), guest_detail::kTitle);
    if (!guest_detail::save(op, m_number, personal) || !op.commit(guest_detail::kNotSaved))
        return;
    msg::messageBox(guest_detail::kTitle, guest_detail::kSaved);
}
