/*
 * Builds, stores, evaluates and describes the filter of a grid view. The Add methods append groups
 * to TGridFilter::Groups, and ToBytes and FromBytes carry these through a little-endian stream by
 * way of TWriter and TReader, which must agree byte for byte. For evaluation a TMatcher is made
 * from one condition and the column's value type, then asked about value after value; period
 * bounds come from PeriodRange through PeriodRangeNow. Text turns the same groups into the line
 * for the filter bar, using OperatorText and PeriodCaption.
 */
#include "GridFilter.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "Clock.h"
#include "FormatSettings.h"
#include "GridValue.h"

// ---- conditions ----------------------------------------------------------

void TGridFilter::AddCondition(const QString& columnName, TGridFilterOperator op,
                               const QVariant& value, const QString& displayText,
                               const QVariant& value2) {
  TGridFilterCondition c;
  c.Operator = op;
  c.Value = value;
  c.Value2 = value2;
  c.DisplayText = displayText;
  // Each call opens a new group, so two calls on one column are combined with AND: "> 2" and then
  // "< 5" leaves the values between them. Alternatives on one column have to come in as a single
  // group through AddGroup.
  Groups.push_back({columnName, {c}});
}

void TGridFilter::AddPeriod(const QString& columnName, TGridDatePeriod period,
                            const QString& displayText) {
  // Only the kind of period is kept, not its dates, so a stored "Today" follows the calendar.
  // Value and Value2 stay null.
  TGridFilterCondition c;
  c.Operator = TGridFilterOperator::InPeriod;
  c.Period = period;
  c.DisplayText = displayText;
  Groups.push_back({columnName, {c}});
}

void TGridFilter::AddGroup(TGridFilterGroup group) {
  // A group without conditions is dropped without notice; Text would otherwise join an empty term
  // into its " AND " chain.
  if (!group.Conditions.empty()) Groups.push_back(std::move(group));
}

int TGridFilter::RemoveColumn(const QString& columnName) {
  const auto before = Groups.size();
  // remove_if keeps the order of the remaining groups. With three groups, two of them on this
  // column, the size falls from 3 to 1 and 2 is returned; an unknown column gives 0.
  Groups.erase(std::remove_if(Groups.begin(), Groups.end(),
                              [&](const TGridFilterGroup& g) { return g.ColumnName == columnName; }),
               Groups.end());
  return int(before - Groups.size());
}

// Looks at the groups alone, so the answer is the same whether or not the filter is Active. Names
// are compared case-sensitively.
bool TGridFilter::HasColumn(const QString& columnName) const {
  return std::any_of(Groups.begin(), Groups.end(),
                     [&](const TGridFilterGroup& g) { return g.ColumnName == columnName; });
}

// ---- stream form -----------------------------------------------------------
// "PGF1", version byte, active byte, group count (u32), then per group the
// column name and the condition count, per condition operator, period, two
// tagged values and the display text. Integers are little-endian; texts are
// UTF-8 with a u32 length.

namespace {
constexpr char Magic[4] = {'P', 'G', 'F', '1'};
// FromBytes accepts exactly this number, so raising it makes it refuse filters stored earlier
// unless it learns to read both layouts.
constexpr uint8_t StreamVersion = 1;
// Upper limit for the group count and for the conditions of one group, checked before the loops so
// that a damaged count fails at once.
constexpr uint32_t MaxItems = 100000;

// These numbers are part of the stored form: a new kind of value needs a new number, and the
// existing ones must keep theirs.
enum : uint8_t { TagNull = 0, TagString = 1, TagInt = 2, TagDouble = 3, TagBool = 4 };

// Appends to Bytes without any alignment or padding. A text "Due" takes 7 bytes, four for the
// length and three for the letters.
class TWriter {
 public:
  QByteArray Bytes;
  void U8(uint8_t v) { Bytes.append(char(v)); }
  void U32(uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    Bytes.append(b, 4);
  }
  void U64(uint64_t v) {
    char b[8];
    qToLittleEndian(v, b);
    Bytes.append(b, 8);
  }
  void Text(const QString& s) {
    const QByteArray u = s.toUtf8();
    // The length counts UTF-8 bytes, not characters, because the reader has to know how many bytes
    // to take.
    U32(uint32_t(u.size()));
    Bytes.append(u);
  }
  void Value(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return U8(TagNull);
    switch (v.typeId()) {
      case QMetaType::Bool:
        U8(TagBool);
        return U8(v.toBool() ? 1 : 0);
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
        U8(TagInt);
        // All integer types share one tag and eight bytes, so a stored int comes back as a
        // qlonglong.
        return U64(uint64_t(v.toLongLong()));
      case QMetaType::Double:
      case QMetaType::Float: {
        U8(TagDouble);
        const double d = v.toDouble();
        uint64_t bits;
        // Copies the bit pattern, so the number comes back exactly, without rounding through text.
        // A float is widened to double first.
        std::memcpy(&bits, &d, 8);
        return U64(bits);
      }
      default:
        // Any other type is stored as its text and is read back as a string.
        U8(TagString);
        return Text(v.toString());
    }
  }
};

// Reads what TWriter wrote. The first failure sticks in FOk: later reads return zero or empty
// values and do not advance, so a caller can read several fields and check Ok once. The byte array
// is held by reference and must outlive the reader.
class TReader {
 public:
  explicit TReader(const QByteArray& bytes) : FBytes(bytes) {}
  bool Ok() const { return FOk; }
  bool Need(qsizetype n) {
    // Compares with the bytes that are left instead of adding n to the position, which could
    // overflow for a huge n. The negative test catches a u32 length that does not fit a 32-bit
    // qsizetype.
    if (!FOk || n < 0 || FBytes.size() - FPos < n) FOk = false;
    return FOk;
  }
  uint8_t U8() { return Need(1) ? uint8_t(FBytes[FPos++]) : 0; }
  uint32_t U32() {
    if (!Need(4)) return 0;
    const auto v = qFromLittleEndian<uint32_t>(FBytes.constData() + FPos);
    FPos += 4;
    return v;
  }
  uint64_t U64() {
    if (!Need(8)) return 0;
    const auto v = qFromLittleEndian<uint64_t>(FBytes.constData() + FPos);
    FPos += 8;
    return v;
  }
  QString Text() {
    const uint32_t n = U32();
    if (!Need(qsizetype(n))) return {};
    const QString s = QString::fromUtf8(FBytes.constData() + FPos, qsizetype(n));
    FPos += n;
    return s;
  }
  QVariant Value() {
    switch (U8()) {
      case TagNull:
        return {};
      case TagString:
        return Text();
      case TagInt:
        return QVariant(qlonglong(U64()));
      case TagDouble: {
        const uint64_t bits = U64();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
      }
      case TagBool:
        return U8() != 0;
      default:
        // An unknown tag has an unknown length, so nothing after it could be read; the whole
        // stream counts as damaged.
        FOk = false;
        return {};
    }
  }
  bool AtEnd() const { return FPos == FBytes.size(); }

 private:
  const QByteArray& FBytes;
  qsizetype FPos = 0;
  bool FOk = true;
};
}  // namespace

QByteArray TGridFilter::ToBytes() const {
  TWriter w;
  // The order of writes here is the order of reads in FromBytes. An active filter without groups
  // takes 10 bytes: 4 for the magic, 1 version, 1 active and 4 for the count.
  w.Bytes.append(Magic, 4);
  w.U8(StreamVersion);
  w.U8(Active ? 1 : 0);
  w.U32(uint32_t(Groups.size()));
  for (const auto& g : Groups) {
    w.Text(g.ColumnName);
    w.U32(uint32_t(g.Conditions.size()));
    for (const auto& c : g.Conditions) {
      w.U8(uint8_t(c.Operator));
      w.U8(uint8_t(c.Period));
      w.Value(c.Value);
      w.Value(c.Value2);
      w.Text(c.DisplayText);
    }
  }
  return w.Bytes;
}

bool TGridFilter::FromBytes(const QByteArray& bytes) {
  // Reset first, so that every return of false below leaves an empty, active filter rather than
  // the previous one.
  Groups.clear();
  Active = true;
  if (bytes.size() < 4 || std::memcmp(bytes.constData(), Magic, 4) != 0) return false;
  TReader r(bytes);
  r.Need(4);
  // The magic was compared above; these reads only step past it.
  for (int i = 0; i < 4; ++i) r.U8();
  if (r.U8() != StreamVersion) return false;
  const bool active = r.U8() != 0;
  const uint32_t groupCount = r.U32();
  if (!r.Ok() || groupCount > MaxItems) return false;
  // Groups are collected aside and moved into the filter after the last check, so a stream that
  // breaks off halfway leaves no partial filter.
  std::vector<TGridFilterGroup> groups;
  for (uint32_t i = 0; i < groupCount && r.Ok(); ++i) {
    TGridFilterGroup g;
    g.ColumnName = r.Text();
    const uint32_t count = r.U32();
    if (!r.Ok() || count > MaxItems) return false;
    for (uint32_t j = 0; j < count && r.Ok(); ++j) {
      TGridFilterCondition c;
      const uint8_t op = r.U8();
      const uint8_t period = r.U8();
      // Relies on InPeriod and NextYear being the last enumerators, so one added after them has to
      // replace them here. The enumerators are stored by number, so reordering them would change
      // the meaning of stored filters.
      if (op > uint8_t(TGridFilterOperator::InPeriod) || period > uint8_t(TGridDatePeriod::NextYear))
        return false;
      c.Operator = TGridFilterOperator(op);
      c.Period = TGridDatePeriod(period);
      c.Value = r.Value();
      c.Value2 = r.Value();
      c.DisplayText = r.Text();
      g.Conditions.push_back(std::move(c));
    }
    // Same rule as in AddGroup: a group without conditions is not kept.
    if (!g.Conditions.empty()) groups.push_back(std::move(g));
  }
  // Bytes left over after the last group also mean a damaged stream.
  if (!r.Ok() || !r.AtEnd()) return false;
  Groups = std::move(groups);
  Active = active;
  return true;
}

// ---- evaluation -------------------------------------------------------------

namespace GridFilter {

std::pair<TDateTime, TDateTime> PeriodRange(TGridDatePeriod period, TDateTime today,
                                            int firstDayOfWeek) {
  today = DateOf(today);
  // Days since the week began. On a Wednesday (3) with weeks from Monday (1) this is (3 - 1 + 7) %
  // 7 = 2; with weeks from Sunday (7) it is (3 - 7 + 7) % 7 = 3. Adding 7 keeps the left side from
  // going negative.
  const int shift = (IsoDayOfWeek(today) - firstDayOfWeek + 7) % 7;
  const TDateTime weekStart = today - shift;
  const TDateParts d = DecodeDate(today);
  // Months and years are counted from their first day, so the length of a month does not matter:
  // on 31 March, LastMonth runs from 1 February up to 1 March.
  const TDateTime monthStart = EncodeDate(d.Year, d.Month, 1);
  const TDateTime yearStart = EncodeDate(d.Year, 1, 1);
  switch (period) {
    case TGridDatePeriod::Yesterday: return {today - 1, today};
    case TGridDatePeriod::Today: return {today, today + 1};
    case TGridDatePeriod::Tomorrow: return {today + 1, today + 2};
    case TGridDatePeriod::LastWeek: return {weekStart - 7, weekStart};
    case TGridDatePeriod::ThisWeek: return {weekStart, weekStart + 7};
    case TGridDatePeriod::NextWeek: return {weekStart + 7, weekStart + 14};
    case TGridDatePeriod::LastMonth: return {IncMonth(monthStart, -1), monthStart};
    case TGridDatePeriod::ThisMonth: return {monthStart, IncMonth(monthStart, 1)};
    case TGridDatePeriod::NextMonth: return {IncMonth(monthStart, 1), IncMonth(monthStart, 2)};
    case TGridDatePeriod::LastYear: return {IncYear(yearStart, -1), yearStart};
    case TGridDatePeriod::ThisYear: return {yearStart, IncYear(yearStart, 1)};
    case TGridDatePeriod::NextYear: return {IncYear(yearStart, 1), IncYear(yearStart, 2)};
    case TGridDatePeriod::None: break;
  }
  // An empty range, so a condition with the period None matches nothing.
  return {0, 0};
}

std::pair<TDateTime, TDateTime> PeriodRangeNow(TGridDatePeriod period) {
  return PeriodRange(period, Clock::Today(), Format::Settings().FirstDayOfWeek);
}

QString PeriodCaption(TGridDatePeriod period) {
  switch (period) {
    case TGridDatePeriod::Yesterday: return QCoreApplication::translate("GridFilter", "Yesterday");
    case TGridDatePeriod::Today: return QCoreApplication::translate("GridFilter", "Today");
    case TGridDatePeriod::Tomorrow: return QCoreApplication::translate("GridFilter", "Tomorrow");
    case TGridDatePeriod::LastWeek: return QCoreApplication::translate("GridFilter", "Last Week");
    case TGridDatePeriod::ThisWeek: return QCoreApplication::translate("GridFilter", "This Week");
    case TGridDatePeriod::NextWeek: return QCoreApplication::translate("GridFilter", "Next Week");
    case TGridDatePeriod::LastMonth: return QCoreApplication::translate("GridFilter", "Last Month");
    case TGridDatePeriod::ThisMonth: return QCoreApplication::translate("GridFilter", "This Month");
    case TGridDatePeriod::NextMonth: return QCoreApplication::translate("GridFilter", "Next Month");
    case TGridDatePeriod::LastYear: return QCoreApplication::translate("GridFilter", "Last Year");
    case TGridDatePeriod::ThisYear: return QCoreApplication::translate("GridFilter", "This Year");
    case TGridDatePeriod::NextYear: return QCoreApplication::translate("GridFilter", "Next Year");
    case TGridDatePeriod::None: break;
  }
  return {};
}

QString OperatorText(TGridFilterOperator op) {
  switch (op) {
    case TGridFilterOperator::Equal: return QStringLiteral("=");
    case TGridFilterOperator::NotEqual: return QStringLiteral("<>");
    case TGridFilterOperator::Less: return QStringLiteral("<");
    case TGridFilterOperator::LessOrEqual: return QStringLiteral("<=");
    case TGridFilterOperator::Greater: return QStringLiteral(">");
    case TGridFilterOperator::GreaterOrEqual: return QStringLiteral(">=");
    case TGridFilterOperator::Between: return QCoreApplication::translate("GridFilter", "between");
    case TGridFilterOperator::NotBetween: return QCoreApplication::translate("GridFilter", "not between");
    case TGridFilterOperator::Blanks: return QCoreApplication::translate("GridFilter", "is blank");
    case TGridFilterOperator::NonBlanks: return QCoreApplication::translate("GridFilter", "is not blank");
    case TGridFilterOperator::InPeriod: return QCoreApplication::translate("GridFilter", "is");
  }
  return {};
}

// The bounds are fixed here from today's date, so a matcher kept past midnight still uses the old
// day; construct a new one for a later evaluation. The condition is copied and need not outlive
// the matcher.
TMatcher::TMatcher(const TGridFilterCondition& condition, TGridValueType type)
    : FCondition(condition), FType(type) {
  if (condition.Operator == TGridFilterOperator::InPeriod) {
    const auto range = PeriodRangeNow(condition.Period);
    FBegin = range.first;
    FEnd = range.second;
  }
}

bool TMatcher::Matches(const QVariant& value) const {
  using Op = TGridFilterOperator;
  const bool blank = GridValue::IsBlank(value);
  // These three operators have an answer for blank values and must be handled before blanks are
  // turned away below.
  switch (FCondition.Operator) {
    case Op::Blanks: return blank;
    case Op::NonBlanks: return !blank;
    case Op::NotEqual:
      // A blank differs from any condition value that is not itself blank, so "<> 5" keeps rows
      // without a value.
      return blank ? !GridValue::IsBlank(FCondition.Value)
                   : GridValue::Compare(FType, value, FCondition.Value) != 0;
    default: break;
  }
  // Comparisons never hold for a null value: a task without a due date is not
  // "before" any date.
  if (blank) return false;
  switch (FCondition.Operator) {
    case Op::Equal: return GridValue::Compare(FType, value, FCondition.Value) == 0;
    case Op::Less: return GridValue::Compare(FType, value, FCondition.Value) < 0;
    case Op::LessOrEqual: return GridValue::Compare(FType, value, FCondition.Value) <= 0;
    case Op::Greater: return GridValue::Compare(FType, value, FCondition.Value) > 0;
    case Op::GreaterOrEqual: return GridValue::Compare(FType, value, FCondition.Value) >= 0;
    case Op::Between:
    case Op::NotBetween: {
      // Both bounds belong to the range: with 3 and 7, the values 3 and 7 are between and 8 is
      // not. A blank was turned away above, so it fails NotBetween as well.
      const bool in = GridValue::Compare(FType, value, FCondition.Value) >= 0 &&
                      GridValue::Compare(FType, value, FCondition.Value2) <= 0;
      return FCondition.Operator == Op::Between ? in : !in;
    }
    case Op::InPeriod: {
      bool ok = false;
      const double d = GridValue::ToDouble(value, &ok);
      return ok && d >= FBegin && d < FEnd;
    }
    default: return false;
  }
}

QString Text(const TGridFilter& filter, const std::function<QString(const QString&)>& captionOf,
             const std::function<QString(const QString&, const QVariant&)>& valueText) {
  QStringList groups;
  for (const auto& g : filter.Groups) {
    // Both callbacks may be empty; the column name and the variant's own text then take their
    // place.
    const QString caption = captionOf ? captionOf(g.ColumnName) : g.ColumnName;
    QStringList parts;
    for (const auto& c : g.Conditions) {
      auto shown = [&](const QVariant& v) {
        return valueText ? valueText(g.ColumnName, v) : v.toString();
      };
      QString text = caption + ' ' + OperatorText(c.Operator);
      switch (c.Operator) {
        case TGridFilterOperator::Blanks:
        case TGridFilterOperator::NonBlanks:
          break;
        case TGridFilterOperator::InPeriod:
          text += ' ' + (c.DisplayText.isEmpty() ? PeriodCaption(c.Period) : c.DisplayText);
          break;
        case TGridFilterOperator::Between:
        case TGridFilterOperator::NotBetween:
          text += ' ' + (c.DisplayText.isEmpty()
                             ? QCoreApplication::translate("GridFilter", "%1 and %2").arg(shown(c.Value), shown(c.Value2))
                             : c.DisplayText);
          break;
        default:
          text += ' ' + (c.DisplayText.isEmpty() ? shown(c.Value) : c.DisplayText);
      }
      parts << text;
    }
    const QString joined = parts.join(QCoreApplication::translate("GridFilter", " OR "));
    // Brackets are needed only where OR meets AND. Two conditions in the sole group give "A = 1 OR
    // A = 2"; with a second group they become "(A = 1 OR A = 2) AND B = 3".
    groups << (parts.size() > 1 && filter.Groups.size() > 1 ? '(' + joined + ')' : joined);
  }
  return groups.join(QCoreApplication::translate("GridFilter", " AND "));
}

}  // namespace GridFilter
