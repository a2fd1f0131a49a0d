#pragma once

#include "platform/dw_report.h"
#include "platform/dw_store.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <climits>

// What a DataWindow prints, kept as the texts drawn on its pages: the report of the store painted
// page by page on a device that only records text.
namespace printed_texts {

class TextEngine final : public QPaintEngine {
public:
    QStringList texts;
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

class TextPage final : public QPaintDevice {
public:
    mutable TextEngine engine;
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 800;
        case PdmHeight: return 1200;
        case PdmWidthMM: return 212;
        case PdmHeightMM: return 318;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// The texts of every page of the store's report, as they print.
inline QStringList of(const dw::DataStore &store)
{
    dw::Report report(store);
    report.paginate();
    TextPage page;
    for (int n = 1; n <= report.pageCount(); ++n) {
        QPainter painter(&page);
        report.paintPage(painter, n);
    }
    return page.engine.texts;
}

inline int timesPrinted(const QStringList &texts, const QString &text)
{
    return int(std::count(texts.cbegin(), texts.cend(), text));
}

} // namespace printed_texts
