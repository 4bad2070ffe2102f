#pragma once
// The editable drop-down in which estimated and actual times are typed as
// texts such as "3h" or "2.5d"; its value is a whole number of minutes.
#include <QComboBox>

class TDurationEdit : public QComboBox {
  Q_OBJECT
 public:
  explicit TDurationEdit(QWidget* parent = nullptr);

  // Whether the text reads as a duration.
  bool IsReadable() const;
  // The text read as a duration; 0 when it cannot be read.
  long long GetMinutes() const;
  void SetMinutes(long long minutes);
  double GetDays() const { return GetMinutes() / 1440.0; }
  void SetDays(double days);
  // The minute values of the list entries.
  static const std::vector<long long>& ListMinutes();
  static QString TextOf(long long minutes);

  void showPopup() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Rewrites a readable text as its duration text; false when unreadable.
  bool Normalize();
};
