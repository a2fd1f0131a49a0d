/*
 * Turns the focus and key events of a goods-name edit into movements of a list shown over the
 * window. The event filter passes key releases to the Lookup, which works on the list's own store
 * and holds the current row; highlight then copies that row onto the list. Enter or a click hands
 * a row to the window through the Behaviour callbacks and hides the panel. Rows count from 1, and
 * a current row below 1 means there is nothing to take.
 */
#include "stock/entry/pick_list_panel.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PickListPanel::PickListPanel(QWidget *window, QLineEdit *name, Behaviour behaviour)
    : QObject(window), m_name(name), m_behaviour(std::move(behaviour))
{
    m_tab = ui::make<QTabWidget>(window, "tab_1");
    m_page = ui::make<QWidget>(m_tab, "tabpage_1");
    m_list = ui::named(new dw::DataWindow(m_page), "dw_2");
    m_list->setDataObject(m_behaviour.list);
    m_list->setReadOnly(true);
    m_list->setCurrentRowColour(QColor(160, 200, 240));
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_tab->addTab(m_page, m_behaviour.pageTitle);
    // The list follows the edit's keys; it never takes the focus from it.
    m_tab->setFocusPolicy(Qt::NoFocus);
    // Runs after addTab, because only children that already exist are reached; one added later
    // would keep its own focus policy.
    for (QWidget *child : m_tab->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    m_tab->hide();
    windows::closeOnEscapeFirst(m_tab);
    m_lookup = std::make_unique<goods_lookup::Lookup>(m_list->store(), m_behaviour.codeColumn);
    connect(m_list, &dw::DataWindow::clicked, this, [this](int row, const QString &) { clicked(row); });
    m_name->installEventFilter(this);
}

PickListPanel::~PickListPanel() = default;

void PickListPanel::read(const QVariantList &arguments)
{
    m_list->setTransObject(db::sqlca());
    m_list->retrieve(arguments);
    m_lookup->reread();
    highlight();
}

bool PickListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_name)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        focused(static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::FocusOut:
        // enter() moves the focus on while the key is still down, so the release goes to another
        // widget; without this reset the flag would still be set when the edit is entered again.
        m_enterDown = false;
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key->key())) {
            // Holding Enter down takes the row once; the repeats are swallowed too, so the edit
            // itself sees no Enter press.
            if (!key->isAutoRepeat()) {
                m_enterDown = true;
                enter();
            }
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        // Cleared before released() runs, so Enter's own release reaches the Lookup with the flag
        // already false.
        if (isEnter(key->key()))
            m_enterDown = false;
        released(key->key());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PickListPanel::focused(Qt::FocusReason reason)
{
    // Typing replaces the text; a click that brought the focus places the cursor first.
    if (reason == Qt::MouseFocusReason)
        QTimer::singleShot(0, m_name, &QLineEdit::selectAll);
    else
        m_name->selectAll();
    m_lookup->focus();
    highlight();
    m_tab->raise();
    m_tab->show();
}

void PickListPanel::released(int key)
{
    m_lookup->keyReleased(key, m_name->text(), m_enterDown);
    highlight();
}

void PickListPanel::enter()
{
    // Runs whether or not a row is highlighted, and first, so what take or emptied writes
    // afterwards stands.
    m_behaviour.exact(m_name->text());
    if (m_lookup->current() > 0)
        m_behaviour.take(m_list->store(), m_lookup->current());
    else
        m_behaviour.emptied();
    m_tab->hide();
    m_behaviour.next->setFocus(Qt::OtherFocusReason);
}

void PickListPanel::clicked(int row)
{
    // A click outside rows 1 to rowCount takes nothing and leaves the panel open.
    if (row < 1 || row > m_list->rowCount())
        return;
    m_behaviour.take(m_list->store(), row);
    m_tab->hide();
}

void PickListPanel::highlight()
{
    const int row = m_lookup->current();
    m_list->selectRow(0, false);
    if (row < 1)
        return;
    m_list->selectRow(row, true);
    m_list->setRow(row);
    m_list->scrollToRow(row);
}
