#pragma once

#include "platform/windows.h"

#include <QHash>
#include <QQueue>
#include <QStringList>
#include <functional>

// Answers response windows without showing them while it lives. For each window name a queue
// of handlers: the next opening of that window runs the next handler (which fills fields,
// clicks buttons or calls closeWithReturn). A window opened with no handler queued is closed
// without a return value. opened() lists every response window opened, in order.
class ResponseScript final : public windows::ResponseAnswerer {
public:
    using Handler = std::function<void(ResponseWindow &)>;

    ResponseScript();
    ~ResponseScript() override;

    ResponseScript &on(const QString &windowName, Handler handler);
    // Shorthand: the next opening of the window returns `value`.
    ResponseScript &returns(const QString &windowName, const QVariant &value);

    const QStringList &opened() const { return m_opened; }

    void answer(ResponseWindow &window) override;

private:
    QHash<QString, QQueue<Handler>> m_handlers;
    QStringList m_opened;
};
