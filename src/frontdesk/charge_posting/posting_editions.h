#pragma once

#include "hotel/charge_posting.h"
#include "uikit/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The six charge-posting windows are one window class (w_trans_charge_posting) made from an
// edition: the kind of charge, the language, and everything else in which the windows differ
// (texts, sizes, places, tab order, hidden controls, and the few rules one window keeps of its
// own). The logic reads the edition; no window has code of its own.
namespace posting {

enum class Language { Chinese, English };

// A control's place in layout units (units.h) and its tab position (0: not a tab stop; equal
// positions are visited in the order of the table).
struct Place {
    const char *control = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int tab = 0;
};

// A message box: its title and text.
struct Box {
    QString title;
    QString text;
};

using Texts = TextTable;

struct Edition {
    const char *windowName = "";
    charge_posting::Kind kind = charge_posting::Kind::Telephone;
    Language language = Language::Chinese;
    QString title;
    int width = 0;   // outer size, layout units
    int height = 0;
    // Every control the window has, with its place. A control not listed is not built.
    QList<Place> places;
    QStringList hidden;   // built hidden and never shown
    Texts captions;       // the controls' texts at creation
    QString inHouseCaption;    // gb_1 while skins are off, and after rb_1
    QString unsettledCaption;  // gb_1 after rb_2 (sundry)
    QString feeCaption;        // gb_2 while skins are off
    Box amountCheck;     // telephone and dining: the new total is not above zero
    Box confirmation;    // Yes / No before anything is written
    Box success;         // after the commit
    Box missingItem;     // sundry: no item named
    Box badQuantity;     // sundry: the quantity is no number above zero
    Box notEnoughStock;  // sundry: more than the stock on hand
    QString stockFailTitle;  // sundry: the stock statement failed
    // The telephone windows add the time the call-accounting program has billed up to to the
    // title, in network mode.
    bool callAccountingSuffix = false;
    // After a committed addition to an existing open row the fields stay, with the new sum read
    // again (the English telephone and dining windows); otherwise a posting clears them.
    bool keepsFieldsAfterUpdate = false;

    bool isSundry() const { return kind == charge_posting::Kind::Sundry; }
    bool has(const QString &control) const;
    const Place *place(const QString &control) const;
    QString caption(const QString &control) const;  // empty for a control without one
    // The tab stops in the order Tab visits them.
    QStringList tabOrder() const;
};

// The edition of a window name (one of names.h); nullptr for any other name.
const Edition *edition(const QString &windowName);
// All six.
QList<const Edition *> editions();

} // namespace posting
