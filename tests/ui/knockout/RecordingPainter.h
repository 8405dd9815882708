#pragma once

#include "ui/print/NicePreview.h"

#include <QFont>
#include <QPainter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <vector>

using namespace qov;

// A paint device that keeps the texts drawn on it, each with the point its
// baseline starts at, its width and the font asked for, so that a test
// compares what is written where without looking at the pixels of a font.
struct TRecordedText {
    QString Text;
    QPointF Baseline;
    double Width = 0;  // the advance of the whole text, on the device
    QFont Font;        // as the painter was given it, before the transform
};

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& AState) override
    {
        if (AState.state() & QPaintEngine::DirtyTransform)
            FTransform = AState.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& APoint, const QTextItem& AItem) override
    {
        const QPointF start = FTransform.map(APoint);
        Texts.push_back({AItem.text(), start, FTransform.map(APoint + QPointF(AItem.width(), 0)).x() - start.x(),
                         AItem.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<TRecordedText> Texts;

private:
    QTransform FTransform;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize ASize) : FSize(ASize) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const std::vector<TRecordedText>& Texts() const { return FEngine.Texts; }

protected:
    int metric(PaintDeviceMetric AMetric) const override
    {
        switch (AMetric) {
        case PdmWidth:
            return FSize.width();
        case PdmHeight:
            return FSize.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidthMM:
            return FSize.width() * 254 / 960;
        case PdmHeightMM:
            return FSize.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            break;
        }
        return QPaintDevice::metric(AMetric);
    }

private:
    QSize FSize;
    mutable RecordingEngine FEngine;
};

// The texts of one page of a preview.
inline std::vector<TRecordedText> RecordPreviewPage(const TNicePreview& APreview, int APage)
{
    RecordingDevice device(APreview.PageSize());
    QPainter painter(&device);
    APreview.PlayPage(APage, painter, QRectF(QPointF(0, 0), QSizeF(APreview.PageSize())));
    painter.end();
    return device.Texts();
}

// The first text that reads AText; null when there is none.
inline const TRecordedText* FindRecorded(const std::vector<TRecordedText>& ATexts, const QString& AText)
{
    for (const TRecordedText& text : ATexts)
        if (text.Text == AText)
            return &text;
    return nullptr;
}
