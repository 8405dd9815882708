/*
 * Builds the two combo boxes for the card header font, reads the choice back and stores changes.
 * The boxes are filled from the stored settings before KeepCardFontChoice connects them, so
 * filling them writes nothing back. They belong to the parent widget given; the struct just points
 * at them.
 */
#include "ui/print/CardFontSelectors.h"

#include "domain/print/CardSettings.h"
#include "storage/db/SettingsCatalogue.h"

#include <QComboBox>
#include <QFontDatabase>

namespace qov {

namespace {

QStringList Items(const QComboBox& ABox)
{
    QStringList items;
    for (int i = 0; i < ABox.count(); ++i)
        items << ABox.itemText(i);
    return items;
}

}  // namespace

QString TCardFontSelectors::Fontname() const
{
    return CardFontName(Items(*advFont), advFont->currentIndex());
}

int TCardFontSelectors::Fontsize() const
{
    return CardFontSize(Items(*advFsize), advFsize->currentIndex());
}

TCardFontSelectors MakeCardFontSelectors(QWidget* AParent)
{
    TCardFontSelectors selectors;
    selectors.advFont = new QComboBox(AParent);
    selectors.advFont->setObjectName(QStringLiteral("advFont"));
    selectors.advFont->setToolTip(QStringLiteral("Select header font"));
    selectors.advFont->addItems(QFontDatabase::families());
    // findText gives -1 for a stored font that is not in the list, which leaves the box without a
    // selection; Fontname then hands -1 on to CardFontName.
    selectors.advFont->setCurrentIndex(selectors.advFont->findText(Setting::CardHeaderFont.Read()));
    selectors.advFsize = new QComboBox(AParent);
    selectors.advFsize->setObjectName(QStringLiteral("advFsize"));
    selectors.advFsize->addItems(CardHeaderFontSizes());
    selectors.advFsize->setCurrentIndex(selectors.advFsize->findText(Setting::CardHeaderFontSize.Read()));
    if (selectors.advFsize->currentIndex() < 0 && selectors.advFsize->count() > 2)
        selectors.advFsize->setCurrentIndex(3);
    return selectors;
}

void KeepCardFontChoice(const TCardFontSelectors& ASelectors)
{
    // The box is both sender and context, so the connection ends with it. Each call adds a
    // connection, so a second call for the same selectors would store a change twice.
    QObject::connect(ASelectors.advFont, &QComboBox::currentTextChanged, ASelectors.advFont,
                     [](const QString& AFont) { Setting::CardHeaderFont.Write(AFont); });
    QObject::connect(ASelectors.advFsize, &QComboBox::currentTextChanged, ASelectors.advFsize,
                     [](const QString& ASize) { Setting::CardHeaderFontSize.Write(ASize); });
}

}  // namespace qov
