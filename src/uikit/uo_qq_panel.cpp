/*
 * Shows one group as a header above a fixed set of buttons that acts as a window onto a longer
 * entry list. constructor() first runs without a group and only places and hides the controls; run
 * again with thegroup set, it copies the entries and starts at the first. From then on of_redraw
 * asks of_calc how many buttons fit, maps entries onto them and decides which scroll buttons show.
 * Clicks leave as signals that carry the group's id.
 */
#include "uikit/uo_qq_panel.h"

#include "platform/units.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_qq_header.h"
#include "uikit/uo_qq_pb.h"

#include <QFont>
#include <QPushButton>

namespace {

constexpr long kPanelColour = 15780518;  // RGB(166, 202, 240)

QPushButton *spinButton(QWidget *panel, const char *name, const QString &text, const QString &family,
                        bool fixedPitch)
{
    auto *button = new QPushButton(text, panel);
    button->setObjectName(QLatin1String(name));
    QFont font(family);
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setFixedPitch(fixedPitch);
    // If the family is missing, the hint steers Qt's substitute towards a fixed-width font.
    if (fixedPitch)
        font.setStyleHint(QFont::TypeWriter);
    button->setFont(font);
    return button;
}

} // namespace

uo_qq_panel::uo_qq_panel(QWidget *parent) : toolbar_kit::user_object(parent, 699, 5072, kPanelColour)
{
    setObjectName(QStringLiteral("uo_qq_panel"));

    uo_header = new uo_qq_header(this);
    uo_header->setObjectName(QStringLiteral("uo_header"));
    uo_header->setUnitWidth(686);

    auto makeButton = [this](int n) {
        auto *b = new uo_qq_button(this);
        b->setObjectName(QStringLiteral("uo_btn%1").arg(n));
        // Tops are 304 apart and buttons 296 high, which leaves a gap of 8: button 3 starts at 140
        // + 304 * 2 = 748.
        b->moveUnits(91, 140 + 304 * (n - 1));
        b->setUnitWidth(389);
        b->setUnitHeight(296);
        b->hide();
        // btnid is read at the click, since of_redraw gives the button another entry when the run
        // moves.
        connect(b, &uo_qq_button::ue_clicked, this, [this, b] { buttonClicked(b->btnid); });
        buttons[std::size_t(n - 1)] = b;
    };
    for (int n = 1; n <= 9; ++n)
        makeButton(n);
    cb_up = spinButton(this, "cb_up", QStringLiteral("▲"), QStringLiteral("宋体"), false);
    cb_up->setGeometry(units::rect(567, 144, 73, 72));
    cb_down = spinButton(this, "cb_down", QStringLiteral("▼"), QStringLiteral("幼圆"), true);
    cb_down->setGeometry(units::rect(553, 1380, 73, 72));
    // Created after the scroll buttons, these would lie over them without the raise calls below.
    for (int n = 10; n <= numofbtns; ++n)
        makeButton(n);
    // The scroll buttons stay above a button that the panel shows only in part.
    cb_up->raise();
    cb_down->raise();

    connect(uo_header, &uo_qq_header::ue_clicked, this, &uo_qq_panel::headerClicked);
    connect(cb_down, &QPushButton::clicked, this, [this] { scroll(1); });
    connect(cb_up, &QPushButton::clicked, this, [this] { scroll(-1); });

    constructor();
}

uo_qq_button *uo_qq_panel::button(int n) const
{
    return n >= 1 && n <= numofbtns ? buttons[std::size_t(n - 1)] : nullptr;
}

void uo_qq_panel::constructor()
{
    uo_header->setUnitWidth(unitWidth() - 6);
    if (thegroup)
        uo_header->of_text(thegroup->text);
    uo_header->of_paint();

    for (uo_qq_button *b : buttons)
        b->setUnitX(static_cast<int>((unitWidth() - m_buttonwidth) * 0.5));

    placeSpin();
    cb_up->hide();
    cb_down->hide();

    if (thegroup && thegroup->firstnode) {
        m_firstnodeonpage = 1;
        for (const nvo_qq_node *node = thegroup->firstnode; node; node = node->nextnode) {
            // The links are cleared in the copy, so that it does not lead back into the group's
            // own list.
            nvo_qq_node entry = *node;
            entry.previousnode = nullptr;
            entry.nextnode = nullptr;
            // Adds to what nodes already holds, so a single run with a group set lists each entry
            // once.
            nodes.append(entry);
            ++m_numofnodes;
        }
    }
    m_buttonwidth = unitWidth() - 120;
    of_redraw();
}

long uo_qq_panel::of_calc(const QString &st_calctype) const
{
    if (st_calctype != QLatin1String("ButtonsCanShow"))
        return 0;
    const int top = windowY() + headerheight;
    const int space = unitHeight() - top;
    // With the top at 7 and a height of 1536, the space is 1536 - 99 = 1437; 1437 / 316 + 0.8 is
    // about 5.35, so 5 buttons show, the last one in part.
    return static_cast<long>(double(space) / double(m_buttonheight + buttoninterval) + (1.0 - showpercent));
}

int uo_qq_panel::windowY() const
{
    const auto *bar = qobject_cast<const uo_qq_pb *>(parentWidget());
    return unitY() + (bar ? bar->unitY() : 0);
}

void uo_qq_panel::of_redraw()
{
    // 0 means that no entries have been loaded yet.
    if (m_firstnodeonpage == 0)
        return;
    const long count = of_calc(QStringLiteral("ButtonsCanShow"));
    for (int n = 1; n <= numofbtns; ++n) {
        uo_qq_button *b = buttons[std::size_t(n - 1)];
        // Entries count from 1: with entry 3 first, button 2 shows entry 4, which is at index 3.
        const long k = m_firstnodeonpage + n - 1;
        if (n > count || k < 1 || k > m_numofnodes) {
            b->hide();
            continue;
        }
        const nvo_qq_node &entry = nodes.at(qsizetype(k - 1));
        b->btnid = entry.btnid;
        b->setUnitHeight(m_buttonheight);
        // The height read back can differ from the one asked for; the real one is kept for the
        // next of_calc.
        if (b->unitHeight() != m_buttonheight)
            m_buttonheight = b->unitHeight();
        if (b->unitWidth() != m_buttonwidth) {
            b->setUnitWidth(m_buttonwidth);
            b->of_paint();
            m_buttonwidth = b->unitWidth();
        }
        b->setUnitX(static_cast<int>((unitWidth() - b->unitWidth()) * 0.5));
        b->of_text(entry.text);
        // of_picture also fills an empty focus picture, so the entry's own focus picture is set
        // after it.
        b->of_picture(entry.picnormal);
        b->of_focuspicture(entry.picfocus);
        b->show();
    }
    placeSpin();
    cb_up->setVisible(m_firstnodeonpage != 1);
    // Shown while an entry follows the run: from entry 1 with room for 5, a sixth entry shows it
    // and a list of 5 does not.
    cb_down->setVisible(m_firstnodeonpage + count <= m_numofnodes);
    // With no room for a button, the tests above could still offer scrolling.
    if (count == 0)
        of_hidespin();
}

void uo_qq_panel::placeSpin()
{
    cb_up->setGeometry(units::rect(unitWidth() - 100, 120, 73, 72));
    // Measured from the lower edge, which moves when the bar resizes the panel before calling
    // of_redraw.
    cb_down->setGeometry(units::rect(unitWidth() - 100, unitHeight() - 80, 73, 72));
}

void uo_qq_panel::of_hidespin()
{
    cb_up->hide();
    cb_down->hide();
}

void uo_qq_panel::of_resize()
{
    for (uo_qq_button *b : buttons)
        b->of_paint();
}

// The hover and armed flags are cleared with the look, so that a flat button does not still count
// as pressed.
void uo_qq_panel::ue_deactivate()
{
    for (uo_qq_button *b : buttons) {
        b->sh_ib_captured = false;
        b->releasecapture();
        b->wf_buttonflat();
        b->ib_clicked = false;
    }
}

void uo_qq_panel::scroll(long by)
{
    // Checks no bounds itself: of_redraw hides the scroll button that would lead past either end.
    m_firstnodeonpage += by;
    of_redraw();
}

void uo_qq_panel::headerClicked()
{
    if (thegroup)
        emit ue_header_clicked(thegroup->groupid);
}

void uo_qq_panel::buttonClicked(const QString &btnid)
{
    // The bar clears thegroup on panels it closes, and these live on until their deferred
    // deletion; they emit nothing.
    if (thegroup)
        emit ue_button_clicked(thegroup->groupid, btnid);
}
