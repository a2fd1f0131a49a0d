#pragma once

#include <QString>

// A point of the pointer position, in pixels.
struct us_point {
    long x = 0;
    long y = 0;
};

// One button of an outlook-bar group. A null string (QString()) is a null value: an id that is
// null never matches.
struct nvo_qq_node {
    QString groupid;
    QString btnid;
    QString text;
    QString picnormal;
    QString picfocus;
    nvo_qq_node *previousnode = nullptr;
    nvo_qq_node *nextnode = nullptr;
};

// One group of the outlook bar: its id, its caption and its buttons as a doubly linked list in
// display order. The group owns its nodes. Buttons are found by `btnid`, compared as whole
// strings; ids need not be unique and every search takes the first match from `firstnode`.
class nvo_qq_group {
public:
    nvo_qq_group() = default;
    ~nvo_qq_group();
    nvo_qq_group(const nvo_qq_group &) = delete;
    nvo_qq_group &operator=(const nvo_qq_group &) = delete;

    QString groupid;
    QString text;
    nvo_qq_node *firstnode = nullptr;
    nvo_qq_node *lastnode = nullptr;

    // Appends a button; always true.
    bool of_addbutton(const QString &st_btnid, const QString &st_text, const QString &st_picnormal,
                      const QString &st_picfocus);
    // Appends a button whose focus picture is its normal picture.
    void of_addbutton(const QString &st_btnid, const QString &st_text, const QString &st_picnormal);
    // Inserts a new button just before / after the first button `st_btnid`; false, and the list
    // unchanged, when there is none.
    bool of_insertbefore(const QString &st_btnid, const QString &st_newbtnid, const QString &st_text,
                         const QString &st_picnormal, const QString &st_picfocus);
    bool of_insertafter(const QString &st_btnid, const QString &st_newbtnid, const QString &st_text,
                        const QString &st_picnormal, const QString &st_picfocus);
    // Removes the first button `st_btnid`; false when there is none.
    bool of_removebutton(const QString &st_btnid);
    // Removes every button; returns how many there were.
    long of_resetlist();
    // Shows the list in a message box, for diagnosis.
    void of_showallbtn() const;

private:
    nvo_qq_node *find(const QString &st_btnid) const;
};
