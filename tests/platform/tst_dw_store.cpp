/*
 * Checks the data store without any window: formatting and converting values, row states, sorting,
 * filtering, searching, totals, and how stores copy or share their rows. Most tests build a store
 * from the guestList() fixture, fill it with a few guests and read a column back to see which rows
 * stand in which order. Rows and columns count from 1 in the store's calls, and 0 means not found.
 * Setting a sort order or a filter does not move rows by itself; sort() and filter() apply it. The
 * tests on sharing separate what two stores have in common, the rows with their states, sort order
 * and filter, from what each keeps for itself, the layout, texts and print settings.
 */
#include "dw_fixtures.h"
#include "platform/dw_format.h"

#include <QSignalSpy>
#include <QTest>

using namespace dw;

// The slots run independently and build their own stores, so none of them relies on data left by
// another.
class DataStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Each case gives a value, the type of its column, a display format and the text expected. The
    // type goes through the table as an int and is cast back in the test.
    void formatsValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // Money is made from whole cents: 123456789 is 1234567.89.
        const QVariant amount = QVariant::fromValue(Money::fromCents(123456789));
        const QVariant half = QVariant::fromValue(Money::fromCents(50));
        // Month, day, hour and second have one digit each here, so the cases also show that they
        // are padded with a zero.
        const QVariant when = QVariant(QDateTime(QDate(2009, 6, 20), QTime(7, 5, 9)));
        QTest::newRow("0.00") << amount << int(Type::Decimal) << "0.00" << "1234567.89";
        QTest::newRow("#,##0.00") << amount << int(Type::Decimal) << "#,##0.00" << "1,234,567.89";
        QTest::newRow("yuan sign") << amount << int(Type::Decimal) << "￥#,##0.00" << "￥1,234,567.89";
        // # shows a digit only where there is one, so 0.50 has nothing before the point; a 0 in
        // that place would give 0.50.
        QTest::newRow("no leading zero") << half << int(Type::Decimal) << "###,###.00" << ".50";
        // 12.55 has its half rounded up to 12.6.
        QTest::newRow("one place rounds") << QVariant::fromValue(Money::fromCents(1255)) << int(Type::Decimal) << "0.0" << "12.6";
        // A half is rounded away from zero for negative amounts as well: -12.50 becomes -13, not
        // -12.
        QTest::newRow("whole") << QVariant::fromValue(Money::fromCents(-1250)) << int(Type::Decimal) << "0" << "-13";
        // The general format drops the zero at the end: 268.50 is shown as 268.5.
        QTest::newRow("general money") << QVariant::fromValue(Money::fromCents(26850)) << int(Type::Decimal) << "[general]" << "268.5";
        QTest::newRow("general long") << QVariant(qint64(42)) << int(Type::Long) << "" << "42";
        // A percent format multiplies by 100: 0.75 is shown as 75.00%, and the whole number 1
        // below as 100.00%.
        QTest::newRow("percent") << QVariant::fromValue(Money::fromCents(75)) << int(Type::Decimal) << "0.00%" << "75.00%";
        QTest::newRow("percent over whole") << QVariant::fromValue(Money::fromCents(125)) << int(Type::Decimal) << "0.00%" << "125.00%";
        QTest::newRow("percent of a whole number") << QVariant(qint64(1)) << int(Type::Long) << "0.00%" << "100.00%";
        QTest::newRow("real one place") << QVariant(1.5) << int(Type::Real) << "0.0" << "1.5";
        QTest::newRow("date") << when << int(Type::DateTime) << "yyyy-mm-dd" << "2009-06-20";
        // mm means minutes after hh and months elsewhere. This format has both: the first gives
        // 06, the second 05.
        QTest::newRow("minutes after hours") << when << int(Type::DateTime) << "yy-mm-dd hh:mm" << "09-06-20 07:05";
        QTest::newRow("seconds") << when << int(Type::DateTime) << "yyyy-mm-dd hh:mm:ss" << "2009-06-20 07:05:09";
        QTest::newRow("chinese") << when << int(Type::DateTime) << "yyyy年mm月dd日" << "2009年06月20日";
        // Capitals mean the same as small letters: MM is the month here too.
        QTest::newRow("upper case") << when << int(Type::DateTime) << "MM-DD" << "06-20";
        QTest::newRow("month") << when << int(Type::DateTime) << "yyyy-mm" << "2009-06";
        QTest::newRow("time only") << when << int(Type::DateTime) << "hh:mm" << "07:05";
        QTest::newRow("short date and time") << when << int(Type::DateTime) << "[shortdate] [time]" << "2009-06-20 07:05:09";
        // A null gives an empty text whatever the format, not 0.00.
        QTest::newRow("null") << QVariant() << int(Type::Decimal) << "0.00" << "";
        // A text column under a number picture holds amounts as the database gives them.
        QTest::newRow("text amount") << QVariant(QStringLiteral("5.0")) << int(Type::String) << "0.00" << "5.00";
        QTest::newRow("text whole amount") << QVariant(QStringLiteral("-10")) << int(Type::String) << "#,##0.00" << "-10.00";
        // Text that cannot be read as a number is shown unchanged, so a word such as 合计 can stand
        // in a column of amounts.
        QTest::newRow("text that is no number") << QVariant(QStringLiteral("合计")) << int(Type::String) << "0.00" << "合计";
        // Without a number format the text is not read as a number and keeps its 5.0.
        QTest::newRow("text general") << QVariant(QStringLiteral("5.0")) << int(Type::String) << "" << "5.0";
    }
    void formatsValues()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(formatValue(value, Type(type), format), text);
    }

    // A select's named arguments become "?" bound in the order they stand; a name in quotes or a
    // PostgreSQL cast is text; a name without a value is refused.
    void bindsNamedArguments_data()
    {
        // An empty `bound` marks a statement that must be refused. `values` lists the bound values
        // in order, joined by a bar.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QString>("values");
        QTest::newRow("in order") << "SELECT a FROM t WHERE b = :low AND c < :high" << "SELECT a FROM t WHERE b = ? AND c < ?" << "1|2";
        // A name used twice gives two question marks, and its value is bound twice, since
        // positional markers cannot share one.
        QTest::newRow("a name twice") << "WHERE :low <= b AND b <= :low" << "WHERE ? <= b AND b <= ?" << "1|1";
        // Here `high` becomes the first marker although it is the second argument, so 2 is the
        // only value bound.
        QTest::newRow("quoted and cast") << "SELECT ':low', b::text FROM t WHERE c = :high" << "SELECT ':low', b::text FROM t WHERE c = ?" << "2";
        QTest::newRow("at the end") << "WHERE 姓名 LIKE :high" << "WHERE 姓名 LIKE ?" << "2";
        // The name `other` has no value: the returned text and the list of values are both empty,
        // and the error is set.
        QTest::newRow("no value") << "WHERE a = :other" << "" << "";
    }
    void bindsNamedArguments()
    {
        QFETCH(QString, sql);
        QFETCH(QString, bound);
        QFETCH(QString, values);
        QString error;
        // The names and the values are two parallel lists: low is 1 and high is 2.
        const auto [text, binds] = bindArguments(sql, {QStringLiteral("low"), QStringLiteral("high")}, {1, 2}, &error);
        QCOMPARE(text, bound);
        QStringList shown;
        for (const QVariant &value : binds)
            shown << value.toString();
        QCOMPARE(shown.join(QLatin1Char('|')), values);
        // The error has to be set exactly when the statement was refused, never together with a
        // usable text.
        QCOMPARE(error.isEmpty(), !bound.isEmpty());
    }

    // A code table matches whole numbers by number whatever their width, other values by their
    // trimmed text, and shows a value it lacks as it is.
    void codeTablesShowTheirTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // The codes in the table are ints and this value is a 64-bit integer; they must match all
        // the same.
        QTest::newRow("long") << QVariant(qint64(1)) << "男";
        QTest::newRow("int") << QVariant(0) << "女";
        // The code 2 is stored as text and the value is a number, so the match must work across
        // types in this direction too.
        QTest::newRow("number against a text code") << QVariant(qint64(2)) << "签单";
        QTest::newRow("text against a number code") << QVariant(QStringLiteral(" 1 ")) << "男";
        QTest::newRow("number missing") << QVariant(qint64(7)) << "7";
        // A null that carries a number type must not be taken for the code 0, which would show 女.
        // It matches the null code, just as the null without a type does.
        QTest::newRow("null long") << QVariant(QMetaType(QMetaType::LongLong)) << "无";
        QTest::newRow("no value") << QVariant() << "无";
    }
    void codeTablesShowTheirTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        const CodeTable codes{{1, QStringLiteral("男")}, {0, QStringLiteral("女")}, {QStringLiteral("2"), QStringLiteral("签单")},
                              {QVariant(), QStringLiteral("无")}};
        QCOMPARE(codes.display(value), text);
        // A table without a null code shows a null as an empty text, not as a number.
        const CodeTable withoutNull{{1, QStringLiteral("男")}};
        QCOMPARE(withoutNull.display(QVariant(QMetaType(QMetaType::LongLong))), QString());
    }

    // setItem() converts what it is given to the type of the column and tells by its result
    // whether that worked.
    void itemsConvertToTheColumnType()
    {
        DataStore store(guestList());
        const int row = store.insertRow();
        // The thousands separator is accepted in typed amounts: 1,234.5 is stored as 123450 cents.
        QVERIFY(store.setItem(row, QStringLiteral("je"), QStringLiteral("1,234.5")));
        QCOMPARE(store.itemMoney(row, QStringLiteral("je")), Money::fromCents(123450));
        QVERIFY(store.setItem(row, QStringLiteral("lk"), QStringLiteral("1")));
        QCOMPARE(store.itemLong(row, QStringLiteral("lk")), 1);
        // Columns can be given by number as well; the fourth is `rq`, read back by name below.
        QVERIFY(store.setItem(row, 4, QStringLiteral("2009-06-20 12:00")));
        QCOMPARE(store.itemDateTime(row, QStringLiteral("rq")), QDateTime(QDate(2009, 6, 20), QTime(12, 0)));
        // Null is accepted for a column of any type used here; it clears the item instead of being
        // refused.
        QVERIFY(store.setItem(row, QStringLiteral("lk"), QVariant()));
        QVERIFY(store.item(row, QStringLiteral("lk")).isNull());

        // A value that is not of the column's type, or no such row or column, is refused.
        QVERIFY(!store.setItem(row, QStringLiteral("je"), QStringLiteral("abc")));
        // The refused text leaves the earlier amount in place.
        QCOMPARE(store.itemMoney(row, QStringLiteral("je")), Money::fromCents(123450));
        QVERIFY(!store.setItem(row, QStringLiteral("lk"), QStringLiteral("x1")));
        // The store has one row, so row 2 does not exist and nothing is created for it.
        QVERIFY(!store.setItem(2, QStringLiteral("je"), 1));
        QVERIFY(!store.setItem(row, QStringLiteral("nope"), 1));
        // Reading outside the rows gives a null value, so a caller cannot tell it from an empty
        // item.
        QVERIFY(store.item(5, QStringLiteral("je")).isNull());
        // Column names are found without regard to case: XM is the column `xm`.
        QCOMPARE(store.columnNumber(QStringLiteral("XM")), 2);
    }

    // A row appended with its values is the row insertRow() and a setItem() of each value leave:
    // the same items, types and state, and one signal for the row.
    void appendedRowIsTheRowItemByItem_data()
    {
        // The values stand in column order. The cases mix types that need converting, values that
        // must be refused and lists shorter or longer than the six columns.
        QTest::addColumn<QVariantList>("values");
        const QVariant when(QDateTime(QDate(2009, 6, 20), QTime(12, 0)));
        QTest::newRow("texts to convert") << QVariantList{"101", "张三", "1,234.5", "2009-06-20 12:00", "1", "备注"};
        QTest::newRow("values of the types")
            << QVariantList{"101", "张三", QVariant::fromValue(Money::fromCents(50)), when, qint64(0), QString()};
        QTest::newRow("numbers for text and whole numbers") << QVariantList{101, 7, 3, when, 2.6, "x"};
        QTest::newRow("a date-time of another zone")
            << QVariantList{"101", "张三", QVariant::fromValue(Money::fromCents(50)),
                            QDateTime(QDate(2009, 6, 20), QTime(12, 0), Qt::OffsetFromUTC, 20700), qint64(0), QString()};
        QTest::newRow("a date-time that is none") << QVariantList{"101", "张三", 3, QDateTime(), qint64(0), QString()};
        // The amount, date and status cannot be converted. setItem() refuses them, so the row
        // keeps what insertRow() gave it, and appendRow() has to end up with the same.
        QTest::newRow("values that do not fit") << QVariantList{"101", "张三", "abc", "no date", "x1", "x"};
        // Nulls are values too: they replace the initial values, unlike values that are missing.
        QTest::newRow("nulls") << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        // The columns that get no value keep their initial ones: the amount 8 and the status 3.
        QTest::newRow("fewer values than columns") << QVariantList{"101", "张三"};
        // The seventh value has no column to go to and is ignored.
        QTest::newRow("more values than columns") << QVariantList{"101", "张三", "1", when, "0", "b", "extra"};
        QTest::newRow("no values") << QVariantList{};
    }
    void appendedRowIsTheRowItemByItem()
    {
        QFETCH(QVariantList, values);
        Definition definition = guestList();
        // This list counts from 0, so [2] is the third column, `je`, and [4] the fifth, `lk`. The
        // initial values make a skipped or refused value visible, as it would otherwise look the
        // same as a null.
        definition.columns()[2].initial(QStringLiteral("8"));
        definition.columns()[4].initial(3);
        DataStore byItem(definition);
        const int row = byItem.insertRow();
        // Refused values are passed over on purpose: the row as it then stands is what the test
        // expects of appendRow().
        for (int c = 0; c < values.size() && c < definition.columns().size(); ++c)
            byItem.setItem(row, c + 1, values.at(c));

        DataStore appended(definition);
        // A first row makes the appended one number 2, which shows that the returned number and
        // the signal give the real position. The spies are created after it so as not to count it.
        appended.insertRow();
        QSignalSpy inserted(&appended, &DataStore::rowInserted);
        QSignalSpy changed(&appended, &DataStore::itemChanged);
        QCOMPARE(appended.appendRow(QVector<QVariant>(values.begin(), values.end())), 2);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().first().toInt(), 2);
        // The one rowInserted signal stands for the whole row; a signal per item would make views
        // update once more for each column.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(appended.rowStatus(2), byItem.rowStatus(row));
        for (int c = 1; c <= definition.columns().size(); ++c) {
            QCOMPARE(appended.item(2, c), byItem.item(row, c));
            // QVariant compares numbers of different types by value, so an int 1 equals a 64-bit
            // 1. The type is therefore compared separately.
            QCOMPARE(appended.item(2, c).typeId(), byItem.item(row, c).typeId());
        }
    }

    // Follows one row through its states: New when inserted, NewModified after an edit,
    // NotModified once resetUpdate() declares it saved, and DataModified after the next edit.
    void rowStatesFollowTheEdits()
    {
        DataStore store(guestList());
        const int row = store.insertRow();
        QCOMPARE(store.rowStatus(row), RowStatus::New);
        store.setItem(row, QStringLiteral("xm"), QStringLiteral("张三"));
        QCOMPARE(store.rowStatus(row), RowStatus::NewModified);
        store.resetUpdate();
        QCOMPARE(store.rowStatus(row), RowStatus::NotModified);
        store.setItem(row, QStringLiteral("xm"), QStringLiteral("李四"));
        QCOMPARE(store.rowStatus(row), RowStatus::DataModified);
        QCOMPARE(store.modifiedCount(), 1);

        // A saved row goes to the delete buffer; a row never saved is simply dropped.
        const int fresh = store.insertRow(1);
        QCOMPARE(fresh, 1);
        QCOMPARE(store.itemString(2, QStringLiteral("xm")), QStringLiteral("李四"));
        // This removes the fresh row, which was never saved, so there is nothing to keep for a
        // later delete.
        QVERIFY(store.deleteRow(1));
        QCOMPARE(store.deletedCount(), 0);
        // The saved row has moved up to number 1 again, and this time the delete buffer takes it.
        QVERIFY(store.deleteRow(1));
        QCOMPARE(store.deletedCount(), 1);
        QCOMPARE(store.rowCount(), 0);
        // With no rows left, deleting reports failure.
        QVERIFY(!store.deleteRow(1));
    }

    // The order depends on the column type: amounts sort as numbers, dates by time and Chinese
    // text by its code page.
    void sortsByTypeAndCodePage()
    {
        DataStore store(guestList());
        fill(store, {{"103", "王五", "30", "2009-06-21 08:00", 0},
                     {"101", "张三", "100", "2009-06-20 08:00", 0},
                     {"102", "李四", "9.5", "2009-06-22 08:00", 1},
                     {"104", "阿大", "100", "2009-06-19 08:00", 1}});
        // D means descending, and a key without a letter is ascending. Rooms 101 and 104 have the
        // same amount, so the second key decides between them.
        store.setSort(QStringList{QStringLiteral("je D"), QStringLiteral("fjh")});
        store.sort();
        QCOMPARE(columnValues(store, QStringLiteral("fjh")), (QStringList{"101", "104", "103", "102"}));  // 100 > 30 > 9.5
        store.setSort(QStringList{QStringLiteral("xm")});
        store.sort();
        // Chinese text in code-page order, which is the order of its pinyin: a, li, wang, zhang.
        QCOMPARE(columnValues(store, QStringLiteral("xm")), (QStringList{"阿大", "李四", "王五", "张三"}));
        // The letter A states the ascending order explicitly.
        store.setSort(QStringList{QStringLiteral("rq A")});
        store.sort();
        QCOMPARE(columnValues(store, QStringLiteral("fjh")), (QStringList{"104", "101", "103", "102"}));
    }

    // Typed search text is a value: quotes and wildcards in it are matched literally.
    void filtersWithTypedConditions()
    {
        // The four guests are chosen so that each condition picks a different set of them.
        DataStore store(guestList());
        fill(store, {{"101", "O'Brien", "10", "2009-06-20 08:00", 0},
                     {"102", "100%纯", "20", "2009-06-20 09:00", 0},
                     {"103", "张三", "30", "2009-06-21 08:00", 1},
                     {"104", "张三丰", "40", "2009-06-22 08:00", 3}});
        // Reads the rooms that are left after the latest filter(), in row order.
        auto shown = [&] { return columnValues(store, QStringLiteral("fjh")); };

        store.setFilter(where(QStringLiteral("xm"), Op::Contains, QStringLiteral("'B")));
        store.filter();
        QCOMPARE(shown(), QStringList{"101"});
        // Filtered rows are set aside, not deleted; they are counted separately.
        QCOMPARE(store.filteredCount(), 3);

        // The percent sign is plain text for Contains, so this finds 100%纯. That row was hidden by
        // the filter before, so filter() looks at the hidden rows again as well.
        store.setFilter(where(QStringLiteral("xm"), Op::Contains, QStringLiteral("0%")));
        store.filter();
        QCOMPARE(shown(), QStringList{"102"});

        // For Like the percent sign is a wildcard. Both 张三 and 张三丰 match, but the first has status
        // 1 and is excluded by the negated condition.
        store.setFilter(where(QStringLiteral("xm"), Op::Like, QStringLiteral("张%")) && !where(QStringLiteral("lk"), Op::Eq, 1));
        store.filter();
        QCOMPARE(shown(), QStringList{"104"});

        // Rooms 103 and 104 have at least 30; room 101 comes in through its time, 08:00 being
        // before 08:30. Room 102 fails both, with 20 and 09:00.
        store.setFilter(where(QStringLiteral("je"), Op::Ge, QVariant::fromValue(Money::fromYuan(30)))
                        || where(QStringLiteral("rq"), Op::Lt, QDateTime(QDate(2009, 6, 20), QTime(8, 30))));
        store.filter();
        QCOMPARE(shown(), (QStringList{"101", "103", "104"}));

        // An empty predicate lets all rows through, which is how a filter is removed.
        store.setFilter(Predicate());
        store.filter();
        QCOMPARE(store.rowCount(), 4);
        QCOMPARE(store.filteredCount(), 0);
    }

    // A typed search text between two %, as a LIKE: found anywhere in the value, its % any run,
    // its _ one character, every other character (a quote, a backslash, a regular-expression
    // sign) itself.
    void likeFindsATypedTextWithItsWildcards_data()
    {
        // The typed text is given without the surrounding percent signs, which the test adds.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("plain text anywhere") << "三" << QStringList{"103", "104"};
        QTest::newRow("% any run") << "张%丰" << QStringList{"104"};
        // The pattern becomes %张三%%, and 张三 itself is found because a percent sign may stand for
        // nothing.
        QTest::newRow("% matches nothing too") << "张三%" << QStringList{"103", "104"};
        QTest::newRow("_ one character") << "1_0" << QStringList{"102"};
        // 丰 is the last character of its name, so there is none left for the underscore.
        QTest::newRow("_ needs a character") << "丰_" << QStringList{};
        QTest::newRow("a quote is itself") << "'B" << QStringList{"101"};
        QTest::newRow("a backslash is itself") << "a\\b" << QStringList{"105"};
        // As a regular expression the dot would match the backslash in room 105; as a LIKE it must
        // find nothing.
        QTest::newRow("a dot is itself") << "a.b" << QStringList{};
        // The pattern is then two percent signs, which match any text.
        QTest::newRow("empty: every value") << "" << QStringList{"101", "102", "103", "104", "105"};
    }
    void likeFindsATypedTextWithItsWildcards()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        DataStore store(guestList());
        fill(store, {{"101", "O'Brien", "10", "2009-06-20 08:00", 0},
                     {"102", "100%纯", "20", "2009-06-20 09:00", 0},
                     {"103", "张三", "30", "2009-06-21 08:00", 1},
                     {"104", "张三丰", "40", "2009-06-22 08:00", 3},
                     {"105", "a\\b", "50", "2009-06-22 09:00", 0}});
        // The filter takes the text as typed, without escaping; the backslash and the quote are
        // handled by the matching itself.
        store.setFilter(where(QStringLiteral("xm"), Op::Like, QLatin1Char('%') + typed + QLatin1Char('%')));
        store.filter();
        QCOMPARE(columnValues(store, QStringLiteral("fjh")), found);
    }

    // find() takes a condition, a first row and a last row, and gives the number of the first
    // match or 0. A last row before the first one turns the search backwards.
    void findsForwardAndBackward()
    {
        DataStore store(guestList());
        fill(store, {{"101", "甲", "1", "2009-06-20 08:00", 0},
                     {"102", "乙", "1", "2009-06-20 08:00", 1},
                     {"103", "丙", "1", "2009-06-20 08:00", 0},
                     {"104", "丁", "1", "2009-06-20 08:00", 1}});
        // Rows 2 and 4 match, so there is a hit on either side of row 3 and none on it.
        const Predicate departed = where(QStringLiteral("lk"), Op::Eq, 1);
        QCOMPARE(store.find(departed), 2);
        QCOMPARE(store.find(departed, 3), 4);           // stepping on from the last hit
        // The starting row is searched too: row 4 is itself the hit. To step on, a caller has to
        // start one row further.
        QCOMPARE(store.find(departed, 4, 1), 4);        // backwards
        QCOMPARE(store.find(departed, 3, 1), 2);
        // A range of one row that does not match gives 0.
        QCOMPARE(store.find(departed, 3, 3), 0);
        QCOMPARE(store.find(departed, 1, 9999999), 2);  // an end past the last row
        QCOMPARE(store.find(where(QStringLiteral("fjh"), Op::Eq, QStringLiteral("109"))), 0);
    }

    // The totals skip empty amounts, can be limited to a range of rows, and stay exact because
    // money is added in cents.
    void totalsAndGroups()
    {
        Definition definition = guestList();
        // Groups break where the status changes from one row to the next, so the guests below are
        // entered with equal statuses together.
        definition.group(Group{{QStringLiteral("lk")}, {}, {}})
            .computed(QStringLiteral("total"), Band::Summary, sum(QStringLiteral("je")), QStringLiteral("0.00"), QStringLiteral("je"));
        DataStore store(definition);
        fill(store, {{"101", "甲", "0.10", "2009-06-20 08:00", 0},
                     {"102", "乙", "0.20", "2009-06-21 08:00", 0},
                     {"103", "丙", "0.30", "2009-06-22 08:00", 1},
                     {"104", "丁", "0.10", "2009-06-23 08:00", 1},
                     {"105", "戊", "", "2009-06-24 08:00", 1}});
        QCOMPARE(store.sum(QStringLiteral("je")).value<Money>(), Money::fromCents(70));
        // Rows 3 to 5, both ends included: 0.30 and 0.10 and an empty amount.
        QCOMPARE(store.sum(QStringLiteral("je"), 3, 5).value<Money>(), Money::fromCents(40));
        QCOMPARE(store.count(QStringLiteral("je")), 4);  // the empty amount is not counted
        // The amount 0.10 occurs twice and counts once, and the empty one is left out: 0.10, 0.20
        // and 0.30.
        QCOMPARE(store.countDistinct(QStringLiteral("je")), 3);
        QCOMPARE(store.minimum(QStringLiteral("je")).value<Money>(), Money::fromCents(10));
        QCOMPARE(store.maximum(QStringLiteral("rq")).toDateTime(), QDateTime(QDate(2009, 6, 24), QTime(8, 0)));
        // The 0.70 is divided by the four amounts present, not by the five rows.
        QCOMPARE(store.average(QStringLiteral("je")).value<Money>(), Money::fromCents(18));  // 0.175 rounds up
        QCOMPARE(store.evaluate(QStringLiteral("total")).value<Money>(), Money::fromCents(70));
        // Each pair holds the first and last row of a group: rows 1 to 2 have status 0 and rows 3
        // to 5 status 1.
        QCOMPARE(store.groups(), (QVector<std::pair<int, int>>{{1, 2}, {3, 5}}));
    }

    // A clone starts as a full picture of the store, with filtered rows and changed texts, and
    // from then on neither affects the other.
    void copiesAreIndependent()
    {
        DataStore store(guestList().text(QStringLiteral("t_1"), QStringLiteral("客人列表")));
        fill(store, {{"101", "甲", "1", "2009-06-20 08:00", 0}, {"102", "乙", "2", "2009-06-20 08:00", 1}});
        store.setFilter(where(QStringLiteral("lk"), Op::Eq, 0));
        store.filter();
        store.setText(QStringLiteral("t_1"), QStringLiteral("在住客人"));

        auto copy = store.clone();
        QCOMPARE(copy->rowCount(), 1);
        // The filtered row is copied along, so the clone could show it again by removing its
        // filter.
        QCOMPARE(copy->filteredCount(), 1);
        QCOMPARE(copy->text(QStringLiteral("t_1")), QStringLiteral("在住客人"));
        // Dropping the filtered rows of the copy must not touch those of the original, which still
        // counts one below.
        copy->discardFiltered();
        copy->setItem(1, QStringLiteral("xm"), QStringLiteral("改"));
        copy->setText(QStringLiteral("t_1"), QStringLiteral("副本"));
        copy->printSpec().landscape = true;

        // The checks from here on look at the original: item, filtered row, text and print setting
        // are as they were before the copy was changed.
        QCOMPARE(store.itemString(1, QStringLiteral("xm")), QStringLiteral("甲"));
        QCOMPARE(store.filteredCount(), 1);
        QCOMPARE(store.text(QStringLiteral("t_1")), QStringLiteral("在住客人"));
        QVERIFY(!store.printSpec().landscape);
    }

    // Every row change, made through either of two stores over one set of rows, is seen by both
    // and sent by both, so the views of each follow it.
    void sharedRowsChangeForBoth_data()
    {
        // A case names the change, the store it is made through, the rooms expected afterwards and
        // the signal to watch for.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("throughSecondary");
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<QByteArray>("signal");
        // Both directions use the same expectations, so it makes no difference which of the two
        // stores is changed.
        for (const bool secondary : {false, true}) {
            const QString through = secondary ? QStringLiteral(" through the secondary") : QStringLiteral(" through the primary");
            // Adds the direction to the name of the case, as otherwise two cases would have the
            // same name.
            auto row = [&](const char *change) -> QTestData & { return QTest::newRow(qPrintable(QString::fromUtf8(change) + through)); };
            // The signal is kept as the string the SIGNAL macro makes, because the test picks it
            // at run time; a pointer to a member would need a column type for each signature.
            row("insert") << "insert" << secondary << QStringList{"103", "", "101", "102"} << QByteArray(SIGNAL(rowInserted(int)));
            row("delete") << "delete" << secondary << QStringList{"103", "102"} << QByteArray(SIGNAL(rowRemoved(int)));
            row("set item") << "setItem" << secondary << QStringList{"103", "109", "102"} << QByteArray(SIGNAL(itemChanged(int,int)));
            row("sort") << "sort" << secondary << QStringList{"101", "102", "103"} << QByteArray(SIGNAL(rowsReset()));
            row("filter") << "filter" << secondary << QStringList{"103", "101"} << QByteArray(SIGNAL(rowsReset()));
            row("reset") << "reset" << secondary << QStringList{} << QByteArray(SIGNAL(rowsReset()));
        }
    }
    void sharedRowsChangeForBoth()
    {
        QFETCH(QString, change);
        QFETCH(bool, throughSecondary);
        QFETCH(QStringList, rooms);
        QFETCH(QByteArray, signal);
        DataStore primary(guestList());
        fill(primary, {{"103", "王五", "30", "2009-06-21 08:00", 0},
                       {"101", "张三", "100", "2009-06-20 08:00", 0},
                       {"102", "李四", "9.5", "2009-06-22 08:00", 1}});
        // Marks the rows as saved. Without this they would count as new: the deleted row would be
        // dropped instead of kept in the delete buffer, and the edit would not count as a change
        // to a saved row.
        primary.resetUpdate();
        const auto secondary = DataStore::sharingRowsOf(primary);
        QVERIFY(secondary->sharesRowsWith(primary));
        QCOMPARE(columnValues(*secondary, QStringLiteral("xm")), columnValues(primary, QStringLiteral("xm")));
        // The spies start after filling and sharing, so they count the signals of the one change
        // below.
        QSignalSpy primarySent(&primary, signal.constData());
        QSignalSpy secondarySent(secondary.get(), signal.constData());

        DataStore &store = throughSecondary ? *secondary : primary;
        if (change == QLatin1String("insert")) {
            store.insertRow(2);
        } else if (change == QLatin1String("delete")) {
            store.deleteRow(2);
        } else if (change == QLatin1String("setItem")) {
            store.setItem(2, QStringLiteral("fjh"), QStringLiteral("109"));
        } else if (change == QLatin1String("sort")) {
            store.setSort(QStringList{QStringLiteral("fjh")});
            store.sort();
        } else if (change == QLatin1String("filter")) {
            store.setFilter(where(QStringLiteral("lk"), Op::Eq, 0));
            store.filter();
        } else {
            store.reset();
        }

        for (const DataStore *each : {&primary, secondary.get()}) {
            QCOMPARE(columnValues(*each, QStringLiteral("fjh")), rooms);
            // Exactly one counter moves for filter, delete and set item. A new row without values
            // does not count as modified, and reset() leaves nothing in any of the three.
            QCOMPARE(each->filteredCount(), change == QLatin1String("filter") ? 1 : 0);
            QCOMPARE(each->deletedCount(), change == QLatin1String("delete") ? 1 : 0);
            QCOMPARE(each->modifiedCount(), change == QLatin1String("setItem") ? 1 : 0);
        }
        QVERIFY(primarySent.size() > 0);
        // The number of signals is not fixed, but both stores have to send equally many, and at
        // least one.
        QCOMPARE(secondarySent.size(), primarySent.size());
    }

    // Rows appended while a Filling lives are announced once, by a reset when the outermost ends
    // (a view then lays out once, not per row); a Filling that appended nothing announces nothing.
    void fillingAnnouncesItsRowsOnce()
    {
        DataStore store(guestList());
        // Counts the signals from the start; the figures below add up over the whole test.
        QSignalSpy inserted(&store, SIGNAL(rowInserted(int)));
        QSignalSpy reset(&store, SIGNAL(rowsReset()));
        {
            // Works by its lifetime: it has to be a named variable, since a temporary would end at
            // once and announce nothing later.
            const DataStore::Filling filling(store);
            {
                // Fillings nest. The end of this one must not announce the row, because the outer
                // one still lives.
                const DataStore::Filling inner(store);
                store.appendRow({QStringLiteral("101")});
            }
            store.appendRow({QStringLiteral("102")});
            // Two rows are in the store by now and no view has been told.
            QCOMPARE(reset.size(), 0);
        }
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(columnValues(store, QStringLiteral("fjh")), (QStringList{"101", "102"}));
        {
            const DataStore::Filling idle(store);
        }
        QCOMPARE(reset.size(), 1);
        store.appendRow({QStringLiteral("103")});
        // Without a Filling the row is announced by itself again.
        QCOMPARE(inserted.size(), 1);
        // A refill empties the store under the Filling too: a view is told once, also of no rows.
        {
            const DataStore::Filling refill(store);
            store.reset();
            // reset() alone would send rowsReset at once; under the Filling the count stays at 1
            // until the block ends.
            QCOMPARE(reset.size(), 1);
        }
        QCOMPARE(reset.size(), 2);
        QCOMPARE(store.rowCount(), 0);
    }

    // The secondary starts from the primary's layout as it stands; from then on each store's
    // widths, headings, texts and print settings are its own.
    void layoutStaysWithTheStoreThatChangedIt()
    {
        // The field gets a rectangle of its own, since its width can only be set when it does not
        // follow a column.
        Computed field;
        field.name = QStringLiteral("c_due");
        field.band = Band::Detail;
        field.rect = QRectF(300, 0, 80, 20);
        DataStore primary(guestList().text(QStringLiteral("t_1"), QStringLiteral("客人列表")).computed(field));
        fill(primary, {{"101", "甲", "1", "2009-06-20 08:00", 0}});
        // Changed before the sharing begins, so the secondary has to start with 70 as well.
        primary.setColumnWidth(QStringLiteral("fjh"), 70);
        const auto secondary = DataStore::sharingRowsOf(primary);
        QCOMPARE(secondary->definition().findColumn(QStringLiteral("fjh"))->widthPx, 70);

        QSignalSpy primaryLayout(&primary, &DataStore::layoutChanged);
        QVERIFY(secondary->setColumnWidth(QStringLiteral("xm"), 0));
        QVERIFY(secondary->setHeadingVisible(QStringLiteral("je"), false));
        QVERIFY(secondary->setTextVisible(QStringLiteral("t_1"), false));
        QVERIFY(secondary->setTextWidth(QStringLiteral("t_1"), 40));
        QVERIFY(secondary->setComputedWidth(QStringLiteral("c_due"), 0));
        secondary->printSpec().landscape = true;
        // A change of layout in one store sends no layout signal from the other, so the views of
        // the primary do not lay out again.
        QCOMPARE(primaryLayout.size(), 0);

        // These are references to the definitions of the two stores, not copies, so the checks
        // further down see later changes as well.
        const Definition &mine = secondary->definition();
        const Definition &theirs = primary.definition();
        // Each definition has the one text t_1, so the first is the right one.
        auto textOf = [](const Definition &d) { return d.texts().first(); };
        QCOMPARE(mine.findColumn(QStringLiteral("xm"))->widthPx, 0);
        QCOMPARE(theirs.findColumn(QStringLiteral("xm"))->widthPx, 80);
        QVERIFY(!mine.findColumn(QStringLiteral("je"))->headingShown);
        QVERIFY(theirs.findColumn(QStringLiteral("je"))->headingShown);
        QVERIFY(!textOf(mine).visible);
        QVERIFY(textOf(theirs).visible);
        QCOMPARE(textOf(mine).rect.width(), 40.0);
        // The primary's text never had a width set, so it still has 0.
        QCOMPARE(textOf(theirs).rect.width(), 0.0);
        QCOMPARE(mine.findComputed(QStringLiteral("c_due"))->rect.width(), 0.0);
        QCOMPARE(theirs.findComputed(QStringLiteral("c_due"))->rect.width(), 80.0);
        QVERIFY(secondary->printSpec().landscape);
        QVERIFY(!primary.printSpec().landscape);

        // And the other way: the primary's change leaves the secondary's layout.
        QSignalSpy secondaryLayout(secondary.get(), &DataStore::layoutChanged);
        QVERIFY(primary.setColumnWidth(QStringLiteral("fjh"), 20));
        QVERIFY(primary.setHeadingVisible(QStringLiteral("fjh"), false));
        QCOMPARE(secondaryLayout.size(), 0);
        // 70 is the width taken over at the beginning, not the 20 the primary has now.
        QCOMPARE(mine.findColumn(QStringLiteral("fjh"))->widthPx, 70);
        QVERIFY(mine.findColumn(QStringLiteral("fjh"))->headingShown);
        // A field drawn under a column takes the column's width: it has none of its own to set.
        QVERIFY(!secondary->setComputedWidth(QStringLiteral("nope"), 0));
    }

    void sharedRowsLiveWhileEitherStoreDoes_data()
    {
        // The rows must not belong to the store that created them, so the test ends either of the
        // two and goes on with the other.
        QTest::addColumn<bool>("primaryGoesFirst");
        QTest::newRow("primary ends first") << true;
        QTest::newRow("secondary ends first") << false;
    }
    void sharedRowsLiveWhileEitherStoreDoes()
    {
        QFETCH(bool, primaryGoesFirst);
        auto primary = std::make_shared<DataStore>(guestList());
        // Room 101 is filtered out and room 102 entered first, so filter and sort order both have
        // an effect that can be seen later.
        fill(*primary, {{"102", "乙", "2", "2009-06-20 08:00", 1}, {"101", "甲", "1", "2009-06-20 08:00", 0}});
        primary->setSort(QStringList{QStringLiteral("fjh")});
        primary->setFilter(where(QStringLiteral("lk"), Op::Eq, 1));
        primary->filter();
        // Written as a shared_ptr like `primary`, so that the conditional expression below yields
        // the variable itself. With two different types it would make a temporary, and reset()
        // would end neither store. That reset() belongs to the pointer and is not
        // DataStore::reset().
        std::shared_ptr<DataStore> secondary = DataStore::sharingRowsOf(*primary);
        // The rows as they stand: filtered and sorted.
        QCOMPARE(columnValues(*secondary, QStringLiteral("fjh")), QStringList{"102"});
        QCOMPARE(secondary->filteredCount(), 1);
        QCOMPARE(secondary->sortKeys().size(), 1);
        (primaryGoesFirst ? primary : secondary).reset();
        DataStore &left = primaryGoesFirst ? *secondary : *primary;

        QSignalSpy inserted(&left, &DataStore::rowInserted);
        // The store that is left has to work fully: insert, signal, sort, delete, filter and clone
        // are tried in turn.
        const int row = left.insertRow();
        QVERIFY(left.setItem(row, QStringLiteral("fjh"), QStringLiteral("100")));
        QCOMPARE(inserted.size(), 1);
        // Uses the sort order set on the primary, also when the primary is gone; room 100 moves
        // ahead of 102.
        left.sort();
        QCOMPARE(columnValues(left, QStringLiteral("fjh")), (QStringList{"100", "102"}));
        QVERIFY(left.deleteRow(1));
        // Room 101 has been hidden since before the other store ended. It comes back in its sorted
        // place, while the deleted room 100 does not.
        left.setFilter(Predicate());
        left.filter();
        QCOMPARE(columnValues(left, QStringLiteral("fjh")), (QStringList{"101", "102"}));
        QCOMPARE(left.filteredCount(), 0);
        QCOMPARE(left.clone()->rowCount(), 2);
    }

    // A new layout on one store gives it rows of its own; the others keep theirs, still shared.
    void newLayoutEndsTheSharing_data()
    {
        // The number is the position in the list of three stores; the one at that position gets
        // the new layout.
        QTest::addColumn<int>("redefined");
        QTest::newRow("the primary") << 0;
        QTest::newRow("a secondary") << 1;
        QTest::newRow("the other secondary") << 2;
    }
    void newLayoutEndsTheSharing()
    {
        QFETCH(int, redefined);
        DataStore primary(guestList());
        fill(primary, {{"101", "甲", "1", "2009-06-20 08:00", 0}, {"102", "乙", "2", "2009-06-20 08:00", 1}});
        const auto first = DataStore::sharingRowsOf(primary);
        // Made from the first secondary and not from the primary, so sharing has to pass on
        // through a store that shares itself.
        const auto second = DataStore::sharingRowsOf(*first);
        QVector<DataStore *> stores{&primary, first.get(), second.get()};
        // Takes the store out of the list, so that `stores` holds just the two that should go on
        // sharing.
        DataStore *changed = stores.takeAt(redefined);
        QSignalSpy othersReset(stores.first(), &DataStore::rowsReset);

        // The new definition has other columns, so the old rows would not fit it and the store
        // starts empty.
        changed->setDefinition(Definition(QStringLiteral("d_other")).column(Column(QStringLiteral("dm"))));
        QCOMPARE(changed->rowCount(), 0);
        // The remaining stores lost nothing, so they have no reset to announce.
        QCOMPARE(othersReset.size(), 0);
        for (const DataStore *other : std::as_const(stores)) {
            QVERIFY(!changed->sharesRowsWith(*other));
            QCOMPARE(columnValues(*other, QStringLiteral("fjh")), (QStringList{"101", "102"}));
        }
        // The two left still share with each other, also when the primary is the one that went.
        QVERIFY(stores.first()->sharesRowsWith(*stores.last()));

        // Now both sides are changed: the insert shows up in the redefined store alone, and the
        // delete in both of the others.
        changed->insertRow();
        stores.first()->deleteRow(1);
        QCOMPARE(changed->rowCount(), 1);
        QCOMPARE(columnValues(*stores.last(), QStringLiteral("fjh")), QStringList{"102"});
    }

    // A copy of a store that shares rows has rows of its own.
    void copyOfASharingStoreIsIndependent()
    {
        DataStore primary(guestList());
        fill(primary, {{"101", "甲", "1", "2009-06-20 08:00", 0}});
        const auto secondary = DataStore::sharingRowsOf(primary);
        // clone() and sharingRowsOf() are opposites here: the first copies the rows, the second
        // uses the same ones.
        const auto copy = secondary->clone();
        QVERIFY(!copy->sharesRowsWith(primary) && !copy->sharesRowsWith(*secondary));
        QSignalSpy primaryInserted(&primary, &DataStore::rowInserted);
        copy->insertRow();
        copy->setItem(1, QStringLiteral("xm"), QStringLiteral("改"));
        // The secondary shares the rows of the primary, so a copy still tied to either of them
        // would be noticed here.
        QCOMPARE(primaryInserted.size(), 0);
        QCOMPARE(secondary->rowCount(), 1);
        QCOMPARE(primary.itemString(1, QStringLiteral("xm")), QStringLiteral("甲"));
        secondary->deleteRow(1);
        // The copied row and the inserted one; the delete in the secondary does not reach the
        // copy.
        QCOMPARE(copy->rowCount(), 2);
    }

    // rowsCopy() takes the first and last row, the target store and the row to insert before. The
    // copied rows keep their order and push room 201 down to third.
    void copiesRowsBetweenStores()
    {
        DataStore source(guestList());
        fill(source, {{"101", "甲", "1", "2009-06-20 08:00", 0}, {"102", "乙", "2", "2009-06-20 08:00", 1}});
        DataStore target(guestList());
        fill(target, {{"201", "丙", "3", "2009-06-20 08:00", 0}});
        source.rowsCopy(1, 2, target, 1);
        QCOMPARE(columnValues(target, QStringLiteral("fjh")), (QStringList{"101", "102", "201"}));
        // In the target a copied row is a new one with values, whatever its state was in the
        // source.
        QCOMPARE(target.rowStatus(1), RowStatus::NewModified);
    }
};

// Nothing here needs an event loop or a window, so the tests run without an application object.
// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_APPLESS_MAIN(DataStoreTest)
#include "tst_dw_store.moc"
