#pragma once

#include "platform/windows.h"

#include <QList>
#include <QStringList>

class QGroupBox;
class QTreeWidget;

// The table of the program's hot keys, a borderless window floating above the frame. Any click
// on it closes it.
class w_help_hotkey : public SheetWindow {
    Q_OBJECT
public:
    struct Column {
        QString label;
        int width;  // layout units
    };
    // The columns of lv_1 and its rows (key, function, place, note), in order.
    static const QList<Column> &columns();
    static const QStringList &rows();

    explicit w_help_hotkey(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *lv_1;
    QGroupBox *gb_1;
};
