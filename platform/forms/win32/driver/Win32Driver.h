#pragma once

// What the files of the Win32 driver share: the program's windows by their handles, the event
// loop as the application's own loop pumps it, the driver's own window and the activation.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace qg58::driver::detail {

using Clock = std::chrono::steady_clock;

std::wstring ClassOf(HWND window);
RECT OuterOf(HWND window);
// The control's window, and its top-level window.
HWND Handle(const TControl& control);
HWND Handle(const TForm& form);

// Handles every message that is due; false when it met the quit request, which it leaves in the
// queue for the application's loop.
bool Drain();

// The driver's own message-only window: the actions of Later and the reading of message boxes run
// in its window procedure, from whatever loop is running, the boxes' own included. A box is read
// (Win32Reports.cpp) once ReadBox comes with its handle, or, when it was not up yet, once the
// timer BoxTimer that the reading set has run out.
HWND DriverWindow();
constexpr UINT ReadBox = WM_APP + 0x52;
// Above the ids of the actions.
constexpr UINT_PTR BoxTimer = UINT_PTR(1) << 30;
void ReadReport(HWND box);
void ReadPendingReport();

// The window manager hands the activation to a window shown a moment before by itself, on a
// busy machine some time after the program has made another one active: a window counts as
// active once it has stayed active for a while.
bool StaysActive(const std::function<bool()>& active);
// Makes the window active until it stays so; whether it did.
bool BringToFront(HWND root);

}  // namespace qg58::driver::detail
