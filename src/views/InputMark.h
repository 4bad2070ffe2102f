#pragma once
// The mark of a box whose text cannot be read: a tinted background and the
// dynamic property "inputInvalid". The text itself is left alone.
class QWidget;

namespace InputMark {
void Set(QWidget* box, bool invalid);
bool IsSet(const QWidget* box);
}  // namespace InputMark
