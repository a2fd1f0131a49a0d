#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The guest panel of the reception windows: a group box of eight captions, each beside its
// value, in reading order st_1 st_22, st_2 st_23, st_7 st_24, st_6 st_25, st_4 st_26, st_5 st_27,
// st_14 st_28, st_3 st_29. The guest number (st_22) is bold.
namespace ui {

struct GuestPanelBox {
    enum Field { Number, Name, DocumentType, DocumentNumber, StayType, PaymentKind, SignUnit, Signer };
    static constexpr int kFields = 8;

    struct Look {
        const char *boxName = "gb_1";
        std::function<QString(const QString &name)> caption;  // a caption's text by its name
        std::optional<QColor> captionColour;                  // none: the palette's
        int valueWidth = 0;                                   // least width of a value, in pixels
        QList<int> pairsPerRow = {4, 4};                      // how many pairs each row holds
        // Where each caption and its value stand in the box, in pixels, in reading order (caption,
        // value, caption, value, ...); empty: a grid of pairsPerRow.
        QList<QRect> places = {};
    };

    QGroupBox *box = nullptr;
    std::array<QLabel *, kFields> captions{};
    std::array<QLabel *, kFields> values{};

    QLabel *caption(Field field) const { return captions[field]; }
    QLabel *value(Field field) const { return values[field]; }
};

GuestPanelBox guestPanelBox(QWidget *parent, const GuestPanelBox::Look &look);

} // namespace ui
