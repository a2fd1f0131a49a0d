// What the tests of the items windows share: a database with categories and items, every
// message box and response window answered, and typing into a list's cells.
#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace items_test {

// An item row as written: "xmlb|xmmc|jc|jg|jg2|jg3|ggsm|txm|kcjs".
inline QString itemFacts(const QString &category, const QString &name, const QString &mnemonic,
                         const QString &price = QStringLiteral("1.00"))
{
    return QStringList{category, name, mnemonic, price, price, price, QString(), QString(), QStringLiteral("否")}.join(
        QLatin1Char('|'));
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    bool ready = false;

    // `categories`: "bh|xmlb" rows; `items`: itemFacts() rows, in this order.
    explicit Fixture(const QStringList &categories = {}, const QStringList &items = {})
    {
        if (!database.isReady())
            return;
        Transaction &t = database.sqlca();
        ready = true;
        for (const QString &category : categories) {
            const QStringList v = category.split(QLatin1Char('|'));
            ready = ready && t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES (?, ?)"), {v.value(0), v.value(1)});
        }
        for (const QString &item : items) {
            const QStringList v = item.split(QLatin1Char('|'));
            ready = ready
                    && t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmlb, xmmc, jc, jg, jg2, jg3, ggsm, txm, kcjs) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6),
                                  v.value(7), v.value(8)});
        }
        ready = ready && t.commit();
        registerAllWindows();
    }

    // What another PC reads, by u_id: itemFacts() form, prices as stored ("NULL" for none).
    QStringList savedItems() const { return rows(QStringLiteral("SELECT xmlb, xmmc, jc, jg, jg2, jg3, ggsm, txm, kcjs FROM u_xfxmb ORDER BY u_id")); }
    // "bh|xmlb" of every category, by u_id.
    QStringList savedCategories() const { return rows(QStringLiteral("SELECT bh, xmlb FROM u_xmlb ORDER BY u_id")); }

    QStringList rows(const QString &sql) const
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList result;
        for (const Row &row : other.select(sql)) {
            QStringList values;
            for (int c = 0; c < row.columnCount(); ++c) {
                const QVariant v = row.value(c);
                const bool money = row.columns().at(c).startsWith(QLatin1String("jg"));
                values << (v.isNull() ? QStringLiteral("NULL") : money ? Money::fromVariant(v).toPlain() : v.toString());
            }
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // Another PC runs a statement and commits.
    bool otherPc(const QString &sql) const
    {
        Transaction other(QStringLiteral("other_pc"));
        return other.connect(database.connectionSpec()) && other.execute(sql) && other.commit();
    }
};

#define REQUIRE_FIXTURE(f)                                                \
    do {                                                                  \
        REQUIRE_DATABASE((f).database);                                   \
        QVERIFY2((f).ready, qPrintable((f).database.sqlca().sqlerrtext)); \
    } while (false)

} // namespace items_test
