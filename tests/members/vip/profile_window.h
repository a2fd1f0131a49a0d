#pragma once

#include "members/vip/names.h"
#include "members/vip/w_vipkh.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/units.h"
#include "picture_bytes.h"
#include "uikit/nvo_color_edits.h"
#include "member_desk.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The VIP profile window as its tests drive it, opened from the frame menu, and the pictures
// they store and look for.
namespace profile_window {

// The colour a picture box shows at its picture's centre; invalid when it shows none.
inline QColor shownColour(const QLabel *box)
{
    const QPixmap shown = box->pixmap();
    if (shown.isNull())
        return {};
    return shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
}

struct Window {
    explicit Window(member_desk::Desk &desk, const driver::Where &where = driver::Where::current())
        : w(desk.open<w_vipkh>(QStringLiteral("m_vip客户资料管理"), names::w_vipkh, where))
    {
    }

    QPointer<w_vipkh> w;

    template <typename T = QLineEdit>
    T *c(const char *name) const
    {
        return driver::child<T>(*w, QString::fromLatin1(name));
    }
    QString text(const char *name) const { return c<QLineEdit>(name)->text(); }
    bool retype(const char *name, const QString &text, const driver::Where &where = driver::Where::current()) const
    {
        c<QLineEdit>(name)->clear();
        return driver::type(c<QLineEdit>(name), text, where);
    }
    bool click(const char *name, const driver::Where &where = driver::Where::current()) const
    {
        return driver::click(*w, QString::fromLatin1(name), where);
    }
    dw::DataWindow *list() const { return c<dw::DataWindow>("dw_1"); }
    int rowOf(const QString &number) const { return list()->store().find(dw::where(QStringLiteral("vipbh"), dw::Op::Eq, number)); }
    QColor photo() const { return shownColour(c<QLabel>("p_1")); }

    // The mode as the buttons, the list and the number field show it: "browse", "new", "modify".
    QString mode() const
    {
        const bool add = c<QPushButton>("cb_2")->isEnabled(), change = c<QPushButton>("cb_5")->isEnabled(),
                   save = c<QPushButton>("cb_3")->isEnabled(), list = this->list()->isEnabled(),
                   number = c<QLineEdit>("sle_bh")->isEnabled(), remove = c<QPushButton>("cb_6")->isEnabled();
        if (!remove)
            return QStringLiteral("delete disabled");
        if (add && change && !save && list && number)
            return QStringLiteral("browse");
        if (add && !change && save && !list && number)
            return QStringLiteral("new");
        if (!add && change && save && !list && !number)
            return QStringLiteral("modify");
        return QStringLiteral("mixed");
    }
};

// The data column of a test run in plain and in chain mode.
inline void addChainColumn()
{
    QTest::addColumn<bool>("chain");
    QTest::newRow("plain") << false;
    QTest::newRow("chain") << true;
}

// A file of `bytes` in `folder`; its path.
inline QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace profile_window
