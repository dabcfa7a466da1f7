// The desktop's editing of a one-line or multi-line text with a selection, shared by text boxes
// and editable lists: the caret keys (Shift extends, Ctrl steps by words, Ctrl+A selects all),
// words for the double click, the clipboard keys, and the text a paste puts in. Positions are
// byte offsets of the UTF-8 text, always at the start of a character.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/events.h"
#include "platform/ui/utf8.h"

namespace velk::ui::editing {

// A selection: the anchor stays where it began, the caret moves; equal, it is just the caret.
struct Selection {
    int anchor = 0, caret = 0;
    int start() const { return std::min(anchor, caret); }
    int length() const { return std::abs(caret - anchor); }
    int end() const { return std::max(anchor, caret); }
    void place(int pos) { anchor = caret = pos; }
};

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The start of the word before pos, or of the blanks after the previous word.
inline int wordLeft(std::string_view t, int pos) {
    while (pos > 0 && isBlank(t[static_cast<size_t>(pos) - 1])) --pos;
    while (pos > 0 && !isBlank(t[static_cast<size_t>(pos) - 1])) pos = utf8::previous(t, pos);
    return pos;
}

// The start of the next word: past the word at pos and the blanks after it.
inline int wordRight(std::string_view t, int pos) {
    const int n = static_cast<int>(t.size());
    while (pos < n && !isBlank(t[static_cast<size_t>(pos)])) pos = utf8::next(t, pos);
    while (pos < n && isBlank(t[static_cast<size_t>(pos)])) ++pos;
    return pos;
}

// The word (or the run of blanks) at pos, as a double click selects it.
inline Selection wordAt(std::string_view t, int pos) {
    const int n = static_cast<int>(t.size());
    pos = std::clamp(pos, 0, n);
    if (pos == n && pos > 0) pos = utf8::previous(t, pos);
    if (n == 0) return {};
    const bool blank = isBlank(t[static_cast<size_t>(pos)]);
    int from = pos, to = pos;
    while (from > 0 && isBlank(t[static_cast<size_t>(from) - 1]) == blank) from = utf8::previous(t, from);
    while (to < n && isBlank(t[static_cast<size_t>(to)]) == blank) to = utf8::next(t, to);
    return {from, to};
}

// A line's start and end in a multi-line text ("\r\n" between lines).
inline int lineStart(std::string_view t, int pos) {
    while (pos > 0 && t[static_cast<size_t>(pos) - 1] != '\n') --pos;
    return pos;
}
inline int lineEnd(std::string_view t, int pos) {
    const int n = static_cast<int>(t.size());
    while (pos < n && t[static_cast<size_t>(pos)] != '\r' && t[static_cast<size_t>(pos)] != '\n') ++pos;
    return pos;
}

// The caret's stops: whole characters, and a "\r\n" line break as one.
inline int previousStop(std::string_view t, int pos) {
    if (pos > 1 && t.substr(static_cast<size_t>(pos) - 2, 2) == "\r\n") return pos - 2;
    return utf8::previous(t, pos);
}
inline int nextStop(std::string_view t, int pos) {
    if (t.substr(std::min(static_cast<size_t>(pos), t.size()), 2) == "\r\n") return pos + 2;
    return utf8::next(t, pos);
}

// The caret keys: Left, Right, Home, End (Shift extends the selection, Ctrl goes by words or to
// the text's ends) and Ctrl+A. False for every other key.
inline bool caretKey(std::string_view t, Selection& s, int keyCode, int shift, bool multiLine) {
    using namespace vb;
    const bool extend = shift & vbShiftMask, ctrl = shift & vbCtrlMask;
    if (shift & vbAltMask) return false;
    const int n = static_cast<int>(t.size());
    int to;
    switch (keyCode) {
    case vbKeyLeft:
        if (ctrl) to = wordLeft(t, s.caret);
        else if (!extend && s.length()) to = s.start();  // a selection collapses to its start
        else to = previousStop(t, s.caret);
        break;
    case vbKeyRight:
        if (ctrl) to = wordRight(t, s.caret);
        else if (!extend && s.length()) to = s.end();
        else to = nextStop(t, s.caret);
        break;
    case vbKeyHome: to = multiLine && !ctrl ? lineStart(t, s.caret) : 0; break;
    case vbKeyEnd: to = multiLine && !ctrl ? lineEnd(t, s.caret) : n; break;
    default:
        if (keyCode == vbKeyA && ctrl && !extend) {
            s = {0, n};
            return true;
        }
        return false;
    }
    s.caret = to;
    if (!extend) s.anchor = to;
    return true;
}

enum class Clip { None, Copy, Cut, Paste };

// Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+V and Shift+Insert paste.
inline Clip clipboardKey(int keyCode, int shift) {
    using namespace vb;
    const int mods = shift & (vbShiftMask | vbCtrlMask | vbAltMask);
    if (mods == vbCtrlMask) {
        if (keyCode == 'C' || keyCode == vbKeyInsert) return Clip::Copy;
        if (keyCode == 'X') return Clip::Cut;
        if (keyCode == 'V') return Clip::Paste;
    } else if (mods == vbShiftMask) {
        if (keyCode == vbKeyDelete) return Clip::Cut;
        if (keyCode == vbKeyInsert) return Clip::Paste;
    }
    return Clip::None;
}

// The first characters of a text, at most `chars` of them.
inline std::string firstChars(std::string_view t, int chars) {
    int end = 0;
    for (int k = 0; k < chars && end < static_cast<int>(t.size()); ++k) end = utf8::next(t, end);
    return std::string(t.substr(0, static_cast<size_t>(end)));
}

}  // namespace velk::ui::editing
