#pragma once

#include <QMenu>
#include <functional>

// The SQL console's right-click menu: one item, m_粘贴 "粘贴", which puts the clipboard's text
// into the console's statement box.
class m_popupmain2 : public QMenu {
    Q_OBJECT
public:
    explicit m_popupmain2(QWidget *parent = nullptr);

    QAction *m_paste;  // m_粘贴

    // Shows the menu at a screen point and waits until it has closed (and the chosen item has
    // run). Tests answer it instead through setPopHandler.
    void popMenu(const QPoint &globalPosition);
    using PopHandler = std::function<void(m_popupmain2 &menu)>;
    // nullptr shows the menu again.
    static void setPopHandler(PopHandler handler);
};
