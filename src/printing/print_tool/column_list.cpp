/*
 * Builds the column list from a report's layout and carries its ticks back to the report.
 * fillColumnList gathers the shown objects with their measured places and inserts them as rows.
 * mark keeps a row's flag and its visible sign in step, and applyColumnList turns each row into
 * width and heading calls on the copy. The hidden columns of the list hold what that last step
 * needs, so the list must be filled before it is applied.
 */
#include "printing/print_tool/column_list.h"

#include "platform/dw_report.h"
#include "printing/print_tool/report_copy.h"

#include <QtMath>

namespace print_tool {
namespace {

struct Listed {
    QString name;
    QString heading;
    qreal x = 0;
    qreal width = 0;
};

// The text of an object's "_t" heading, as describe answers it: "!" for no such object.
QString headingOf(const dw::Definition &definition, const QString &object)
{
    if (const dw::Column *column = definition.findColumn(object))
        return column->headingText;
    // A computed field has no heading of its own, so a text named after it is looked up: "total"
    // finds "total_t".
    for (const dw::Text &text : definition.texts()) {
        if (text.name == object + QStringLiteral("_t"))
            return text.text;
    }
    return QStringLiteral("!");
}

} // namespace

const dw::Definition &d_printtool_columns()
{
    // Built on the first call and shared by every later one.
    static const dw::Definition d = [] {
        QFont marks(QStringLiteral("Arial"));
        marks.setPointSize(10);
        dw::Definition definition(QStringLiteral("d_printtool_columns"));
        definition.column(dw::Column(QStringLiteral("bz")).heading(QString()).width(24))
            .column(dw::Column(QStringLiteral("x"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("width_x")).hidden())
            .column(dw::Column(QStringLiteral("iselected"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("cdisplayname")).heading(QString()).width(180))
            .column(dw::Column(QStringLiteral("cdataname")).hidden())
            .rowHeight(17);
        return definition;
    }();
    return d;
}

void fillColumnList(dw::DataStore &list, const ReportCopy &copy)
{
    const dw::DataStore &report = copy.store();
    const dw::Definition &definition = report.definition();
    dw::Report layout(report);
    QVector<Listed> listed;
    for (const dw::Column &column : definition.columns()) {
        if (!column.isVisible)
            continue;
        if (const auto place = layout.objectRect(column.name))
            listed.append({column.name, headingOf(definition, column.name), place->x(), place->width()});
    }
    for (const dw::Computed &computed : definition.computeds()) {
        // Computed fields of other bands, such as totals, stay out of the list and are never
        // squeezed.
        if (computed.band != dw::Band::Detail || !computed.visible)
            continue;
        if (const auto place = layout.objectRect(computed.name))
            listed.append({computed.name, headingOf(definition, computed.name), place->x(), place->width()});
    }
    for (const Listed &object : std::as_const(listed)) {
        const int row = list.insertRow();
        // The rounded width is kept as text and read back with toInt: 79.6 is stored as "80" and
        // applied as 80.
        list.setItem(row, QStringLiteral("width_x"), QString::number(qRound(object.width)));
        list.setItem(row, QStringLiteral("cdataname"), object.name);
        list.setItem(row, QStringLiteral("cdisplayname"), object.heading);
        list.setItem(row, QStringLiteral("x"), qint64(qRound(object.x)));
        mark(list, row, true);
    }
    list.setSort(QStringList{QStringLiteral("x D")});
    list.sort();
}

void mark(dw::DataStore &list, int row, bool ticked)
{
    // applyColumnList reads only this number; the sign in "bz" is for the eye, so both are set
    // together.
    list.setItem(row, QStringLiteral("iselected"), qint64(ticked ? 1 : 0));
    list.setItem(row, QStringLiteral("bz"), QString::fromUtf8(ticked ? kTicked : kUnticked));
}

void applyColumnList(const dw::DataStore &list, ReportCopy &copy)
{
    for (int row = 1; row <= list.rowCount(); ++row) {
        const QString name = list.itemString(row, QStringLiteral("cdataname"));
        const bool ticked = list.itemLong(row, QStringLiteral("iselected")) == 1;
        // Ticking never alters "width_x", so an object squeezed to 0 gets its 80 back when it is
        // ticked again.
        const int width = ticked ? list.itemString(row, QStringLiteral("width_x")).toInt() : 0;
        copy.setHeadingVisible(name, ticked);
        copy.setWidth(name, width);
        copy.setHeadingWidth(name, width);
    }
}

} // namespace print_tool
