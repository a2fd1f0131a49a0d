#pragma once

#include "platform/frame_hooks.h"

#include <QStringList>

// Stands in for the frame while it lives: records what the options change on it, in order
// ("on top 1", "background shown 0", "picture 新.jpg", "relayout", "hotel 海景|三亚").
class RecordingFrame final : public frame_hooks::Frame {
public:
    RecordingFrame() { frame_hooks::install(this); }
    ~RecordingFrame() override { frame_hooks::uninstall(this); }

    void keepOnTop(bool onTop) override { calls << QStringLiteral("on top %1").arg(int(onTop)); }
    void setBackgroundShown(bool shown) override { calls << QStringLiteral("background shown %1").arg(int(shown)); }
    void setBackgroundPicture(const QString &fileName) override { calls << QStringLiteral("picture ") + fileName; }
    void relayout() override { calls << QStringLiteral("relayout"); }
    void showHotelIdentity(const QString &name, const QString &area) override
    {
        calls << QStringLiteral("hotel ") + name + QLatin1Char('|') + area;
    }

    QStringList calls;
};
