#include "locks/door_cards/lock_kinds.h"

#include "locks/door_cards/lock_settings.h"
#include "locks/door_cards/names.h"

namespace door_cards {

std::optional<LockKind> lockKind(QString *failure, CardStep step)
{
    const QString setting = lockKindSetting();
    bool number = setting.isEmpty();
    const int kind = number ? 0 : setting.toInt(&number);
    if (number) {
        switch (kind) {
        case 0:
            return LockKind::IcCard;
        case 1:
            return LockKind::LockServer;
        case 2:
            return LockKind::CardEncoder;
        default:
            break;
        }
    }
    if (failure)
        *failure = QStringLiteral("%1 的 [%2] 节 lx=%3 不是本系统支持的门锁类型，%4")
                       .arg(kLockIni, kLockSection, setting,
                            step == CardStep::Cancel ? QStringLiteral("门卡未销。") : QStringLiteral("门卡未写。"));
    return std::nullopt;
}

const KindWindows &windowsOf(LockKind kind)
{
    static const KindWindows icCard{names::w_mkxt_kf_adl, names::w_mkxt_yf_adl, true, names::w_mkxt_tf_adl,
                                    names::w_mkxt_hf_adl};
    static const KindWindows lockServer{names::w_mkxt_tf, names::w_mkxt_tf, false, names::w_mkxt_tf, nullptr};
    static const KindWindows encoder{names::w_mk, names::w_mk, false, names::w_mk, nullptr};
    switch (kind) {
    case LockKind::LockServer:
        return lockServer;
    case LockKind::CardEncoder:
        return encoder;
    case LockKind::IcCard:
        break;
    }
    return icCard;
}

} // namespace door_cards
