#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

#include <QList>

class Transaction;

namespace dw {
class DataStore;
}

// A journal report: one table's rows whose time column lies in the span (both ends included), in
// the order the database returns them, read-only, no totals; the heading t_1, t_2, t_3 of the
// flow frame (flow_reports::kHeader).
namespace journal_report {

struct Field {
    const char *name;
    const char *heading;  // null: selected, not shown
    dw::Type type = dw::Type::String;
    int widthUnits = 0;
    const char *format = "[general]";
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

struct Journal {
    const char *dataWindow;
    const char *title;       // t_1's text after the hotel's name
    const char *table;
    const char *spanColumn;
    QList<Field> fields;     // in selection order
};

dw::Definition layout(const Journal &journal);

// Replaces the store's rows by the span's and sets the heading. False when the read failed
// (t.sqlerrtext tells why): the store is then empty, its heading set.
bool build(Transaction &t, const Journal &journal, const reports::Span &span, const reports::Heading &heading,
           dw::DataStore &store);

} // namespace journal_report
