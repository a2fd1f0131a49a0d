#pragma once

#include "uikit/nvo_qq_group.h"
#include "uikit/uo_angle.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace toolbar_kit {
class static_text;
}

// Parts shared by the outlook bar's controls.
namespace outlook_kit {

// The line controls of the outlook controls are the kit's lines, drawn by their owner.
using line = toolbar_kit::line;

// A picture control showing an image at the image's own size. A picture name is one of the
// packaged pictures (uikit::pictureResource) or else a file name; a name that loads nothing
// shows nothing. Takes no pointer input.
class picture : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit picture(QWidget *owner);

    QString pictureName() const { return m_name; }
    // Shows the image of `name` and takes its size.
    void setPicture(const QString &name);
    bool hasImage() const { return !m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QPixmap m_pixmap;
};

// The layout-unit position of a pointer event.
int toUnitsX(qreal pixels);
int toUnitsY(qreal pixels);

} // namespace outlook_kit

// The picture-and-caption button of an outlook-bar panel: an image (`p_1`) above a one-line
// caption (`st_caption`), with a frame of four lines around the image drawn flat, raised (the
// pointer is over the button) or pressed. A left press and a release on the button raise
// `ue_clicked` once.
class uo_qq_button : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_qq_button(QWidget *parent = nullptr);

    // Read and written by the panel.
    QString btnid;
    bool sh_ib_captured = false;  // hover tracking is on
    bool ib_clicked = false;      // armed: pressed on the button and not yet released or left

    // The constructor event: caption from the tag, colours from the parent's background,
    // layout, enabled state. Runs when the button is created; an owner may run it again.
    void constructor();

    void of_text(const QString &st_text);
    QString of_text() const;
    // Shows `st_picture` at once; an empty focus or disable picture becomes this picture too.
    void of_picture(const QString &st_picture);
    void of_focuspicture(const QString &st_picture);
    void of_disablepicture(const QString &st_picture);
    void of_focuscolor(long lg_focuscolor);
    void of_linecolor(long lg_linecolor);
    void of_backcolor(long lg_backcolor);
    void of_enabled(bool bl_enabled);
    void of_showln2(bool ab_show);
    // Normal colours (defaults for unset ones) and layout for the current size.
    void of_paint();
    // Ends hover tracking (the capture is Qt's own; nothing to give back).
    void releasecapture() {}

    void wf_buttonflat();
    void wf_buttonup();
    void wf_buttondown();

    QString picture() const { return m_picture; }
    QString focuspicture() const { return m_focuspicture; }
    QString disablepicture() const { return m_disablepicture; }
    long backgroundcolor() const { return m_backgroundcolor; }
    long linecolor() const { return m_linecolor; }
    long focuscolor() const { return m_focuscolor; }

    // Pointer events, with the position relative to the button in layout units. The release
    // takes the pointer's screen position in pixels as well.
    long ue_mousemove(unsigned long flags, int xpos, int ypos);
    long ue_mbuttondown(unsigned long flags, int xpos, int ypos);
    long ue_lbuttonup(unsigned long flags, int xpos, int ypos, const us_point &screenpos);

signals:
    // A click on the button is complete.
    void ue_clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool left(int xpos, int ypos) const;
    void leave();
    void setLook(long topleft, long bottomright, long background, const QString &image);
    int parentHeight() const;

    outlook_kit::picture *p_1 = nullptr;
    outlook_kit::line *ln_top = nullptr;
    outlook_kit::line *ln_bottom = nullptr;
    outlook_kit::line *ln_left = nullptr;
    outlook_kit::line *ln_right = nullptr;
    toolbar_kit::static_text *st_caption = nullptr;
    outlook_kit::line *ln_left2 = nullptr;
    outlook_kit::line *ln_right2 = nullptr;
    outlook_kit::line *ln_top2 = nullptr;
    outlook_kit::line *ln_bottom2 = nullptr;

    long m_backgroundcolor = 0;
    long m_linecolor = 0;
    long m_focuscolor = 0;
    long m_fontcolor = 0;
    long m_enabledcolor = 0;  // background before the disabled look
    bool m_disabledlook = false;
    QString m_picture;
    QString m_focuspicture;
    QString m_disablepicture;
    us_point curpos;
    QPointer<QWidget> iuo_parent;
};
