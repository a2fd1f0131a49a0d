#pragma once

#include "uikit/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>

// The deposit windows taking or paying back the deposit of a chosen stay (交纳押金 w_trans_jnyj,
// its English copy w_trans_jnyj_e, 退返押金 w_trans_tfyj) are one window class made from an
// edition: what the posting does, the texts and the places. The logic reads the edition.
namespace deposit_edition {

enum class Kind { Take, Refund };

// A control's place in layout units (units.h) and its tab position (0: not a tab stop).
struct Place {
    const char *control = "";
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int tab = 0;
};

struct Box {
    QString title;
    QString text;
};

// The summary after the commit: guestLine + guest + nameLine + name + totalLine + total + unit +
// amountLine + amount as shown + unit + closing.
struct Summary {
    QString title;
    QString guestLine;
    QString nameLine;
    QString totalLine;
    QString amountLine;
    QString unit;
    QString closing;
};

struct Edition {
    const char *windowName = "";
    Kind kind = Kind::Take;
    bool english = false;
    bool amountAfterListClick = false;  // a stay chosen in the room list puts the focus in em_2
    QString title;
    int width = 0;  // outer size, layout units
    int height = 0;
    QList<Place> places;  // every control the window builds
    QStringList hidden;   // built hidden
    TextTable captions;
    QString guestsCaption;   // gb_1 while skins are off
    QString depositCaption;  // gb_2 while skins are off
    QString roomTypeWord;    // st_8: roomTypeWord + type + priceWord + booked price
    QString priceWord;
    Box confirmation;
    Summary summary;
    const char *voucherWindow = "";
    const char *voucherLayout = "";

    bool takes() const { return kind == Kind::Take; }
    QString caption(const QString &control) const { return ui::textOf(captions, control); }
    QStringList tabOrder() const;
};

// The edition of a window name; nullptr for any other name.
const Edition *edition(const QString &windowName);
QList<const Edition *> editions();

} // namespace deposit_edition
