#pragma once

#include "uikit/uo_angle.h"
#include "uikit/uo_toolbar_button.h"

#include <QList>
#include <QPointer>
#include <QString>

class QAction;

// Horizontal etched line of the toolbar: a grey line over a white one.
class uo_toolbar_menuseperator : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_toolbar_menuseperator(QWidget *parent = nullptr);
};

// Vertical divider before a group of toolbar buttons: two lines 4 units apart.
class uo_toolbar_space : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_toolbar_space(QWidget *parent = nullptr);
};

// The frame's toolbar: a strip with a gripper and etched lines. of_readmenu() opens one button
// for every second-level menu item with a visible toolbar picture, in menu order, with a spacer
// before items that ask for one. Buttons and spacers are controls of the window that holds the
// toolbar, laid over the strip; the toolbar alone places them.
class uo_toolbar : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_toolbar(QWidget *parent = nullptr);

    QString textalign = QStringLiteral("Right");  // caption position: "Bottom", "Right" or "None"
    int picture_size = 32;                        // picture edge in pixels for new buttons
    // The buttons in creation order; the button number of of_setenabled() is the index + 1.
    QList<QPointer<uo_toolbar_button>> iuo_buttons;

    void of_getparentwin();
    void of_setposition();
    void of_showbottom();
    void of_minwidth();
    void of_hidebottom();
    void of_setbuttonsize(int ai_size);
    void of_setenabled(int ai_index, bool ab_enabled);
    void of_setenabled(QAction *am_menu, bool ab_enabled);
    bool of_getenabled(int ai_index) const;
    bool of_getenabled(const QAction *am_menu) const;
    void of_resize();
    void of_setsize();
    void of_setalign(const QString &as_align);
    void of_draw();
    // Builds the row from a QMenuBar or QMenu; nullptr hides the toolbar.
    void of_readmenu(const QWidget *am_menu);
    long ue_paint();

    bool border() const { return m_border; }
    void setBorder(bool border);

    // The spacers in creation order.
    QList<uo_toolbar_space *> spaces() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sizePass(bool exact);
    void clearRow();
    uo_toolbar_button *button(int ai_index) const;

    uo_toolbar_menuseperator *uo_topline = nullptr;
    uo_toolbar_menuseperator *uo_bottomline = nullptr;
    toolbar_kit::line *ln_2 = nullptr;
    toolbar_kit::line *ln_4 = nullptr;
    toolbar_kit::line *ln_3 = nullptr;
    toolbar_kit::line *ln_1 = nullptr;

    QList<QPointer<uo_toolbar_space>> iuo_spaces;
    QPointer<QWidget> iw_parent;
    long buttonheight = 0;
    long minwidth = 0;
    long il_space = 3;
    bool m_border = true;
};
