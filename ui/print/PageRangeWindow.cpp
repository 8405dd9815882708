/*
 * Asks for a page range in a small dialog with two number boxes. A filter on each box corrects its
 * number after a key is released, using the other box and the last page as limits.
 * ShowPageRangeDialog runs the window and reads both boxes afterwards.
 */
#include "ui/print/PageRangeWindow.h"

#include "domain/print/PageFrames.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qov {

namespace {

// Runs the window's key-up handler after every key released in a box.
class KeyUpFilter final : public QObject {
public:
    KeyUpFilter(QObject* AParent, std::function<void()> AHandler) : QObject(AParent), FHandler(std::move(AHandler)) {}

protected:
    // The number is up to date by now, because the box takes in a typed digit on the key press.
    // The base class returns false, so the box still receives the release.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyRelease)
            FHandler();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> FHandler;
};

QSpinBox* NumberBox(QWidget* AParent)
{
    auto* box = new QSpinBox(AParent);
    box->setRange(0, 99999);
    box->setAlignment(Qt::AlignRight);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

}  // namespace

TfrmPages::TfrmPages(int ALastPage, QWidget* AParent) : QDialog(AParent), FLastPage(ALastPage)
{
    setObjectName(QStringLiteral("frmPages"));
    setWindowTitle(QStringLiteral("Pages"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    numFrom = NumberBox(this);
    numFrom->setObjectName(QStringLiteral("numFrom"));
    numTo = NumberBox(this);
    numTo->setObjectName(QStringLiteral("numTo"));
    form->addRow(QStringLiteral("From"), numFrom);
    form->addRow(QStringLiteral("To"), numTo);
    layout->addLayout(form);
    auto* cmdSave = new QPushButton(QStringLiteral("Ok"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    layout->addWidget(cmdSave);
    connect(cmdSave, &QPushButton::clicked, this, &QDialog::accept);
    // The window owns the filters, so the captured pointer does not outlive it in them.
    numFrom->installEventFilter(new KeyUpFilter(this, [this] { numFromKeyUp(); }));
    numTo->installEventFilter(new KeyUpFilter(this, [this] { numToKeyUp(); }));
    // Needs both boxes to exist. With 12 pages they start at 1 and 12.
    SetRange(1, ALastPage);
}

int TfrmPages::From() const
{
    return numFrom->value();
}

int TfrmPages::To() const
{
    return numTo->value();
}

void TfrmPages::SetRange(int AFrom, int ATo)
{
    numFrom->setValue(AFrom);
    numTo->setValue(ATo);
}

// Changes only its own box and takes the other as it stands. Setting the value releases no key, so
// the handler does not call itself.
void TfrmPages::numFromKeyUp()
{
    numFrom->setValue(PageRangeFrom(numFrom->value(), numTo->value(), FLastPage));
}

void TfrmPages::numToKeyUp()
{
    numTo->setValue(PageRangeTo(numFrom->value(), numTo->value(), FLastPage));
}

TPageRange ShowPageRangeDialog(int APages)
{
    TfrmPages window(APages);
    Dialogs().runDialog(window);
    return {window.From(), window.To()};
}

}  // namespace qov
