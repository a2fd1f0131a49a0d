#pragma once

#include "platform/units.h"
#include "window_driver.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>

// The registration form's places in the design's numbers, in layout units from the window's
// corner (also for a control inside a frame), shared by the walk-in, group and change windows.
namespace form_places {

using Places = QList<std::pair<const char *, QRect>>;

inline const Places &shared()
{
    static const Places places = {
        {"gb_1", units::rect(91, 64, 3250, 1724)},
        {"st_11", units::rect(105, 184, 311, 72)},   {"st_5", units::rect(933, 192, 315, 72)},
        {"sle_2", units::rect(1248, 192, 782, 92)},  {"gb_2", units::rect(2176, 136, 526, 160)},
        {"st_7", units::rect(2761, 192, 288, 72)},   {"em_1", units::rect(3049, 192, 251, 96)},
        {"st_3", units::rect(105, 356, 389, 72)},    {"ddlb_3", units::rect(494, 352, 439, 92)},
        {"st_4", units::rect(933, 356, 338, 72)},    {"sle_7", units::rect(1271, 352, 1170, 92)},
        {"st_17", units::rect(2505, 352, 320, 72)},  {"ddlb_5", units::rect(2825, 352, 475, 92)},
        {"st_6", units::rect(105, 512, 270, 72)},    {"ddlb_4", units::rect(375, 512, 558, 92)},
        {"st_2", units::rect(933, 512, 338, 72)},    {"sle_6", units::rect(1271, 512, 1175, 96)},
        {"st_9", units::rect(2505, 512, 320, 72)},   {"em_2", units::rect(2825, 512, 475, 96)},
        {"st_8", units::rect(105, 672, 220, 72)},    {"sle_3", units::rect(325, 672, 695, 96)},
        {"st_20", units::rect(2354, 672, 563, 72)},  {"ddlb_6", units::rect(2917, 660, 384, 92)},
        {"st_21", units::rect(1253, 832, 169, 72)},  {"ddlb_ywy", units::rect(1422, 832, 370, 92)},
        {"st_24", units::rect(1810, 832, 407, 72)},  {"ddlb_8", units::rect(2217, 832, 293, 92)},
        {"st_12", units::rect(2528, 832, 293, 72)},  {"ddlb_1", units::rect(2821, 832, 480, 92)},
        {"gb_3", units::rect(105, 944, 2149, 280)},
        {"rb_3", units::rect(133, 1000, 366, 76)},   {"rb_7", units::rect(137, 1120, 384, 76)},
        {"st_15", units::rect(626, 1064, 444, 72)},  {"ddlb_7", units::rect(1070, 1056, 453, 92)},
        {"st_16", units::rect(1527, 1056, 324, 72)}, {"sle_1", units::rect(1851, 1056, 389, 88)},
        {"st_22", units::rect(2258, 1056, 563, 72)}, {"ddlb_2", units::rect(2821, 1056, 480, 92)},
        {"gb_4", units::rect(178, 1280, 2560, 448)}, {"st_23", units::rect(215, 1328, 600, 80)},
        {"st_10", units::rect(325, 1408, 2386, 72)}, {"st_13", units::rect(325, 1504, 2386, 72)},
        {"cb_1", units::rect(2885, 1428, 352, 92)},  {"cb_2", units::rect(2885, 1548, 352, 92)},
        {"cb_3", units::rect(2885, 1668, 352, 92)},
    };
    return places;
}

// The form's rows left to right, as a caption's growth pushes what follows it; the payment box
// holds a row of its own.
inline const QList<QStringList> &rows()
{
    static const QList<QStringList> rows = {
        {"st_ex", "sle_ex", "st_em", "sle_em", "st_yxq", "em_yxq", "gb_2"},
        {"st_11", "st_1", "sle_bh", "st_5", "sle_2", "cb_4", "gb_2", "st_7", "em_1"},
        {"st_3", "ddlb_3", "st_4", "sle_7", "st_17", "ddlb_5"},
        {"st_6", "ddlb_4", "st_2", "sle_6", "st_9", "em_2"},
        {"st_8", "sle_3", "st_19", "sle_5", "st_25", "ddlb_gb", "st_20", "ddlb_6"},
        {"st_18", "sle_4", "st_lxs", "ddlb_lxs", "st_21", "ddlb_ywy", "st_24", "ddlb_8", "st_12", "ddlb_1"},
        {"gb_3", "st_22", "ddlb_2"},
    };
    return rows;
}

// The places a window's form takes on this machine's fonts: a caption too narrow for its text
// is as much wider, and what follows it on its row as much further right (the sex buttons with
// their box; what stands right of the payment box by what its own captions grew, the box as
// much wider); the frame is wider by how far the farthest control went. Returns the places and
// that widening.
inline std::pair<Places, int> grown(QWidget &window, const Places &design)
{
    QHash<QString, QRect> at;
    for (const auto &[name, place] : design)
        at.insert(QLatin1String(name), place);
    const auto growthOf = [&window, &at](const QString &name) {
        auto *caption = qobject_cast<QLabel *>(window.findChild<QWidget *>(name));
        if (!caption)
            return 0;
        const QRect room(0, 0, 10000, caption->height());
        const int needs = caption->fontMetrics().boundingRect(room, int(caption->alignment()), caption->text()).width();
        return std::max(0, needs - at.value(name).width());
    };
    const auto push = [&at, &growthOf](const QStringList &row, int pushed) {
        for (const QString &name : row) {
            if (!at.contains(name))
                continue;
            const int grows = growthOf(name);
            at[name] = at.value(name).translated(pushed, 0).adjusted(0, 0, grows, 0);
            pushed += grows;
        }
        return pushed;
    };
    const auto farthest = [&at] {
        int right = 0;
        for (const QStringList &row : rows())
            for (const QString &name : row)
                if (at.contains(name))
                    right = std::max(right, at.value(name).right());
        return right;
    };
    const int designRight = farthest();
    const QPoint sexes = at.value(QStringLiteral("gb_2")).topLeft();
    const int payment = push({"st_15", "ddlb_7", "st_16", "sle_1"}, 0);
    at["gb_3"] = at.value(QStringLiteral("gb_3")).adjusted(0, 0, payment, 0);
    for (const QStringList &row : rows()) {
        if (row.first() == QLatin1String("gb_3"))
            push(row.mid(1), payment);
        else
            push(row, 0);
    }
    const QPoint moved = at.value(QStringLiteral("gb_2")).topLeft() - sexes;
    for (const char *sex : {"rb_1", "rb_2"})
        at[QLatin1String(sex)] = at.value(QLatin1String(sex)).translated(moved);
    const int widening = std::max(0, farthest() - designRight);
    at["gb_1"] = at.value(QStringLiteral("gb_1")).adjusted(0, 0, widening, 0);
    Places places;
    for (const auto &[name, place] : design)
        places.append({name, at.value(QLatin1String(name))});
    return {places, widening};
}

// The sex buttons, each about its design's middle as high as its text's line needs.
inline Places sexes(QWidget &window)
{
    Places places;
    for (const auto &[name, place] : Places{{"rb_1", units::rect(2203, 200, 224, 56)}, {"rb_2", units::rect(2427, 200, 288, 56)}}) {
        auto *sex = driver::child<QAbstractButton>(window, QString::fromLatin1(name));
        const int line = sex->fontMetrics().boundingRect(QRect(0, 0, 10000, 100), Qt::AlignLeft | Qt::AlignVCenter, sex->text()).height();
        const int lacks = std::max(0, line - place.height());
        places.append({name, place.adjusted(0, -lacks / 2, 0, lacks - lacks / 2)});
    }
    return places;
}

// Where a control of `window` stands, in the window's pixels.
inline QRect placeOf(QWidget &window, const char *name)
{
    auto *control = driver::child<QWidget>(window, QString::fromLatin1(name));
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

// The controls not at their places, each with where it stands and where it should, in pixels.
inline QString misplaced(QWidget &window, const Places &places)
{
    QStringList found;
    const auto text = [](const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    for (const auto &[name, place] : places) {
        const QRect at = placeOf(window, name);
        if (at != place)
            found << QStringLiteral("%1 at %2, not %3").arg(QLatin1String(name), text(at), text(place));
    }
    return found.join(QLatin1String("; "));
}

} // namespace form_places
