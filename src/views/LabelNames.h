#pragma once
// Screen readers find the label of a control only among the control's
// siblings. A label that names its buddy across a row container, or names a
// control that hands its focus to an inner box, would go unheard: the
// control taking the focus gets the label's text as its accessible name.
class QWidget;

namespace LabelNames {
// Names the controls of every label in `window` that has a buddy; an
// accessible name set before stays.
void Apply(QWidget* window);
}  // namespace LabelNames
