#pragma once

#include "settings/code_lists/code_list_members.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The rules of the front-desk terminal list (u_zdszb, w_ztsz). Every other window finds a
// terminal by its name: the PCs registered under it keep the name in their setting `jdzd` and
// its shift account (u_zbyb) is kept under it. So names are unique (blanks around them ignored),
// and a terminal whose stored 是否注册 is "是" keeps its name and its row until it is set back to
// "否" and saved.
namespace terminal_list {

inline const QString kRegistered = QStringLiteral("是");      // zc
inline const QString kNotRegistered = QStringLiteral("否");
inline const QString kSwitchedOn = QStringLiteral("开机");     // state
inline const QString kSwitchedOff = QStringLiteral("关闭");

// "终端名称【X】重复！" for the first name typed twice (blanks around names ignored, empty names
// aside); empty when there is none.
QString duplicateNameRefusal(const QStringList &names);
// "终端【X】已有机器注册，请先改为未注册！"
QString registeredRefusal(const QString &name);

// Step: locks the terminal rows `ids` and fails the operation with registeredRefusal() for the
// first that is registered now.
bool noneRegistered(Operation &op, const QList<qint64> &ids);

// The list's rules: a new row is "否" and "关闭"; a row stored as registered is neither deleted
// nor renamed; names are unique. What counts as stored is the list as last read or saved, and
// the save checks it again in the database.
class TerminalRules final : public code_lists::ListRules {
public:
    void rowsStored(const dw::DataStore &list) override;
    void newRow(dw::DataStore &list, int row) override;
    QString deleteRefusal(const dw::DataStore &list, int row) const override;
    QString saveRefusal(const dw::DataStore &list) const override;
    bool guard(Operation &op, const dw::DataStore &list) const override;

private:
    struct Stored {
        QString name;  // zdh as stored
        bool registered = false;
    };
    // Stored terminals (by u_id) that the list renames or no longer holds.
    QList<qint64> renamedOrDeleted(const dw::DataStore &list) const;

    QHash<qint64, Stored> m_stored;
};

std::unique_ptr<code_lists::ListRules> rules();

} // namespace terminal_list
