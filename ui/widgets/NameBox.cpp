/*
 * Keeps a name box within its length by rewriting a text that is too long instead of refusing it,
 * so every edit stays acceptable.
 */
#include "ui/widgets/NameBox.h"

#include "domain/util/NameText.h"
#include "platform/NameKey.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace qov {

namespace {

class NameLengthValidator : public QValidator {
public:
    NameLengthValidator(int AMaxLength, QObject* AParent) : QValidator(AParent), FMaxLength(AMaxLength) {}

    State validate(QString& AInput, int& APos) const override
    {
        if (AInput.size() <= FMaxLength)
            return Acceptable;
        // A raw text over the limit stays as typed when its shown form fits: with a limit of 10,
        // 12 units that show as 10 are left alone.
        const QString shown = ShownNameText(AInput);
        if (shown.size() <= FMaxLength)
            return Acceptable;
        AInput = CutAtCharacter(shown, FMaxLength);
        // The caret may have stood behind the cut.
        APos = std::min(APos, int(AInput.size()));
        return Acceptable;
    }

private:
    int FMaxLength;
};

}  // namespace

void LimitNameBox(QLineEdit& ABox, int AMaxLength)
{
    ABox.setMaxLength(32767);
    ABox.setValidator(new NameLengthValidator(AMaxLength, &ABox));
}

}  // namespace qov
