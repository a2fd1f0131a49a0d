#pragma once

#include "settings/options/price_types_data.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;

// The second page "客房规格" of the options window: the number of price types in use (row 2 of
// 系统设置表) and the names of up to eight price types with their stay types (rows 3 to 10).
// Its hidden buttons cb_1 and cb_8 are its load and save.
class tabpage_price_types : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypes = price_types::kTypes;

    explicit tabpage_price_types(QWidget *parent = nullptr);

    // cb_1: fills the page from rows 2 to 10.
    void loadPriceTypes();
    // cb_8: writes the page back; false when it refused or failed (the window's `flat`).
    bool savePriceTypes();

    QPushButton *cb_1;  // "2": the load, never shown
    QPushButton *cb_8;  // "临时确定": the save, never shown

Q_SIGNALS:
    // em_3 was changed to a count that is (not) accepted: the window's 确定 follows it.
    void countChecked(bool accepted);

private:
    void changeCount();
    price_types::Tab shown() const;
    void display(const price_types::Tab &tab);
    // The entries of price types 1 to n shown, the others hidden; their texts stay.
    void showEntries(int n);
    void showEntry(int k, bool shown);

    // The window's variables of this page: typenum, type1..type8 and size1..size8.
    price_types::Remembered m_remembered;

    QLabel *st_3;                 // "房间规格价格数"
    nvo_color_editmask *em_3;     // the number of price types in use, 1 to 8
    QLabel *st_28;                // "注：改完价格数后按回车键"
    // Pair k: st_4/sle_3, st_5/sle_4, ... the price name; st_10/sle_1, st_11/sle_8, ... the stay type.
    std::array<QLabel *, kTypes> m_priceLabels{};
    std::array<nvo_color_singlelineedit *, kTypes> m_priceNames{};
    std::array<QLabel *, kTypes> m_stayLabels{};
    std::array<nvo_color_singlelineedit *, kTypes> m_stayNames{};
    QLabel *st_27;                // "注：在此可对每种规格的房间设置多达八种不同的房价类型"
};
