#pragma once

#include "platform/controls.h"
#include "uikit/uo_angle.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class QAction;
class nvo_tooltips;
class uo_toolbar;

namespace toolbar_kit {

// The caption of a toolbar button: its text in the text colour, or embossed while the button
// shows its disabled look, written from the top, centred, in one line. Pointer input passes
// through to the button.
class static_text : public user_object, public ui::OwnTextRoom {
    Q_OBJECT
public:
    explicit static_text(QWidget *parent);

    // The height and the width of the caption in layout units: the design's, or what the text
    // needs in its font where that is more (an empty caption keeps the design's).
    int captionHeight(int designUnits) const;
    int captionWidth(int designUnits) const;

    QString roomText() const override { return m_text; }
    QRect textRoom() const override { return rect(); }
    int textFlags() const override { return Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    long textColor() const { return m_textcolor; }
    void setTextColor(long color);
    bool embossed() const { return m_embossed; }
    void setEmbossed(bool embossed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    long m_textcolor = 33554432;
    bool m_embossed = false;
};

// The picture of a toolbar button, drawn at its top-left corner at the picture size; greyed
// while the button shows its disabled look. Pointer input passes through to the button.
class picture_box : public user_object {
    Q_OBJECT
public:
    explicit picture_box(QWidget *parent);

    // Replaces the picture; a name that loads no image leaves the box empty.
    void setPicture(const QString &name);
    bool hasPicture() const { return !m_icon.isNull(); }
    int picturewidth() const { return m_picturewidth; }
    int pictureheight() const { return m_pictureheight; }
    void setPicturewidth(int pixels);
    void setPictureheight(int pixels);
    bool embossed() const { return m_embossed; }
    void setEmbossed(bool embossed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    int m_picturewidth = 0;
    int m_pictureheight = 0;
    bool m_embossed = false;
};

} // namespace toolbar_kit

// One button of the frame toolbar, standing for one menu item: picture and caption, flat,
// raised under the pointer and sunken while pressed; a click on release inside fires the menu
// item, or pops up its sub-menu. "Checked" buttons toggle, "RadioButton" buttons release the
// other checked buttons of their group.
class uo_toolbar_button : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_toolbar_button(QWidget *parent = nullptr);

    // Set by the toolbar before it runs constructor() again.
    QString class_name = QStringLiteral("uo_toolbar_button");
    QString buttontext;
    QString buttontype = QStringLiteral("Normal");  // "Normal", "Checked" or "RadioButton"
    QString tooltip;
    QString picture_name;
    int picture_size = 16;                          // pixels: 16 or 24
    QString textalign = QStringLiteral("Right");    // "Right", "Bottom" or "None"
    int radiogroup = 0;
    bool checked = false;

    // The tooltip manager that every button shares.
    static nvo_tooltips &inv_tooltips();

    // The constructor event: applies caption, size, placement, tip and picture. Runs when the
    // button is created and again when the toolbar has set the button up.
    void constructor();

    // Pointer events, with the position relative to the button in layout units.
    long ue_mousemove(unsigned long flags, int xpos, int ypos);
    long ue_lbuttondown(unsigned long flags, int xpos, int ypos);
    long ue_lbuttonup(unsigned long flags, int xpos, int ypos);
    // Click dispatch: toggles the item's Checked for a "Checked" button, then fires the item,
    // or pops up its sub-menu under the button.
    void clicked();
    long ue_paint();

    void of_buttontext(const QString &as_text);
    void of_setstyle(const QString &as_style);
    void of_settooltip(const QString &as_tooltip);
    void of_setpicture(const QString &as_picture);
    void of_setpicturesize(int ai_size);
    void of_setalign(const QString &as_align);
    void of_setsize();
    void of_checked();
    // Looks: "Up" (raised), "Down" (sunken) or "Flat". A checked button without a child menu
    // keeps its sunken look.
    void of_drawbutton(const QString &as_type);
    void of_getparentwindow();
    void of_setposition();
    void of_drawdisabled();
    void of_setgroup(int ai_groupid);
    void of_setmenu(QAction *am_menu);
    void of_setparent(uo_toolbar *auo_parent);
    QAction *of_getmenu() const;
    void of_childmenu(bool ab_enabled);
    void of_enabledmenu(bool ab_enabled);
    void of_setbkcolor(long al_color);
    void of_enabled(bool ab_enabled);

protected:
    int ii_charwidth = 28;
    int ii_minwidth = 240;
    int ii_minheight = 110;
    int ii_poffsetx = 0;
    int ii_poffsety = 0;
    int ii_coffsetx = 0;
    int ii_coffsety = 0;
    int ii_toffsetx = 0;
    int ii_toffsety = 0;
    int ii_px = 0;
    int ii_py = 0;
    int ii_cx = 0;
    int ii_cy = 0;
    int ii_tx = 0;
    int ii_ty = 0;

    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool outside(int xpos, int ypos) const;

    uo_angle *uo_triangle = nullptr;
    toolbar_kit::picture_box *plb_1 = nullptr;
    toolbar_kit::line *ln_bottom = nullptr;
    toolbar_kit::line *ln_top = nullptr;
    toolbar_kit::line *ln_left = nullptr;
    toolbar_kit::line *ln_right = nullptr;
    toolbar_kit::static_text *st_caption = nullptr;

    QPointer<QWidget> iw_parent;
    QPointer<uo_toolbar> iuo_parent;
    bool ib_captured = false;
    bool ib_clicked = false;
    bool childmenu = false;
    bool ib_mousein = false;
    QPointer<QAction> im_menuid;
};
