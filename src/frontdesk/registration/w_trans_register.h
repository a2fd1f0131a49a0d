#pragma once

#include "frontdesk/registration/document_scan.h"
#include "frontdesk/registration/earlier_guest_form.h"
#include "frontdesk/registration/registration_window.h"

#include <optional>

class QPushButton;
class QTabWidget;

// "客人登记" (and its English edition "Guest registration", w_trans_register_e): registers a
// walk-in guest as a new guest account before check-in. The shared registration form
// (registration_window.h) with what the walk-in registration adds: the Latin names and the
// visa's end (Chinese edition), the earlier guests offered while a name is typed (setting dj),
// "..." for the earlier-guest lookup w_krls, the document scans (document_scan.h) and, in
// Chinese, the member list w_djcy, whose rows the window keeps until its save stores them with
// the guest. The group registration "团体登记" (w_trans_register_tt, group_registration.h) is
// an edition of the Chinese window.
class w_trans_register : public RegistrationWindow, public earlier_guests::Form {
    Q_OBJECT
public:
    explicit w_trans_register(registration_form::Language language = registration_form::Language::Chinese,
                              QWidget *parent = nullptr);
    explicit w_trans_register(const registration_form::Edition &edition, QWidget *parent = nullptr);

    // Fills the personal fields with an earlier guest's (showPersonalData).
    void fillPersonalData(const earlier_guests::PersonalData &guest) override;

protected:
    void addOwnFields(registration_form::Form &form) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForeignFields();
    void buildEarlierGuestList();
    void buildButtons();

    std::optional<bool> offersEarlierGuests();
    void releaseKeyInName(int key);
    void enterInName();
    void listEarlierGuests();
    void listEveryEarlierGuest();
    void highlight(int row);
    void showEarlierGuests();
    void scan(registration::DocumentScan kind);
    void enterMembers();

    QPushButton *cb_4;                     // "...": the earlier-guest lookup w_krls
    QPushButton *cb_5;                     // ID-card scan (身份证扫描一代 / Scan_1)
    QPushButton *cb_6;                     // ID-card scan (身份证扫描二代 / Scan_2)
    QPushButton *cb_7 = nullptr;           // 驾照扫描 (Chinese edition)
    QPushButton *cb_8 = nullptr;           // 护照扫描 (Chinese edition, not offered)
    QPushButton *cb_9 = nullptr;           // 登记成员资料: the member list w_djcy (Chinese editions)
    group_members::Draft *m_members = nullptr;  // the members entered there (with cb_9)
    QLabel *st_ex = nullptr;               // caption of sle_ex
    nvo_color_singlelineedit *sle_ex = nullptr;  // family name in Latin letters (Chinese edition)
    QLabel *st_em = nullptr;               // caption of sle_em
    nvo_color_singlelineedit *sle_em = nullptr;  // given name in Latin letters (Chinese edition)
    QLabel *st_yxq = nullptr;              // caption of em_yxq
    nvo_color_editmask *em_yxq = nullptr;  // visa valid until "yyyy-mm-dd" (Chinese edition)
    QTabWidget *tab_1;                     // the earlier-guest list, over the form's upper right
    QWidget *tabpage_1;                    // its only page
    dw::DataWindow *dw_3;                  // the earlier guests (dw_dj / dw_dj_e)

    bool m_listRead = false;       // dw_3 was read since the name field got the focus (else it is read whole at the first key)
    bool m_settingReported = false;  // an unreadable dj was reported since then
};
