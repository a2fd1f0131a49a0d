#include "charges/members/w_xzhy.h"

#include "charges/members/members_data.h"
#include "charges/members/names.h"
#include "charges/members/star_levels_data.h"
#include "charges/members/w_hygl.h"
#include "platform/controls.h"
#include "platform/gbk_validator.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uikit/uo_picbutton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Columns of the three rows (layout units): label x, field x.
constexpr int kLabelX[] = {70, 910, 1750};
constexpr int kFieldX[] = {340, 1180, 2070};
constexpr int kRowY[] = {90, 210, 330};
constexpr int kFieldHeight = 84;
constexpr int kLabelWidth = 260;
constexpr int kWideLabelWidth = 310;

QLineEdit *edit(QWidget *parent, const char *name, int bytes, const QRect &geometry)
{
    auto *sle = ui::make<QLineEdit>(parent, name, geometry);
    if (bytes > 0)
        sle->setValidator(new GbkLimitValidator(bytes, sle));
    return sle;
}

QComboBox *choice(QWidget *parent, const char *name, const QStringList &items, const QRect &geometry)
{
    auto *ddlb = ui::make<QComboBox>(parent, name, geometry);
    ddlb->setEditable(false);
    ddlb->addItems(items);
    ddlb->setCurrentIndex(-1);
    return ddlb;
}

} // namespace

w_xzhy::w_xzhy(QWidget *parent) : ResponseWindow(names::w_xzhy, parent)
{
    setWindowTitle(QStringLiteral("新增会员"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2600), units::toPixelsY(640));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(30, 20, 2530, 440));
    auto label = [this](const char *name, const QString &text, int column, int row, int width = kLabelWidth) {
        return ui::label(this, name, text, units::rect(kLabelX[column], kRowY[row] + 12, width, 64));
    };
    auto field = [](int column, int row, int right) {
        return units::rect(kFieldX[column], kRowY[row], right - kFieldX[column], kFieldHeight);
    };

    st_1 = label("st_1", QStringLiteral("卡号："), 0, 0);
    sle_kh = edit(this, "sle_kh", members::kCardBytes, field(0, 0, 840));
    st_2 = label("st_2", QStringLiteral("姓名："), 1, 0);
    sle_xm = edit(this, "sle_xm", members::kNameBytes, field(1, 0, 2500));
    st_3 = label("st_3", QStringLiteral("性别："), 0, 1);
    ddlb_1 = choice(this, "ddlb_1", {QStringLiteral("男"), QStringLiteral("女")}, field(0, 1, 840));
    st_4 = label("st_4", QStringLiteral("电话："), 1, 1);
    sle_dh = edit(this, "sle_dh", members::kPhoneBytes, field(1, 1, 1680));
    st_5 = label("st_5", QStringLiteral("累计消费："), 2, 1, kWideLabelWidth);
    sle_xf = edit(this, "sle_xf", 0, field(2, 1, 2500));
    st_6 = label("st_6", QStringLiteral("地址："), 0, 2);
    sle_dz = edit(this, "sle_dz", members::kAddressBytes, field(0, 2, 1680));
    st_7 = label("st_7", QStringLiteral("会员级别："), 2, 2, kWideLabelWidth);
    ddlb_2 = choice(this, "ddlb_2", star_levels::names(), field(2, 2, 2500));

    uo_1 = ui::named(new uo_picbutton_ok(this), "uo_1");
    uo_1->move(units::toPixelsX(340), units::toPixelsY(496));
    uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
    uo_2->move(units::toPixelsX(2500) - uo_2->width(), units::toPixelsY(496));

    ui::setTabOrder({sle_kh, sle_xm, ddlb_1, sle_dh, sle_dz, sle_xf, ddlb_2, uo_1, uo_2});

    connect(uo_1, &uo_picbutton::clicked, this, &w_xzhy::store);
    connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
}

void w_xzhy::store()
{
    // Letters read as a spend of 0, as always; an amount beyond its column is refused.
    QString beyond;
    Money::entered(text::trimSpaces(sle_xf->text()), &beyond);
    if (!beyond.isEmpty()) {
        msg::messageBox(QStringLiteral("提示："), beyond);
        sle_xf->setFocus();
        sle_xf->selectAll();
        return;
    }
    const members::NewMember member = members::typed(sle_kh->text(), sle_xm->text(), ddlb_1->currentText(),
                                                     sle_dh->text(), sle_dz->text(), sle_xf->text(),
                                                     ddlb_2->currentText());
    switch (members::addMember(member)) {
    case members::AddResult::CardTaken:
        msg::messageBox(QStringLiteral("提示："), members::kCardTaken);
        sle_kh->setFocus();
        sle_kh->selectAll();
        return;
    case members::AddResult::Failed:
        return;
    case members::AddResult::Added:
        break;
    }
    msg::messageBox(QStringLiteral("提示："), QStringLiteral("新增会员成功!"));
    for (QLineEdit *box : {sle_kh, sle_dh, sle_dz, sle_xm, sle_xf})
        box->clear();
    sle_kh->setFocus();
    if (auto *list = windows::find<w_hygl>(names::w_hygl))
        list->retrieveMembers();
}
