#pragma once
// The filter of a grid view: groups of conditions, one column per group. The
// conditions of a group are combined with OR, the groups with AND. Each
// condition carries the text it is displayed with in the filter bar.
//
// The stream form (ToBytes/FromBytes) is what a grid's owner stores behind its
// own data; FromBytes refuses absent, foreign or damaged bytes and then leaves
// the filter empty.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "GridTypes.h"
#include "Moment.h"

enum class TGridFilterOperator : uint8_t {
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  Between,     // Value <= x <= Value2
  NotBetween,
  Blanks,      // null or empty text
  NonBlanks,
  InPeriod     // a date within Period, counted from today
};

enum class TGridDatePeriod : uint8_t {
  None,
  Yesterday,
  Today,
  Tomorrow,
  LastWeek,
  ThisWeek,
  NextWeek,
  LastMonth,
  ThisMonth,
  NextMonth,
  LastYear,
  ThisYear,
  NextYear
};

struct TGridFilterCondition {
  TGridFilterOperator Operator = TGridFilterOperator::Equal;
  QVariant Value;
  QVariant Value2;  // the upper bound of Between / NotBetween
  TGridDatePeriod Period = TGridDatePeriod::None;
  QString DisplayText;  // shown for the value; empty: the value's own text
  bool operator==(const TGridFilterCondition&) const = default;
};

struct TGridFilterGroup {
  QString ColumnName;  // the column's component name
  std::vector<TGridFilterCondition> Conditions;  // combined with OR
  bool operator==(const TGridFilterGroup&) const = default;
};

class TGridFilter {
 public:
  bool Active = true;
  std::vector<TGridFilterGroup> Groups;  // combined with AND

  bool IsEmpty() const { return Groups.empty(); }
  void Clear() { Groups.clear(); }
  // Adds a group of one condition on the column.
  void AddCondition(const QString& columnName, TGridFilterOperator op, const QVariant& value,
                    const QString& displayText = {}, const QVariant& value2 = {});
  void AddPeriod(const QString& columnName, TGridDatePeriod period, const QString& displayText = {});
  void AddGroup(TGridFilterGroup group);
  // Removes every group on the column; returns how many were removed.
  int RemoveColumn(const QString& columnName);
  bool HasColumn(const QString& columnName) const;

  QByteArray ToBytes() const;
  bool FromBytes(const QByteArray& bytes);

  bool operator==(const TGridFilter&) const = default;
};

namespace GridFilter {
// [begin, end) of a period around today; weeks begin on firstDayOfWeek (ISO 1..7).
std::pair<TDateTime, TDateTime> PeriodRange(TGridDatePeriod period, TDateTime today,
                                            int firstDayOfWeek);
// Today and the first day of the week from the core's clock and formats.
std::pair<TDateTime, TDateTime> PeriodRangeNow(TGridDatePeriod period);
QString PeriodCaption(TGridDatePeriod period);
QString OperatorText(TGridFilterOperator op);

// A condition prepared for many evaluations (period bounds resolved once).
class TMatcher {
 public:
  TMatcher(const TGridFilterCondition& condition, TGridValueType type);
  bool Matches(const QVariant& value) const;

 private:
  TGridFilterCondition FCondition;
  TGridValueType FType;
  TDateTime FBegin = 0, FEnd = 0;
};

// The filter bar's text: "(Caption = a OR Caption = b) AND Caption2 is Today".
// captionOf maps a column name to its caption; valueText gives the text of a
// condition's value when its display text is empty.
QString Text(const TGridFilter& filter, const std::function<QString(const QString&)>& captionOf,
             const std::function<QString(const QString&, const QVariant&)>& valueText);
}  // namespace GridFilter
