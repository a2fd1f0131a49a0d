#pragma once

#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/program.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "report_fixture.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <optional>

// The header band's texts a report shows above its headings, each "name: text", in the order
// they stand; a text that lies across the headings or is cut (too narrow or too low for its
// font) is named with "(hidden)".
inline QStringList headerBandTexts(const dw::DataWindow &report)
{
    const QTableView *grid = report.grid();
    const int headings = grid ? grid->mapTo(&report, grid->horizontalHeader()->geometry().topLeft()).y() : report.height();
    const QFont shown = grid ? grid->font() : report.font();
    QStringList texts;
    for (const dw::BandObject &o : report.headerObjects()) {
        const QFontMetrics metrics(o.font == QFont() ? shown : o.font.resolve(shown));
        const bool whole = o.rect.top() >= 0 && o.rect.bottom() <= headings && o.rect.left() >= 0
            && metrics.horizontalAdvance(o.text) <= o.rect.width() && metrics.height() <= o.rect.height();
        texts << o.name + QStringLiteral(": ") + o.text + (whole ? QString() : QStringLiteral(" (hidden)"));
    }
    return texts;
}

// A report window opened from the frame menu (level 3's rights unless the setup names others) on
// the report hotel "测试酒店", by the seeded manager logged in at 08:00 of the report day.
struct DeskSetup {
    QDateTime pcNow;
    bool skins = false;
    QString hotelArea{};
    bool hiddenMenuItem = false;  // the window's menu row is built hidden (chooseHiddenMenuItem)
    QList<int> rights{3};  // the flags of the operator's level (3 shows 经理查询)
    std::function<void(fixtures::Hotel &)> hotel{};  // built instead of the report fixture
};

template <class Window>
struct ReportDesk {
    TemporarySettings settings;
    FakePcClock pc;
    TestDatabase database;
    MessageRecorder messages;
    ScriptedFiles files;
    std::optional<frame_drive::Frame> frame;
    QPointer<Window> window;

    ReportDesk(const DeskSetup &setup, const QString &menuItem, const char *windowName) : pc(setup.pcNow)
    {
        driver::closeWorkWindows();
        resetGlobals();
        if (setup.skins)
            ini::setProfileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"),
                                  QStringLiteral("1"));
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        tavrinel().hotel_area = setup.hotelArea;
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), report_fixture::at(report_fixture::kDay, 8, 0));
        if (!database.isReady())
            return;
        registerAllWindows();
        fixtures::Hotel h(database.sqlca());
        if (setup.hotel)
            setup.hotel(h);
        else
            report_fixture::build(h);
        if (!h.ok())
            return;
        frame.emplace(setup.rights);
        if (setup.hiddenMenuItem)
            window = frame_drive::chooseHiddenMenuItem(menuItem) ? windows::find<Window>(QString::fromLatin1(windowName))
                                                                 : nullptr;
        else
            window = frame_drive::fromMenu<Window>(menuItem, windowName);
        driver::settle();
    }
    ~ReportDesk()
    {
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
        driver::closeWorkWindows();
    }
    ReportDesk(const ReportDesk &) = delete;
    ReportDesk &operator=(const ReportDesk &) = delete;

    dw::DataStore &store() const { return window->store(); }

    // The print button uo_4: its preview printed once, the question answered yes. The rows
    // printed, or -1 when no preview opened.
    int printOnce()
    {
        if (!driver::click(*window, QStringLiteral("uo_4")))
            return -1;
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        if (!preview)
            return -1;
        const int rows = int(driver::child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount());
        messages.answer(1);
        driver::click(*preview, QStringLiteral("cb_print"));
        preview->close();
        driver::settle();
        return rows;
    }

    // The export button uo_6 to `fileName` in the program folder: the lines written (GBK,
    // CR LF between them); none when no file was written.
    QStringList exportedLines(const QString &fileName)
    {
        const QString path = settings.programFolder() + QLatin1Char('/') + fileName;
        files.answer(path);
        driver::click(*window, QStringLiteral("uo_6"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};
