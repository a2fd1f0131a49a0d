/*
 * Gives tests a guest list definition, a way to append literal rows to a store, and a way to read
 * one column back as strings. The filler writes by column name, so the store it gets must have the
 * columns set there. Rows count from 1.
 */
#pragma once

#include "platform/dw_store.h"

// A small external DataWindow (filled by code) that several tests share: guests with a room,
// an amount, a time and a coded state.
inline dw::Definition guestList()
{
    using dw::Column;
    using dw::Type;
    return dw::Definition(QStringLiteral("d_guests"))
        .column(Column(QStringLiteral("fjh")).heading(QStringLiteral("房间")).width(60))
        .column(Column(QStringLiteral("xm")).heading(QStringLiteral("姓名")).width(80))
        .column(Column(QStringLiteral("je"), Type::Decimal).heading(QStringLiteral("金额")).display(QStringLiteral("#,##0.00")))
        .column(Column(QStringLiteral("rq"), Type::DateTime).heading(QStringLiteral("日期")).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(Column(QStringLiteral("lk"), Type::Long).heading(QStringLiteral("状态"))
                    .codeTable({{3, QStringLiteral("登记")}, {0, QStringLiteral("在住")}, {1, QStringLiteral("离开")}}))
        .column(Column(QStringLiteral("bz")).heading(QStringLiteral("备注")).hidden());
}

struct GuestRow {
    const char *room;
    const char *name;
    const char *amount;
    const char *when;
    int state;
};

// Appends after the rows already there. The hidden remark column is not set.
inline void fill(dw::DataStore &store, std::initializer_list<GuestRow> rows)
{
    for (const GuestRow &r : rows) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("fjh"), QString::fromUtf8(r.room));
        store.setItem(row, QStringLiteral("xm"), QString::fromUtf8(r.name));
        // The amount goes in as text, so no binary double comes between the literal and the
        // Decimal column.
        store.setItem(row, QStringLiteral("je"), QString::fromUtf8(r.amount));
        store.setItem(row, QStringLiteral("rq"), QString::fromUtf8(r.when));
        // This is the raw code: 3 stands for 登记 in the code table, 0 for 在住, 1 for 离开.
        store.setItem(row, QStringLiteral("lk"), r.state);
    }
}

inline QStringList columnValues(const dw::DataStore &store, const QString &column)
{
    QStringList values;
    for (int row = 1; row <= store.rowCount(); ++row)
        values << store.itemString(row, column);
    return values;
}
