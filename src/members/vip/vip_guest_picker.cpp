#include "members/vip/vip_guest_picker.h"

#include <QLineEdit>
#include <QTabWidget>

VipGuestPicker::VipGuestPicker(QWidget *window, QLineEdit *nameEdit, const QRect &area)
    : QObject(window), m_name(nameEdit)
{
    m_tab = new QTabWidget(window);
    m_tab->setObjectName(QStringLiteral("tab_1"));
    m_tab->setGeometry(area);
    m_tab->hide();
}
