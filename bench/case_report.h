// One line for a hot operation of cases.h measured on a backend: the operation against its least
// SQL, its statements replayed, and how many each side ran (against its bare SQL alone when its
// statements are not counted).
#pragma once

#include "cases.h"

namespace cases {

inline void report(const QString &backend, const QString &what, const Result &result)
{
    const bench::Medians &m = result.medians;
    if (result.statements == 0) {  // a bare side that replays the operation's statements
        bench::out() << QStringLiteral("%1: %2 %3 ms, bare SQL %4 ms, ratio %5%6")
                            .arg(backend, -10)
                            .arg(what, -18)
                            .arg(m.firstMs, 8, 'f', 2)
                            .arg(m.secondMs, 8, 'f', 2)
                            .arg(m.ratio, 0, 'f', 2)
                            .arg(result.allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
                     << Qt::endl;
        return;
    }
    bench::out() << QStringLiteral("%1: %2 %3 ms, least SQL %4 ms, ratio %5; its statements replayed %6 ms; statements %7/%8%9")
                        .arg(backend, -10)
                        .arg(what, -18)
                        .arg(m.firstMs, 8, 'f', 2)
                        .arg(m.secondMs, 8, 'f', 2)
                        .arg(m.ratio, 0, 'f', 2)
                        .arg(result.replayMs, 0, 'f', 2)
                        .arg(result.statements)
                        .arg(result.leastStatements)
                        .arg(result.allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
                 << Qt::endl;
}

} // namespace cases
