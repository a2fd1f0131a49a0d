#include "shell/w_jmsz.h"
#include "shell/names.h"

#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/w_renskin.h"
#include "uikit/uo_picbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kLogIni = QStringLiteral("log.ini");
const QString kSkinSection = QStringLiteral("skin");
const QString kEnable = QStringLiteral("enable");
const QString kSkin = QStringLiteral("skin");

QString readSkinSetting(const QString &key)
{
    return ini::profileString(kLogIni, kSkinSection, key);
}

void writeSkinSetting(const QString &key, const QString &value)
{
    ini::setProfileString(kLogIni, kSkinSection, key, value);
}

bool isSkinNumber(const QString &text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('1') && text.at(0) <= QLatin1Char('6');
}

} // namespace

w_jmsz::w_jmsz(QWidget *parent) : ResponseWindow(names::w_jmsz, parent)
{
    setWindowTitle(QStringLiteral("界面设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(units::toPixelsX(1298), units::toPixelsY(520));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    cbx_1 = new QCheckBox(QStringLiteral("采用传统界面"), this);
    cbx_1->setObjectName(QStringLiteral("cbx_1"));
    cbx_1->setGeometry(units::rect(59, 24, 457, 92));
    gb_1 = new QGroupBox(QStringLiteral("不采用传统界面"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(37, 144, 1193, 248));
    st_1 = new QLabel(QStringLiteral("更换界面"), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setGeometry(units::rect(96, 244, 270, 72));
    ddlb_1 = new QComboBox(this);
    ddlb_1->setObjectName(QStringLiteral("ddlb_1"));
    ddlb_1->setEditable(false);
    ddlb_1->addItems({QStringLiteral("1 蓝色幻想"), QStringLiteral("2 沟通无限"), QStringLiteral("3 叱咤风云"),
                      QStringLiteral("4 春意盎然."), QStringLiteral("5 网语心言"), QStringLiteral("6 科技时代")});
    ddlb_1->setCurrentIndex(-1);
    // The design's height includes the open list.
    ddlb_1->setGeometry(units::rect(379, 236, 416, 92));
    cb_1 = new QPushButton(QStringLiteral("确定(&Q)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setGeometry(units::rect(841, 224, 288, 92));
    uo_1 = new uo_picbutton_ok(this);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->move(units::toPixelsX(841), units::toPixelsY(228));
    ole_1 = new ole_skin(this);

    connect(cbx_1, &QCheckBox::clicked, this, &w_jmsz::checkClicked);
    connect(cb_1, &QPushButton::clicked, this, &w_jmsz::confirm);
    connect(uo_1, &uo_picbutton::clicked, this, &w_jmsz::confirm);
}

void w_jmsz::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);

    const QString enable = readSkinSetting(kEnable);
    // A skinned window shows the plain button, which the skin draws.
    cb_1->setVisible(enable == QLatin1String("1"));
    uo_1->setVisible(enable != QLatin1String("1"));

    if (enable == QLatin1String("0")) {
        cbx_1->setChecked(true);
        setChoiceEnabled(false);
        return;
    }
    cbx_1->setChecked(false);
    setChoiceEnabled(true);
    const QString number = readSkinSetting(kSkin);
    ddlb_1->setCurrentIndex(isSkinNumber(number) ? number.toInt() - 1 : -1);
}

void w_jmsz::setChoiceEnabled(bool enabled)
{
    ddlb_1->setEnabled(enabled);
    uo_1->setEnabled(enabled);
    cb_1->setEnabled(enabled);
    // With the OK buttons disabled only the control menu closes the window.
    keepOpenOnEscape(!enabled);
}

// The box has already changed: ticked now means it was not ticked before.
void w_jmsz::checkClicked()
{
    const bool classic = cbx_1->isChecked();
    setChoiceEnabled(!classic);
    writeSkinSetting(kEnable, classic ? QStringLiteral("0") : QStringLiteral("1"));
}

void w_jmsz::confirm()
{
    writeSkinSetting(kEnable, QStringLiteral("1"));
    const QString number = ddlb_1->currentText().left(1);
    if (isSkinNumber(number))
        writeSkinSetting(kSkin, number);
    msg::messageBox(QStringLiteral("提示："), QStringLiteral("更换系统界面成功，请重启系统!"));
    closeLater();
}

void f_pvisible(bool flag)
{
    Q_UNUSED(flag);
}
