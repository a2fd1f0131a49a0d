#pragma once

#include "frontdesk/registration/registration_form.h"
#include "hotel/short_codes.h"
#include "platform/windows.h"

#include <QVector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}
namespace earlier_guests {
struct PersonalData;
}

// The registration form as a window, shared by the walk-in registration (w_trans_register) in
// its editions (the group registration w_trans_register_tt among them) and the member
// registration (w_trans_registerhy) in both its editions: the fields every
// registration has, the lists 重置 reads, the field events, 确定 with its checks and the VIP
// step, the close check that hands a stored guest on to check-in, and the native-place picker.
// A window adds its own fields and buttons in its constructor, then calls layOut(). The rules
// are registration_form.h and registration_data.h; this shows the form.
class RegistrationWindow : public SheetWindow {
    Q_OBJECT
public:
    // A control's place in the design's layout units, counted from the window's corner also for
    // a control inside a frame.
    struct Place {
        const char *control;
        int x, y, width, height;
        const char *caption = nullptr;  // the label beside a field
    };
    void onOpen() override;
    bool onCloseQuery() override;

    // The action of 重置.
    void reset();
    // The action of 确定.
    virtual void save();

    // The form as it stands.
    registration_form::Form form() const;

protected:
    RegistrationWindow(const registration_form::Edition &edition, QWidget *parent);

    const registration_form::Edition &edition() const { return m_edition; }

    // A field of the form's grid (gb_1): its label (none for a field that has none) in grid
    // column `column` and the field beside it over `span` columns.
    struct Cell {
        const char *caption;
        const char *field;
        int column;
        int span = 1;
    };
    // Places the grid of fields by rows, the buttons in the column beside the notes, in this
    // order, and the tab order of the named controls.
    void layOut(const QVector<QVector<Cell>> &rows, const QStringList &buttons, const QStringList &tabOrder);

    // Places the form at the design's numbers in a window of the design's fixed size: the shared
    // controls, then `own` (the window's own controls, or its own place for a shared one); a
    // caption too narrow for its text grows by the kit's rule (text_room.h). Gives the controls
    // the design's type sizes and the named controls their tab order.
    void placeForm(const QList<Place> &own, const QStringList &tabOrder);

    // Makers of further controls in the form's frame, as the shared ones are made; the texts
    // come from the edition.
    QLabel *makeCaption(const char *name);
    nvo_color_singlelineedit *makeEdit(const char *name, int limitBytes);
    nvo_color_dropdownlist *makeList(const char *name, bool editable);

    // What a window adds to the form it registers (the member card, the foreign names).
    virtual void addOwnFields(registration_form::Form &form) const;
    // Step 2 of the reset: the entry field emptied and focused (the name, unless overridden).
    virtual void startEntry();

    // Shows `text` in a list: as its text when the list is editable, else the item showing it,
    // or nothing when no item does.
    static void showText(QComboBox *list, const QString &text);
    // The item of a list showing `text` (blanks at both ends not counted), -1 when none does.
    static int itemShowing(const QComboBox *list, const QString &text);
    // How the form writes a date into em_2 (shown through its mask "yyyy年mm月dd日").
    static QString dateText(const QDate &date);
    // Fills the personal fields with an earlier guest's: name, sex, birth date, ethnic group,
    // native place, occupation, 从何处 (where the form has sle_4), document type and number, address.
    void showPersonalData(const earlier_guests::PersonalData &guest);

    QGroupBox *gb_1;                   // frame around the form
    QLabel *st_11;                     // caption of st_1
    QLabel *st_1;                      // the guest number the next save would take
    QLabel *st_5;                      // caption of sle_2
    nvo_color_singlelineedit *sle_2;   // name
    QGroupBox *gb_2;                   // around the sex buttons
    QRadioButton *rb_1;                // 男
    QRadioButton *rb_2;                // 女
    QLabel *st_7;                      // caption of em_1
    nvo_color_editmask *em_1;          // companions, "###" with spin
    QLabel *st_3;                      // caption of ddlb_3
    nvo_color_dropdownlist *ddlb_3;    // document type
    QLabel *st_4;                      // caption of sle_7
    nvo_color_singlelineedit *sle_7;   // document number (the ID-number check)
    QLabel *st_17;                     // caption of ddlb_5
    nvo_color_dropdownlist *ddlb_5;    // occupation, editable
    QLabel *st_6;                      // caption of ddlb_4
    nvo_color_dropdownlist *ddlb_4;    // ethnic group
    QLabel *st_2;                      // caption of sle_6
    nvo_color_singlelineedit *sle_6;   // native place (the picker dw_2 appends to it)
    QLabel *st_9;                      // caption of em_2
    nvo_color_editmask *em_2;          // birth date "yyyy年mm月dd日"
    QLabel *st_8;                      // caption of sle_3
    nvo_color_singlelineedit *sle_3;   // address
    QLabel *st_19;                     // caption of sle_5
    nvo_color_singlelineedit *sle_5;   // telephone (stored as 到何处)
    QLabel *st_gb = nullptr;           // caption of ddlb_gb, named as the edition says
    nvo_color_dropdownlist *ddlb_gb = nullptr;  // nationality (editions that have it)
    QLabel *st_20;                     // caption of ddlb_6
    nvo_color_dropdownlist *ddlb_6;    // purpose of the stay, editable
    QLabel *st_18 = nullptr;           // caption of sle_4
    nvo_color_singlelineedit *sle_4 = nullptr;  // remark (stored as 从何处; editions that have it)
    QLabel *st_lxs = nullptr;          // caption of ddlb_lxs
    nvo_color_dropdownlist *ddlb_lxs = nullptr;  // travel agency, editable (short codes; editions that have it)
    QLabel *st_21;                     // caption of ddlb_ywy
    nvo_color_dropdownlist *ddlb_ywy;  // salesperson
    QLabel *st_24;                     // caption of ddlb_8
    nvo_color_dropdownlist *ddlb_8;    // guest category 散客 / 团体
    QLabel *st_12;                     // caption of ddlb_1
    nvo_color_dropdownlist *ddlb_1;    // guest type (decides the price)
    QGroupBox *gb_3;                   // the payment box
    QRadioButton *rb_3;                // cash
    QRadioButton *rb_7;                // sign bill
    QRadioButton *rb_4;                // cheque (never shown)
    QRadioButton *rb_5;                // bank card (never shown)
    QLabel *st_15;                     // caption of ddlb_7
    nvo_color_dropdownlist *ddlb_7;    // sign-bill unit, editable (short codes)
    QLabel *st_16;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;   // the person who signs
    QLabel *st_22;                     // caption of ddlb_2
    nvo_color_dropdownlist *ddlb_2;    // contract unit, editable (short codes), sorted
    QGroupBox *gb_4;                   // the notes box
    uo_commandbutton *cb_1;            // 确定
    uo_commandbutton *cb_2;            // 重置
    uo_commandbutton *cb_3;            // 取消 (Esc)
    dw::DataWindow *dw_2;              // native-place picker over 行政代码表, shown below sle_6
    ole_skin *ole_1;                   // the skin loader

private:
    void buildForm();
    void buildPayment();
    void buildNotes();
    void connectFields();

    void fillLists(const registration::Lists &lists);
    void lookUpUnit(QComboBox *list, short_codes::List which);
    void chooseGuestType();
    void payCash();
    void paySignBill();
    void checkCompanions();
    void showPicker();
    void pickRegion(int row);
    void followFocus(QWidget *now);
    void putAwayPicker();

    const registration_form::Edition &m_edition;

    bool m_committed = false;   // flag: a guest has been stored from this window
    QString m_guestName;        // uname: the stored guest's name, trimmed
    QString m_homeCountry;      // the home country read by the last reset
};
