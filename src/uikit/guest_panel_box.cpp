/*
 * Creates eight caption and value label pairs inside a group box, then places them by one of two
 * ways: at the rectangles the caller gives, or else in a grid. The returned struct holds plain
 * pointers to the widgets made here, indexed by Field.
 */
#include "uikit/guest_panel_box.h"

#include "platform/controls.h"

#include <QGridLayout>

namespace ui {

GuestPanelBox guestPanelBox(QWidget *parent, const GuestPanelBox::Look &look)
{
    // Both name tables are indexed by Field and must keep the enum's order: Number (0) pairs st_1
    // with st_22, Signer (7) pairs st_3 with st_29.
    static constexpr std::array<const char *, GuestPanelBox::kFields> kCaptionNames = {
        "st_1", "st_2", "st_7", "st_6", "st_4", "st_5", "st_14", "st_3"};
    static constexpr std::array<const char *, GuestPanelBox::kFields> kValueNames = {
        "st_22", "st_23", "st_24", "st_25", "st_26", "st_27", "st_28", "st_29"};

    GuestPanelBox panel;
    panel.box = make<QGroupBox>(parent, look.boxName);
    for (int i = 0; i < GuestPanelBox::kFields; ++i) {
        // look.caption must be set, since calling an empty std::function throws.
        QLabel *caption = label(panel.box, kCaptionNames[i], look.caption(QLatin1String(kCaptionNames[i])));
        if (look.captionColour)
            setTextColour(caption, *look.captionColour);
        QLabel *value = make<QLabel>(panel.box, kValueNames[i]);
        value->setMinimumWidth(look.valueWidth);
        panel.captions[i] = caption;
        panel.values[i] = value;
    }
    QLabel *number = panel.value(GuestPanelBox::Number);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);

    if (!look.places.isEmpty()) {
        // Field 3 reads entries 6 and 7. A shorter list ends the loop at its last complete pair.
        for (int field = 0; field < GuestPanelBox::kFields && 2 * field + 1 < look.places.size(); ++field) {
            panel.captions[field]->setGeometry(look.places.at(2 * field));
            panel.values[field]->setGeometry(look.places.at(2 * field + 1));
        }
        return panel;
    }
    auto *grid = new QGridLayout(panel.box);
    int field = 0;
    for (int row = 0; row < look.pairsPerRow.size(); ++row) {
        // field runs on across rows while pair restarts: with {4, 4}, field 4 lands in row 1,
        // columns 0 and 1.
        for (int pair = 0; pair < look.pairsPerRow[row] && field < GuestPanelBox::kFields; ++pair, ++field) {
            grid->addWidget(panel.captions[field], row, 2 * pair);
            grid->addWidget(panel.values[field], row, 2 * pair + 1);
        }
    }
    return panel;
}

} // namespace ui
