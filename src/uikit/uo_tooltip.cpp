/*
 * Keeps a list of controls with their tip texts and hands the tip display to an nvo_tooltips
 * manager. Registration creates that manager on first use, prepares the text for the style fixed
 * at that moment, and then adds or updates the control's entry. Mouse moves go straight to the
 * manager, so they have no effect before the first registration.
 */
#include "uikit/uo_tooltip.h"

#include "uikit/nvo_tooltips.h"

#include <QWidget>

uo_tooltip::uo_tooltip(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("uo_tooltip"));
}

// Defined here because unique_ptr needs the complete nvo_tooltips type to delete it, and the
// header only declares it.
uo_tooltip::~uo_tooltip() = default;

QString uo_tooltip::shownText(const QString &tip, bool balloon)
{
    // The cut comes before ampersands are removed, so they count towards the limit.
    QString text = tip.left(kMaxTipLength);
    if (!balloon)
        return text;
    // A balloon tip ends at its first tab and shows "&&" as "&" and no single ampersand.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    QString shown;
    shown.reserve(text.size());
    // For example, "a&&b&c" becomes "a&bc"; a lone ampersand at the end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // The character after an ampersand stands for itself ("&&" is one "&").
            if (i + 1 < text.size())
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

const uo_tooltip::Tool *uo_tooltip::find(const QWidget *control) const
{
    for (const Tool &tool : m_tools) {
        // The first test keeps an entry whose control was destroyed from matching a null argument.
        if (tool.control && tool.control == control)
            return &tool;
    }
    return nullptr;
}

int uo_tooltip::controlregister(QWidget *controlobject, const QString &tip, int flag)
{
    if (!m_tips) {
        m_balloon = m_tipstyle == style_balloontip;
        m_tips = std::make_unique<nvo_tooltips>();
    }
    const QString text = shownText(tip, m_balloon);
    m_tools.removeIf([](const Tool &tool) { return tool.control.isNull(); });
    if (controlobject) {
        for (Tool &tool : m_tools) {
            if (tool.control != controlobject)
                continue;
            // A repeated registration reaches the manager only for what changed; flag is ignored
            // here.
            if (tool.text != text) {
                tool.text = text;
                m_tips->settiptext(controlobject, tool.uid, text);
            }
            if (tool.size != controlobject->size()) {
                tool.size = controlobject->size();
                m_tips->updatetiprect(controlobject, tool.uid, 0, 0, tool.size.width(), tool.size.height());
            }
            return tool.uid;
        }
    }
    const int uid = m_tips->addtool(controlobject, text, flag);
    if (uid < 0)
        return -1;
    // The manager cuts at 80 GBK bytes; a tip here holds 80 characters.
    m_tips->settiptext(controlobject, uid, text);
    m_tools.append(Tool{controlobject, uid, text, controlobject->size()});
    return uid;
}

void uo_tooltip::showtip(QWidget *controlobject, const QPoint &pos)
{
    if (m_tips && controlobject)
        m_tips->relaymsg(controlobject, pos);
}

int uo_tooltip::toolCount() const
{
    int count = 0;
    // Entries of destroyed controls stay listed until the next registration, so they are skipped.
    for (const Tool &tool : m_tools)
        count += tool.control ? 1 : 0;
    return count;
}

QString uo_tooltip::tipText(const QWidget *controlobject) const
{
    const Tool *tool = find(controlobject);
    return tool ? tool->text : QString();
}
