/*
 * Shows tips for rectangles registered on widgets, using Qt's single application-wide tooltip.
 * Mouse moves enter through relaymsg, which shows a tip at once when one of ours is already up,
 * and otherwise notes the pending tool and starts a timer; wakeUp then checks the tool and the
 * pointer again before showing. settrack bypasses the timer and uses the point stored by
 * settipposition. Because other code can use the same tooltip, the last shown tool is remembered
 * and compared with what is visible before a tip is hidden or moved.
 */
#include "uikit/nvo_tooltips.h"

#include "platform/text.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QStyle>
#include <QToolTip>

namespace {
// Both limits count GBK bytes, where a Chinese character takes two: 80 bytes hold 40 of them.
constexpr int kAddToolBytes = 80;
constexpr int kTipTextBytes = 255;
} // namespace

nvo_tooltips::nvo_tooltips(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("nvo_tooltips"));
    m_wakeUp.setSingleShot(true);
    // The delay is read once, so a later change of style does not alter it.
    m_wakeUp.setInterval(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
    connect(&m_wakeUp, &QTimer::timeout, this, &nvo_tooltips::wakeUp);
}

nvo_tooltips::~nvo_tooltips()
{
    // The tips of all tools go with the manager.
    if (m_shownControl && showing(m_shownControl, m_shownUid))
        QToolTip::hideText();
}

nvo_tooltips::Tool *nvo_tooltips::find(QWidget *object, int uid)
{
    // The pointer returned leads into m_tools and must not be kept across addtool, which removes
    // and appends entries.
    for (qsizetype i = m_tools.size() - 1; i >= 0; --i) {
        Tool &tool = m_tools[i];
        if (tool.control && tool.control == object && tool.uid == uid)
            return &tool;
    }
    return nullptr;
}

// The tool of `object` under `pos`; where tools of the control overlap, the one added last.
const nvo_tooltips::Tool *nvo_tooltips::toolAt(QWidget *object, const QPoint &pos) const
{
    for (qsizetype i = m_tools.size() - 1; i >= 0; --i) {
        const Tool &tool = m_tools.at(i);
        if (tool.control && tool.control == object && tool.rect.contains(pos))
            return &tool;
    }
    return nullptr;
}

bool nvo_tooltips::showing(QWidget *object, int uid) const
{
    if (!m_shownControl || m_shownControl != object || m_shownUid != uid || !QToolTip::isVisible())
        return false;
    for (const Tool &tool : m_tools) {
        // Comparing the text tells our tip from one that other code has shown since.
        if (tool.control == object && tool.uid == uid)
            return QToolTip::text() == tool.text;
    }
    return false;
}

void nvo_tooltips::show(const Tool &tool, const QPoint &globalPos, bool keepInRect)
{
    m_shownControl = tool.control;
    m_shownUid = tool.uid;
    m_shownAt = globalPos;
    m_shownInRect = keepInRect;
    // With a rectangle Qt hides the tip once the pointer leaves it; an empty one sets no such
    // limit, as a tracking tip needs.
    QToolTip::showText(globalPos, tool.text, tool.control, keepInRect ? tool.rect : QRect());
}

void nvo_tooltips::relaymsg(QWidget *object, const QPoint &pos)
{
    if (!object)
        return;
    const Tool *tool = toolAt(object, pos);
    const bool ourTipShows = m_shownControl && showing(m_shownControl, m_shownUid);
    if (!tool || tool->text.isEmpty()) {
        // A wait that belongs to another control goes on.
        if (m_pendingControl == object)
            m_wakeUp.stop();
        if (ourTipShows && m_shownControl == object)
            QToolTip::hideText();
        return;
    }
    if (showing(object, tool->uid))
        return;
    if (ourTipShows) {
        // A tip is up already: the next tool shows its tip at once.
        show(*tool, object->mapToGlobal(pos), true);
        return;
    }
    // Further moves on the same tool do not restart the wait, and the tip appears where the first
    // of them was.
    if (m_wakeUp.isActive() && m_pendingControl == object && m_pendingUid == tool->uid)
        return;
    m_pendingControl = object;
    m_pendingUid = tool->uid;
    m_pendingPos = pos;
    m_wakeUp.start();
}

void nvo_tooltips::wakeUp()
{
    // The control may have been destroyed during the delay, which clears the QPointer.
    if (!m_pendingControl)
        return;
    const Tool *tool = find(m_pendingControl, m_pendingUid);
    if (!tool || tool->text.isEmpty())
        return;
    // The pointer must still rest on the tool.
    const QRect onScreen(tool->control->mapToGlobal(tool->rect.topLeft()), tool->rect.size());
    if (!onScreen.contains(QCursor::pos()))
        return;
    show(*tool, m_pendingControl->mapToGlobal(m_pendingPos), true);
}

void nvo_tooltips::setfont(const QFont &font)
{
    QToolTip::setFont(font);
}

void nvo_tooltips::settipposition(int x, int y)
{
    m_trackPos = QPoint(x, y);
    if (m_shownControl && !m_shownInRect && showing(m_shownControl, m_shownUid)) {
        if (const Tool *tool = find(m_shownControl, m_shownUid))
            show(*tool, m_trackPos, false);
    }
}

void nvo_tooltips::settiptext(QWidget *object, int uid, const QString &tiptext)
{
    Tool *tool = find(object, uid);
    if (!tool)
        return;
    // Must be asked before the text changes, since showing() compares the visible tip with the
    // tool's stored text.
    const bool wasShowing = showing(object, uid);
    tool->text = text::leftGbkBytes(tiptext, kTipTextBytes);
    if (wasShowing)
        show(*tool, m_shownAt, m_shownInRect);
}

void nvo_tooltips::settrack(QWidget *object, int uid, bool status)
{
    const Tool *tool = find(object, uid);
    if (!tool)
        return;
    if (status) {
        if (!tool->text.isEmpty())
            show(*tool, m_trackPos, false);
    } else if (showing(object, uid)) {
        QToolTip::hideText();
    }
}

void nvo_tooltips::updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom)
{
    if (Tool *tool = find(object, uid))
        tool->rect = QRect(left, top, right - left, bottom - top);
}

int nvo_tooltips::addtool(QWidget *object, const QString &tiptext, int flags)
{
    Q_UNUSED(flags) // the tip window needs none of the Windows tool flags
    const int uid = toolid;
    // The number is used up even when the call returns -1.
    ++toolid;
    m_tools.removeIf([](const Tool &tool) { return tool.control.isNull(); });
    if (!object)
        return -1;
    Tool tool;
    tool.control = object;
    tool.uid = uid;
    // The size is taken now; after the control is resized, updatetiprect has to be called.
    tool.rect = QRect(0, 0, object->width(), object->height());
    tool.text = text::leftGbkBytes(tiptext, kAddToolBytes);
    m_tools.append(tool);
    return uid;
}
