// The controls of the window model. A control is a member of its window, constructed with the
// window and its name (`ui::TextBox txtGrpCode{this, "txtGrpCode"};`); members are constructed in
// declaration order, so the window's control list is its definition order (ClearForm and
// CheckBlank walk it). Geometry is in twips. Properties without side effects are plain fields;
// those whose change the original runtime reported through an event are set through methods
// (`setText` fires Change, `setListIndex` fires Click, ...).
//
// Every control can also be read without knowing its kind: text() (the text or caption),
// items(), valueText(), rows()/cols()/textMatrix() and property("Name").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/regional/regional.h"
#include "platform/ui/editing.h"
#include "platform/ui/events.h"

namespace velk::ui {

class Application;
class Form;

using regional::DateTime;

enum class Kind {
    Label, TextBox, ComboBox, ListBox, CheckBox, OptionButton, CommandButton, Frame, TabControl,
    DatePicker, Grid, StatusBar, ProgressBar, Timer, DriveList, DirList, Picture
};
const char* kindName(Kind kind);  // "TextBox", ...

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false, italic = false, underline = false;
};

class Control {
public:
    Control(Form* form, std::string name, Kind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    Form& form() const { return *form_; }
    Application& app() const;

    // Design properties.
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int tabIndex = 0;                               // defaults to the definition order
    bool tabStop = true;
    bool enabled = true;
    bool visible = true;
    bool causesValidation = true;  // moving the focus to this control runs the old one's Validate
    Font font;
    std::optional<unsigned> foreColor, backColor;  // 0xRRGGBB; none: the system colour
    std::string toolTip;
    std::string tag;

    Control& at(int left, int top, int width, int height);
    // Places the control inside a frame, picture or tab control (`page` = tab page, 0-based).
    Control& in(Control& container, int page = -1);
    Control* container() const { return container_; }
    int page() const { return page_; }

    // Visible and enabled with every container (a tab page counts only while it is current).
    bool shown() const;
    bool usable() const;  // shown() and enabled with every container and the window
    bool canTakeFocus() const;  // a kind that takes focus, usable()
    bool hasFocus() const;
    // Moves the focus here (Validate, LostFocus, GotFocus); a PropertyError when it cannot.
    void setFocus();

    // Events every kind offers (a kind fires those that apply to it).
    Event<> GotFocus, LostFocus, Click, DblClick;
    Event<bool&> Validate;        // set cancel to keep the focus
    Event<int&, int> KeyDown;     // (KeyCode, Shift): set KeyCode to 0 to swallow the key
    Event<int&, int> KeyUp;
    Event<int&> KeyPress;         // (KeyAscii): set 0 to swallow, change it to alter the key

    // Reading without knowing the kind.
    virtual std::string text() const { return {}; }
    virtual std::vector<std::string> items() const { return {}; }
    virtual std::string valueText() const { return text(); }
    virtual int rows() const { return 0; }
    virtual int cols() const { return 0; }
    virtual std::string textMatrix(int row, int col) const;
    // Text, Caption, Enabled, Visible, Locked, Value, ListIndex, ListCount, Rows, Cols, Row, Col,
    // Tab, TabIndex, TabStop, ToolTipText, Tag, Left, Top, Width, Height, MaxLength,
    // PasswordChar, Default, Cancel, Interval, Min, Max ... as text ("True"/"False" for flags);
    // a ScriptError for a property the kind does not have.
    virtual std::string property(std::string_view name) const;

    // Fires an event of this control through the application's dispatcher.
    template <class... A, class... B>
    void fire(Event<A...>& ev, B&&... args);

    // Keyboard and focus behaviour of the kind (used by the form and the robot).
    virtual bool takesFocus() const { return true; }
    virtual void typeChar(int /*keyAscii*/) {}             // a KeyPress that was not swallowed
    virtual void keyAction(int /*keyCode*/, int /*shift*/) {}  // a KeyDown that was not swallowed
    virtual void focusArrived() {}                          // after GotFocus bookkeeping

protected:
    std::string flag(bool b) const { return b ? "True" : "False"; }

private:
    Form* form_;
    std::string name_;
    Kind kind_;
    Control* container_ = nullptr;
    int page_ = -1;
};

class Label : public Control {
public:
    Label(Form* form, std::string name, std::string caption = {});
    std::string caption;
    int alignment = vbLeftJustify;
    bool autoSize = false, wordWrap = false;
    std::string text() const override { return caption; }
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }
};

class TextBox : public Control {
public:
    TextBox(Form* form, std::string name, std::string text = {});
    std::string text() const override { return text_; }
    void setText(std::string text);  // fires Change when the text changes
    int maxLength = 0;               // 0: no limit
    bool locked = false;             // takes focus and key events, refuses typing
    std::string passwordChar;        // "*" shows stars; the text stays the typed one
    bool multiLine = false;
    bool upperCase = false;          // typed letters become capitals
    int alignment = vbLeftJustify;
    // The selection (byte offsets, at character starts): SelStart, SelLength, SelText.
    int selStart() const { return sel_.start(); }
    int selLength() const { return sel_.length(); }
    void setSelStart(int pos);   // the caret there, nothing selected
    void setSelLength(int len);  // selects from SelStart on
    std::string selText() const;
    void setSelText(const std::string& with);  // replaces the selection (one Change)
    // The selection from the anchor to the caret (a mouse drag; Shift with the arrows).
    void select(int anchor, int caret);
    int caret() const { return sel_.caret; }
    void selectWordAt(int pos);  // a double click
    Event<> Change;
    std::string property(std::string_view name) const override;
    void typeChar(int keyAscii) override;
    void keyAction(int keyCode, int shift) override;
    void focusArrived() override;

private:
    friend struct TextEditing;
    void replaceSelection(const std::string& with);
    std::string fitPasted(std::string pasted) const;
    std::string text_;
    editing::Selection sel_;
};

enum class ComboStyle { DropdownCombo, SimpleCombo, DropdownList };

class ComboBox : public Control {
public:
    ComboBox(Form* form, std::string name, ComboStyle style = ComboStyle::DropdownCombo);
    ComboStyle style;
    bool sorted = false;  // items kept in alphabetical order (letter case ignored)
    bool locked = false;
    void addItem(std::string item, int index = -1);
    void removeItem(int index);
    void clear();  // removes the items; the text stays
    int listCount() const { return static_cast<int>(items_.size()); }
    std::string list(int index) const;
    long itemData(int index) const;
    void setItemData(int index, long data);
    int newIndex() const { return newIndex_; }  // where the last addItem put its item
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);  // -1 empties the text; sets the text and fires Click
    std::string text() const override { return text_; }
    // Editable styles take any text (fires Change); a drop-down list takes "" or an item's text
    // and refuses others with a PropertyError.
    void setText(std::string text);
    std::vector<std::string> items() const override;
    // The selection in an editable list's text, as in a text box.
    int selStart() const { return sel_.start(); }
    int selLength() const { return sel_.length(); }
    void setSelStart(int pos);
    void setSelLength(int len);
    std::string selText() const;
    void setSelText(const std::string& with);
    void select(int anchor, int caret);
    int caret() const { return sel_.caret; }
    void selectWordAt(int pos);
    Event<> Change, DropDown;
    std::string property(std::string_view name) const override;
    void typeChar(int keyAscii) override;
    void keyAction(int keyCode, int shift) override;

private:
    friend struct TextEditing;
    struct Item { std::string text; long data = 0; };
    int findExact(const std::string& text) const;
    void replaceSelection(const std::string& with);
    std::string fitPasted(std::string pasted) const { return pasted; }
    bool editable() const { return style != ComboStyle::DropdownList && !locked; }
    std::vector<Item> items_;
    std::string text_;
    editing::Selection sel_;
    int listIndex_ = -1, newIndex_ = -1;
};

enum class ListStyle { Standard, Checkbox };

class ListBox : public Control {
public:
    ListBox(Form* form, std::string name, ListStyle style = ListStyle::Standard);
    ListStyle style;
    bool sorted = false;
    bool multiSelect = false;
    void addItem(std::string item, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const { return static_cast<int>(items_.size()); }
    std::string list(int index) const;
    long itemData(int index) const;
    void setItemData(int index, long data);
    int newIndex() const { return newIndex_; }
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);  // fires Click
    bool selected(int index) const;
    void setSelected(int index, bool on);  // check boxes: fires ItemCheck when it changes
    int selCount() const;
    std::string text() const override;  // the current item's text
    std::vector<std::string> items() const override;
    Event<int> ItemCheck;  // (Item)
    std::string property(std::string_view name) const override;
    void keyAction(int keyCode, int shift) override;
    void typeChar(int keyAscii) override;

private:
    struct Item { std::string text; long data = 0; bool selected = false; };
    std::vector<Item> items_;
    int listIndex_ = -1, newIndex_ = -1;
};

class CheckBox : public Control {
public:
    CheckBox(Form* form, std::string name, std::string caption = {});
    std::string caption;
    int value() const { return value_; }
    void setValue(int v);  // vbUnchecked, vbChecked, vbGrayed; fires Click when it changes
    std::string text() const override { return caption; }
    std::string valueText() const override { return std::to_string(value_); }
    std::string property(std::string_view name) const override;
    void typeChar(int keyAscii) override;  // space toggles

private:
    int value_ = vbUnchecked;
};

// Option buttons of one container form a group: one selected, a single tab stop.
class OptionButton : public Control {
public:
    OptionButton(Form* form, std::string name, std::string caption = {});
    std::string caption;
    bool value() const { return value_; }
    void setValue(bool on);  // on: the others of the group go off, Click fires if it was off
    std::vector<OptionButton*> group() const;
    std::string text() const override { return caption; }
    std::string valueText() const override { return flag(value_); }
    std::string property(std::string_view name) const override;
    void focusArrived() override;  // an option button that receives the focus is selected
    // The arrow keys move the focus round the group (Up/Left back, Down/Right on), which
    // selects the button they reach.
    void keyAction(int keyCode, int shift) override;

private:
    friend class Form;
    bool value_ = false;
};

class CommandButton : public Control {
public:
    CommandButton(Form* form, std::string name, std::string caption = {});
    std::string caption;
    bool isDefault = false;  // Enter presses it
    bool cancel = false;     // Esc presses it
    std::string picture;     // name of the picture shown (buttons without caption)
    std::string text() const override { return caption; }
    std::string property(std::string_view name) const override;
    void typeChar(int keyAscii) override;  // space presses
};

class Frame : public Control {
public:
    Frame(Form* form, std::string name, std::string caption = {});
    std::string caption;
    std::string text() const override { return caption; }
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }
};

class Picture : public Control {
public:
    Picture(Form* form, std::string name, std::string picture = {});
    std::string picture;
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }
};

// A tabbed dialog: pages with captions; controls placed `in(tabs, page)` show on their page only.
class TabControl : public Control {
public:
    TabControl(Form* form, std::string name, std::vector<std::string> captions = {});
    int tabCount() const { return static_cast<int>(captions_.size()); }
    void setTabCount(int n);
    std::string tabCaption(int page) const;
    void setTabCaption(int page, std::string caption);
    bool tabEnabled(int page) const;
    void setTabEnabled(int page, bool on);
    bool tabVisible(int page) const;
    void setTabVisible(int page, bool on);
    int tab() const { return tab_; }
    void setTab(int page);  // fires Click when the page changes; previousTab() tells the old one
    int previousTab() const { return previous_; }
    std::string text() const override { return tabCaption(tab_); }
    std::vector<std::string> items() const override { return captions_; }
    std::string property(std::string_view name) const override;
    void keyAction(int keyCode, int shift) override;

private:
    std::vector<std::string> captions_;
    std::vector<bool> enabled_, visible_;
    int tab_ = 0, previous_ = 0;
};

class DatePicker : public Control {
public:
    DatePicker(Form* form, std::string name);
    DateTime minDate{1601, 1, 1}, maxDate{9999, 12, 31};
    bool checkBox = false;  // with a check box the value may be empty (unchecked)
    std::string customFormat;  // empty: the short date
    // The date shown at design time; windows that set nothing at load show it.
    static constexpr DateTime designDate{2007, 12, 14};
    std::optional<DateTime> value() const { return value_; }
    DateTime date() const;  // the value, or the zero date when empty
    // Sets the date (PropertyError outside min..max); no event, as the original on code changes.
    void setValue(const DateTime& d);
    void setNull();  // only with checkBox
    Event<> Change, CloseUp;
    std::string text() const override;  // short date, "" when empty
    std::string property(std::string_view name) const override;

private:
    std::optional<DateTime> value_ = designDate;
};

// A flexible grid: rows x cols cells of text, fixed rows/columns as headings, a current cell.
class Grid : public Control {
public:
    Grid(Form* form, std::string name);
    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    void setRows(int n);  // keeps the cells that remain; new cells empty
    void setCols(int n);
    // Room for `n` rows, so that a grid filled row by row is not moved as it grows; changes
    // nothing that shows.
    void reserveRows(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);  // PropertyError unless n < rows (or 0)
    void setFixedCols(int n);
    std::string textMatrix(int row, int col) const override;  // PropertyError outside the grid
    void setTextMatrix(int row, int col, std::string text);
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    std::string text() const override;  // the current cell
    void setText(std::string text);
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void clear();  // every cell empty; rows, columns and the current cell stay
    // Adds a row (cells separated by tabs) at the end or at `index`; removeItem removes a row.
    void addItem(const std::string& tabbed, int index = -1);
    void removeItem(int index);
    std::vector<std::string> items() const override;  // each row's cells joined by tabs
    Event<> RowColChange;
    std::string property(std::string_view name) const override;
    void keyAction(int keyCode, int shift) override;

    // Rows filled on demand: adds `count` rows at the end whose cells `fill(grid, from, to)`
    // writes (setTextMatrix, rows from..to, a page of kPageRows at a time) the first time any
    // cell of the page is read or written. Readers see what they would see had every row been
    // filled at once, so a list of tens of thousands of rows costs at first only the rows on
    // the screen. Changing the columns or inserting or removing items fills the rest first;
    // clear() and setRows() below them drop them. A fill that fails leaves its rows empty.
    using RowSource = std::function<void(Grid&, int from, int to)>;
    static constexpr int kPageRows = 64;
    void appendRowsOnDemand(int count, RowSource fill);
    bool hasRowsOnDemand() const { return static_cast<bool>(source_); }
    void fillRowsOnDemand() const;  // every row not yet filled, now

private:
    void check(int row, int col) const;
    void ensure(int row) const;  // the row's page filled, if it waits for its source
    void dropSource() const;
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1, row_ = 1, col_ = 1;
    // One text per row: the cols_ cells' end offsets (32 bits each), then the cells' texts one
    // after the other; an empty text is a row of empty cells. A grid of tens of thousands of
    // rows costs one allocation a filled row and a few bytes a cell instead of a string object
    // a cell.
    mutable std::vector<std::string> cells_;
    std::vector<int> alignment_, width_;
    // Rows [pendFirst_, pendFirst_ + pending_.size()) come from source_; pending_ marks the
    // pages still to be filled, one flag a page.
    mutable RowSource source_;
    mutable int pendFirst_ = 0, pendRows_ = 0;
    mutable std::vector<char> pending_;
};

enum class PanelStyle { Text, Date, Time, Caps, Num };

class StatusBar : public Control {
public:
    struct Panel {
        PanelStyle style = PanelStyle::Text;
        std::string text;
        int width = 1440;
    };
    StatusBar(Form* form, std::string name);
    std::vector<Panel> panels;
    Panel& panel(int index);               // 1-based, as the windows number them
    std::string panelText(int index) const;  // 1-based; date/time panels show the app's clock
    std::string text() const override;       // every panel's text, joined by " | "
    std::vector<std::string> items() const override;
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }
};

class ProgressBar : public Control {
public:
    ProgressBar(Form* form, std::string name);
    double min = 0, max = 100;
    double value() const { return value_; }
    void setValue(double v);  // PropertyError outside min..max
    std::string text() const override;
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }

private:
    double value_ = 0;
};

// Ticks on the application's clock every `interval` milliseconds while enabled.
class Timer : public Control {
public:
    Timer(Form* form, std::string name, int interval = 0);
    int interval = 0;
    Event<> Tick;  // the original's Timer event: bind Timer1.Tick to Timer1_Timer
    std::string property(std::string_view name) const override;
    bool takesFocus() const override { return false; }

private:
    friend class Application;
    long long due_ = -1;       // clock time of the next tick; -1: not armed
    int armedInterval_ = 0;
};

// The drives of the machine. On Windows the drive letters; elsewhere the mount points of the
// real file systems (not proc, sysfs, tmpfs and the like) that answer at the moment, the one
// holding the current directory current at start.
class DriveList : public Control {
public:
    DriveList(Form* form, std::string name);
    std::vector<std::string> drives;  // the drives offered
    static std::vector<std::string> systemDrives();
    // Whether a drive can be used now: still mounted and answering (a volume taken away since
    // the list was made is not). A DirList told to open a drive that is not ready would open
    // the empty folder left behind, or nothing.
    static bool ready(std::string_view drive);
    std::string drive() const { return drive_; }
    void setDrive(std::string d);     // fires Change; PropertyError "Device unavailable"
    std::string text() const override { return drive_; }
    std::vector<std::string> items() const override { return drives; }
    Event<> Change;
    std::string property(std::string_view name) const override;
    void keyAction(int keyCode, int shift) override;  // Up and Down step to the next drive

private:
    std::string drive_;
};

// A directory list as the desktop draws it: the open folder's path from the root down, one
// entry a folder, each indented one step further, then the open folder's sub-folders (read
// from the file system) one step further still. ListIndex -1 is the open folder, -2 its
// parent and so on up to the root; 0.. are the sub-folders, ListCount of them.
class DirList : public Control {
public:
    DirList(Form* form, std::string name);
    std::string path() const { return path_; }
    void setPath(std::string p);  // fires Change; PropertyError "Path not found"
    int listCount() const { return static_cast<int>(dirs_.size()); }
    int depth() const { return static_cast<int>(opened_.size()); }  // the open folder and its parents
    // Full path of the entry at `index` (see above); "" for an index past either end.
    std::string list(int index) const;
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);       // -depth()..listCount()-1; fires Click
    void refresh();                     // reads the sub-folders again; the open folder current

    // What the list shows, top to bottom: row r is ListIndex r - depth().
    struct Entry {
        std::string text;  // the folder's name (the root as the system writes it)
        int indent = 0;    // steps in from the left
        bool opened = false;  // on the open path (an opened folder's picture)
    };
    std::vector<Entry> entries() const;
    std::string text() const override { return path_; }
    std::vector<std::string> items() const override;  // the entries' texts
    Event<> Change;
    std::string property(std::string_view name) const override;
    void keyAction(int keyCode, int shift) override;  // Up and Down move the current entry

private:
    std::string path_;
    std::vector<std::string> opened_;  // the root first, the open folder last
    std::vector<std::string> dirs_;
    int listIndex_ = -1;
};

}  // namespace velk::ui
