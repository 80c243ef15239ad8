#include "sharedvalues.h"

#include "calcutils/numbertext.h"
#include "calcutils/realmath.h"

QString regionalNumber(const char *text)
{
    QString regional = QString::fromLatin1(text);
    regional.replace(QLatin1Char('.'), QLatin1Char(numberSeparators().decimal));
    return regional;
}

QString wholeTermText(const QString &termText)
{
    const double term = StrToFloat(termText.toStdString());
    return QString::number(guardedFloat([term] { return roundToInt64(term); }));
}
