#include "frontdesk/vouchers/w_gprint.h"

#include "frontdesk/vouchers/names.h"
#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kRoomFee = QStringLiteral("t_kff");
const QString kTelephoneFee = QStringLiteral("t_dhf");
const QString kDiningFee = QStringLiteral("t_cyf");
const QString kSundryFee = QStringLiteral("t_zf");
const QString kTotalText = QStringLiteral("t_je");                    // dw_list_leave61
const QString kTotalColumn = QStringLiteral("客人信息表_实付款");  // dw_list_leave6

} // namespace

bool vouchers::mayChangePrintedAmounts()
{
    return session::current().g_xgfj == 1;
}

w_gprint::w_gprint(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_gprint), parent)
{
    setWindowTitle(QStringLiteral("改打印费用"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(946), units::toPixelsY(936));

    st_1 = ui::label(this, "st_1", QStringLiteral("客 房 费："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    st_2 = ui::label(this, "st_2", QStringLiteral("电 话 费："));
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    st_3 = ui::label(this, "st_3", QStringLiteral("餐 饮 费："));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    st_4 = ui::label(this, "st_4", QStringLiteral("杂   费："));
    sle_4 = ui::make<QLineEdit>(this, "sle_4");
    cb_1 = ui::make<QPushButton>(this, "cb_1");
    cb_1->setText(QStringLiteral("确定"));
    cb_2 = ui::make<QPushButton>(this, "cb_2");
    cb_2->setText(QStringLiteral("退出"));

    // The design's places: the fields at x 398 under each other, each caption at x 87 on its
    // field's line and as wide as the room up to it; the buttons under them.
    const QList<std::pair<QLabel *, QLineEdit *>> rows{{st_1, sle_1}, {st_2, sle_2}, {st_3, sle_3}, {st_4, sle_4}};
    for (int i = 0; i < rows.size(); ++i) {
        const int y = 52 + i * 168;
        rows[i].first->setGeometry(units::rect(87, y, 398 - 87, 104));
        rows[i].second->setGeometry(units::rect(398, y, 457, 104));
    }
    cb_1->setGeometry(units::rect(91, 708, 270, 104));
    cb_2->setGeometry(units::rect(517, 708, 270, 104));
    ui::setTabOrder({sle_1, sle_2, sle_3, sle_4, cb_1, cb_2});

    connect(cb_1, &QPushButton::clicked, this, &w_gprint::writeBack);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_gprint::onOpen()
{
    m_parm = message().powerObjectParm.value<str_gprint_parm>();
    if (!m_parm.voucher)
        return;
    sle_1->setText(m_parm.voucher->text(kRoomFee));
    sle_2->setText(m_parm.voucher->text(kTelephoneFee));
    sle_3->setText(m_parm.voucher->text(kDiningFee));
    sle_4->setText(m_parm.voucher->text(kSundryFee));
}

void w_gprint::writeBack()
{
    dw::DataStore *voucher = m_parm.voucher.data();
    if (!vouchers::mayChangePrintedAmounts()) {
        msg::messageBox(vouchers::kNoPrintedAmountRightTitle, vouchers::kNoPrintedAmountRight);
        closeLater();
        return;
    }
    if (!voucher) {
        closeLater();
        return;
    }
    // The texts go on the voucher as typed; only the total reads them as numbers.
    voucher->setText(kRoomFee, sle_1->text());
    voucher->setText(kTelephoneFee, sle_2->text());
    voucher->setText(kDiningFee, sle_3->text());
    voucher->setText(kSundryFee, sle_4->text());
    Money total;
    for (const QLineEdit *fee : {sle_1, sle_2, sle_3, sle_4})
        total += Money::parseOrZero(fee->text());
    if (m_parm.dwid == QLatin1String(vouchers::layouts::dw_list_leave61))
        voucher->setText(kTotalText, total.toShortText());
    else if (m_parm.dwid == QLatin1String(vouchers::layouts::dw_list_leave6) && voucher->rowCount() > 0)
        voucher->setItem(qBound(1, m_parm.row, voucher->rowCount()), kTotalColumn, QVariant::fromValue(total));
    closeLater();
}
