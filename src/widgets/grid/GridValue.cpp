/*
 * Decides how a grid value is ordered, shown as text and formatted as a number. Compare puts blank
 * values first and then picks a comparison by the column's type. Text asks the column's own hook
 * and falls back to DefaultText, which writes floats and date-times through the shared format
 * functions. FormatNumber takes its separators from the same format settings.
 */
#include "GridValue.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

#include "FormatSettings.h"

namespace GridValue {

bool IsBlank(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return true;
  // Besides null, only an empty string counts as blank; 0 and false are real values.
  if (value.typeId() == QMetaType::QString) return value.toString().isEmpty();
  return false;
}

double ToDouble(const QVariant& value, bool* ok) {
  bool good = false;
  double d = value.toDouble(&good);
  if (value.typeId() == QMetaType::Bool) {
    d = value.toBool() ? 1 : 0;
    good = true;
  }
  if (ok) *ok = good;
  return good ? d : 0.0;
}

int Compare(TGridValueType type, const QVariant& a, const QVariant& b) {
  const bool na = IsBlank(a), nb = IsBlank(b);
  // Two blanks are equal and a lone blank is the smaller: -1 comes back when only a is blank.
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (type) {
    case TGridValueType::String:
      return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    case TGridValueType::Boolean:
      return int(a.toBool()) - int(b.toBool());
    // Integers, floats and date-times compare as doubles; a value that does not convert counts as
    // 0.
    default: {
      const double x = ToDouble(a), y = ToDouble(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
  }
}

QString DefaultText(TGridValueType type, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (type) {
    case TGridValueType::String:
      return value.toString();
    case TGridValueType::Integer:
      return QString::number(value.toLongLong());
    case TGridValueType::Float:
      return QString::fromStdString(Format::Float(ToDouble(value)));
    case TGridValueType::Boolean:
      return value.toBool() ? QCoreApplication::translate("GridValue", "True")
                             : QCoreApplication::translate("GridValue", "False");
    case TGridValueType::DateTime:
      return QString::fromStdString(Format::DateTime(ToDouble(value)));
  }
  return value.toString();
}

QString Text(const TGridColumn& column, const QVariant& value, int record,
             TGridTextContext context) {
  if (column.DisplayText) return column.DisplayText(value, record, context);
  return DefaultText(column.ValueType, value);
}

QString FormatNumber(const QString& pattern, double value) {
  // The first run of "#0,." holding at least one digit placeholder.
  static const QRegularExpression numberRun(QStringLiteral("[#0,.]*[#0][#0,.]*"));
  const auto match = numberRun.match(pattern);
  if (!match.hasMatch()) return pattern + QString::fromStdString(Format::Float(value));
  const int begin = int(match.capturedStart());
  const int end = int(match.capturedEnd());
  const QString body = pattern.mid(begin, end - begin);
  const int dot = body.indexOf('.');
  // Only zeros after the dot set the decimals: "0.0#" gives one.
  const int decimals = dot < 0 ? 0 : int(body.mid(dot + 1).count('0'));
  const bool thousands = body.left(dot < 0 ? body.size() : dot).contains(',');
  const auto& fs = Format::Settings();
  QString digits = QString::number(std::fabs(value), 'f', decimals);
  QString intPart = digits.section('.', 0, 0);
  QString frac = decimals > 0 ? digits.section('.', 1, 1) : QString();
  // For "#,##0.00" and 1234567.5 the integer part is 1234567. Separators go in at 4, then at 1,
  // from the right so that the remaining offsets stay valid.
  if (thousands)
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QChar(fs.ThousandSeparator));
  QString number = intPart;
  if (decimals > 0) number += QChar(fs.DecimalSeparator) + frac;
  // The sign is decided after rounding, so -0.001 under "0.00" gets no minus.
  if (value < 0 && (number.contains(QRegularExpression("[1-9]")))) number.prepend('-');
  return pattern.left(begin) + number + pattern.mid(end);
}

}  // namespace GridValue
