/*
 * Keeps a group's buttons as a doubly linked list between firstnode and lastnode. Nodes are made
 * by newNode, linked in at the tail or beside a node that find returns, and freed by
 * of_removebutton or of_resetlist, which the destructor also runs. Both end pointers are null when
 * the list is empty, and each change has to repair the neighbour links in both directions as well
 * as any end pointer it touches.
 */
#include "uikit/nvo_qq_group.h"

#include "platform/messagebox.h"

namespace {

// The node comes back unlinked, both neighbours null from their initializers and groupid left
// null; the caller must link it in, after which the group frees it.
nvo_qq_node *newNode(const QString &btnid, const QString &text, const QString &picnormal,
                     const QString &picfocus)
{
    auto *node = new nvo_qq_node;
    node->btnid = btnid;
    node->text = text;
    node->picnormal = picnormal;
    node->picfocus = picfocus;
    return node;
}

} // namespace

nvo_qq_group::~nvo_qq_group()
{
    of_resetlist();
}

bool nvo_qq_group::of_addbutton(const QString &st_btnid, const QString &st_text,
                                const QString &st_picnormal, const QString &st_picfocus)
{
    nvo_qq_node *node = newNode(st_btnid, st_text, st_picnormal, st_picfocus);
    if (!firstnode) {
        firstnode = node;
        lastnode = node;
    } else {
        node->previousnode = lastnode;
        lastnode->nextnode = node;
        lastnode = node;
    }
    return true;
}

void nvo_qq_group::of_addbutton(const QString &st_btnid, const QString &st_text,
                                const QString &st_picnormal)
{
    of_addbutton(st_btnid, st_text, st_picnormal, st_picnormal);
}

nvo_qq_node *nvo_qq_group::find(const QString &st_btnid) const
{
    // QString's == treats a null and an empty string as equal, so null is ruled out on both sides;
    // an empty id that is not null can still match.
    if (st_btnid.isNull())
        return nullptr;
    for (nvo_qq_node *node = firstnode; node; node = node->nextnode) {
        if (!node->btnid.isNull() && node->btnid == st_btnid)
            return node;
    }
    return nullptr;
}

bool nvo_qq_group::of_insertbefore(const QString &st_btnid, const QString &st_newbtnid,
                                   const QString &st_text, const QString &st_picnormal,
                                   const QString &st_picfocus)
{
    nvo_qq_node *found = find(st_btnid);
    if (!found)
        return false;
    nvo_qq_node *node = newNode(st_newbtnid, st_text, st_picnormal, st_picfocus);
    // The new node's links are set while found still names its old neighbour: inserting X before B
    // in A-B gives A-X-B.
    node->previousnode = found->previousnode;
    node->nextnode = found;
    if (found->previousnode)
        found->previousnode->nextnode = node;
    else
        firstnode = node;
    found->previousnode = node;
    return true;
}

bool nvo_qq_group::of_insertafter(const QString &st_btnid, const QString &st_newbtnid,
                                  const QString &st_text, const QString &st_picnormal,
                                  const QString &st_picfocus)
{
    nvo_qq_node *found = find(st_btnid);
    if (!found)
        return false;
    nvo_qq_node *node = newNode(st_newbtnid, st_text, st_picnormal, st_picfocus);
    node->nextnode = found->nextnode;
    node->previousnode = found;
    // Without a next neighbour, found was the tail, so lastnode has to move to the new node.
    if (found->nextnode)
        found->nextnode->previousnode = node;
    else
        lastnode = node;
    found->nextnode = node;
    return true;
}

bool nvo_qq_group::of_removebutton(const QString &st_btnid)
{
    nvo_qq_node *found = find(st_btnid);
    if (!found)
        return false;
    nvo_qq_node *previous = found->previousnode;
    nvo_qq_node *next = found->nextnode;
    // Removing the sole button takes both else branches and leaves both end pointers null.
    if (previous)
        previous->nextnode = next;
    else
        firstnode = next;
    if (next)
        next->previousnode = previous;
    else
        lastnode = previous;
    delete found;
    return true;
}

long nvo_qq_group::of_resetlist()
{
    long count = 0;
    nvo_qq_node *node = firstnode;
    while (node) {
        // The successor is read before the delete, since the node's links are gone afterwards.
        nvo_qq_node *next = node->nextnode;
        delete node;
        ++count;
        node = next;
    }
    // Clearing both ends lets the group be filled again and makes a second reset return 0.
    firstnode = nullptr;
    lastnode = nullptr;
    return count;
}

void nvo_qq_group::of_showallbtn() const
{
    const QChar cr(13);
    const QChar tab(9);
    QString list = QStringLiteral("结点列表");
    for (const nvo_qq_node *node = firstnode; node; node = node->nextnode)
        list += cr + node->btnid + tab + node->text;
    if (firstnode)
        list += cr + QStringLiteral("头结点:") + firstnode->btnid;
    if (lastnode)
        list += cr + QStringLiteral("尾结点:") + lastnode->btnid;
    msg::messageBox(QStringLiteral("Node List"), list, msg::Icon::Information, msg::Buttons::OK);
}
