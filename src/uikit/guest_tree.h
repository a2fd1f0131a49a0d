#pragma once

#include <QString>
#include <QTreeWidget>
#include <functional>

// The guest tree of the front-desk windows (`tv_1`): one top-level item per stay, its label the
// room, its data the guest number and its picture the man (1) or the woman (2). A double-click,
// on an item or beside the items, acts on the item selected (which the press before it chose).
class GuestTree : public QTreeWidget {
    Q_OBJECT
public:
    // The item's guest number and picture number (1 man, 2 woman), under these roles.
    static constexpr int kGuestRole = Qt::UserRole;
    static constexpr int kPictureRole = Qt::UserRole + 1;

    explicit GuestTree(QWidget *parent = nullptr);

    // Appends the stay's item at the end of the top level.
    void addStay(const QString &room, const QString &guest, bool male);
    // Appends a guest's item, labelled with the name, at the end of the top level.
    void addGuest(const QString &name, const QString &guest, bool male) { addStay(name, guest, male); }
    // The selected item, or nullptr.
    QTreeWidgetItem *selectedStay() const;
    // An item's guest number as stored.
    static QString guestOf(const QTreeWidgetItem *item);

    // Run on every double-click.
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
