#pragma once

#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/card_stays_data.h"
#include "locks/door_cards/lock_drivers.h"
#include "platform/windows.h"

#include <functional>
#include <optional>

// What the IC-card door-card windows share: a modal window that is never drawn, opened with the
// guest and rooms of card_window_parm.h. Its open event keeps the parameter and posts ue_1, the
// card work, which talks to the clerk through message boxes only and closes the window at its
// end. Closing releases the reader with the last handle, whatever it is. The window writes
// nothing to the database; a parameter naming no room (none to change, for a room change) leaves
// it with nothing to do. It returns, in the same form, its guest and the rooms whose card step
// was not done (the clerk gave up, or the card could not be written): none when it did them all.
namespace door_cards {

namespace ic_card_texts {
inline const QString kAsk = QStringLiteral("询问");
inline const QString kNotice = QStringLiteral("提示");
inline const QString kError = QStringLiteral("错误");
inline const QString kRetry = QStringLiteral("错误,是否继续刷卡?");
inline const QString kRetryWrite = QStringLiteral("错误2,是否继续刷卡?");  // a cancel image not written
inline const QString kWritten = QStringLiteral("写卡成功!");
inline const QString kCancelled = QStringLiteral("销卡成功!");
inline const QString kStayMissing = QStringLiteral("取客人入住信息出错!");
inline const QString kRoomsMissing = QStringLiteral("取房间信息出错!");
QString askWrite(const QString &room);   // 是否开始写【room】房卡?
QString askCancel(const QString &room);  // 是否开始对【room】销房卡?
QString sameLockBytes(const QString &room, const QString &other);
} // namespace ic_card_texts

class IcCardWindow : public ResponseWindow {
    Q_OBJECT
public:
    explicit IcCardWindow(const QString &windowName, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    qint32 handle() const { return icdev; }

protected:
    // The card work.
    virtual void ue_1() = 0;

    const CardWindowParm &parm() const { return m_parm; }

    // The reader of this installation's drivers; nullptr (after a message) when [MK] lx names no
    // lock kind.
    IcCardReader *reader();
    // The lock system code for guest images; empty (after the message naming the key) when unset.
    QString systemCode();
    // The guest's stay in the room when a guest card may be written for it: the stay row exists
    // and no other room has the same lock bytes. Otherwise the reason is shown and nothing
    // returned.
    std::optional<CardStay> guestCardStay(const QString &guest, const QString &room);
    // Asks `question` (Yes preselected): true for Yes.
    bool askToStart(const QString &question);
    // Opens the reader into icdev and writes the image `image` builds (a new one every attempt),
    // asking after a reader that does not open and, with `writeRetry`, after a card not written,
    // until the card is written (the reader has beeped: true) or the clerk answers No (false).
    bool writeCard(const std::function<QString()> &image, const QString &writeRetry);
    // Releases the reader now (the close step releases it again).
    void releaseReader();

    // Ends the work: nothing left (done) or the rooms whose card step was not done.
    void finish();
    void giveUp(const QStringList &roomsLeft);

private:
    CardWindowParm m_parm;
    IcCardReader *m_reader = nullptr;
    std::optional<QStringList> m_roomNames;
    qint32 icdev = 0;  // the reader handle of the last open (0 before any)
};

} // namespace door_cards
