#pragma once

#include "uikit/nvo_qq_group.h"
#include "uikit/uo_angle.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class uo_qq_panel;

// The outlook bar: a column of up to eight button groups, each shown by a panel with a header
// and picture buttons. The panels lie in two stacks: the upper stack from the bar's top, whose
// last panel is the open one and shows its buttons, and the lower stack at the bar's bottom,
// showing headers only. A click on a group's header slides the panels so that this group opens;
// a click on a button is raised as `ue_button_clicked` (group id, button id). A slide runs to its
// end, step by step, before the click that started it returns.
//
// The host adds the groups (of_addgroup) and their buttons (nvo_qq_group::of_addbutton), sets
// the slide speed (of_movespeed), calls of_draw once, and calls of_resize after it has changed
// the bar's height. Position and size are in layout units (setUnitHeight and the like); the
// panels lie over the bar, and the bar's own place on its window enters their heights.
class uo_qq_pb : public toolbar_kit::user_object {
    Q_OBJECT
public:
    static constexpr int maxgroups = 8;
    static constexpr int headerheight = 92;

    explicit uo_qq_pb(QWidget *parent = nullptr);
    ~uo_qq_pb() override;

    // Distance a sliding panel travels per step, in layout units.
    long movespeed() const { return m_movespeed; }
    // Travel of a downward slide after which the panel it uncovers is repainted.
    long refreshspeed() const { return m_refreshspeed; }

    // The groups in the order added and the panels that show them (panel i shows group i).
    QList<nvo_qq_group *> groups() const;
    const QList<uo_qq_panel *> &panels() const { return m_panels; }
    // Panel i, counted from 1; nullptr outside the panels.
    uo_qq_panel *panel(long i) const;

    // Adds a group and returns it; when eight groups exist, returns the eighth unchanged.
    nvo_qq_group *of_addgroup(const QString &st_groupid, const QString &st_text);
    // Index (from 1) of the first group with this id, or 0.
    long of_findgroup(const QString &st_groupid) const;
    void of_draw();
    // Opens one panel per group with the first group open; a second run lays new panels over
    // those of the first.
    void of_drawpanels();
    // Lays the panels out for the bar's current size.
    void of_resize();
    // Speed levels 1 to 20 except 6 set the step to three times the level; others are ignored.
    void of_movespeed(long lg_movespeed);
    // Opens a group of the lower stack by sliding its panel up.
    void of_moveup(const QString &st_groupid);
    // Opens a group of the upper stack by sliding the open panel down.
    void of_movedown(const QString &st_groupid);
    // Opens a group by whichever move fits.
    void of_showpanel(const QString &st_groupid);
    // Closes every panel, those of an earlier of_draw too, and removes every group; returns 1.
    int of_deletegroup();
    // Returns every button of every panel to its flat look.
    void ue_deactivate();

    bool border() const { return m_border; }
    void setBorder(bool border);

public slots:
    // A panel's header was clicked: opens that group.
    void ue_header_clicked(const QString &groupid);

signals:
    // A button of a panel was clicked: its group's id and its own id.
    void ue_button_clicked(const QString &groupid, const QString &btnid);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static bool samePanel(const uo_qq_panel *a, const uo_qq_panel *b);
    long groupCount() const { return long(m_groups.size()); }
    long panelCount() const { return long(m_panels.size()); }
    void closePanels();

    long m_movespeed = 3;
    long m_refreshspeed = 123;
    std::vector<std::unique_ptr<nvo_qq_group>> m_groups;
    QList<uo_qq_panel *> m_panels;
    bool m_border = false;
};
