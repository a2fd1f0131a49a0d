#pragma once

#include "uikit/nvo_qq_group.h"
#include "uikit/uo_angle.h"

#include <QString>

namespace outlook_kit {
using line = toolbar_kit::line;
}
namespace toolbar_kit {
class static_text;
}

// The group header at the top of an outlook-bar panel: a bar with the group's caption
// (`st_caption`) and six lines, shown flat, raised (the pointer is over it) or pressed. Every
// left release that reaches the header raises `ue_clicked` once: one on it, or any while the
// header holds the capture.
class uo_qq_header : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_qq_header(QWidget *parent = nullptr);

    // True while a header tracks the pointer for its raised look; one flag for all headers.
    static bool ib_captured;

    // The constructor event: height 92, layout, caption from a non-empty tag, grey back colour,
    // flat look, enabled state. Runs when the header is created; an owner may run it again.
    void constructor();

    void of_text(const QString &st_text);
    QString of_text() const;
    // Lays the lines and the caption out for the current size.
    void of_paint();
    // Back colour of the header and its caption now and of every later flat look.
    void of_backcolor(long lg_backcolor);
    // Back colour of the next raised look.
    void of_focuscolor(long lg_in_focuscolor);
    void of_enabled(bool bl_enabled);
    bool of_enabled() const { return ownEnabled(); }

    void wf_buttonflat();
    void wf_buttonup();
    void wf_buttondown();

    long in_focuscolor() const { return m_focuscolor; }
    long in_backgcolor() const { return m_backgcolor; }

    // Pointer events, with the position relative to the header in layout units. The release
    // takes the pointer's screen position in pixels as well.
    long ue_mousemove(unsigned long flags, int xpos, int ypos);
    long ue_mbuttondown(unsigned long flags, int xpos, int ypos);
    long ue_lbuttonup(unsigned long flags, int xpos, int ypos, const us_point &screenpos);

signals:
    // The header was clicked.
    void ue_clicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool outside(int xpos, int ypos) const;
    // The header holds the pointer capture: from the move that raises it to the end of tracking.
    bool m_holdsCapture = false;
    void endTracking();

    outlook_kit::line *ln_top = nullptr;
    outlook_kit::line *ln_bottom = nullptr;
    outlook_kit::line *ln_left = nullptr;
    outlook_kit::line *ln_right = nullptr;
    outlook_kit::line *ln_bt1 = nullptr;
    outlook_kit::line *ln_bt2 = nullptr;
    toolbar_kit::static_text *st_caption = nullptr;

    long m_focuscolor = 0;
    long m_backgcolor = 0;
    us_point curpos;
};
