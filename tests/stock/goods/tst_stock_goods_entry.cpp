/*
 * Opens the goods list, clicks its 增加 and works the entry form inside a handler that runs while
 * that click is still in progress. What must be seen with the form open, such as texts, focus and
 * the first save's row, is read in the handler; the table and the list are mostly compared after
 * openForm() returns. The short code is filled when the name is left, not when it is typed, so
 * fill() leaves the name before going on. Every test function starts with a new desk and a newly
 * opened list.
 */
#include "goods_desk.h"

#include "fault_sweep.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "stock/goods/names.h"
#include "stock/goods/w_spsz.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

// The goods entry form (商品录入), opened by the goods list's 增加: one goods item, written
// through a one-row buffer, the short code from the name's initials.
using goods_test::shownNames;

namespace {

// Desk::rows() joins these as name|model|origin|code, for example "矿泉水|550ml|杭州|kqs". An empty
// field shows as nothing between two bars, a null as NULL.
const QString kGoods = QStringLiteral("SELECT spmc, gg, cd, cjf FROM u_spb ORDER BY u_id");
const QString kSaveFailed = QStringLiteral("保存数据不成功!");

QLineEdit *field(QWidget &window, const char *name)
{
    return driver::child<QLineEdit>(window, QString::fromLatin1(name));
}

// Clears first, so the new text replaces the old one when a form is filled a second time.
void retype(QLineEdit *edit, const QString &text)
{
    edit->clear();
    driver::type(edit, text);
}

// Types each field, leaving the name as Tab does, so the short code is filled.
void fill(QWidget &window, const QString &name, const QString &model = {}, const QString &origin = {})
{
    // Arguments left out empty the model and origin fields; they do not keep what was there.
    retype(field(window, "sle_spmc"), name);
    // Without this step the code would stay as it was, since typing alone does not change it.
    driver::leave(field(window, "sle_spmc"));
    retype(field(window, "sle_gg"), model);
    retype(field(window, "sle_cd"), origin);
}

// sendEvent() delivers at once and does not take the event over, so both events can live on the
// stack. A key the field does not accept passes on to its parent widgets.
void press(QWidget *control, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
    driver::settle();
}

} // namespace

class TestGoodsEntry : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<goods_test::Desk> desk;
    // The goods list, found anew for each test; it stays open behind the form, and its rows show
    // whether closing the form read them again.
    QPointer<w_spsz> list;

    // The form, from the goods list's 增加, answered by `handler`.
    bool openForm(const ResponseScript::Handler &handler)
    {
        // Set by the handler, so a click that brings up no form makes openForm() return false
        // instead of passing with none of the handler's checks run.
        bool opened = false;
        desk->responses.on(QString::fromLatin1(names::w_splr), [&](ResponseWindow &form) {
            opened = true;
            handler(form);
        });
        // The order of the operands matters: the handler runs during the click, so the flag means
        // something only afterwards.
        return driver::click(list->uo_1) && opened;
    }
    QStringList stored() const { return desk->rows(kGoods); }
    // The highest key, which is the key of the only row in the test that uses it. Equal before and
    // after a second save, it shows that the row was updated and not replaced by a new one.
    QVariant storedKey() const { return desk->database.scalar(QStringLiteral("SELECT MAX(u_id) FROM u_spb")); }

private slots:
    void init()
    {
        desk = std::make_unique<goods_test::Desk>();
        REQUIRE_DATABASE(desk->database);
        QVERIFY(frame_drive::chooseHiddenMenuItem(QStringLiteral("m_商品设置")));
        list = windows::find<w_spsz>(QString::fromLatin1(names::w_spsz));
        QVERIFY(list);
    }
    void cleanup()
    {
        // The windows close first, while the desk whose transaction they use still exists.
        driver::closeWorkWindows();
        desk.reset();
    }

    // The first 确定 adds the goods; the next rewrites that same row with the fields as they are.
    void secondOkRewritesTheSameRow_data()
    {
        QTest::addColumn<QString>("name");  // typed anew before the second 确定 (and left)
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("row");   // stored after the second 确定
        QTest::newRow("unchanged") << "矿泉水" << "550ml" << "矿泉水|550ml|杭州|kqs";
        QTest::newRow("model changed") << "矿泉水" << "1.5L" << "矿泉水|1.5L|杭州|kqs";
        // A new name brings a new code with it: kqs becomes cjs, because fill() leaves the name
        // again.
        QTest::newRow("name changed") << "纯净水" << "550ml" << "纯净水|550ml|杭州|cjs";
    }
    void secondOkRewritesTheSameRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, model);
        QFETCH(QString, row);
        QStringList afterFirst;
        QVariant firstKey;
        QVERIFY(openForm([&](ResponseWindow &form) {
            // A check that fails in here returns from the handler only; the test function goes on
            // after openForm(), though QTest has already marked it as failed.
            QCOMPARE(form.windowTitle(), QStringLiteral("商品录入"));
            // The operator cannot type a code: it comes from the name alone.
            QVERIFY(field(form, "sle_cjf")->isReadOnly());
            fill(form, QStringLiteral("矿泉水"), QStringLiteral("550ml"), QStringLiteral("杭州"));
            driver::click(form, QStringLiteral("cb_3"));
            // Taken between the two saves, while the form is still open, since the second one
            // overwrites this state.
            afterFirst = stored();
            firstKey = storedKey();
            fill(form, name, model, QStringLiteral("杭州"));
            driver::click(form, QStringLiteral("cb_3"));
            // 确定 saves and keeps the form open, which is what makes a second save of the same
            // goods possible.
            QVERIFY(!form.closeRequested());
        }));
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(afterFirst, QStringList{"矿泉水|550ml|杭州|kqs"});
        QCOMPARE(stored(), QStringList{row});
        QCOMPARE(storedKey(), firstKey);
    }

    // Blanks around each field are not stored, blanks inside are; empty fields are stored empty.
    void fieldsAreStoredTrimmed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("row");
        // The blank inside the name also stays in the code: 可口 可乐 gives "kk kl".
        QTest::newRow("blanks around") << "  可口 可乐  " << " 330 ml " << "  上海" << "可口 可乐|330 ml|上海|kk kl";
        // An origin of blanks only is trimmed to empty text, so the row ends up with two empty
        // fields between name and code.
        QTest::newRow("name alone") << "毛巾" << "" << "   " << "毛巾|||mj";
    }
    void fieldsAreStoredTrimmed()
    {
        QFETCH(QString, name);
        QFETCH(QString, model);
        QFETCH(QString, origin);
        QFETCH(QString, row);
        QVERIFY(openForm([&](ResponseWindow &form) {
            fill(form, name, model, origin);
            driver::click(form, QStringLiteral("cb_3"));
        }));
        QCOMPARE(stored(), QStringList{row});
        QCOMPARE(desk->database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_spb WHERE gg IS NULL OR cd IS NULL")).toInt(), 0);
    }

    // Leaving the name fills the short code from its initials; a blank name leaves the code as
    // it was. The code stored is the one shown at the save.
    void leavingTheNameFillsTheShortCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("Chinese") << "酒店管理" << "jdgl";
        // Letters and digits are taken over as they are, in lower case, and only the Chinese
        // characters are turned into initials: 可乐 gives kl.
        QTest::newRow("Latin and digits lower-cased") << "Cola330ML可乐" << "cola330mlkl";
        QTest::newRow("second-level character") << "鬯酒" << "cj";
        // 25 letters go in and the first 15 stay, a to o.
        QTest::newRow("cut to 15 bytes") << "abcdefghijklmnopqrstuvwxy" << "abcdefghijklmno";
    }
    void leavingTheNameFillsTheShortCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        // Collects the code field at three moments: after typing the name, after leaving it, and
        // after leaving it blank. The expected texts are empty, the code, and the same code.
        QStringList shown;
        QVERIFY(openForm([&](ResponseWindow &form) {
            QLineEdit *sle_spmc = field(form, "sle_spmc");
            QLineEdit *sle_cjf = field(form, "sle_cjf");
            driver::type(sle_spmc, name);
            shown << sle_cjf->text();
            driver::leave(sle_spmc);
            shown << sle_cjf->text();
            retype(sle_spmc, QStringLiteral("  "));
            driver::leave(sle_spmc);
            shown << sle_cjf->text();
            // Typed again without leaving: the code shown is stored.
            retype(sle_spmc, QStringLiteral("毛巾"));
            // The click does not count as leaving the name, so the code is not worked out again.
            driver::click(form, QStringLiteral("cb_3"));
        }));
        QCOMPARE(shown, (QStringList{QString(), code, code}));
        // 毛巾 would give mj by itself, but the row must carry the earlier name's code, for example
        // "毛巾|||jdgl".
        QCOMPARE(stored(), QStringList{QStringLiteral("毛巾|||") + code});
    }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, name);
        QString focus;
        QVERIFY(openForm([&](ResponseWindow &form) {
            fill(form, name, QStringLiteral("550ml"));
            // Puts the focus on another field first, so finding it on the name afterwards proves
            // that the refusal moved it there.
            field(form, "sle_gg")->setFocus();
            driver::click(form, QStringLiteral("cb_3"));
            // Read while the form exists. focusWidget() names the form's child that has or would
            // get the focus, so the form need not be the active window.
            focus = form.focusWidget() ? form.focusWidget()->objectName() : QString();
            QCOMPARE(field(form, "sle_gg")->text(), QStringLiteral("550ml"));
        }));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示："));
        QCOMPARE(desk->messages.last().text, QStringLiteral("该项不能为空!"));
        QCOMPARE(desk->messages.last().icon, msg::Icon::Information);
        QCOMPARE(focus, QStringLiteral("sle_spmc"));
        // The refusal comes before any write: no row is stored.
        QCOMPARE(stored(), QStringList());
    }

    // 取消 (or Esc) closes the form and reads the goods list again; the close box only closes.
    void cancelReadsTheListAgain_data()
    {
        QTest::addColumn<QString>("close");  // "cb_4", "Esc" or "close box"
        QTest::addColumn<bool>("save");      // 确定 (Enter with Esc) first
        QTest::addColumn<QStringList>("listed");
        // 别处 is added by the other PC after the list was read, so it can be listed only if closing
        // the form read the list again.
        QTest::newRow("cancel after OK") << "cb_4" << true << QStringList{"别处", "新品"};
        QTest::newRow("cancel alone") << "cb_4" << false << QStringList{"别处"};
        QTest::newRow("Enter then Esc") << "Esc" << true << QStringList{"别处", "新品"};
        // Both goods are stored, yet the list stays empty as it was when opened, because the close
        // box does not read it again.
        QTest::newRow("close box after OK") << "close box" << true << QStringList();
    }
    void cancelReadsTheListAgain()
    {
        QFETCH(QString, close);
        QFETCH(bool, save);
        QFETCH(QStringList, listed);
        QVERIFY(openForm([&](ResponseWindow &form) {
            // Another PC adds goods while the form is open.
            QVERIFY(desk->otherPc(QStringLiteral("INSERT INTO u_spb (spmc, gg, cd, cjf) VALUES ('别处', '', '', 'bc')")));
            if (close == QLatin1String("Esc")) {
                form.show();  // keys reach only what the operator sees
                fill(form, QStringLiteral("新品"));
                // Enter does what 确定 does and Esc what 取消 does, both with the cursor in the last
                // field filled.
                press(field(form, "sle_cd"), Qt::Key_Return);
                press(field(form, "sle_cd"), Qt::Key_Escape);
            } else {
                if (save) {
                    fill(form, QStringLiteral("新品"));
                    driver::click(form, QStringLiteral("cb_3"));
                }
                if (close == QLatin1String("cb_4"))
                    driver::click(form, QStringLiteral("cb_4"));
                else
                    form.close();
            }
        }));
        driver::settle();
        QCOMPARE(desk->messages.count(), 0);
        QCOMPARE(shownNames(list->dw_1->store()), listed);
        // The other PC's row is there in each case; the form's own row comes on top only when it
        // was saved.
        QCOMPARE(stored().size(), save ? 2 : 1);
    }

    // A fault at the insert, the rewrite or their commit: "保存数据不成功!" with the database's
    // text, nothing stored, the form open with its fields; the next 确定 tries again.
    void failedSaveKeepsTheForm()
    {
        QVERIFY(openForm([&](ResponseWindow &form) {
            fill(form, QStringLiteral("矿泉水"), QStringLiteral("550ml"), QStringLiteral("杭州"));
            // Runs after each failed attempt. Besides the message it checks that the form is still
            // open with model and code in place, so that the next 确定 can send the same goods
            // again.
            const auto check = [&](const QString &where) {
                const msg::Box box = desk->messages.last();
                return QTest::qVerify(box.title == QStringLiteral("错误：") && box.text.startsWith(kSaveFailed + QLatin1Char('\n')),
                                      "save failed", qPrintable(where + QStringLiteral(": ") + box.text), __FILE__, __LINE__)
                    && QTest::qVerify(!form.closeRequested() && field(form, "sle_gg")->text() == QLatin1String("550ml")
                                          && field(form, "sle_cjf")->text() == QLatin1String("kqs"),
                                      "form kept", qPrintable(where), __FILE__, __LINE__);
            };
            const auto inserted = faults::sweep(desk->t(), [&] { driver::click(form, QStringLiteral("cb_3")); }, check);
            QVERIFY2(inserted.ok, qPrintable(inserted.problem));
            // A new item takes a single insert; the commit is swept as well but not counted.
            QCOMPARE(inserted.statements, 1);
            // Just one row after all the failed attempts, so none of them left anything behind.
            QCOMPARE(stored(), QStringList{"矿泉水|550ml|杭州|kqs"});

            // The form is now tied to the stored row, so the same button goes through the rewrite
            // and its faults.
            retype(field(form, "sle_gg"), QStringLiteral("1.5L"));
            const auto rewritten = faults::sweep(desk->t(), [&] { driver::click(form, QStringLiteral("cb_3")); },
                                                 [&](const QString &where) {
                                                     return QTest::qVerify(desk->messages.last().text.startsWith(kSaveFailed),
                                                                           "rewrite failed", qPrintable(where), __FILE__, __LINE__);
                                                 });
            QVERIFY2(rewritten.ok, qPrintable(rewritten.problem));
            // Again a single statement, this time the rewrite of the row.
            QCOMPARE(rewritten.statements, 1);
        }));
        // One row with the new model: the failed inserts and rewrites added no second one.
        QCOMPARE(stored(), QStringList{"矿泉水|1.5L|杭州|kqs"});
    }
};

QTEST_MAIN(TestGoodsEntry)
#include "tst_stock_goods_entry.moc"
