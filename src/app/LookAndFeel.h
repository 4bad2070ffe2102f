#pragma once
// The look of every control of the application from the settings: with
// "Native Style" the platform's own style; without it a drawn style whose
// palette follows "Look and Feel" (flat, standard, ultra flat, Office 2003).
namespace LookAndFeel {
void Apply(bool nativeStyle, int lookAndFeel);
}
