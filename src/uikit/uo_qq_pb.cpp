#include "uikit/uo_qq_pb.h"

#include "uikit/uo_qq_panel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr long kBarColour = 12639424;  // RGB(192, 220, 192)
const QString kFixed = QStringLiteral("Fixed");
const QString kDown = QStringLiteral("Down");
const QString kUp = QStringLiteral("Up");

// Free space kept above the first and below the last header.
constexpr int kMargin = 7;

} // namespace

uo_qq_pb::uo_qq_pb(QWidget *parent) : toolbar_kit::user_object(parent, 562, 1536, kBarColour)
{
    setObjectName(QStringLiteral("uo_qq_pb"));
}

uo_qq_pb::~uo_qq_pb()
{
    // The panels, those of an earlier draw too, go before the groups they show.
    const QList<uo_qq_panel *> opened = findChildren<uo_qq_panel *>(Qt::FindDirectChildrenOnly);
    for (uo_qq_panel *p : opened)
        delete p;
    m_panels.clear();
    m_groups.clear();
}

QList<nvo_qq_group *> uo_qq_pb::groups() const
{
    QList<nvo_qq_group *> list;
    for (const auto &group : m_groups)
        list.append(group.get());
    return list;
}

uo_qq_panel *uo_qq_pb::panel(long i) const
{
    return i >= 1 && i <= panelCount() ? m_panels.at(qsizetype(i - 1)) : nullptr;
}

nvo_qq_group *uo_qq_pb::of_addgroup(const QString &st_groupid, const QString &st_text)
{
    if (groupCount() >= maxgroups)
        return m_groups.back().get();
    auto group = std::make_unique<nvo_qq_group>();
    group->groupid = st_groupid;
    group->text = st_text;
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

long uo_qq_pb::of_findgroup(const QString &st_groupid) const
{
    if (st_groupid.isNull())
        return 0;
    for (long i = 1; i <= groupCount(); ++i) {
        const QString &id = m_groups[std::size_t(i - 1)]->groupid;
        if (!id.isNull() && id == st_groupid)
            return i;
    }
    return 0;
}

void uo_qq_pb::of_draw()
{
    of_drawpanels();
}

void uo_qq_pb::closePanels()
{
    // Closed later: a click on one of them may be what led here. Panels of an earlier draw
    // go too, so that none is left showing a group that is gone.
    const QList<uo_qq_panel *> opened = findChildren<uo_qq_panel *>(Qt::FindDirectChildrenOnly);
    for (uo_qq_panel *p : opened) {
        p->disconnect(this);
        p->hide();
        p->thegroup = nullptr;
        p->deleteLater();
    }
    m_panels.clear();
}

void uo_qq_pb::of_drawpanels()
{
    setUpdatesEnabled(false);
    for (long i = 1; i <= groupCount(); ++i) {
        auto *p = new uo_qq_panel(this);
        p->moveUnits(kMargin, kMargin);
        p->setUnitWidth(unitWidth() - 12);
        p->thegroup = m_groups[std::size_t(i - 1)].get();
        if (i == 1) {
            p->movetype = kFixed;
        } else {
            p->movetype = kUp;
            p->setUnitHeight(headerheight);
        }
        p->raise();
        connect(p, &uo_qq_panel::ue_header_clicked, this, &uo_qq_pb::ue_header_clicked);
        connect(p, &uo_qq_panel::ue_button_clicked, this, &uo_qq_pb::ue_button_clicked);
        if (i <= panelCount())
            m_panels[qsizetype(i - 1)] = p;
        else
            m_panels.append(p);
        p->show();
        p->constructor();
    }
    of_resize();
    setUpdatesEnabled(true);
}

void uo_qq_pb::of_resize()
{
    if (panelCount() == 0)
        return;
    const long g = groupCount();
    const int h = unitHeight();
    for (long i = panelCount(); i >= 1; --i) {
        uo_qq_panel *p = panel(i);
        if (p->movetype == kUp) {
            p->setUnitY(int(h - (g - i + 1) * headerheight - kMargin));
        } else {
            // Counted from the panel's top on the window: the bar's own place enters it.
            p->setUnitHeight(int(h - p->windowY() - (g - i - 1) * headerheight + 78));
            p->of_redraw();
        }
    }
    update();
}

void uo_qq_pb::of_movespeed(long lg_movespeed)
{
    if (lg_movespeed >= 1 && lg_movespeed <= 20 && lg_movespeed != 6)
        m_movespeed = lg_movespeed * 3;
}

bool uo_qq_pb::samePanel(const uo_qq_panel *a, const uo_qq_panel *b)
{
    // During a move a panel is known by its group's id.
    if (a == b)
        return true;
    if (!a || !b || !a->thegroup || !b->thegroup)
        return false;
    const QString &left = a->thegroup->groupid;
    const QString &right = b->thegroup->groupid;
    return !left.isNull() && !right.isNull() && left == right;
}

void uo_qq_pb::of_moveup(const QString &st_groupid)
{
    const long pos = of_findgroup(st_groupid);
    uo_qq_panel *uppanel = panel(pos);
    if (!uppanel || uppanel->movetype != kUp)
        return;

    // The end of the upper stack.
    int top = 0;
    long loop = 1;
    for (; loop <= panelCount(); ++loop) {
        const uo_qq_panel *p = panel(loop);
        if (p->movetype == kUp)
            break;
        top = p->unitY() + headerheight;
    }
    // Lower-stack panels before the group jump into the upper stack.
    for (long loop2 = loop; loop2 <= panelCount(); ++loop2) {
        uo_qq_panel *p = panel(loop2);
        if (samePanel(p, uppanel))
            break;
        if (p->movetype == kUp) {
            top += headerheight;
            p->setUnitHeight(headerheight);
            p->setUnitY(panel(loop2 - 1)->unitY() + headerheight);
            p->movetype = kDown;
        }
    }
    uppanel->of_hidespin();

    // The slide up; the lower edge stays where it is.
    const int speed = int(m_movespeed);
    while (top < uppanel->unitY()) {
        const int y = uppanel->unitY();
        if (top >= y - speed) {
            uppanel->setUnitY(top);
        } else {
            uppanel->setUnitY(y - speed);
            uppanel->setUnitHeight(uppanel->unitHeight() + speed);
        }
        // Each step is seen before the next one is made.
        uppanel->repaint();
    }
    uppanel->movetype = kDown;
    of_resize();
}

void uo_qq_pb::of_movedown(const QString &st_groupid)
{
    int top = unitHeight() - kMargin - headerheight;
    const long pos = of_findgroup(st_groupid);
    uo_qq_panel *downpanel = panel(pos);
    if (!downpanel || downpanel->movetype == kUp)
        return;

    // The open panel: the last one of the upper stack.
    long open = 0;
    for (long loop = panelCount(); loop >= 1; --loop) {
        const uo_qq_panel *p = panel(loop);
        if (p->movetype == kUp) {
            top = p->unitY() - headerheight;
        } else if (p->movetype == kDown) {
            open = loop;
            break;
        }
    }
    if (open == 0 || samePanel(panel(open), downpanel)) {
        of_resize();
        return;
    }

    downpanel->setUnitHeight(top - downpanel->unitY() + headerheight);
    for (long loop2 = open - 1; loop2 >= pos + 1; --loop2)
        panel(loop2)->setUnitHeight(headerheight);

    // The slide down; the lower edge stays where it is, and the panel it uncovers is repainted
    // now and then.
    uo_qq_panel *sliding = panel(open);
    const int speed = int(m_movespeed);
    long travelled = 0;
    while (sliding->unitY() < top) {
        travelled += m_movespeed;
        if (travelled > m_refreshspeed) {
            downpanel->repaint();
            travelled = 0;
        }
        const int y = sliding->unitY();
        if (y + speed >= top) {
            sliding->setUnitY(top);
            sliding->setUnitHeight(headerheight);
        } else {
            sliding->setUnitY(y + speed);
            sliding->setUnitHeight(sliding->unitHeight() - speed);
        }
        sliding->repaint();
    }
    sliding->movetype = kUp;
    // The panels between the opened group and the slid panel join the lower stack.
    for (long loop = open - 1; loop >= 1; --loop) {
        uo_qq_panel *q = panel(loop);
        if (samePanel(q, downpanel))
            break;
        if (q->movetype == kDown) {
            q->setUnitY(panel(loop + 1)->unitY() - headerheight);
            downpanel->setUnitHeight(downpanel->unitHeight() - headerheight);
            q->movetype = kUp;
        }
    }
    of_resize();
}

void uo_qq_pb::of_showpanel(const QString &st_groupid)
{
    if (of_findgroup(st_groupid) == 0)
        return;
    for (long loop = panelCount(); loop >= 1; --loop) {
        const uo_qq_panel *p = panel(loop);
        if (!p || !p->thegroup || p->thegroup->groupid != st_groupid)
            continue;
        if (p->movetype == kUp)
            of_moveup(st_groupid);
        else if (loop < panelCount() && panel(loop + 1)->movetype == kDown)
            of_movedown(st_groupid);
    }
}

int uo_qq_pb::of_deletegroup()
{
    closePanels();
    m_groups.clear();
    return 1;
}

void uo_qq_pb::ue_deactivate()
{
    for (uo_qq_panel *p : std::as_const(m_panels))
        p->ue_deactivate();
}

void uo_qq_pb::ue_header_clicked(const QString &groupid)
{
    const uo_qq_panel *p = panel(of_findgroup(groupid));
    if (!p)
        return;
    if (p->movetype == kUp)
        of_moveup(groupid);
    else if (p->movetype == kFixed || p->movetype == kDown)
        of_movedown(groupid);
}

void uo_qq_pb::setBorder(bool border)
{
    m_border = border;
    update();
}

void uo_qq_pb::paintEvent(QPaintEvent *event)
{
    toolbar_kit::user_object::paintEvent(event);
    if (!m_border)
        return;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
}
