#include "uikit/report_window.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <type_traits>

namespace reports {

namespace {

// The print preview's window name (the printing subsystem registers it).
const QString kPreview = QStringLiteral("w_print_preview");

nvo_color_editmask *timeBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = ui::make<nvo_color_editmask>(parent, name, geometry);
    box->setMask(nvo_color_editmask::MaskType::Time, QStringLiteral("hh:mm"));
    box->setSpin(true);
    return box;
}

uo_commandbutton *commandButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new uo_commandbutton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

template <class Window>
BasicReportWindow<Window>::BasicReportWindow(const QString &windowName, const Options &options,
                                             const dw::Definition &report, QWidget *parent)
    : Window(windowName, parent), m_options(options)
{
    build(report);
}

template <class Window>
void BasicReportWindow<Window>::build(const dw::Definition &report)
{
    this->setWindowTitle(m_options.title);
    const QSize size(units::toPixelsX(m_options.sizeUnits.width()), units::toPixelsY(m_options.sizeUnits.height()));
    if (m_options.resizable)
        this->resize(size);
    else
        this->setFixedSize(size);
    if constexpr (std::is_same_v<Window, SheetWindow>)
        this->setFrameSheet(m_options.placement == Placement::Sheet);

    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(0, 0, 10, 10));
    ole_1->hide();

    const int width = m_options.sizeUnits.width();
    if (m_options.span) {
        gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(5, 0, 1938, 192));
        gb_3->setTitle(m_options.spanCaption);
        st_6 = ui::label(this, "st_6", QStringLiteral("从"), units::rect(55, 92, 69, 60));
        uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(123, 64, 549, 96));
        em_1 = timeBox(this, "em_1", units::rect(690, 64, 256, 96));
        st_4 = ui::label(this, "st_4", QStringLiteral("到"), units::rect(987, 92, 69, 60));
        uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(1060, 64, 549, 96));
        em_2 = timeBox(this, "em_2", units::rect(1627, 64, 256, 96));
        em_2->setText(m_options.endTime);
    }

    if (m_options.buttons == Buttons::Picture) {
        runButton = ui::make<QPushButton>(this, "cb_2", units::rect(1970, 60, 320, 108));
        runButton->setText(m_options.commandButtons.runCaption);
        runButton->setAutoDefault(false);
        printButton = ui::make<uo_picbutton_print>(this, "uo_4", units::rect(width - 1040, 60, 320, 108));
        if (m_options.exportKind != Export::None)
            exportButton = ui::make<uo_picbutton_save>(this, "uo_6", units::rect(width - 710, 60, 320, 108));
        closeButton = ui::make<uo_picbutton_exit>(this, "uo_5", units::rect(width - 380, 60, 320, 108));
        for (QWidget *button : {printButton, exportButton, closeButton})
            if (auto *picture = qobject_cast<uo_picbutton *>(button))
                QObject::connect(picture, &uo_picbutton::clicked, this, [this, picture] {
                    if (picture == printButton)
                        print();
                    else if (picture == exportButton)
                        exportResult();
                    else
                        this->closeLater();
                });
    } else {
        const ButtonNames &b = m_options.commandButtons;
        if (!b.run.isEmpty())
            runButton = commandButton(this, b.run, b.runCaption);
        if (!b.print.isEmpty())
            printButton = commandButton(this, b.print, b.printCaption);
        if (!b.exportButton.isEmpty() && m_options.exportKind != Export::None)
            exportButton = commandButton(this, b.exportButton, b.exportCaption);
        if (!b.close.isEmpty())
            closeButton = commandButton(this, b.close, b.closeCaption);
        int x = 1970;
        for (QWidget *button : {static_cast<QWidget *>(runButton), printButton, exportButton, closeButton}) {
            if (!button)
                continue;
            button->setGeometry(units::rect(x, 60, 320, 108));
            x += 340;
        }
        if (auto *p = qobject_cast<QPushButton *>(printButton))
            QObject::connect(p, &QPushButton::clicked, this, [this] { print(); });
        if (auto *e = qobject_cast<QPushButton *>(exportButton))
            QObject::connect(e, &QPushButton::clicked, this, [this] { exportResult(); });
        if (auto *c = qobject_cast<QPushButton *>(closeButton))
            QObject::connect(c, &QPushButton::clicked, this, [this] { this->closeLater(); });
    }
    if (runButton)
        QObject::connect(runButton, &QPushButton::clicked, this, [this] { run(); });

    const int top = 220;
    const int noteRoom = m_options.note.isEmpty() ? 0 : 90;
    const int height = m_options.sizeUnits.height() - top - 40 - noteRoom;
    m_result = ui::make<dw::DataWindow>(this, m_options.resultName.toLatin1().constData(),
                                        units::rect(5, top, width - 60, height));
    m_result->setDataObject(report);
    m_result->setReadOnly(true);
    m_result->setTransObject(db::sqlca());
    if (m_options.rowHighlight)
        QObject::connect(m_result, &dw::DataWindow::clicked, this, [this](int row, const QString &) { highlight(row); });
    if (!m_options.note.isEmpty())
        st_1 = ui::label(this, "st_1", m_options.note, units::rect(5, top + height + 10, width - 60, 72));
}

template <class Window>
void BasicReportWindow<Window>::onOpen()
{
    if (m_options.skin) {
        skin_loading::load(this, ole_1);
        m_skinApplied = !ole_1->loadedPath().isEmpty();
    }
    if (uo_1 && m_options.startDaysBack > 0)
        uo_1->of_setdatetime(QDateTime(pcNow().date().addDays(-m_options.startDaysBack), QTime(0, 0)));
    if (m_options.runAtOpen)
        QTimer::singleShot(0, this, [this] { run(); });
}

template <class Window>
Span BasicReportWindow<Window>::span() const
{
    if (!uo_1)
        return {};
    return Span::of(f_getdata(uo_1), em_1->text(), f_getdata(uo_2), em_2->text());
}

template <class Window>
dw::DataStore &BasicReportWindow<Window>::store() const
{
    return m_result->store();
}

template <class Window>
void BasicReportWindow<Window>::print()
{
    windows::openByNameWithParm(kPreview, QVariant::fromValue<QObject *>(m_result));
}

template <class Window>
void BasicReportWindow<Window>::exportResult()
{
    switch (m_options.exportKind) {
    case Export::Text:
        // What became of the file is not reported.
        dw::saveAsTextChosen(m_result->store(), this);
        break;
    case Export::Spreadsheet: {
        QString path;
        if (files::getFileSaveName(QString(), path, QStringLiteral("xlsx"), QStringLiteral("Excel (*.xlsx),*.xlsx"), this) != 1)
            return;
        if (dw::saveAsSpreadsheet(m_result->store(), path))
            msg::messageBox(QStringLiteral("成功"), QStringLiteral("数据导出成功！"));
        break;
    }
    case Export::None:
        break;
    }
}

template <class Window>
void BasicReportWindow<Window>::highlight(int row)
{
    if (row <= 0)
        return;
    m_result->setRow(row);
    m_result->selectRow(0, false);
    m_result->selectRow(row, true);
}

template class BasicReportWindow<SheetWindow>;
template class BasicReportWindow<ResponseWindow>;

} // namespace reports
