#pragma once

#include <QLayout>
#include <QList>

namespace qov {

// A row of controls that wraps: the controls stand side by side at their
// preferred widths, in order, and those that find no more room on a line
// continue on the next one. The row is as narrow as its widest control and
// as tall as its lines need at the width it is given, so no control is
// pushed over another and every one stays in view.
class TWrapLayout : public QLayout {
public:
    explicit TWrapLayout(QWidget* AParent = nullptr);
    ~TWrapLayout() override;

    void addItem(QLayoutItem* AItem) override;
    int count() const override;
    QLayoutItem* itemAt(int AIndex) const override;
    QLayoutItem* takeAt(int AIndex) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int AWidth) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& ARect) override;

private:
    // Places the items in ARect (only measures without AMove); gives the
    // height the lines take.
    int ArrangeItems(const QRect& ARect, bool AMove) const;
    int Gap() const;

    QList<QLayoutItem*> FItems;
};

}  // namespace qov
