#include "members/vip/vip_guest_picker.h"

#include "frontdesk/registration/earlier_guests_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

VipGuestPicker::VipGuestPicker(QWidget *window, QLineEdit *nameEdit, const QRect &area)
    : QObject(window), m_name(nameEdit)
{
    m_tab = ui::make<QTabWidget>(window, "tab_1");
    auto *page = ui::make<QWidget>(m_tab, "tabpage_1");
    m_list = ui::named(new dw::DataWindow(page), "dw_3");
    m_list->setDataObject(earlier_guests::dw_dj());
    m_list->setReadOnly(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_tab->addTab(page, QStringLiteral("客人信息"));
    m_tab->setGeometry(area);
    // The list follows the name field's keys; it never takes the focus from it.
    m_tab->setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : m_tab->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    m_tab->hide();
    // Esc with the list shown hides only the list: what was typed stays.
    windows::closeOnEscapeFirst(m_tab);
    m_name->installEventFilter(this);
}

bool VipGuestPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_name)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        show();
        listAll();
        break;
    case QEvent::FocusOut:
        m_tab->hide();
        break;
    case QEvent::KeyPress:
        if (isEnter(static_cast<QKeyEvent *>(event)->key())) {
            pick();
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Esc hid the list as it went down; its release must not bring it back.
        if (isEnter(key) || key == Qt::Key_Escape)
            break;
        show();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int row = earlier_guests::rowAfterArrow(m_list->getRow(), m_rows, key == Qt::Key_Down);
            if (row != m_list->getRow())
                moveTo(row);
        } else {
            listTyped();
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void VipGuestPicker::show()
{
    m_tab->raise();
    m_tab->show();
}

void VipGuestPicker::listAll()
{
    retrieve(QString());
    m_rows = m_list->rowCount();
    m_list->selectRow(0, false);
    m_list->setRow(1);
}

void VipGuestPicker::listTyped()
{
    retrieve(m_name->text());
    m_rows = m_list->rowCount();
    m_list->selectRow(0, false);
    if (m_rows > 0)
        moveTo(1);
}

void VipGuestPicker::retrieve(const QString &typed)
{
    m_list->setTransObject(db::sqlca());
    const earlier_guests::NameQuery query = earlier_guests::nameQuery(db::sqlca().dialect(), typed);
    m_list->store().setSqlSelect(query.select);
    m_list->retrieve(query.arguments);
}

void VipGuestPicker::moveTo(int row)
{
    m_list->selectRow(0, false);
    m_list->selectRow(row, true);
    m_list->setRow(row);
    m_list->scrollToRow(row);
}

void VipGuestPicker::pick()
{
    const int row = m_list->getRow();
    if (row < 1 || row > m_list->rowCount())
        return;
    emit picked(m_list->store().itemString(row, QStringLiteral("客人编号")));
}
