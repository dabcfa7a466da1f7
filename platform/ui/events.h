// The vocabulary the window code shares with the model: event slots, key codes, shift masks,
// message-box styles and answers, with the values the windows were designed with, so that
// handler code reads as it was written (`if (KeyCode == vbKeyReturn)`, `vbYesNo + vbQuestion`).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace velk::ui {

// An event slot: one handler, bound by the window in its constructor
// (`cmdSave.Click = [this] { cmdSave_Click(); };` or `bind(cmdSave.Click, &frmX::cmdSave_Click)`).
template <class... Args>
using Event = std::function<void(Args...)>;

// A failure the model raises as the original runtime did (an invalid property value, a text a
// list-only drop-down refuses). Handlers may catch it; uncaught it goes to the dispatcher.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A mistake in a test script or in the use of the model (typing into a disabled box, a modal
// window shown without a script). The dispatcher never swallows it: the test fails loudly.
class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace vb {

// Key codes (KeyDown/KeyUp). Letters are their upper-case code, digits their character code.
inline constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16,
                     vbKeyControl = 17, vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32,
                     vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
                     vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
                     vbKeyInsert = 45, vbKeyDelete = 46;
inline constexpr int vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90;
inline constexpr int vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116,
                     vbKeyF6 = 117, vbKeyF7 = 118, vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121,
                     vbKeyF11 = 122, vbKeyF12 = 123;
inline constexpr int vbKeyS = 'S';
// Shift masks (the `Shift` argument of KeyDown/KeyUp).
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// Message-box styles: one of the button sets, plus an icon, plus a default button.
inline constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
                     vbYesNo = 4, vbRetryCancel = 5;
inline constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// Message-box answers.
inline constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6,
                     vbNo = 7;

// CheckBox values.
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

// Alignment of text boxes, labels and grid columns.
inline constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;
inline constexpr int flexAlignLeftCenter = 1, flexAlignCenterCenter = 4, flexAlignRightCenter = 7,
                     flexAlignGeneral = 9;

// QueryUnload's UnloadMode.
inline constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3,
                     vbFormMDIForm = 4;

}  // namespace vb

using namespace vb;

}  // namespace velk::ui
