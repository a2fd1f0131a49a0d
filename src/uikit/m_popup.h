#pragma once

#include <QMenu>
#include <QPointer>

// The pop-up menu object: three pop-up menus as its top-level items, m_taskbar, m_mainright and
// m_suermoreinfo, each built with its items (named m_<text> and the accelerator letter). A
// caller pops the sub-items of one top-level item up; the actions of m_taskbar and
// m_suermoreinfo go to the window that popped the menu up, m_mainright's items do nothing.
class m_popup : public QMenu {
    Q_OBJECT
public:
    explicit m_popup(QWidget *parentWindow);

    QAction *m_taskbar;
    QAction *m_mainright;
    QAction *m_suermoreinfo;

    // An item of any level by its name ("m_选定该位客人"), or nullptr.
    QAction *item(const QString &name) const;
    QWidget *parentWindow() const { return m_parentWindow; }

    // Pops the sub-items of `topItem` up at a screen point.
    void popMenu(QAction *topItem, const QPoint &globalPosition);

    // The guest finders' right-click in their list `dw_1`: a fresh menu on `finder` with
    // 查看详细资料 disabled and 选定该位客人 enabled exactly when the finder's select button
    // `cb_4` is, popped up at the point. The menu goes away once it is closed.
    static m_popup *popGuestMenu(QWidget *finder, const QPoint &globalPosition);

private:
    QAction *addItem(QAction *parentItem, const QString &name, const QString &text);

    QPointer<QWidget> m_parentWindow;
};
