#pragma once

#include "uikit/nvo_qq_group.h"
#include "uikit/uo_angle.h"

#include <QList>
#include <QString>
#include <array>

class QPushButton;
class uo_qq_button;
class uo_qq_header;

// One group of the outlook bar: its header (`uo_header`) on top and sixteen picture buttons
// (`uo_btn1` … `uo_btn16`) below it, which show a run of consecutive entries of the group's
// button list; the scroll buttons `cb_up` and `cb_down` move that run by one entry. A click on
// the header or on a button is passed on with the group's id.
class uo_qq_panel : public toolbar_kit::user_object {
    Q_OBJECT
public:
    static constexpr int buttoninterval = 16;
    static constexpr int headerheight = 92;
    static constexpr int numofbtns = 16;
    static constexpr double showpercent = 0.2;

    explicit uo_qq_panel(QWidget *parent = nullptr);

    // Set by the bar before it runs constructor() a second time; the bar owns the group.
    nvo_qq_group *thegroup = nullptr;
    // The bar's stack state of the panel: "Fixed", "Down" or "Up".
    QString movetype;

    // The constructor event: sizes the header, captions it with the group's text, places the
    // buttons and, when a group is set, copies its list and shows the first entries. Runs when
    // the panel is created and again once the bar has given it its group.
    void constructor();

    // For "ButtonsCanShow": how many buttons fit below the header (a button counts when a
    // fifth of its slot fits), counted from the panel's top on its window, so that a lower
    // panel shows fewer; 0 for any other type.
    long of_calc(const QString &st_calctype) const;
    // The panel's top on the window that holds the bar (layout units): the bar lays its panels
    // over itself, so its own place counts.
    int windowY() const;
    // Maps the entries from `firstnodeonpage` onto the buttons and shows the scroll buttons
    // that can move the run.
    void of_redraw();
    void of_hidespin();
    // Repaints every button for its current size.
    void of_resize();
    // Returns every button to its flat look.
    void ue_deactivate();

    long firstnodeonpage() const { return m_firstnodeonpage; }
    long numofnodes() const { return m_numofnodes; }
    int buttonheight() const { return m_buttonheight; }
    int buttonwidth() const { return m_buttonwidth; }
    // Button N (1 to 16).
    uo_qq_button *button(int n) const;
    uo_qq_header *header() const { return uo_header; }

signals:
    // The header was clicked: the group's id.
    void ue_header_clicked(const QString &groupid);
    // A button was clicked: the group's id and the id of the entry the button shows.
    void ue_button_clicked(const QString &groupid, const QString &btnid);

private:
    void placeSpin();
    void scroll(long by);
    void headerClicked();
    void buttonClicked(const QString &btnid);

    uo_qq_header *uo_header = nullptr;
    std::array<uo_qq_button *, numofbtns> buttons{};
    QPushButton *cb_up = nullptr;
    QPushButton *cb_down = nullptr;

    // Copies of the group's entries, taken once: the panel does not follow later changes of
    // the list, and never reads a node that the group may have destroyed since.
    QList<nvo_qq_node> nodes;
    long m_firstnodeonpage = 0;
    long m_numofnodes = 0;
    int m_buttonheight = 300;
    int m_buttonwidth = 390;
};
