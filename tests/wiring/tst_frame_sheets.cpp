#include "app/all_windows.h"
#include "frame_drive.h"
#include "frame_fixture.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/behaviour.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "platform/keys.h"
#include "platform/money.h"
#include "platform/sheets.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "settings/options/names.h"
#include "shell/w_main.h"
#include "uikit/uo_qq_pb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The frame's work windows as the operator meets them: each opens at its own size wholly inside
// the frame, the same at every opening; one that is open already comes forward; a window of
// its own stays in front of the frame; Alt and a letter of the window reaches the window before
// the frame menu; and the frame does not paint while nothing happens.
namespace {

// A frame on duty with every right, over a hotel of `rooms` rooms; the board opens with it when
// `board` is set.
struct Desk {
    explicit Desk(bool board, int rooms = 12)
    {
        if (!f.database.isReady())
            return;
        fixtures::Hotel h(f.database.sqlca());
        h.type(QStringLiteral("标准间"), {Money::fromYuan(300)}).floor(QStringLiteral("一楼"));
        for (int n = 1; n <= rooms; ++n)
            h.room(QString::number(1000 + n), {.state = n % 3 == 0 ? room_state::ToClean : room_state::Vacant});
        if (!h.ok())
            return;
        // Every value of the options stored, as on a PC whose options were saved once.
        for (const behaviour::Value &value : behaviour::values())
            f_set_file(kSettingsSection, QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        for (const auto &[name, text] : behaviour::toolbar::firstRunValues())
            f_set_file(kSettingsSection, name, text);
        QList<int> flags;
        for (int flag = 1; flag <= session::kRightFlags; ++flag)
            flags << flag;
        if (!f.logIn(flags))
            return;
        shell_test::Fixture::set(QStringLiteral("ftt"), board ? QStringLiteral("1") : QStringLiteral("0"));
        frame = w_main::open();
        if (!QTest::qWaitForWindowExposed(frame))
            return;
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame))
            return;
        driver::settle();
        ready = frame;
    }

    QMdiArea *area() const { return frame->findChild<QMdiArea *>(QStringLiteral("mdi_1")); }

    shell_test::Fixture f;
    ResponseScript responses;
    QPointer<w_main> frame;
    bool ready = false;
};

// Each registered window that opens as a sheet of the frame, opened by name (a response window
// is answered and closed), given to `check` and closed.
void forEverySheet(const std::function<void(const QString &, QPointer<SheetWindow> &)> &check)
{
    for (const QString &name : windows::registeredNames()) {
        if (name == QLatin1String(names::w_print_preview))
            continue;
        QPointer<SheetWindow> sheet = windows::openByName(name);
        driver::settle();
        if (sheet && qobject_cast<QMdiSubWindow *>(sheet->parentWidget()))
            check(name, sheet);
        if (sheet)
            sheet->close();
        driver::closeWorkWindows();
    }
}

// The sub-window's place in the work area and whether it shows its frame.
struct Placement {
    QRect geometry;
    bool maximised = false;
    bool operator==(const Placement &) const = default;
};

QString shown(const Placement &p)
{
    return QStringLiteral("%1,%2 %3x%4%5")
        .arg(p.geometry.x())
        .arg(p.geometry.y())
        .arg(p.geometry.width())
        .arg(p.geometry.height())
        .arg(p.maximised ? QStringLiteral(" maximised") : QString());
}

QString describe(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
}

QString listed(const QStringList &problems)
{
    for (const QString &problem : problems)
        qInfo().noquote() << problem;
    return QStringLiteral("%1 problem(s), listed above").arg(problems.size());
}

// Counts the paint events of the widgets of one window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count = 0;
    QStringList painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window) {
                ++count;
                if (!painted.contains(widget->objectName()))
                    painted << widget->objectName();
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

class FrameSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    // The frame with the room board open, nothing happening: it paints no more than a handful
    // of times in a second (a paint that changes what it paints paints again, without end).
    void idleFrameSleeps()
    {
        Desk d(true, 200);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        QVERIFY(windows::find(QString::fromLatin1(names::w_search_room_info)));
        QTest::qWait(200);
        PaintCounter paints(d.frame);
        QTest::qWait(1000);
        QVERIFY2(paints.count <= 6, qPrintable(QStringLiteral("%1 paints in a second: %2").arg(paints.count).arg(paints.painted.join(QLatin1Char(' ')))));
    }

    // Every sheet: alone, then over the room board, then alone again, it opens at the same
    // place and size, not maximised, wholly inside the work area, with its controls inside it.
    void sheetsOpenAtTheirSizeInsideTheFrame()
    {
        Desk d(false);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        const QString board = QString::fromLatin1(names::w_search_room_info);
        const QRect area = d.area()->viewport()->rect();
        QStringList problems;
        int sheets = 0;
        const auto placed = [&](const QString &name, const SheetWindow *sheet) {
            const auto *sub = qobject_cast<const QMdiSubWindow *>(sheet->parentWidget());
            const Placement p{sub->geometry(), sub->isMaximized()};
            if (!area.contains(p.geometry))
                problems << QStringLiteral("%1 lies outside the work area %2: %3").arg(name, shown({area}), shown(p));
            if (p.maximised)
                problems << QStringLiteral("%1 opens maximised").arg(name);
            // The controls the sheet holds lie inside it when it has its design size.
            if (sub->size().boundedTo(area.size()) == sub->size() && !windows::fillsFrame(sheet)) {
                const QRect inside = QRect(QPoint(), sheet->size()).adjusted(-2, -2, 2, 2);
                for (const QWidget *control : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (!control->isWindow() && control->isVisibleTo(sheet) && !inside.contains(control->geometry()))
                        problems << QStringLiteral("%1 is %2x%3, its %4 stands at %5")
                                        .arg(name)
                                        .arg(sheet->width())
                                        .arg(sheet->height())
                                        .arg(control->objectName(), shown({control->geometry()}));
                }
            }
            return p;
        };
        forEverySheet([&](const QString &name, QPointer<SheetWindow> &sheet) {
            ++sheets;
            QList<Placement> placements{placed(name, sheet)};
            for (int round = 1; round < 3 && sheet; ++round) {
                sheet->close();
                driver::settle();
                QPointer<SheetWindow> under;
                if (round == 1 && name != board)
                    under = windows::openByName(board);
                driver::settle();
                sheet = windows::openByName(name);
                driver::settle();
                if (!sheet || !qobject_cast<QMdiSubWindow *>(sheet->parentWidget())) {
                    problems << QStringLiteral("%1 did not open again").arg(name);
                    return;
                }
                placements << placed(name, sheet);
                if (under)
                    under->close();
                driver::settle();
            }
            if (placements.count(placements.first()) != placements.size()) {
                QStringList seen;
                for (const Placement &p : placements)
                    seen << shown(p);
                problems << QStringLiteral("%1 opens at %2").arg(name, seen.join(QStringLiteral(", then ")));
            }
        });
        QVERIFY(sheets > 20);
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // The room board fills the work area; a window opened from its pop-up opens in its own
    // frame over it, and a second opening, from the pop-up or the menu, brings the same window
    // forward.
    void openWindowComesForward()
    {
        Desk d(true);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        auto *board = windows::find<w_search_room_info>(QString::fromLatin1(names::w_search_room_info));
        QVERIFY(board);
        auto *boardSub = qobject_cast<QMdiSubWindow *>(board->parentWidget());
        QVERIFY(boardSub);
        QCOMPARE(boardSub->geometry(), d.area()->viewport()->rect());

        QPointer<SheetWindow> first = frame_drive::popUp(*board, QStringLiteral("1001"), 1, QStringLiteral("登记入住"), names::w_trans_register);
        QVERIFY(first);
        auto *sub = qobject_cast<QMdiSubWindow *>(first->parentWidget());
        QVERIFY(sub);
        QVERIFY(!sub->isMaximized());
        QVERIFY(!(sub->windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(d.area()->activeSubWindow(), sub);

        d.area()->setActiveSubWindow(boardSub);
        QPointer<SheetWindow> again = frame_drive::popUp(*board, QStringLiteral("1002"), 1, QStringLiteral("登记入住"), names::w_trans_register);
        QCOMPARE(again.data(), first.data());
        QCOMPARE(d.area()->activeSubWindow(), sub);

        d.area()->setActiveSubWindow(boardSub);
        QAction *item = d.frame->menuBar()->findChild<QAction *>(QStringLiteral("m_客人登记"));
        QVERIFY(item);
        item->trigger();
        driver::settle();
        QCOMPARE(windows::find(QString::fromLatin1(names::w_trans_register)), first.data());
        int registrations = 0;
        for (QWidget *widget : QApplication::allWidgets())
            registrations += widget->objectName() == QLatin1String(names::w_trans_register) ? 1 : 0;
        QCOMPARE(registrations, 1);
        QCOMPARE(d.area()->activeSubWindow(), sub);
    }

    // A window of its own opened from the outlook bar, and a response window, belong to the
    // frame, so that they stay in front of it.
    void outlookWindowsStayInFront()
    {
        Desk d(false);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        QWidget *optionsParent = nullptr;
        bool optionsOwn = false;
        d.responses.on(QString::fromLatin1(names::w_option), [&](ResponseWindow &w) {
            optionsParent = w.parentWidget();
            optionsOwn = w.isWindow();
        });
        Q_EMIT d.frame->uo_look->ue_button_clicked(QStringLiteral("系统维护"), QStringLiteral("系统维护-1"));
        driver::settle();
        QCOMPARE(optionsParent, static_cast<QWidget *>(d.frame.data()));
        QVERIFY(optionsOwn);

        Q_EMIT d.frame->uo_look->ue_button_clicked(QStringLiteral("前台处理"), QStringLiteral("前台处理-2"));
        driver::settle();
        auto *reservations = windows::find(QString::fromLatin1(names::w_trans_reserve));
        QVERIFY(reservations);
        QVERIFY(reservations->isWindow());
        QCOMPARE(reservations->parentWidget(), static_cast<QWidget *>(d.frame.data()));
        QVERIFY(reservations->isVisible());
    }

    // Report windows that open as windows of their own beside the frame, from their menu rows
    // (one of the full edition and one built hidden, shown for the choice): they belong to the
    // frame, are no sheet of its work area, and keep their size.
    void reportWindowsOfTheirOwn_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("guest check-out summary") << "m_客人结帐汇总报表" << "w_report_jzmx" << false;
        QTest::newRow("business income") << "m_营业收入统计报表" << "w_report_yysr" << false;
        QTest::newRow("operator performance") << "m_营业员业绩查询" << "w_yjcx" << false;
        QTest::newRow("room occupancy analysis") << "m_客房入住分析报表" << "w_search_kfrzbb" << true;
        QTest::newRow("occupancy rate analysis") << "m_客房入住率分析" << "w_search_jyfxrzl" << false;
        QTest::newRow("room fee revenue analysis") << "m_客房收益分析" << "w_search_jyfxkfsy" << false;
        QTest::newRow("stores summary") << "m_各门店营业综合分析报表" << "w_search_mdyycx" << true;
    }
    void reportWindowsOfTheirOwn()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(bool, hidden);
        Desk d(false);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        QVERIFY(hidden ? frame_drive::chooseHiddenMenuItem(item) : frame_drive::chooseMenuItem(item));
        driver::settle();
        const QPointer<QWidget> opened = windows::find(window);
        QVERIFY(opened);
        QVERIFY(opened->isWindow());
        QVERIFY(!qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
        QCOMPARE(opened->parentWidget(), static_cast<QWidget *>(d.frame.data()));
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->minimumSize(), opened->maximumSize());
        opened->close();
    }

    // Every sheet holds the focus as it opens, so that the first key the operator presses (Esc
    // among them) reaches it: where its open event focused nothing, its first tab stop.
    void everySheetTakesTheFocus()
    {
        Desk d(false);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        QStringList problems;
        forEverySheet([&](const QString &name, QPointer<SheetWindow> &sheet) {
            // Where the frame's keys go.
            QWidget *focused = sheet->window()->focusWidget();
            if (!focused || (focused != sheet && !sheet->isAncestorOf(focused)))
                problems << QStringLiteral("%1: the focus is in %2").arg(name, focused ? describe(focused) : QStringLiteral("nothing"));
        });
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // In every sheet, Alt and a letter that also opens a frame menu reaches the sheet's control
    // (its button clicks, its label's field takes the focus); the menu stays shut.
    void windowMnemonicsComeBeforeTheFrameMenu()
    {
        Desk d(false);
        REQUIRE_DATABASE(d.f.database);
        QVERIFY(d.ready);
        QSet<QChar> menuKeys;
        for (QAction *top : d.frame->menuBar()->actions()) {
            if (const QChar key = keys::mnemonicOf(top->text()); !key.isNull())
                menuKeys << key;
        }
        QVERIFY(menuKeys.contains(QLatin1Char('Y')));

        QStringList problems;
        int pressed = 0;
        forEverySheet([&](const QString &name, QPointer<SheetWindow> &sheet) {
            QSet<QChar> done;
            for (const keys::Mnemonic &m : keys::mnemonics(sheet)) {
                if (!sheet || !menuKeys.contains(m.key) || done.contains(m.key) || !m.control)
                    continue;
                done << m.key;
                QPointer<QWidget> control = m.control;
                // The operator works in the frame: a window of its own opened before has gone.
                if (QApplication::activeWindow() != d.frame) {
                    // The lock screen, answered unseen, leaves the frame hidden.
                    d.frame->show();
                    d.frame->activateWindow();
                    QVERIFY2(QTest::qWaitForWindowActive(d.frame), qPrintable(name + QStringLiteral(": ") + (QApplication::activeWindow() ? describe(QApplication::activeWindow()) : QStringLiteral("none"))));
                }
                d.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(sheet->parentWidget()));
                if (QWidget *first = keys::tabStops(sheet).value(0))
                    first->setFocus();
                else
                    sheet->setFocus();
                QWidget *focus = QApplication::focusWidget();
                if (!focus || !sheet->isAncestorOf(focus)) {
                    problems << QStringLiteral("%1: no focus inside the window (%2 in %3)").arg(name, focus ? describe(focus) : QStringLiteral("none"), focus ? describe(focus->window()) : QString());
                    continue;
                }
                auto *label = qobject_cast<QLabel *>(control.data());
                auto *button = qobject_cast<QAbstractButton *>(label ? label->buddy() : control.data());
                QPointer<QWidget> buddy = label ? label->buddy() : nullptr;
                QSignalSpy clicked(button ? static_cast<QObject *>(button) : control.data(),
                                   button ? SIGNAL(clicked(bool)) : SIGNAL(destroyed()));
                ++pressed;
                QTest::keyClick(focus, m.key.toLatin1(), Qt::AltModifier);
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    problems << QStringLiteral("%1: Alt+%2 opened the frame menu, not \"%3\"").arg(name, m.key, m.text);
                    popup->close();
                    driver::settle();
                    continue;
                }
                if (button && !QTest::qWaitFor([&] { return clicked.count() > 0; }, 2000))
                    problems << QStringLiteral("%1: Alt+%2 did not click \"%3\"").arg(name, m.key, m.text);
                else if (!button && buddy && QApplication::focusWidget() != buddy && !buddy->isAncestorOf(QApplication::focusWidget()))
                    problems << QStringLiteral("%1: Alt+%2 did not reach the field of \"%3\"").arg(name, m.key, m.text);
                driver::settle();
            }
            d.f.recorder.clear();
        });
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
        QVERIFY(pressed > 0);
    }
};

// The tests see a screen of a front-desk PC, not the 800 x 600 of the headless platform.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1680, "height": 1050, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    FrameSheetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame_sheets.moc"
