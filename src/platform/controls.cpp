#include "platform/controls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFocusEvent>
#include <QIntValidator>
#include <QSpinBox>
#include <QTimer>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

// A line of Chinese and Latin text, capitals and descenders included.
const QString kLineSample = QStringLiteral("国Ág");

// What a control needs beyond what it has, and the sides its text holds to.
struct Shortfall {
    int width = 0;
    int height = 0;
    Qt::Alignment anchor;
};

std::optional<Shortfall> shortfall(const QSize &needed, const QRect &room, Qt::Alignment anchor)
{
    const Shortfall s{qMax(0, needed.width() - room.width()), qMax(0, needed.height() - room.height()), anchor};
    if (s.width == 0 && s.height == 0)
        return std::nullopt;
    return s;
}

std::optional<Shortfall> textShortfall(const QWidget *control, const QString &text, const QRect &room, int flags)
{
    if (text.isEmpty())
        return std::nullopt;
    const QSize needed = control->fontMetrics().boundingRect(room, flags, text).size();
    return shortfall(needed, room, Qt::Alignment(flags & Qt::AlignHorizontal_Mask) | Qt::Alignment(flags & Qt::AlignVertical_Mask));
}

// As QLabel paints: the contents less margin and indent, its alignment, word wrap and mnemonic.
std::optional<Shortfall> labelShortfall(const QLabel *label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return std::nullopt;
    return textShortfall(label, label->text(), labelTextRoom(label), labelTextFlags(label));
}

std::optional<Shortfall> buttonShortfall(const QAbstractButton *button)
{
    const auto place = buttonTextPlace(button);
    if (!place)
        return std::nullopt;
    return textShortfall(button, button->text(), place->room, place->flags);
}

// The height a value field's line needs, as QLineEdit paints it: the font's, or the text's where
// a fallback font makes it higher.
int fieldLineHeight(const QWidget *field, const QString &text)
{
    const QFontMetrics metrics = field->fontMetrics();
    return std::max({metrics.height(), metrics.boundingRect(text).height(),
                     metrics.boundingRect(QRect(), Qt::TextSingleLine, text).height()});
}

// Value fields grow in height only: a longer value scrolls.
std::optional<Shortfall> fieldShortfall(const QWidget *control)
{
    // Spin boxes and drop-down lists write in their edit field (by their own line edit or not).
    QRect room;
    QString text;
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(control)) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxFrame;
        if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
            option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        room = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        text = spin->text();
    } else if (auto *combo = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        text = combo->currentText();
    } else if (auto *edit = qobject_cast<const QLineEdit *>(control)) {
        room = lineEditRoom(edit);
        text = edit->displayText();
    } else {
        return std::nullopt;
    }
    return shortfall(QSize(room.width(), fieldLineHeight(control, text)), room, Qt::AlignLeft | Qt::AlignVCenter);
}

// The title gets the room it is written in, and the box grows when the title runs past it.
std::optional<Shortfall> titleShortfall(QGroupBox *box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    // The title's line may reach above the box where it holds no ink.
    QRect title = groupBoxTitleRect(box);
    title.setTop(qMax(title.top(), 0));
    const Qt::Alignment anchor = box->alignment() & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
    return shortfall(box->rect().united(title).size(), box->rect(), anchor | Qt::AlignTop);
}

std::optional<Shortfall> shortfallOf(QWidget *control)
{
    if (auto *own = dynamic_cast<const OwnTextRoom *>(control))
        return textShortfall(control, own->roomText(), own->textRoom(), own->textFlags());
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelShortfall(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonShortfall(button);
    if (auto *box = qobject_cast<QGroupBox *>(control))
        return titleShortfall(box);
    return fieldShortfall(control);
}

// `r` grown by the shortfall away from the sides the text holds to. A control inside its holder
// moves back by what it grew where it would stick out.
QRect grown(const QRect &r, const Shortfall &s, const QRect &holder)
{
    QRect g = r;
    if (s.anchor & Qt::AlignRight)
        g.setLeft(g.left() - s.width);
    else if (s.anchor & Qt::AlignHCenter)
        g.adjust(-s.width / 2, 0, s.width - s.width / 2, 0);
    else
        g.setRight(g.right() + s.width);
    if (s.anchor & Qt::AlignBottom)
        g.setTop(g.top() - s.height);
    else if (s.anchor & Qt::AlignTop)
        g.setBottom(g.bottom() + s.height);
    else
        g.adjust(0, -s.height / 2, 0, s.height - s.height / 2);
    if (!holder.contains(r))
        return g;
    const auto back = [](int over, int under, int most) {
        if (over > 0)
            return -qMin(over, most);
        return under > 0 ? qMin(under, most) : 0;
    };
    g.translate(back(g.right() - holder.right(), holder.left() - g.left(), s.width),
                back(g.bottom() - holder.bottom(), holder.top() - g.top(), s.height));
    return g;
}

bool holds(const QLayout *layout, const QWidget *control)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == control || (item->layout() && holds(item->layout(), control)))
            return true;
    }
    return false;
}

enum class Placement { None, ByHand, ByLayout };

// The window's own controls (named: Qt's inner widgets are not, nor the editors of item views),
// placed by hand or by a layout.
Placement placementOf(const QWidget *control)
{
    const QWidget *holder = control->parentWidget();
    if (control->isWindow() || !holder || control->objectName().isEmpty()
        || control->objectName().startsWith(QLatin1String("qt_")))
        return Placement::None;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(holder->parentWidget());
    if (area && area->viewport() == holder)
        return Placement::None;
    return holder->layout() && holds(holder->layout(), control) ? Placement::ByLayout : Placement::ByHand;
}

void fit(QWidget *control)
{
    const Placement placement = placementOf(control);
    QWidget *holder = control->parentWidget();
    // A control waits while its holder has no size yet (a page not shown so far) or does not
    // show it (beyond a window still short).
    if (placement == Placement::None
        || (placement == Placement::ByHand
            && ((!holder->isWindow() && !holder->testAttribute(Qt::WA_Resized))
                || !holder->rect().intersects(control->geometry()))))
        return;
    control->ensurePolished();
    const auto s = shortfallOf(control);
    if (!s)
        return;
    if (placement == Placement::ByLayout) {
        // A layout gives a control the room its size hint asks for, unless its size is fixed.
        if (s->width > 0 && control->minimumWidth() == control->maximumWidth())
            control->setFixedWidth(control->minimumWidth() + s->width);
        if (s->height > 0 && control->minimumHeight() == control->maximumHeight())
            control->setFixedHeight(control->minimumHeight() + s->height);
        return;
    }
    const QRect before = control->geometry();
    control->setGeometry(grown(before, *s, holder->rect()));
    // A control whose room does not follow its size keeps its size.
    if (const auto after = shortfallOf(control); after && after->width >= s->width && after->height >= s->height)
        control->setGeometry(before);
}

// Fits the controls of a holder again whenever one of them asks for a new size (a new text or
// font, a control shown) and when the holder is shown or resized.
class Fitter final : public QObject {
public:
    explicit Fitter(QWidget *window) : QObject(window) {}

    void watch(QWidget *holder)
    {
        holder->removeEventFilter(this);
        holder->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            for (QWidget *control : static_cast<QWidget *>(watched)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                fit(control);
        }
        return false;
    }
};

} // namespace

int mnemonicFlags(const QWidget *control)
{
    return control->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, control)
        ? Qt::TextShowMnemonic
        : Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

QRect lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
}

QRect labelTextRoom(const QLabel *label)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int indent = label->indent() < 0 && label->frameWidth() > 0
        ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
        : label->indent();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

int labelTextFlags(const QLabel *label)
{
    int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    if (label->buddy())
        flags |= mnemonicFlags(label);
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

std::optional<TextPlace> buttonTextPlace(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents;
    int flags;
    if (auto *push = qobject_cast<const QPushButton *>(button)) {
        option.rect = push->contentsRect();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        contents = QStyle::SE_PushButtonContents;
        flags = Qt::AlignCenter;
    } else if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
        return std::nullopt;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    if (!option.icon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    if (option.features & QStyleOptionButton::HasMenu)
        room.setRight(room.right() - button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button));
    return TextPlace{room, flags | mnemonicFlags(button)};
}

QRect groupBoxTitleRect(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

namespace {

// What stands for `control` in the Tab chain: itself, or, for a control that neither takes the
// focus nor passes it on by a focus proxy (a DataWindow and its grid), the first part inside it
// that takes the focus; none when no part does.
QWidget *chained(QWidget *control)
{
    if (control->focusPolicy() != Qt::NoFocus || control->focusProxy())
        return control;
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (control->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

// Qt chains no control that takes no focus itself, not even one that passes the focus to a part
// by a focus proxy (a date picker, a picture button): while such a control is chained it borrows
// the policy of that part, and Qt moves it with its parts. Setting a policy passes it down the
// proxies, so each gets its own back, from the top.
class LentPolicy {
public:
    explicit LentPolicy(QWidget *control)
    {
        if (control->focusPolicy() != Qt::NoFocus || !control->focusProxy())
            return;
        for (QWidget *w = control; w; w = w->focusProxy())
            m_own.append({w, w->focusPolicy()});
        const Qt::FocusPolicy part = m_own.last().second;
        control->setFocusPolicy(part == Qt::NoFocus ? Qt::StrongFocus : part);
    }
    ~LentPolicy()
    {
        for (const auto &[w, policy] : m_own)
            w->setFocusPolicy(policy);
    }
    LentPolicy(const LentPolicy &) = delete;
    LentPolicy &operator=(const LentPolicy &) = delete;

private:
    QList<std::pair<QWidget *, Qt::FocusPolicy>> m_own;
};

void chainAfter(QWidget *first, QWidget *second)
{
    const LentPolicy lentFirst(first);
    const LentPolicy lentSecond(second);
    QWidget::setTabOrder(first, second);
}

} // namespace

void setTabOrder(const QList<QWidget *> &controls)
{
    QWidget *previous = nullptr;
    for (QWidget *listed : controls) {
        QWidget *control = listed ? chained(listed) : nullptr;
        if (!control)
            continue;
        if (previous)
            chainAfter(previous, control);
        previous = control;
    }
}

QList<QPushButton *> buttonRow(QWidget *parent, std::initializer_list<RowButton> buttons, int left, int width,
                               int top, QSize size, int gap)
{
    const int count = int(buttons.size());
    int x = left + (width - (count * size.width() + (count - 1) * gap)) / 2;
    QList<QPushButton *> row;
    for (const RowButton &entry : buttons) {
        auto *button = make<QPushButton>(parent, entry.name, QRect(QPoint(x, top), size));
        button->setText(entry.caption);
        button->setAutoDefault(false);
        row << button;
        x += size.width() + gap;
    }
    return row;
}

QPushButton *hiddenButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = named(new QPushButton(text, parent), name);
    button->hide();
    return button;
}

void setTextColour(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

bool chooseFirstStartingWith(QComboBox *list, const QString &prefix)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(prefix)) {
            list->setCurrentIndex(i);
            if (list->isEditable())
                list->setEditText(list->itemText(i));
            return true;
        }
    }
    return false;
}

void showValue(QComboBox *list, const QStringList &items, const QString &value)
{
    while (list->count() > items.size())
        list->removeItem(list->count() - 1);
    int index = list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !value.isEmpty()) {
        list->addItem(value);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

void limitCharacters(QPlainTextEdit *edit, int characters)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, characters] {
        const QString text = edit->toPlainText();
        if (text.size() <= characters)
            return;
        edit->setPlainText(text.left(characters));
        edit->moveCursor(QTextCursor::End);
    });
}

int lineHeight(const QFont &font)
{
    return QFontMetrics(font).boundingRect(QRect(), Qt::TextSingleLine, kLineSample).height();
}

namespace {

constexpr char kNumericProperty[] = "numericField";
constexpr char kSelectsProperty[] = "selectsOnEntry";

constexpr char kKeepsCaretProperty[] = "keepsCaretOnEntry";
constexpr char kEnteredProperty[] = "enteredOnce";          // the focus has been in the field
constexpr char kUntouchedProperty[] = "untouchedSinceEntry";  // no key or click since it came

void selectWhole(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        box->selectAll();
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(field))
        lines->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->selectAll();
}

// Selects a field's text as the focus enters it; after a click, once the press has placed the
// cursor. A field that holds the focus before the operator acts in it (the window put it there
// as it opened) selects on the first click too, so that what is typed replaces the text rather
// than going where the click fell.
class SelectOnEntry final : public QObject {
public:
    static SelectOnEntry *instance()
    {
        static QPointer<SelectOnEntry> filter;
        if (!filter)
            filter = new SelectOnEntry(QCoreApplication::instance());
        return filter;
    }
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = fieldOf(static_cast<QWidget *>(watched));
        switch (event->type()) {
        case QEvent::FocusIn:
            entered(field, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::KeyPress:
        case QEvent::FocusOut:
            field->setProperty(kUntouchedProperty, false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && field->property(kUntouchedProperty).toBool()) {
                field->setProperty(kUntouchedProperty, false);
                QTimer::singleShot(0, field, [field] { selectWhole(field); });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The field a watched widget edits for: a spin box for the line edit inside it.
    static QWidget *fieldOf(QWidget *watched)
    {
        QWidget *parent = watched->parentWidget();
        return qobject_cast<QAbstractSpinBox *>(parent) && parent->property(kSelectsProperty).toBool() ? parent : watched;
    }
    static void entered(QWidget *field, Qt::FocusReason reason)
    {
        if (reason == Qt::PopupFocusReason)
            return;  // back from a pop-up of its own: the text stays as it was
        const bool first = !field->property(kEnteredProperty).toBool();
        field->setProperty(kEnteredProperty, true);
        field->setProperty(kUntouchedProperty, true);
        switch (reason) {
        case Qt::MouseFocusReason:
            field->setProperty(kUntouchedProperty, false);
            QTimer::singleShot(0, field, [field] { selectWhole(field); });
            break;
        case Qt::ActiveWindowFocusReason:
            // The window active again: the text stays as it was left, unless the field had not
            // been entered yet (the window opened with the focus there).
            if (first)
                selectWhole(field);
            break;
        default:
            selectWhole(field);
            break;
        }
    }
};

} // namespace

void markNumeric(QWidget *field, bool numeric)
{
    field->setProperty(kNumericProperty, numeric);
}

bool isNumeric(const QWidget *field)
{
    const QVariant marked = field->property(kNumericProperty);
    if (marked.isValid())
        return marked.toBool();
    if (qobject_cast<const QSpinBox *>(field) || qobject_cast<const QDoubleSpinBox *>(field))
        return true;
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return qobject_cast<const QIntValidator *>(edit->validator()) || qobject_cast<const QDoubleValidator *>(edit->validator());
    return false;
}

void selectNumbersOnEntry(QWidget *window)
{
    QList<QWidget *> fields;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        fields << edit;
    for (QAbstractSpinBox *box : window->findChildren<QAbstractSpinBox *>())
        fields << box;
    for (QWidget *field : std::as_const(fields)) {
        if (isNumeric(field) && !field->property(kKeepsCaretProperty).toBool())
            selectOnEntry(field);
    }
}

void selectOnEntry(QWidget *field)
{
    if (field->property(kSelectsProperty).toBool())
        return;
    field->setProperty(kSelectsProperty, true);
    field->installEventFilter(SelectOnEntry::instance());
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field)) {
        if (auto *edit = box->findChild<QLineEdit *>())
            edit->installEventFilter(SelectOnEntry::instance());  // the clicks land in it
    }
}

void keepCaretOnEntry(QWidget *field)
{
    field->setProperty(kKeepsCaretProperty, true);
    if (field->property(kSelectsProperty).toBool()) {
        field->removeEventFilter(SelectOnEntry::instance());
        for (QLineEdit *edit : field->findChildren<QLineEdit *>())
            edit->removeEventFilter(SelectOnEntry::instance());
        field->setProperty(kSelectsProperty, false);
    }
}

bool selectsOnEntry(const QWidget *field)
{
    return field->property(kSelectsProperty).toBool();
}

bool keepsCaretOnEntry(const QWidget *field)
{
    return field->property(kKeepsCaretProperty).toBool();
}

void fitTexts(QWidget *window)
{
    Fitter *fitter = nullptr;
    for (QObject *child : window->children()) {
        if (auto *own = dynamic_cast<Fitter *>(child))
            fitter = own;
    }
    if (!fitter)
        fitter = new Fitter(window);
    fitter->watch(window);
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->isWindow())
            continue;
        fit(control);
        if (!control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            fitter->watch(control);
    }
}

} // namespace ui
