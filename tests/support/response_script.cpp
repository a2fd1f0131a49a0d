/*
 * Registers itself as the answerer of response windows and runs the handlers queued for each
 * window name, first in, first out.
 */
#include "response_script.h"

ResponseScript::ResponseScript()
{
    windows::setResponseAnswerer(this);
}

ResponseScript::~ResponseScript()
{
    windows::setResponseAnswerer(nullptr);
}

ResponseScript &ResponseScript::on(const QString &windowName, Handler handler)
{
    m_handlers[windowName].enqueue(std::move(handler));
    return *this;
}

ResponseScript &ResponseScript::returns(const QString &windowName, const QVariant &value)
{
    return on(windowName, [value](ResponseWindow &window) { window.closeWithReturn(value); });
}

void ResponseScript::answer(ResponseWindow &window)
{
    m_opened.append(window.windowName());
    auto &queue = m_handlers[window.windowName()];
    // The handler leaves the queue before it runs, so a same-named window opened inside it takes
    // the following one.
    if (!queue.isEmpty())
        queue.dequeue()(window);
}
