#pragma once

#include "ui/print/NicePreview.h"

#include <QFont>
#include <QPainter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

using namespace qov;

// A paint device that keeps the texts drawn on it, each with the point its
// baseline starts at, its width, the font asked for and the clip it was
// drawn under, so that a test compares what is written where without
// looking at the pixels of a font.
struct TRecordedText {
    QString Text;
    QPointF Baseline;
    double Width = 0;  // the advance of the whole text, on the device
    QFont Font;        // as the painter was given it, before the transform
    QRectF Clip;       // the clip's bounds on the device; empty: none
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
        // A painter's text that runs over its rectangle is drawn clipped to
        // it (the clip set and taken back around the text).
        if (AState.state() & (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion)) {
            if (AState.clipOperation() == Qt::NoClip)
                FClip = QRectF();
            else if (AState.state() & QPaintEngine::DirtyClipPath)
                FClip = FTransform.map(AState.clipPath()).boundingRect();
            else
                FClip = QRectF(FTransform.map(AState.clipRegion()).boundingRect());
        }
        if ((AState.state() & QPaintEngine::DirtyClipEnabled) && !AState.isClipEnabled())
            FClip = QRectF();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& APoint, const QTextItem& AItem) override
    {
        const QPointF start = FTransform.map(APoint);
        Texts.push_back({AItem.text(), start, FTransform.map(APoint + QPointF(AItem.width(), 0)).x() - start.x(),
                         AItem.font(), FClip});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<TRecordedText> Texts;

private:
    QTransform FTransform;
    QRectF FClip;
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
