/*
 * Turns a typed wildcard filter into a regular expression that must match the whole text.
 */
#include "domain/players/ImportFilter.h"

namespace qov {

QRegularExpression ImportFilterExpression(const QString& AText)
{
    QString pattern = AText;
    pattern.replace(u' ', u'?');
    // Added after blanks have become "?", so "jan d" ends as "jan?d*", the expression "jan.d.*";
    // an empty filter becomes "*" and matches everything.
    if (!pattern.contains(u'*'))
        pattern += u'*';
    // Only "*" and "?" are wildcards: every other character stands for itself.
    QString expression;
    for (const QChar character : pattern) {
        if (character == u'*')
            expression += QStringLiteral(".*");
        else if (character == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(character));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace qov
