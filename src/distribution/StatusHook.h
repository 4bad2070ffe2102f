#pragma once
// The status line of the main window, as the distribution code sees it: a text
// to show ("" clears it). Without a main window nobody listens.
#include <functional>
#include <string>

using TStatusHook = std::function<void(const std::string& text)>;
