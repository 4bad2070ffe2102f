#pragma once
// The status line of the main window, as the distribution code sees it: a text
// to show ("" clears it). Without a main window nobody listens.
#include <cstddef>
#include <functional>
#include <string>

using TStatusHook = std::function<void(const std::string& text)>;

// Which item of a sending is under way: the message or upload `number` of
// `count` (counted from 1), for `whom` (the resource and its address or file).
// Reported before each item; the status texts that follow belong to it.
using TProgressHook = std::function<void(size_t number, size_t count, const std::string& whom)>;
