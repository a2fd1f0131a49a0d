/*
 * Builds and runs a tabbed dialog that maintains hotel rooms, room types with up to eight prices,
 * and floors. The constructor lays out the widgets; onOpen then sets the transaction, names the
 * prices and starts the first refresh. A refresh empties its page's fields and reloads its lists.
 * On the type and floor pages it also picks the first row, which loads that row's figures. Actions
 * pass the fields to the rooms functions and, in most outcomes, refresh again. The picked names
 * live in m_oldtype and m_oldfloor, and the room counts in labels that the delete handlers read
 * back.
 */
#include "settings/rooms/w_room_add.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/rooms/names.h"
#include "settings/rooms/room_fields.h"
#include "settings/rooms/type_floor_lists.h"
#include "uikit/colors.h"
#include "uikit/image_handles.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const QString kError = QStringLiteral("错误");
const QString kPrompt = QStringLiteral("提示");
const QString kCountsFailed = QStringLiteral("读取相关房间信息出现错误！");
const QString kPriceMask = QStringLiteral("###,###.00");

// A sentence with blanks where counts stand: each blank as wide as half a Chinese character, as
// the design's font wrote it (the fonts here have narrower blanks).
void widenBlanks(QLabel *sentence)
{
    QFont font = sentence->font();
    const QFontMetricsF metrics(font);
    // Word spacing is added to the font's own blank, so just the difference is set: with a 国 of 12
    // px and a blank of 3 px it is 6 - 3 = 3, and a blank then advances 6 px.
    font.setWordSpacing(metrics.horizontalAdvance(QChar(0x56FD)) / 2 - metrics.horizontalAdvance(QLatin1Char(' ')));
    sentence->setFont(font);
}

// The counts stand on the runs of blanks of their sentence, in order, where its font writes them.
void placeOnBlanks(const QLabel *sentence, std::initializer_list<QLabel *> counts)
{
    const QString text = sentence->text();
    const QFontMetrics metrics = sentence->fontMetrics();
    // Repeats QLabel's own rule for a negative indent: half the width of an x when the label has a
    // frame, otherwise nothing. Without it the counts would be shifted against the blanks by that
    // much.
    const int indent = sentence->indent() >= 0    ? sentence->indent()
        : sentence->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                     : 0;
    // The rectangle the text really takes after alignment; the offsets below are measured from its
    // left edge, not from the label's.
    const QRect line = metrics.boundingRect(sentence->contentsRect().adjusted(indent, 0, 0, 0), int(sentence->alignment()), text);
    qsizetype end = 0;
    for (QLabel *count : counts) {
        // A run starts with two blanks, so a single space in the sentence is passed over. The
        // search resumes behind the previous run: in "ab    cd" start is 2 and end becomes 6, and
        // the count gets the width of those four blanks. If there are fewer runs than counts, the
        // remaining labels keep their geometry.
        const qsizetype start = text.indexOf(QStringLiteral("  "), end);
        if (start < 0)
            return;
        for (end = start; end < text.size() && text.at(end) == QLatin1Char(' ');)
            ++end;
        // The result is in the coordinates of the sentence's parent, so the counts must be
        // siblings of the sentence.
        const QPoint at = sentence->mapToParent(QPoint(line.left() + metrics.horizontalAdvance(text.left(start)), line.top()));
        count->setGeometry(QRect(at, QSize(metrics.horizontalAdvance(text.mid(start, end - start)), line.height())));
    }
}

QPushButton *hiddenAction(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    // The button comes back not yet hidden; the refresh of its page hides it. With auto-default
    // off, Enter in a field of the dialog does not press it.
    auto *b = ui::named(new QPushButton(caption, parent), name);
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

void setBackground(QWidget *widget, long colour)
{
    QPalette p = widget->palette();
    // Base is the palette role a text edit paints behind its text.
    p.setColor(QPalette::Base, colors::toQColor(colour));
    widget->setPalette(p);
}

// The number a count label shows; a label that shows no number counts as 0.
qint64 shownNumber(const QLabel *label)
{
    // toLongLong gives 0 for text it cannot parse. The delete handlers use this to get back the
    // counts that the last selection wrote.
    return label->text().trimmed().toLongLong();
}

} // namespace

w_room_add::w_room_add(QWidget *parent) : ResponseWindow(names::w_room_add, parent)
{
    setWindowTitle(QStringLiteral("添加新客房"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2039), units::toPixelsY(1652));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);

    tab_1 = ui::named(new QTabWidget(this), "tab_1");
    tab_1->setGeometry(units::rect(23, 12, 1975, 1452));
    tab_1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    // The pages are made without a parent because addTab takes them over; the tab widget then owns
    // them.
    tabpage_1 = ui::named(new QWidget, "tabpage_1");
    tabpage_2 = ui::named(new QWidget, "tabpage_2");
    tabpage_3 = ui::named(new QWidget, "tabpage_3");
    tab_1->addTab(tabpage_1, QStringLiteral("添加房间"));
    tab_1->addTab(tabpage_2, QStringLiteral("添加类别"));
    tab_1->addTab(tabpage_3, QStringLiteral("添加楼层"));
    tab_1->setCurrentIndex(0);

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("保存(&S)"), this), "cb_1");
    cb_1->place(1134, 1476, 361, 88);
    cb_1->setAutoDefault(false);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("返回(&B)"), this), "cb_2");
    cb_2->place(1582, 1476, 361, 88);
    cb_2->setAutoDefault(false);
    cb_2->setCancel(true);

    buildRoomsPage();
    buildTypesPage();
    buildFloorsPage();

    setTabOrder(tab_1, cb_1);
    setTabOrder(cb_1, cb_2);

    // Connected after the pages are built: adding the first tab already changes the current index,
    // and pageSelected would then run a refresh on widgets that do not exist yet and before onOpen
    // has given dw_1 its transaction.
    connect(tab_1, &QTabWidget::currentChanged, this, &w_room_add::pageSelected);
    connect(cb_1, &QPushButton::clicked, this, &w_room_add::save);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_room_add::buildRoomsPage()
{
    QWidget *page = tabpage_1;
    dw_1 = ui::named(new uo_dwsort(page), "dw_1");
    dw_1->setDataObject(rooms::dw_room_add());
    dw_1->setGeometry(units::rect(18, 36, 1902, 584));
    dw_1->setReadOnly(true);
    // Colours the room name cell alone; other columns get no colour from here. The column called
    // type is compared with room_state::Occupied, so in this list it holds the room's state and
    // not its room type. The state is looked up at each call, so the colours follow a new
    // retrieve.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != QLatin1String("roomname"))
            return std::nullopt;
        return dw_1->store().itemLong(row, QStringLiteral("type")) == room_state::Occupied
                   ? rooms::occupiedCellColour()
                   : QColor(Qt::white);
    });

    st_1 = ui::label(page, "st_1", QStringLiteral("房号(&R):"), units::rect(23, 660, 229, 60));
    sle_1 = ui::named(new nvo_color_singlelineedit(page), "sle_1");
    sle_1->setGeometry(units::rect(270, 660, 667, 88));
    sle_1->setLimit(rooms::kRoomNameBytes);
    st_1->setBuddy(sle_1);
    p_1 = ui::named(new QLabel(page), "p_1");
    p_1->setGeometry(units::rect(978, 656, 146, 84));
    p_1->setPixmap(QPixmap(image_handles::pictureFile(QStringLiteral("room_add.gif"))));
    p_1->setEnabled(false);

    st_3 = ui::label(page, "st_3", QStringLiteral("类型(&T):"), units::rect(23, 760, 238, 60));
    ddlb_1 = ui::named(new nvo_color_dropdownlist(page), "ddlb_1");
    ddlb_1->setGeometry(units::rect(270, 760, 878, 88));
    st_3->setBuddy(ddlb_1);

    st_4 = ui::label(page, "st_4", QStringLiteral("状态(&S):"), units::rect(23, 856, 229, 60));
    ddlb_2 = ui::named(new nvo_color_dropdownlist(page), "ddlb_2");
    ddlb_2->setGeometry(units::rect(270, 856, 878, 88));
    // The states are filled once; roomsRefresh just goes back to the first of them, while the type
    // and floor lists are read again each time.
    ddlb_2->addItems(rooms::newRoomStateTexts());
    st_4->setBuddy(ddlb_2);

    st_2 = ui::label(page, "st_2", QStringLiteral("楼层(&G):"), units::rect(23, 956, 247, 60));
    ddlb_3 = ui::named(new nvo_color_dropdownlist(page), "ddlb_3");
    ddlb_3->setGeometry(units::rect(270, 956, 878, 88));
    st_2->setBuddy(ddlb_3);

    st_25 = ui::label(page, "st_25", QStringLiteral("钟点房计费方式:"), units::rect(14, 1064, 407, 60));
    ddlb_4 = ui::named(new QComboBox(page), "ddlb_4");
    ddlb_4->setGeometry(units::rect(448, 1060, 699, 88));
    ddlb_4->addItems(rooms::hourlyRules());
    // Starts with nothing chosen, so roomAdd passes an empty rule until one is picked.
    // roomsRefresh does not touch this list, so a picked rule stays for the next room.
    ddlb_4->setCurrentIndex(-1);

    st_6 = ui::label(page, "st_6", QStringLiteral("床位(&B):"), units::rect(23, 1168, 229, 60));
    em_1 = ui::named(new nvo_color_editmask(page), "em_1");
    em_1->setGeometry(units::rect(270, 1168, 878, 88));
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###"));
    em_1->setSpin(true);
    em_1->setSpinRange(rooms::kMinBeds, rooms::kMaxBeds);
    st_6->setBuddy(em_1);
    // An emptied bed count falls back to 1 when the field is left, the same value roomsRefresh
    // starts with.
    connect(em_1, &nvo_color_editmask::losefocus, this, [this] {
        if (text::trimSpaces(em_1->text()).isEmpty())
            em_1->setText(QStringLiteral("1"));
    });

    gb_1 = ui::named(new QGroupBox(page), "gb_1");
    gb_1->setGeometry(units::rect(1179, 632, 14, 528));

    st_7 = ui::label(page, "st_7", QStringLiteral("电话(&P):"), units::rect(1221, 660, 229, 60));
    em_2 = ui::named(new nvo_color_editmask(page), "em_2");
    em_2->setGeometry(units::rect(1435, 660, 485, 88));
    em_2->setMask(nvo_color_editmask::MaskType::String, QStringLiteral("################"));
    st_7->setBuddy(em_2);
    ui::setTypeSize({em_1, em_2}, 9);

    st_8 = ui::label(page, "st_8", QStringLiteral("备注(&O):"), units::rect(1221, 760, 229, 60));
    mle_1 = ui::named(new QPlainTextEdit(page), "mle_1");
    mle_1->setGeometry(units::rect(1189, 820, 731, 424));
    mle_1->setFrameShadow(QFrame::Sunken);
    // The note is a plain Qt edit, so its focus colours are set in eventFilter.
    mle_1->installEventFilter(this);
    st_8->setBuddy(mle_1);

    cb_8 = hiddenAction(page, "cb_8", QStringLiteral("确定"), units::rect(1458, 760, 192, 68));
    cb_6 = hiddenAction(page, "cb_6", QStringLiteral("刷新按钮"), units::rect(1673, 756, 247, 68));
    connect(cb_8, &QPushButton::clicked, this, &w_room_add::roomAdd);
    connect(cb_6, &QPushButton::clicked, this, &w_room_add::roomsRefresh);

    // Room number, type (and the list), state, floor, beds, telephone, note, hourly rule.
    setTabOrder(sle_1, ddlb_1);
    // Each call moves its second widget to just behind its first, so the chain has to be built
    // from front to back.
    setTabOrder(ddlb_1, dw_1);
    setTabOrder(dw_1, ddlb_2);
    setTabOrder(ddlb_2, ddlb_3);
    setTabOrder(ddlb_3, em_1);
    setTabOrder(em_1, em_2);
    setTabOrder(em_2, mle_1);
    setTabOrder(mle_1, ddlb_4);
}

void w_room_add::buildTypesPage()
{
    QWidget *page = tabpage_2;
    gb_2 = ui::named(new QGroupBox(page), "gb_2");
    gb_2->setGeometry(units::rect(18, 0, 905, 1036));
    st_20 = ui::label(page, "st_20", QStringLiteral("已有类型"), units::rect(59, 48, 265, 60));
    lb_1 = ui::named(new QListWidget(page), "lb_1");
    lb_1->setGeometry(units::rect(59, 112, 827, 896));
    // The rows keep the order in which the names were read, which also decides the row
    // selectFirstType picks.
    lb_1->setSortingEnabled(false);
    connect(lb_1, &QListWidget::itemSelectionChanged, this, &w_room_add::typeSelected);

    cb_11 = ui::named(new uo_imflatbutton(QStringLiteral("修改类型"), page), "cb_11");
    cb_11->setNormalpicname(QString());
    cb_11->place(69, 1076, 402, 88);
    cb_11->setAutoDefault(false);
    cb_3 = ui::named(new uo_imflatbutton(QStringLiteral("删除类型"), page), "cb_3");
    cb_3->setNormalpicname(QString());
    cb_3->place(485, 1076, 402, 88);
    cb_3->setAutoDefault(false);
    connect(cb_11, &QPushButton::clicked, this, &w_room_add::typeModify);
    connect(cb_3, &QPushButton::clicked, this, &w_room_add::typeDelete);

    gb_4 = ui::named(new QGroupBox(page), "gb_4");
    gb_4->setGeometry(units::rect(969, -8, 965, 1256));
    sle_2 = ui::named(new nvo_color_singlelineedit(page), "sle_2");
    sle_2->setGeometry(units::rect(1001, 32, 887, 88));
    sle_2->setLimit(rooms::kTypeNameBytes);

    // The four arrays run in parallel: index i is price i + 1. The object names do not follow the
    // numbers (st_11 comes before st_10, and em_7 is a separate field below), so a price is found
    // by its index and not by its name.
    const std::array<const char *, 8> labelNames{"st_9", "st_11", "st_10", "st_12", "st_13", "st_22", "st_23", "st_24"};
    const std::array<const char *, 8> fieldNames{"em_3", "em_4", "em_5", "em_6", "em_8", "em_9", "em_10", "em_11"};
    const std::array<int, 8> labelY{124, 264, 404, 548, 688, 828, 960, 1092};
    const std::array<int, 8> fieldY{184, 320, 464, 608, 752, 888, 1020, 1152};
    for (size_t i = 0; i < 8; ++i) {
        priceLabel[i] = ui::label(page, labelNames[i], QString(), units::rect(1001, labelY[i], 288, 60));
        priceField[i] = ui::named(new nvo_color_editmask(page), fieldNames[i]);
        priceField[i]->setGeometry(units::rect(1061, fieldY[i], 827, 80));
        // The eight prices stand each under its name with no room to spare: the design's field
        // holds a 9-point amount, where the edit's 12 points would need it higher than the gap.
        ui::setTypeSize(priceField[i], 9);
        priceField[i]->setMask(nvo_color_editmask::MaskType::Numeric, kPriceMask);
        priceLabel[i]->setBuddy(priceField[i]);
        // A line of the UI font is higher than the design's gap between two prices, so each name
        // stands beside its price, in the field's row, and the (wide) field gives way to it.
        const QRect name = priceLabel[i]->geometry();
        const QRect field = priceField[i]->geometry();
        priceLabel[i]->setGeometry(name.left(), field.top(), name.width(), field.height());
        // Moves the left edge alone; the right and bottom edges stay. QRect::right() is the last
        // pixel inside, so a name at x 100 with width 40 has right() 139, the field starts at 144
        // and four pixels stay free between them.
        priceField[i]->setGeometry(QRect(QPoint(name.right() + 5, field.top()), field.bottomRight()));
    }

    st_17 = ui::label(page, "st_17", QStringLiteral("该规格下有房间          套，已入住          套"),
                  units::rect(914, 1260, 1006, 60));
    st_17->setStyleSheet(QStringLiteral("QLabel { border: 1px solid blue; }"));
    widenBlanks(st_17);
    st_18 = ui::label(page, "st_18", QStringLiteral("0"), units::rect(1307, 1264, 137, 48));
    st_19 = ui::label(page, "st_19", QStringLiteral("0"), units::rect(1714, 1264, 137, 48));
    for (QLabel *count : {st_18, st_19}) {
        count->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        count->setAlignment(Qt::AlignCenter);
    }
    // Installed after st_18 and st_19 exist, because the filter hands both to placeOnBlanks. The
    // geometries given above are just a start: the next move, resize, font change or polish of the
    // sentence puts the counts on its blanks.
    st_17->installEventFilter(this);

    cb_9 = hiddenAction(page, "cb_9", QStringLiteral("确定"), units::rect(439, 980, 343, 64));
    cb_7 = hiddenAction(page, "cb_7", QStringLiteral("刷新按钮"), units::rect(87, 964, 320, 76));
    connect(cb_9, &QPushButton::clicked, this, &w_room_add::typeAdd);
    connect(cb_7, &QPushButton::clicked, this, &w_room_add::typesRefresh);
    em_7 = ui::named(new nvo_color_editmask(page), "em_7");
    em_7->setGeometry(units::rect(453, 1212, 343, 64));
    em_7->hide();

    // The name, the list of types, then the prices in pair order; 删除类型 follows the sixth
    // price and 修改类型 the seventh.
    setTabOrder(sle_2, lb_1);
    setTabOrder(lb_1, priceField[0]);
    for (size_t i = 1; i < 6; ++i)
        setTabOrder(priceField[i - 1], priceField[i]);
    setTabOrder(priceField[5], cb_3);
    setTabOrder(cb_3, priceField[6]);
    setTabOrder(priceField[6], cb_11);
    setTabOrder(cb_11, priceField[7]);
}

void w_room_add::buildFloorsPage()
{
    QWidget *page = tabpage_3;
    gb_5 = ui::named(new QGroupBox(page), "gb_5");
    gb_5->setGeometry(units::rect(23, 12, 800, 1044));
    st_21 = ui::label(page, "st_21", QStringLiteral("已有以下楼层"), units::rect(69, 44, 343, 60));
    lb_2 = ui::named(new QListWidget(page), "lb_2");
    lb_2->setGeometry(units::rect(59, 104, 727, 916));
    lb_2->setSortingEnabled(false);
    lb_2->setFrameShadow(QFrame::Sunken);
    connect(lb_2, &QListWidget::itemSelectionChanged, this, &w_room_add::floorSelected);

    QFont song(QStringLiteral("宋体"));
    song.setPointSize(9);
    st_14 = ui::label(page, "st_14", QStringLiteral("该楼层下共有     套房间，其中已入住房间     套"),
                  units::rect(507, 1096, 1294, 60));
    // Must come before widenBlanks, which derives the spacing from the label's current font; a
    // font set afterwards would drop that spacing.
    st_14->setFont(song);
    st_14->setStyleSheet(QStringLiteral("QLabel { border: 1px solid blue; }"));
    widenBlanks(st_14);
    st_15 = ui::label(page, "st_15", QStringLiteral("0"), units::rect(846, 1100, 142, 48));
    st_16 = ui::label(page, "st_16", QStringLiteral("0"), units::rect(1586, 1100, 142, 48));
    for (QLabel *count : {st_15, st_16}) {
        count->setFont(song);
        count->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        count->setAlignment(Qt::AlignCenter);
    }
    st_14->installEventFilter(this);

    cb_4 = ui::named(new uo_imflatbutton(QStringLiteral("删除楼层"), page), "cb_4");
    cb_4->setNormalpicname(QString());
    cb_4->place(23, 1080, 443, 88);
    cb_4->setAutoDefault(false);
    connect(cb_4, &QPushButton::clicked, this, &w_room_add::floorDelete);

    st_5 = ui::label(page, "st_5", QStringLiteral("添加新楼层（楼层名）："), units::rect(855, 40, 613, 60));
    sle_3 = ui::named(new nvo_color_singlelineedit(page), "sle_3");
    sle_3->setGeometry(units::rect(855, 140, 1065, 88));
    sle_3->setLimit(rooms::kFloorNameBytes);

    cb_10 = hiddenAction(page, "cb_10", QStringLiteral("确定"), units::rect(969, 300, 343, 104));
    cb_5 = hiddenAction(page, "cb_5", QStringLiteral("刷新按钮"), units::rect(1509, 284, 343, 92));
    connect(cb_10, &QPushButton::clicked, this, &w_room_add::floorAdd);
    connect(cb_5, &QPushButton::clicked, this, &w_room_add::floorsRefresh);

    setTabOrder(sle_3, lb_2);
    setTabOrder(lb_2, cb_4);
}

void w_room_add::onOpen()
{
    // With the skin on the list captions stay on their labels; otherwise the group boxes carry them.
    if (skin::enabled()) {
        skin::apply(this);
    } else {
        // The frame titles replace the two caption labels, so these are hidden to keep the text
        // from appearing twice.
        gb_2->setTitle(QStringLiteral("已有类型"));
        gb_5->setTitle(QStringLiteral("已有以下楼层"));
        st_20->hide();
        st_21->hide();
    }

    // Has to precede the pageSelected call at the end, whose roomsRefresh retrieves through dw_1.
    dw_1->setTransObject(db::sqlca());

    // Hidden prices stay in use: typeSelected fills them and typedPrices reads them, so changing a
    // type passes on the values that were loaded for prices the user cannot see.
    for (QLabel *l : priceLabel)
        l->hide();
    for (nvo_color_editmask *f : priceField)
        f->hide();

    const rooms::PriceTypes types = rooms::readPriceTypes(db::sqlca());
    // One box for each error counted while reading; the names that did arrive are still shown
    // below.
    for (int i = 0; i < types.errorBoxes; ++i)
        msg::messageBox(kError, QStringLiteral("客房规格的价格数/价格名读入出错！"));
    for (int n = 1; n <= 8; ++n) {
        // Prices 1 to typenum are shown. With typenum 3, n = 3 passes (3 <= 2 is false) and n = 4
        // is skipped (3 <= 3).
        if (types.typenum <= n - 1)
            continue;
        const size_t i = size_t(n - 1);
        priceLabel[i]->show();
        priceField[i]->show();
        // The & makes the digit a shortcut: the second price's caption ends in "(&2):", and Alt+2
        // moves the focus to its buddy field.
        priceLabel[i]->setText(text::trimSpaces(types.names[i]) + QStringLiteral("(&%1):").arg(n));
    }

    // Page 1 is selected from the start, so its refresh runs here.
    pageSelected(tab_1->currentIndex());
}

bool w_room_add::eventFilter(QObject *watched, QEvent *event)
{
    // The counts follow the blanks of their sentence wherever it goes or grows.
    const auto type = event->type();
    // Move, resize and font change arrive after the label has taken its new geometry or font, so
    // placeOnBlanks measures the current state.
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::Polish) {
        if (watched == st_17)
            placeOnBlanks(st_17, {st_18, st_19});
        else if (watched == st_14)
            placeOnBlanks(st_14, {st_15, st_16});
    }
    if (watched == mle_1) {
        if (event->type() == QEvent::FocusIn)
            setBackground(mle_1, color_edits::kFocusColour);
        else if (event->type() == QEvent::FocusOut)
            setBackground(mle_1, color_edits::kLeaveColour);
    }
    // The filter just watches: the event goes on to the base class and is not swallowed here.
    return ResponseWindow::eventFilter(watched, event);
}

void w_room_add::pageSelected(int index)
{
    // The numbers are the order of the addTab calls in the constructor. A page inserted there
    // shifts them both here and in save().
    switch (index) {
    case 0: roomsRefresh(); break;
    case 1: typesRefresh(); break;
    case 2: floorsRefresh(); break;
    default: break;
    }
}

void w_room_add::save()
{
    switch (tab_1->currentIndex()) {
    case 0: roomAdd(); break;
    case 1: typeAdd(); break;
    case 2: floorAdd(); break;
    default: break;
    }
}

// ---- rooms ----

void w_room_add::roomsRefresh()
{
    dw_1->retrieve();
    sle_1->setFocus();
    cb_6->hide();
    cb_8->hide();

    sle_1->clear();
    // Emptying both lists first makes fillTypeAndFloorLists find no current item, so the form
    // starts without a type and floor. roomAdd calls it without clearing when the choices are to
    // be kept.
    ddlb_1->clear();
    ddlb_2->setCurrentIndex(0);
    ddlb_3->clear();
    em_1->setText(QStringLiteral("1"));
    em_2->setText(QString());
    mle_1->clear();
    rooms::fillTypeAndFloorLists(ddlb_1, ddlb_3);
}

void w_room_add::roomAdd()
{
    rooms::TypedRoom typed;
    typed.name = sle_1->text();
    typed.type = ddlb_1->currentText();
    typed.stateText = ddlb_2->currentText();
    typed.floor = ddlb_3->currentText();
    typed.beds = em_1->text();
    typed.phone = em_2->text();
    typed.note = mle_1->toPlainText();
    typed.hourlyRule = ddlb_4->currentText();
    const auto checked = rooms::checkNewRoom(typed);
    // The check gives either a problem or a finished NewRoom. On a problem nothing is stored and
    // the input stays; the focus moves just for the name and the beds.
    if (const auto *problem = std::get_if<rooms::FieldProblem>(&checked)) {
        msg::messageBox(problem->title, problem->text);
        if (problem->focus == rooms::FieldProblem::Field::Name)
            sle_1->setFocus();
        else if (problem->focus == rooms::FieldProblem::Field::Beds)
            em_1->setFocus();
        return;
    }
    switch (rooms::addRoom(std::get<rooms::NewRoom>(checked))) {
    // The refresh shows the new room in the list and empties the form for the next one. Every
    // other outcome leaves the typed fields in place.
    case rooms::Outcome::Done:
        roomsRefresh();
        break;
    case rooms::Outcome::TypeOrFloorGone:
        // What was typed stays; the type and floor are chosen again from the lists as they are now.
        rooms::fillTypeAndFloorLists(ddlb_1, ddlb_3);
        break;
    case rooms::Outcome::Changed:
    case rooms::Outcome::Failed:
        break;
    }
}

// ---- room types ----

void w_room_add::typesRefresh()
{
    sle_2->clear();
    for (nvo_color_editmask *f : priceField)
        f->setText(QString());
    sle_2->setFocus();
    cb_7->hide();
    cb_9->hide();

    {
        // Clearing a list with a selected row would signal a selection change and run typeSelected
        // in the middle of the refresh. The same holds for the other blockers on the two lists.
        const QSignalBlocker blocker(lb_1);
        lb_1->clear();
    }
    const rooms::NameList types = rooms::readTypeNames(db::sqlca());
    {
        const QSignalBlocker blocker(lb_1);
        lb_1->addItems(types.names);
    }
    // Tested after the names are added, so whatever was read stays listed, but no row is picked
    // and no figures are loaded.
    if (!types.complete) {
        msg::messageBox(kError, rooms::kTypeListFailed);
        return;
    }
    m_oldtype.clear();
    selectFirstType();
}

void w_room_add::selectFirstType()
{
    {
        // With the signal blocked, the direct call below is the one run of typeSelected. It is
        // also needed for an empty list, where row -1 may change nothing and so signal nothing,
        // yet the name and counts must be reset.
        const QSignalBlocker blocker(lb_1);
        lb_1->setCurrentRow(lb_1->count() > 0 ? 0 : -1);
    }
    typeSelected();
}

void w_room_add::typeSelected()
{
    const QListWidgetItem *item = lb_1->currentItem();
    // The current item of a list need not be selected, so both are tested; without a selected row
    // the name becomes empty.
    m_oldtype = item && item->isSelected() ? text::trimSpaces(item->text()) : QString();
    // Reset ahead of the early returns, so that counts of the previously picked type never stand
    // beside a new or missing choice.
    st_18->setText(QStringLiteral("0"));
    st_19->setText(QStringLiteral("0"));
    if (m_oldtype.isEmpty())
        return;

    const std::optional<rooms::Prices> prices = rooms::readTypePrices(db::sqlca(), m_oldtype);
    if (!prices) {
        msg::messageBox(kError, QStringLiteral("类型 ") + m_oldtype + QStringLiteral(" 数据从库中读取错误！"));
        return;
    }
    // The picked type is copied into the entry fields, so the same fields serve for changing it
    // and as a starting point for a new type.
    sle_2->setText(m_oldtype);
    for (size_t i = 0; i < priceField.size(); ++i)
        priceField[i]->setText((*prices)[i].toPlain());

    const rooms::RoomCounts counts = rooms::countRoomsOfType(db::sqlca(), m_oldtype);
    // Deleting is allowed just when both the counting succeeded and no room is occupied. The
    // occupancy test must follow this branch, since the branch may enable the button again. A
    // count that could not be read is shown as 0, which is why the button is disabled in that
    // case.
    if (counts.ok()) {
        cb_3->setEnabled(true);
    } else {
        msg::messageBox(kError, kCountsFailed);
        cb_3->setEnabled(false);
    }
    if (counts.occupied.value_or(0) > 0)
        cb_3->setEnabled(false);
    st_18->setText(QString::number(counts.total.value_or(0)));
    st_19->setText(QString::number(counts.occupied.value_or(0)));
}

rooms::Prices w_room_add::typedPrices() const
{
    // Takes all eight fields whether shown or not, in the same index order in which typeSelected
    // filled them.
    rooms::Prices prices;
    for (size_t i = 0; i < priceField.size(); ++i)
        prices[i] = Money::parseOrZero(priceField[i]->text());
    return prices;
}

void w_room_add::typeAdd()
{
    // The result is not looked at here: the refresh runs either way, reloads the list and replaces
    // the typed name and prices with those of the first type.
    rooms::addRoomType(text::trimSpaces(sle_2->text()), typedPrices());
    typesRefresh();
}

void w_room_add::typeModify()
{
    // Any answer but the first button discards the edited prices, because the refresh loads the
    // stored ones again.
    if (msg::messageBox(QStringLiteral("确认"), QStringLiteral("修改类型资料会使得当前入住客人的收费变化，你确认修改？"),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1) {
        typesRefresh();
        return;
    }
    // The name is the key for the change, so it has to match the picked type. Both sides are
    // trimmed: with "A" picked, "A " passes and "A1" is turned down. The typed prices then stay in
    // their fields.
    if (text::trimSpaces(sle_2->text()) != m_oldtype) {
        msg::messageBox(kError, QStringLiteral("类型名不能修改！"));
        return;
    }
    rooms::changeTypePrices(m_oldtype, typedPrices());
    typesRefresh();
}

void w_room_add::typeDelete()
{
    // typeSelected leaves the button's state alone when nothing is picked, so the handler tests
    // the choice and the occupied count itself.
    if (m_oldtype.isEmpty() || shownNumber(st_19) > 0)
        return;
    // The count is the one shown since the type was picked; it is not read again. With 0 rooms the
    // type is deleted without a question.
    if (shownNumber(st_18) != 0
        && msg::messageBox(kPrompt,
                           QStringLiteral("当前规格下还有") + st_18->text()
                               + QStringLiteral("套房间存在\n如果你删除该规格，则所有该规格下的房间都会被删除\n你确定要删除该规格吗？"),
                           msg::Icon::Information, msg::Buttons::YesNo, 1)
               != 1)
        return;
    // A type that rooms still name is refused by the delete itself.
    rooms::deleteRoomType(m_oldtype);
    typesRefresh();
}

// ---- floors ----

void w_room_add::floorsRefresh()
{
    sle_3->clear();
    sle_3->setFocus();
    cb_5->hide();
    cb_10->hide();

    {
        const QSignalBlocker blocker(lb_2);
        lb_2->clear();
    }
    const rooms::NameList floors = rooms::readFloorNames(db::sqlca(), false);
    {
        const QSignalBlocker blocker(lb_2);
        lb_2->addItems(floors.names);
    }
    // As on the types page, names that were read stay listed after a failure and no floor is
    // picked.
    if (!floors.complete) {
        msg::messageBox(kError, rooms::kFloorListFailed);
        return;
    }
    m_oldfloor.clear();
    selectFirstFloor();
}

void w_room_add::selectFirstFloor()
{
    {
        // Blocked for the same reason as in selectFirstType: floorSelected then runs once, by the
        // call below, also when there is no floor.
        const QSignalBlocker blocker(lb_2);
        lb_2->setCurrentRow(lb_2->count() > 0 ? 0 : -1);
    }
    floorSelected();
}

void w_room_add::floorSelected()
{
    const QListWidgetItem *item = lb_2->currentItem();
    // m_oldfloor is the trimmed name, and that form is used for counting and deleting, even where
    // the list row has blanks around it.
    m_oldfloor = item && item->isSelected() ? text::trimSpaces(item->text()) : QString();
    st_15->setText(QStringLiteral("0"));
    st_16->setText(QStringLiteral("0"));
    if (m_oldfloor.isEmpty())
        return;

    const rooms::RoomCounts counts = rooms::countRoomsOnFloor(db::sqlca(), m_oldfloor);
    // Same order as for types: first the result of the counting sets the button, then an occupied
    // room can still disable it.
    if (counts.ok()) {
        cb_4->setEnabled(true);
    } else {
        msg::messageBox(kError, kCountsFailed);
        cb_4->setEnabled(false);
    }
    if (counts.occupied.value_or(0) > 0)
        cb_4->setEnabled(false);
    st_15->setText(QString::number(counts.total.value_or(0)));
    st_16->setText(QString::number(counts.occupied.value_or(0)));
}

void w_room_add::floorAdd()
{
    const QString name = text::trimSpaces(sle_3->text());
    // A name of blanks alone is empty after trimming and stops here, before the database is
    // touched and without a refresh.
    if (name.isEmpty()) {
        msg::messageBox(kError, QStringLiteral("楼层名不能为空！"));
        sle_3->setFocus();
        return;
    }
    rooms::addFloor(name);
    // Runs whatever addFloor did, so the typed name is cleared and the list shows the floors now
    // stored.
    floorsRefresh();
}

void w_room_add::floorDelete()
{
    // Counterpart of the test in typeDelete: without a picked floor, or with an occupied room
    // shown, a click does nothing.
    if (m_oldfloor.isEmpty() || shownNumber(st_16) > 0)
        return;
    // Asked just when the shown count is not 0; any answer but the first button leaves the floor
    // and the page unchanged.
    if (shownNumber(st_15) != 0
        && msg::messageBox(kPrompt,
                           QStringLiteral("当前楼层中还有") + st_15->text()
                               + QStringLiteral("套房间存在\n如果你删除该楼层，则所有该楼层的房间都会被删除\n你确定要删除该楼层吗？"),
                           msg::Icon::Information, msg::Buttons::YesNo, 1)
               != 1)
        return;
    // A floor that rooms still name is refused by the delete itself.
    rooms::deleteFloor(m_oldfloor);
    floorsRefresh();
}
