#include "back_office_desk.h"
#include "text_fit.h"

#include "app/qt_translations.h"
#include "charges/business_centre/names.h"
#include "finance/night_audit/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/names.h"
#include "settings/operators/names.h"
#include "members/onecard/names.h"
#include "members/vip/names.h"
#include "platform/dw_control.h"
#include "printing/preview/names.h"
#include "reports/occupancy/names.h"
#include "settings/database/names.h"
#include "stock/entry/names.h"
#include "stock/lists/names.h"
#include "stock/queries/names.h"
#include "uikit/uo_picbutton.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

// How the back office looks to the operator, through the frame's menu: texts whole and clear of
// pictures, hints beside the lists, rows apart, titles that say what they show, legends that
// name what they list, and the file dialogs in the program's language.
namespace {

const QDateTime kNow(QDate(2009, 6, 20), QTime(23, 30));
// 经理查询, 系统维护, VIP客户管理, 财务管理, 库存管理, 商务中心 and the night audit.
const QList<int> kFlags{3, 5, 8, 12, 14, 16, 18};

QList<int> everyRight()
{
    QList<int> flags;
    for (int flag = 1; flag <= session::kRightFlags; ++flag)
        flags << flag;
    return flags;
}

bool hasChinese(const QString &text)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
    return text.contains(chinese);
}

QString listed(const QList<text_fit::Misfit> &misfits)
{
    QStringList lines;
    for (const text_fit::Misfit &misfit : misfits)
        lines << misfit.describe();
    return lines.join(QLatin1Char('\n'));
}

// The misfits of the controls whose path from the window holds `control`.
QList<text_fit::Misfit> misfitsOf(const QList<text_fit::Misfit> &all, const QString &control)
{
    QList<text_fit::Misfit> found;
    for (const text_fit::Misfit &misfit : all) {
        if (misfit.control.split(QLatin1Char('/')).contains(control))
            found << misfit;
    }
    return found;
}

QRect inWindow(const QWidget *control, const QWidget *window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Where the box draws its cursor at `position`, as it paints it (a box scrolls its text as it
// paints, to keep the cursor in sight).
int cursorX(QLineEdit *box, int position)
{
    box->setCursorPosition(position);
    box->grab();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// Where a picture button's caption is written, in the button's pixels: as the button tells
// (ui::OwnTextRoom) or as the style writes a push button's label; the first character's left
// edge and whether the caption fits the room.
struct CaptionPlace {
    int start = 0;
    bool fits = false;
};
CaptionPlace captionPlace(const QPushButton *button)
{
    QString text = button->text();
    QRect room;
    int flags = 0;
    if (auto *own = dynamic_cast<const ui::OwnTextRoom *>(button)) {
        text = own->roomText();
        room = own->textRoom();
        flags = own->textFlags();
    } else {
        const auto place = ui::buttonTextPlace(button);
        room = place->room;
        flags = place->flags;
    }
    const QFontMetrics metrics = button->fontMetrics();
    const QRect written = metrics.boundingRect(room, flags, text);
    const qsizetype blanks = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    return {written.left() + metrics.horizontalAdvance(text.left(blanks)), room.contains(written)};
}

// Answers the message boxes and file dialogs that the screen shows (no recorder standing in),
// with what each showed.
struct ShownDialogs {
    struct Box {
        QString title;
        QString text;
        int width = 0;
    };
    QList<Box> boxes;
    QStringList fileDialogTexts;  // the labels and buttons of each file dialog, one line each
    QList<bool> ownFileDialogs;   // Qt's own dialog, not the desktop's
    QTimer watch;

    ShownDialogs(msg::Handler *recorder, files::Chooser *chooser) : m_recorder(recorder), m_chooser(chooser)
    {
        msg::setHandler(nullptr);
        files::setChooser(nullptr);
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] { answer(); });
        watch.start();
    }
    ~ShownDialogs()
    {
        msg::setHandler(m_recorder);
        files::setChooser(m_chooser);
    }

private:
    msg::Handler *m_recorder;
    files::Chooser *m_chooser;

    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (!box->isVisible())
                return;
            boxes << Box{box->windowTitle(), box->text(), box->width()};
            box->defaultButton() ? box->defaultButton()->click() : box->buttons().constFirst()->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text();
            for (const QAbstractButton *button : dialog->findChildren<QPushButton *>())
                if (button->isVisible() && !button->text().isEmpty())
                    texts << button->text();
            fileDialogTexts << texts.join(QLatin1Char('|'));
            ownFileDialogs << dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->reject();
        }
    }
};

} // namespace

Q_DECLARE_METATYPE(std::function<bool()>)
Q_DECLARE_METATYPE(std::function<QTableView *()>)

class BackOfficeLooksTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;
    QString m_checked;  // what the last-column check found wrong; empty when all is well

    // Nightly posting on, and one guest in 101 since yesterday: a night's room fee to post.
    bool seedNightlyStay()
    {
        tavrinel().g_gff = 2;
        fixtures::Hotel h(desk->t());
        h.type(QStringLiteral("标准间"))
            .room(QStringLiteral("101"), {.type = QStringLiteral("标准间")})
            .guest(QStringLiteral("甲"))
            .stay(QStringLiteral("甲"), QStringLiteral("101"),
                  {.checkIn = kNow.addDays(-1), .days = 2, .price = Money::fromYuan(200), .beds = 1});
        return h.ok();
    }

    // Whether the grid's last shown column can be reached: the grid shown whole by its holders,
    // and with its horizontal bar at the end the column's right edge inside the view (the whole
    // column there where the view is as wide as it).
    static QString checkLastColumn(QTableView *grid, QWidget *window)
    {
        if (!grid || !grid->model() || !grid->isVisible())
            return QStringLiteral("no list shown");
        const QRect shown(grid->mapTo(window, QPoint(0, 0)), grid->size());
        if (!window->rect().contains(shown))
            return QStringLiteral("the list runs past its window");
        for (QWidget *holder = grid->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
            if (!QRect(holder->mapTo(window, QPoint(0, 0)), holder->size()).contains(shown))
                return QStringLiteral("the list runs past %1").arg(holder->objectName());
        }
        int last = -1;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (!grid->isColumnHidden(column) && grid->columnWidth(column) > 0)
                last = column;
        }
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        driver::settle();
        const int left = grid->columnViewportPosition(last);
        const int right = left + grid->columnWidth(last);
        const int view = grid->viewport()->width();
        if (right > view || right <= 0 || (left < 0 && grid->columnWidth(last) <= view))
            return QStringLiteral("scrolled to the end, the last column spans %1..%2 of a view %3 wide")
                .arg(left).arg(right).arg(view);
        return {};
    }

private slots:
    void initTestCase()
    {
        if (const QString missing = text_fit::missingFont(); !missing.isEmpty())
            QFAIL(qPrintable(missing));
    }
    void init()
    {
        desk = std::make_unique<back_office::Desk>(kNow, kFlags);
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup()
    {
        desk.reset();
        // The language rows of the file dialogs leave the default language's catalogue.
        qt_translations::install(QStringLiteral("c"));
    }

    // An 18-character ID number shows whole in the VIP customer's ID box, also as a desktop
    // that hints the font fully writes it (whole-pixel advances).
    void vipIdNumberShowsWhole_data()
    {
        QTest::addColumn<QFont::HintingPreference>("hinting");
        QTest::newRow("as designed") << QFont::PreferDefaultHinting;
        QTest::newRow("fully hinted") << QFont::PreferFullHinting;
    }
    void vipIdNumberShowsWhole()
    {
        QFETCH(QFont::HintingPreference, hinting);
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_vip客户资料管理"), names::w_vipkh);
        QVERIFY(w);
        auto *id = driver::child<QLineEdit>(*w, QStringLiteral("sle_sfz"));
        QFont font = id->font();
        font.setHintingPreference(hinting);
        id->setFont(font);
        driver::settle();
        for (const QString &number : {QStringLiteral("11010519491231002X"), QStringLiteral("440308199901019999")}) {
            id->setFocus();
            QVERIFY(driver::type(id, number));
            QCOMPARE(id->text(), number);
            const auto cut = misfitsOf(text_fit::cutTexts(w), QStringLiteral("sle_sfz"));
            QVERIFY2(cut.isEmpty(), qPrintable(listed(cut)));
            // With the cursor after the last character the box does not scroll: from the first
            // character to the cursor is the whole number's width.
            const int end = cursorX(id, int(number.size()));
            const int start = cursorX(id, 0);
            QVERIFY2(qAbs(end - start - id->fontMetrics().horizontalAdvance(number)) <= 1,
                     qPrintable(QStringLiteral("%1 scrolls: the cursor moves %2 pixels over a number %3 wide")
                                    .arg(number)
                                    .arg(end - start)
                                    .arg(id->fontMetrics().horizontalAdvance(number))));
            id->clear();
        }
    }

    // A picture button's picture stands left of its caption's first character, and the caption
    // fits what is left of the button.
    void pictureButtonsKeepTheirCaptionsClear_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::newRow("商务中心 收费管理") << "m_收费管理" << names::w_swsf;
        QTest::newRow("商务中心 基本设置") << "m_基本设置0" << names::w_swsz;
    }
    void pictureButtonsKeepTheirCaptionsClear()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(window));
        QVERIFY(w);
        driver::settle();
        const QList<uo_picbutton *> buttons = w->findChildren<uo_picbutton *>();
        QVERIFY(!buttons.isEmpty());
        for (uo_picbutton *picbutton : buttons) {
            const auto *picture = picbutton->findChild<QLabel *>(QStringLiteral("p_1"));
            const auto *button = picbutton->findChild<QPushButton *>(QStringLiteral("cb_1"));
            QVERIFY(picture && button);
            const int pictureEnd = picture->geometry().translated(-button->pos()).right();
            const CaptionPlace caption = captionPlace(button);
            QVERIFY2(caption.start > pictureEnd && caption.fits,
                     qPrintable(QStringLiteral("%1: the picture ends at %2, the caption \"%3\" starts at %4%5")
                                    .arg(picbutton->objectName())
                                    .arg(pictureEnd)
                                    .arg(button->text())
                                    .arg(caption.start)
                                    .arg(caption.fits ? QString() : QStringLiteral(" and does not fit"))));
        }
    }

    // 库存盘存's hint stands under its list, not on it.
    void stockTakeHintStandsUnderTheList()
    {
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_报损"), names::w_kcbs);
        QVERIFY(w);
        driver::settle();
        const QLabel *hint = driver::child<QLabel>(*w, QStringLiteral("st_2"));
        QVERIFY(hint->isVisible());
        QVERIFY(!hint->text().isEmpty());
        for (const char *name : {"dw_1", "r_1"}) {
            const QWidget *list = driver::child<QWidget>(*w, QString::fromLatin1(name));
            QVERIFY2(!inWindow(list, w).intersects(inWindow(hint, w)), name);
            QVERIFY2(inWindow(list, w).height() > 10 * hint->height(), name);
        }
    }

    // The rows of 新增会员等级 stand apart, each as far from the next.
    void newLevelRowsStandApart()
    {
        QPointer<SheetWindow> settings;
        QList<QRect> rows;
        desk->responses.on(QString::fromLatin1(names::w_hysz), [&](ResponseWindow &w) {
            desk->responses.on(QString::fromLatin1(names::w_hysz_xzhy), [&](ResponseWindow &dialog) {
                const QList<QPair<const char *, const char *>> captionsAndFields{
                    {"cb_6", "sle_bh"}, {"cb_1", "sle_1"}, {"cb_2", "sle_2"}, {"cb_3", "em_2"}};
                for (const auto &[caption, field] : captionsAndFields)
                    rows << (driver::child<QWidget>(dialog, QString::fromLatin1(caption))->geometry()
                             | driver::child<QWidget>(dialog, QString::fromLatin1(field))->geometry());
            });
            driver::click(driver::child<QWidget>(w, QStringLiteral("cb_5")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通设置")));
        QCOMPARE(rows.size(), 4);
        const int gap = rows[1].top() - rows[0].bottom() - 1;
        QVERIFY2(gap >= rows[0].height() / 3, qPrintable(QStringLiteral("the first rows are %1 pixels apart").arg(gap)));
        // Layout units turn into whole pixels: a pixel more or less.
        for (int row = 2; row < rows.size(); ++row)
            QVERIFY2(qAbs(rows[row].top() - rows[row - 1].bottom() - 1 - gap) <= 1,
                     qPrintable(QStringLiteral("row %1 is %2 pixels under the one above, the second %3")
                                    .arg(row + 1).arg(rows[row].top() - rows[row - 1].bottom() - 1).arg(gap)));
    }

    // The stock entry windows write every label and field at one size.
    void stockEntryWritesAtOneSize_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::newRow("入库单录入") << "m_入库" << names::w_rk << names::w_rklr;
        QTest::newRow("领料单录入") << "m_出库" << names::w_ck << names::w_cklr;
    }
    void stockEntryWritesAtOneSize()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QStringList sizes;
        bool answered = false;
        desk->responses.on(entry, [&](ResponseWindow &w) {
            answered = true;
            w.show();
            driver::settle();
            for (const QWidget *control : w.findChildren<QWidget *>()) {
                const bool writes = qobject_cast<const QLabel *>(control) || qobject_cast<const QLineEdit *>(control)
                                 || qobject_cast<const QAbstractSpinBox *>(control) || qobject_cast<const QComboBox *>(control);
                if (writes && control->isVisible() && !control->objectName().isEmpty())
                    sizes << QStringLiteral("%1 %2").arg(control->objectName()).arg(control->font().pointSizeF());
            }
        });
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(list));
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        QVERIFY(answered);
        QVERIFY(sizes.size() > 10);
        const QString first = sizes.constFirst().section(QLatin1Char(' '), 1);
        for (const QString &size : sizes)
            QVERIFY2(size.section(QLatin1Char(' '), 1) == first, qPrintable(sizes.join(QStringLiteral(", "))));
    }

    // The print preview is titled after the window whose list it shows, where the list's
    // layout names no document of its own.
    void previewTakesTheOpenersTitle()
    {
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_报损"), names::w_kcbs);
        QVERIFY(w);
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QPointer<SheetWindow> preview = windows::find<SheetWindow>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("库存盘存  预览"));
        preview->close();
    }

    // Every entry of 客房入住率分析's legend names what it stands for, split by room type or not.
    void occupancyLegendNamesEveryEntry_data()
    {
        QTest::addColumn<bool>("byRoomType");
        QTest::newRow("all rooms") << false;
        QTest::newRow("by room type") << true;
    }
    void occupancyLegendNamesEveryEntry()
    {
        QFETCH(bool, byRoomType);
        fixtures::Hotel h(desk->t());
        h.type(QStringLiteral("标准间")).room(QStringLiteral("101"), {.type = QStringLiteral("标准间")});
        QVERIFY(h.ok());
        QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_客房入住率分析"), names::w_search_jyfxrzl);
        QVERIFY(w);
        driver::child<QCheckBox>(*w, QStringLiteral("cbx_1"))->setChecked(byRoomType);
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const QList<QChartView *> views = w->findChildren<QChartView *>();
        QVERIFY(!views.isEmpty());
        QStringList labels;
        for (QChartView *view : views) {
            for (QLegendMarker *marker : view->chart()->legend()->markers()) {
                if (marker->isVisible())
                    labels << marker->label();
            }
        }
        QVERIFY2(labels.size() > 1, qPrintable(labels.join(QLatin1Char('|'))));
        for (const QString &label : labels)
            QVERIFY2(!label.trimmed().isEmpty(), qPrintable(QStringLiteral("a legend entry without text: ") + labels.join(QLatin1Char('|'))));
    }

    // The success box of the night's room fees shows its title whole in its title bar.
    void roomFeeSuccessBoxShowsItsTitle()
    {
        QVERIFY(seedNightlyStay());
        QPointer<SheetWindow> audit = frame_drive::fromMenu(QStringLiteral("m_夜审"), names::w_ys);
        QVERIFY(audit);
        QVERIFY(driver::click(*audit, QStringLiteral("cb_6")));
        QPointer<SheetWindow> posting = windows::find<SheetWindow>(QString::fromLatin1(names::w_gffcl));
        QVERIFY(posting);
        ShownDialogs shown(&desk->messages, &desk->files);
        QVERIFY(driver::click(*posting, QStringLiteral("cb_1")));
        QTRY_VERIFY(!shown.boxes.isEmpty() && shown.boxes.last().text.startsWith(QStringLiteral("操作成功")));
        // A desktop's title bar, about two lines of its font high, holds the window's icon and
        // three square buttons, with a line's margin at each end, beside the title.
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        for (const ShownDialogs::Box &box : shown.boxes) {
            const int needed = metrics.horizontalAdvance(box.title) + 10 * metrics.height();
            QVERIFY2(box.width >= needed, qPrintable(QStringLiteral("%1 (%2): %3 pixels wide, its title bar needs %4")
                                                         .arg(box.title, box.text)
                                                         .arg(box.width)
                                                         .arg(needed)));
        }
    }

    // A list wider than its view scrolls to its last column: with its horizontal bar at its
    // end, the last column ends in the view, and the holders show the view whole; the columns
    // keep their widths. Each list as the operator opens it.
    void listsScrollToTheirLastColumn_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<std::function<QTableView *()>>("open");
        QTest::newRow("操作员管理, 等级") << QStringLiteral("等级") << std::function<QTableView *()>([this]() -> QTableView * {
            QTableView *grid = nullptr;
            desk->responses.on(QString::fromLatin1(names::w_manager_info), [&](ResponseWindow &window) {
                window.show();
                driver::settle();
                grid = driver::child<dw::DataWindow>(window, QStringLiteral("dw_1"))->grid();
                m_checked = checkLastColumn(grid, &window);
            });
            frame_drive::chooseMenuItem(QStringLiteral("m_操作员管理0"));
            return grid;
        });
        QTest::newRow("客人结账, 客房费") << QStringLiteral("客房费") << std::function<QTableView *()>([this]() -> QTableView * {
            session::setFrontDesk(fixtures::kSeededOperator, kNow);  // the cashier on duty
            desk->frame.reset();
            desk->frame.emplace(everyRight());
            QPointer<SheetWindow> pay = frame_drive::fromMenu(QStringLiteral("m_客人结账"), names::w_trans_pay);
            if (!pay)
                return nullptr;
            auto *grid = driver::child<QTableView>(*pay, QStringLiteral("dw_2"));
            m_checked = checkLastColumn(grid, pay);
            return grid;
        });
        QTest::newRow("过房费处理, 操作人") << QStringLiteral("操作人") << std::function<QTableView *()>([this]() -> QTableView * {
            if (!seedNightlyStay())
                return nullptr;
            QPointer<SheetWindow> audit = frame_drive::fromMenu(QStringLiteral("m_夜审"), names::w_ys);
            if (!audit || !driver::click(*audit, QStringLiteral("cb_6")))
                return nullptr;
            QPointer<SheetWindow> posting = windows::find<SheetWindow>(QString::fromLatin1(names::w_gffcl));
            if (!posting || !driver::click(*posting, QStringLiteral("cb_1")))  // 所有过租: rows in the posted list
                return nullptr;
            driver::settle();
            auto *grid = driver::child<dw::DataWindow>(*posting, QStringLiteral("dw_2"))->grid();
            m_checked = checkLastColumn(grid, posting);
            return grid;
        });
    }
    void listsScrollToTheirLastColumn()
    {
        QFETCH(QString, heading);
        QFETCH(std::function<QTableView *()>, open);
        desk.reset();  // every right: 操作员管理 and 客人结账 are among them
        desk = std::make_unique<back_office::Desk>(kNow, everyRight());
        REQUIRE_DATABASE(desk->database);
        m_checked = QStringLiteral("the list did not open");
        open();
        QVERIFY2(m_checked.isEmpty(), qPrintable(heading + QStringLiteral(": ") + m_checked));
    }

    // The file dialogs are Qt's own and speak the program's language (the Qt catalogue its start
    // installs for it): Chinese for the Chinese program, English for the English one.
    void fileDialogsSpeakTheProgramsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<std::function<bool()>>("openDialog");
        const std::function<bool()> saveAs = [] {
            QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_报损"), names::w_kcbs);
            if (!w || !driver::click(*w, QStringLiteral("cb_3")))
                return false;
            QPointer<SheetWindow> preview = windows::find<SheetWindow>(QString::fromLatin1(names::w_print_preview));
            const bool clicked = preview && driver::click(*preview, QStringLiteral("cb_saveas"));
            if (preview)
                preview->close();
            return clicked;
        };
        const std::function<bool()> folder = [] {
            QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_数据库维护"), names::w_database);
            return w && driver::click(*w, QStringLiteral("cb_4"));
        };
        QTest::newRow("另存为, Chinese") << "c" << saveAs;
        QTest::newRow("另存为, English") << "e" << saveAs;
        QTest::newRow("备份文件夹, Chinese") << "c" << folder;
        QTest::newRow("备份文件夹, English") << "e" << folder;
    }
    void fileDialogsSpeakTheProgramsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(std::function<bool()>, openDialog);
        tavrinel().g_v = language;
        QVERIFY(qt_translations::install(language));
        ShownDialogs shown(&desk->messages, &desk->files);
        QVERIFY(openDialog());
        QTRY_COMPARE(shown.fileDialogTexts.size(), 1);
        QVERIFY2(shown.ownFileDialogs.constFirst(), "the desktop's dialog, in the desktop's language");
        const QString texts = shown.fileDialogTexts.constFirst();
        QVERIFY(!texts.isEmpty());
        for (const QString &text : texts.split(QLatin1Char('|')))
            QVERIFY2(hasChinese(text) == (language == QLatin1String("c")), qPrintable(texts));
    }
};

QTEST_MAIN(BackOfficeLooksTest)
#include "tst_back_office_looks.moc"
