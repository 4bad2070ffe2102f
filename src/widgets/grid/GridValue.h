#pragma once
// Default texts and comparisons of grid values.
#include <QString>
#include <QVariant>

#include "GridColumn.h"

namespace GridValue {
bool IsBlank(const QVariant& value);
// Null values sort first; strings compare without regard to case.
int Compare(TGridValueType type, const QVariant& a, const QVariant& b);
// The default text of a value of the type (dates through the core's formats).
QString DefaultText(TGridValueType type, const QVariant& value);
// The text a column shows for a value (its hook, or the default).
QString Text(const TGridColumn& column, const QVariant& value, int record,
             TGridTextContext context = TGridTextContext::Cell);
// Formats a number with a pattern such as "Count: #0", "#,##0.00" or "0.0 h":
// the first run of the characters "#0,." is the number, the rest is copied.
QString FormatNumber(const QString& pattern, double value);
double ToDouble(const QVariant& value, bool* ok = nullptr);
}  // namespace GridValue
