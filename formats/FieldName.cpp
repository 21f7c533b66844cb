/*
 * Joins the optional outer element, the name and the optional index into one text.
 */
#include "formats/FieldName.h"

QString FieldName::Text() const {
    QString text;
    if (Outer)
        text = QStringLiteral("%1[%2].").arg(QLatin1String(Outer)).arg(OuterIndex);
    text += QLatin1String(Name);
    if (Index >= 0)
        text += QStringLiteral("[%1]").arg(Index);
    return text;
}
