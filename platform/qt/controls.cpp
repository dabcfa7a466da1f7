// One binding per control kind. Each makes its widget once, syncs it from the model (touching
// only what changed since the last sync), and turns mouse input on it into the robot's actions;
// keys go to the model through the front end.
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <utility>

#include "platform/qt/binding.h"

namespace velk::qt::detail {

using namespace ui::vb;

// ---------------------------------------------------------------- common

ui::Robot& ControlView::robot() { return view.fe->robot; }
// A view without a front end counts as syncing for good, so nothing its widgets signal reaches the
// model. Otherwise this holds while the front end or this view copies the model into widgets,
// whose change signals would come back looking like user input.
bool ControlView::syncing() const { return !view.fe || view.fe->syncing() || view.syncing; }

void ControlView::act(const std::function<void()>& step) {
    // A dropped step does not run at all, so a flag the step should set keeps its starting value;
    // callers that wait for such a flag start it as false.
    if (!view.fe || syncing()) return;
    view.fe->act(step);
}

void ControlView::syncCommon(QWidget* w, std::optional<QSize> size) {
    const ui::Control& c = control;
    // The model measures in twips, so each edge is converted separately. `size` replaces the width
    // and height alone; the position stays the model's.
    QRect g(px(c.left), px(c.top), px(c.width), px(c.height));
    if (size) g.setSize(*size);
    if (!init_ || g != geo_) {
        w->setGeometry(g);
        geo_ = g;
    }
    // A control on a tab page shows while its page is current.
    bool vis = c.visible;
    // The page test changes what the widget shows and leaves c.visible as the window set it. A
    // control with page() 1 shows only while tab() is 1, and a negative page() belongs to no page.
    // Only the direct container is asked.
    if (const ui::Control* k = c.container(); k && k->kind() == ui::Kind::TabControl && c.page() >= 0)
        vis = vis && static_cast<const ui::TabControl*>(k)->tab() == c.page();
    if (!init_ || vis != visible_) {
        w->setVisible(vis);
        visible_ = vis;
    }
    if (!init_ || c.enabled != enabled_) {
        w->setEnabled(c.enabled);
        enabled_ = c.enabled;
    }
    if (!init_ || !sameFont(c.font, font_)) {
        applyFont(w, c.font);
        font_ = c.font;
    }
    if (!init_ || c.foreColor != fore_ || c.backColor != back_) {
        // On the first pass a control without colours keeps the widget's own palette. Later a
        // control that loses both colours must still come through here, or the old ones would
        // stay.
        if (init_ || c.foreColor || c.backColor) applyColours(w, c.foreColor, c.backColor);
        fore_ = c.foreColor;
        back_ = c.backColor;
    }
    if (!init_ || c.toolTip != tip_) {
        w->setToolTip(qs(c.toolTip));
        tip_ = c.toolTip;
    }
    // Until this is set every comparison above is overruled, because the remembered values start
    // as defaults that the new widget may not have.
    init_ = true;
}

// Controls without a focus of their own: the press is taken, the release inside clicks.
bool ControlView::mousePress(QObject*, QMouseEvent* e) {
    // Other buttons are reported as consumed, so the Qt widget does not act on them either.
    if (e->button() != Qt::LeftButton) return true;
    pressedHere_ = true;
    return true;
}

bool ControlView::mouseRelease(QObject*, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return true;
    // The flag is cleared before the click runs, so a press counts for one release at most.
    const bool was = pressedHere_;
    pressedHere_ = false;
    QWidget* w = widget();
    // The global position is mapped to the bound widget because Qt may have delivered the event to
    // a child with coordinates of its own. A release outside cancels the click.
    if (was && w && w->rect().contains(w->mapFromGlobal(e->globalPosition().toPoint())))
        act([&] { robot().click(control); });
    return true;
}

bool ControlView::mouseDouble(QObject*, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return true;
    // The event is fired on the control directly, not through the robot, so this path neither
    // moves the focus nor adds a click.
    act([&] {
        control.fire(control.DblClick);
        control.app().settle();
    });
    return true;
}

namespace {

// Gives the horizontal part only; callers add the vertical flag. Any value other than right or
// centre falls back to left.
Qt::Alignment alignOf(int vbAlignment) {
    switch (vbAlignment) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The character a password box shows for each typed one ("*" as the model gives it).
class PasswordStyle : public QProxyStyle {
public:
    explicit PasswordStyle(QChar ch) : ch_(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                  QStyleHintReturn* ret) const override {
        // Only this one hint is answered here; every other question goes on to the wrapped style,
        // so the box otherwise looks as before.
        if (hint == SH_LineEdit_PasswordCharacter) return ch_.unicode();
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    QChar ch_;
};

// Characters before a byte offset of the model's text (the model counts bytes).
int charsBefore(const std::string& text, int bytes) {
    // Positions outside the text are pulled to its ends first. The result counts UTF-16 units, so
    // for "é1" byte offset 2 gives 1, because é takes two bytes.
    bytes = std::clamp(bytes, 0, static_cast<int>(text.size()));
    return QString::fromUtf8(text.data(), bytes).size();
}

int bytesBefore(const QString& text, int chars) {
    // The way back from charsBefore: one character into "é1" gives byte offset 2.
    return static_cast<int>(text.left(chars).toUtf8().size());
}

// The model's selection in a line edit, its caret at the end where the model has it.
void showSelection(QLineEdit* line, const std::string& t, int start, int length, int caret) {
    const int from = charsBefore(t, start), to = charsBefore(t, start + length);
    // With nothing selected only the caret is placed, which also drops any selection the widget
    // still shows. It is left alone when it already stands right.
    if (to == from) {
        if (line->hasSelectedText() || line->cursorPosition() != from) line->setCursorPosition(from);
        return;
    }
    const bool caretFirst = caret == start;
    // A negative length makes Qt select backwards and leave the caret at the left end. In plain
    // ASCII text, start 2, length 3 and caret 2 give anchor 5 and length -3; with the caret at 5
    // they give anchor 2 and length 3.
    const int anchor = caretFirst ? to : from, len = caretFirst ? from - to : to - from;
    if (line->selectionStart() != from || line->selectionLength() != to - from ||
        line->cursorPosition() != (caretFirst ? from : to))
        line->setSelection(anchor, len);
}

// An empty name and a missing file both give a null pixmap, as does a file Qt cannot read, so
// callers test isNull() and not the name.
QPixmap pictureOf(const std::string& name) {
    if (name.empty()) return {};
    QFileInfo fi(qs(name));
    if (fi.exists()) return QPixmap(fi.filePath());
    return {};
}

// ---------------------------------------------------------------- Label

class LabelView : public ControlView {
public:
    LabelView(FormView& v, ui::Label& c, QWidget* parent) : ControlView(v, c), c_(c), w_(new QLabel(parent)) {
        // By default QLabel guesses the format from the text, and a caption that looks like markup
        // would lose its tags.
        w_->setTextFormat(Qt::PlainText);
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        if (c_.caption != text_ || !init_) {
            w_->setText(displayText(c_.caption));
            text_ = c_.caption;
        }
        // QLabel lays its text out again on every setWordWrap, changed or not.
        if (!init_ || c_.alignment != alignment_ || c_.wordWrap != wordWrap_) {
            w_->setAlignment(alignOf(c_.alignment) | Qt::AlignTop);
            w_->setWordWrap(c_.wordWrap);
            alignment_ = c_.alignment;
            wordWrap_ = c_.wordWrap;
        }
        // The size hint is asked for after text, alignment and wrapping are set, since it depends
        // on them. Without autoSize the optional stays empty and the model's own size is used.
        std::optional<QSize> size;
        if (c_.autoSize) size = w_->sizeHint();
        syncCommon(w_, size);
        init_ = true;
    }

private:
    ui::Label& c_;
    QLabel* w_;
    std::string text_;
    int alignment_ = 0;
    // The base class keeps a private init_ for the common properties; this one covers the text and
    // layout that the label syncs itself.
    bool wordWrap_ = false, init_ = false;
};

// ---------------------------------------------------------------- TextBox

class TextBoxView : public ControlView {
public:
    TextBoxView(FormView& v, ui::TextBox& c, QWidget* parent) : ControlView(v, c), c_(c) {
        // The choice is made once, at construction. Exactly one of line_ and multi_ is set from
        // here on, and the other methods branch on that.
        if (c.multiLine) {
            multi_ = new QPlainTextEdit(parent);
            // The context menu, drops and Qt's own undo would change the text inside the widget
            // without the model knowing, so all three are off.
            multi_->setContextMenuPolicy(Qt::NoContextMenu);
            multi_->setAcceptDrops(false);
            multi_->setUndoRedoEnabled(false);
        } else {
            line_ = new QLineEdit(parent);
            line_->setContextMenuPolicy(Qt::NoContextMenu);
            line_->setAcceptDrops(false);
            line_->setDragEnabled(false);
        }
    }
    QWidget* widget() const override { return line_ ? static_cast<QWidget*>(line_) : multi_; }
    void sync() override {
        // text_ still holds the text of the last sync until the end of this method; both branches
        // compare against it to tell a new text from a mere change of selection.
        const std::string& t = c_.text();
        if (line_) {
            if (t != text_ || !init_) line_->setText(qs(t));
            if (c_.passwordChar != password_ || !init_) {
                password_ = c_.passwordChar;
                if (password_.empty()) {
                    line_->setEchoMode(QLineEdit::Normal);
                } else {
                    auto* st = new PasswordStyle(qs(password_).at(0));
                    // setStyle does not take ownership, so the style is made a child of the box
                    // and is freed with it. Only the first character of the model's setting is
                    // used.
                    st->setParent(line_);
                    line_->setStyle(st);
                    line_->setEchoMode(QLineEdit::Password);
                }
            }
            line_->setReadOnly(c_.locked);
            if (!init_ || c_.alignment != alignment_) {  // QLineEdit repaints on every setAlignment
                line_->setAlignment(alignOf(c_.alignment) | Qt::AlignVCenter);
                alignment_ = c_.alignment;
            }
            // setText moves the caret to the end, so the model's selection is shown again after
            // every text change, even without the focus. With the text unchanged, only the focused
            // box follows the model's caret.
            if (c_.hasFocus() || t != text_ || !init_) showSelection(line_, t, c_.selStart(), c_.selLength(), c_.caret());
        } else {
            if (t != text_ || !init_) multi_->setPlainText(displayText(t));
            multi_->setReadOnly(c_.locked);
            // Without the focus and with the same text there is no new caret to show, so the
            // method leaves before it touches the text cursor.
            if (!c_.hasFocus() && t == text_ && init_) {
                text_ = t;
                syncCommon(widget());
                return;
            }
            QTextCursor cur = multi_->textCursor();
            auto pos = [&](int bytes) {  // the model counts "\r\n" as two
                const std::string before = t.substr(0, std::clamp(bytes, 0, static_cast<int>(t.size())));
                // Qt holds a line break as one character. For "a\r\nb" the byte offset 3 gives 3
                // characters less 1 break, so 2, which is just before the b.
                int breaks = 0;
                for (size_t i = 0; i + 1 < before.size(); ++i) breaks += before[i] == '\r' && before[i + 1] == '\n';
                return charsBefore(before, static_cast<int>(before.size())) - breaks;
            };
            // The anchor is the end of the selection where the caret is not. Setting it first
            // moves both ends of the cursor there; the second call, with KeepAnchor, then moves
            // only the caret.
            const int anchor = c_.caret() == c_.selStart() ? c_.selStart() + c_.selLength() : c_.selStart();
            cur.setPosition(pos(anchor));
            cur.setPosition(pos(c_.caret()), QTextCursor::KeepAnchor);
            multi_->setTextCursor(cur);
        }
        text_ = t;
        syncCommon(widget());
        init_ = true;
    }
    // The caret goes where the user pressed (Shift: the selection reaches there); dragging
    // selects; a double click selects the word.
    bool mousePress(QObject*, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        const QPoint p = widget()->mapFromGlobal(e->globalPosition().toPoint());
        const bool extend = e->modifiers() & Qt::ShiftModifier;
        act([&] {
            // This is read before the focus moves, because Shift extends only a selection the box
            // already had; a box just entered starts a new one at the press.
            const bool had = c_.hasFocus();
            robot().focus(c_);
            // The model may keep the focus elsewhere; then neither the caret nor the drag anchor
            // changes.
            if (!c_.hasFocus()) return;
            const int at = positionAt(p);
            // When extending, the end opposite the caret stays fixed: start 2, length 3 and caret
            // 5 keep 2 as the anchor. Otherwise the anchor is the press itself and the selection
            // is empty.
            const int anchor = extend && had ? (c_.caret() == c_.selStart() ? c_.selStart() + c_.selLength() : c_.selStart()) : at;
            c_.select(anchor, at);
            dragAnchor_ = anchor;
            c_.app().settle();
        });
        return true;
    }
    bool mouseRelease(QObject*, QMouseEvent*) override {
        // A negative anchor ends the drag, so later moves select nothing until the next press that
        // gets the focus.
        dragAnchor_ = -1;
        return true;
    }
    bool mouseMove(QObject*, QMouseEvent* e) override {
        // A move with a button held is swallowed even when no drag is running, so the widget makes
        // no selection of its own. A move with no button down goes on to Qt.
        if (!(e->buttons() & Qt::LeftButton) || dragAnchor_ < 0 || !c_.hasFocus()) return e->buttons() != Qt::NoButton;
        const int at = positionAt(widget()->mapFromGlobal(e->globalPosition().toPoint()));
        // Moves within one character give the same position and start no action on the model.
        if (at != c_.caret())
            act([&] {
                c_.select(dragAnchor_, at);
                c_.app().settle();
            });
        return true;
    }
    bool mouseDouble(QObject*, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        const QPoint p = widget()->mapFromGlobal(e->globalPosition().toPoint());
        act([&] {
            // The focus is asked for only when it is missing, then tested again, since the request
            // can be refused.
            if (!c_.hasFocus()) robot().focus(c_);
            if (!c_.hasFocus()) return;
            robot().dblClickText(c_, positionAt(p));
        });
        return true;
    }

private:
    // The model's position (bytes, "\r\n" as two) of a point of the widget.
    int positionAt(QPoint p) const {
        if (line_) return bytesBefore(qs(c_.text()), line_->cursorPositionAt(p));
        // cursorForPosition expects coordinates of the viewport, which lies inside the widget's
        // frame.
        const QTextCursor cur = multi_->cursorForPosition(multi_->viewport()->mapFrom(multi_, p));
        const QString shown = multi_->toPlainText().left(cur.position());
        // Each break before the caret counts one more byte for the "\r" that Qt does not hold: for
        // "a\r\nb" with the caret before the b, "a\n" has 2 bytes and 1 break, giving 3.
        return static_cast<int>(shown.toUtf8().size()) + static_cast<int>(shown.count('\n'));
    }
    ui::TextBox& c_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    // The fixed end of a running drag, in the model's byte positions; -1 while there is none.
    int dragAnchor_ = -1;
    std::string text_, password_;
    int alignment_ = 0;
    bool init_ = false;
};

// ---------------------------------------------------------------- ComboBox and DriveList

// A combo box that gets its drop-down ready just before the drop-down opens.
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Empty until the binding sets it; showPopup then opens the list without preparation.
    std::function<void()> beforePopup;
    void showPopup() override {
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

class ComboView : public ControlView {
public:
    ComboView(FormView& v, ui::Control& c, QWidget* parent, bool editable)
        : ControlView(v, c), w_(new DropDownCombo(parent)) {
        // The model places the box; its size from its contents would measure every item.
        w_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        static_cast<DropDownCombo*>(w_)->beforePopup = [this] { fitDropDown(); };
        // Items of one line each: the list lays them out without measuring every one.
        if (auto* list = qobject_cast<QListView*>(w_->view())) list->setUniformItemSizes(true);
        w_->setEditable(editable);
        w_->setInsertPolicy(QComboBox::NoInsert);
        w_->setDuplicatesEnabled(true);
        w_->setMaxVisibleItems(8);
        if (editable) {
            // Qt's completer would extend typed text by itself, and the box would then show text
            // the model does not have.
            w_->setCompleter(nullptr);
            w_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
            w_->lineEdit()->setAcceptDrops(false);
        }
        w_->setContextMenuPolicy(Qt::NoContextMenu);
        // `activated` comes only from a choice by the user, not from setCurrentIndex, so a sync
        // cannot set it off. The view's guard is the context, which ends the connection together
        // with the view.
        QObject::connect(w_, qOverload<int>(&QComboBox::activated), &v.guard,
                         [this](int index) { picked(index); });
    }
    QWidget* widget() const override { return w_; }
    void syncList(const std::vector<std::string>& items, int index, const std::string& text) {
        // Comparing whole lists spares the widget a refill on every sync. The order below matters:
        // a refill disturbs the current index, and setting the index writes the item's text into
        // the edit field, so the text comes last.
        if (items != items_ || !init_) {
            w_->clear();
            QStringList l;
            for (const auto& s : items) l << qs(s);
            w_->addItems(l);
            items_ = items;
            // A new list may have a wider item, so the drop-down is measured again the next time
            // it opens.
            unfitted_ = true;
        }
        if (w_->currentIndex() != index) w_->setCurrentIndex(index);
        // No item chosen: the list opens without a highlight left from an earlier choice.
        if (index < 0 && w_->view()->currentIndex().isValid()) w_->view()->setCurrentIndex(QModelIndex());
        if (w_->isEditable()) {
            if (w_->lineEdit()->text() != qs(text)) w_->lineEdit()->setText(qs(text));
        }
        init_ = true;
    }
    // Pressing on the box moves the focus; the list opens only when the focus arrived.
    bool mousePress(QObject* target, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        // Set only inside the step, so a dropped action or a refused focus leaves it false and the
        // list stays shut.
        bool arrived = false;
        act([&] {
            robot().focus(control);
            arrived = control.hasFocus() && control.usable();
        });
        if (!arrived) return true;
        // A press in the typed part places the caret and is consumed here, so it does not open the
        // list.
        if (w_->isEditable() && target == w_->lineEdit()) {
            w_->lineEdit()->setCursorPosition(w_->lineEdit()->cursorPositionAt(
                w_->lineEdit()->mapFromGlobal(e->globalPosition().toPoint())));
            return true;
        }
        return false;  // the combo box opens its list
    }
    bool mouseRelease(QObject* target, QMouseEvent*) override {
        // Only the typed part's press was consumed, so only its release is. The arrow's release
        // must reach Qt, which saw that press.
        return w_->isEditable() && target == w_->lineEdit();
    }
    bool mouseDouble(QObject* target, QMouseEvent* e) override {
        if (w_->isEditable() && target == w_->lineEdit()) return ControlView::mouseDouble(target, e);
        return false;
    }
    void afterKey(const QKeyEvent* e) override {
        // F4 and Alt+Down open the list, as on the system the windows were made for.
        if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)))
            if (control.hasFocus() && control.usable()) w_->showPopup();
    }

protected:
    // Called with the row the user chose. The implementations go through act() and check the row
    // against the model's list.
    virtual void picked(int index) = 0;
    QComboBox* w_;

private:
    // The drop-down is as wide as its longest item, never narrower than the box. Measured when
    // it opens, not on every fill: a list of thousands of groups takes long to measure.
    void fitDropDown() {
        // An unchanged list keeps the width from its last measuring, so opening it again costs
        // nothing.
        if (!unfitted_) return;
        unfitted_ = false;
        const QFontMetrics fm(w_->view()->font());
        int widest = 0;
        for (int i = 0; i < w_->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(w_->itemText(i)));
        // The scroll bar is always allowed for, so the longest item is not covered when one
        // appears. A widest text of 100, a frame of 1 and a scroll bar of 16 give 100 + 2 + 12 +
        // 16 = 130 pixels.
        const int room = widest + 2 * w_->view()->frameWidth() + 12 +
                         w_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w_);
        // This is a lower limit only, so a box wider than its items keeps a drop-down of its own
        // width.
        w_->view()->setMinimumWidth(room);
    }
    std::vector<std::string> items_;
    bool init_ = false;
    bool unfitted_ = false;
};

class ComboBoxView : public ComboView {
public:
    ComboBoxView(FormView& v, ui::ComboBox& c, QWidget* parent)
        : ComboView(v, c, parent, c.style != ui::ComboStyle::DropdownList), c_(c) {}
    void sync() override {
        // The list, index and text come first: they may move the caret in the edit field, and the
        // selection is shown on top of them below.
        syncList(c_.items(), c_.listIndex(), c_.text());
        if (w_->isEditable()) {
            w_->lineEdit()->setReadOnly(c_.locked);
            if (c_.hasFocus()) showSelection(w_->lineEdit(), c_.text(), c_.selStart(), c_.selLength(), c_.caret());
            else if (w_->lineEdit()->cursorPosition() != 0) w_->lineEdit()->setCursorPosition(0);  // its start shows
        }
        syncCommon(w_);
    }
    // In the typed text the mouse places the caret and selects, as in a text box.
    bool mousePress(QObject* target, QMouseEvent* e) override {
        // The arrow, other buttons and boxes without an edit field take the base class's path,
        // which moves the focus and may let the list open.
        if (!w_->isEditable() || target != w_->lineEdit() || e->button() != Qt::LeftButton)
            return ComboView::mousePress(target, e);
        const bool extend = e->modifiers() & Qt::ShiftModifier;
        // The position is worked out before the focus moves, since the step can change the text
        // shown under the pointer.
        const int at = positionAt(e);
        act([&] {
            // As in the text box, Shift extends a selection only when the box had the focus before
            // this press.
            const bool had = c_.hasFocus();
            robot().focus(c_);
            if (!c_.hasFocus() || !c_.usable()) return;
            const int anchor = extend && had ? (c_.caret() == c_.selStart() ? c_.selStart() + c_.selLength() : c_.selStart()) : at;
            c_.select(anchor, at);
            dragAnchor_ = anchor;
            c_.app().settle();
        });
        return true;
    }
    bool mouseRelease(QObject* target, QMouseEvent* e) override {
        dragAnchor_ = -1;
        return ComboView::mouseRelease(target, e);
    }
    bool mouseMove(QObject* target, QMouseEvent* e) override {
        if (!w_->isEditable() || target != w_->lineEdit()) return false;
        // A drag needs the left button down, an anchor from an accepted press, and the focus.
        // Other moves with a button held are swallowed; those without one go to the widget.
        if (!(e->buttons() & Qt::LeftButton) || dragAnchor_ < 0 || !c_.hasFocus()) return e->buttons() != Qt::NoButton;
        const int at = positionAt(e);
        if (at != c_.caret())
            act([&] {
                c_.select(dragAnchor_, at);
                c_.app().settle();
            });
        return true;
    }
    bool mouseDouble(QObject* target, QMouseEvent* e) override {
        if (!w_->isEditable() || target != w_->lineEdit() || e->button() != Qt::LeftButton)
            return ComboView::mouseDouble(target, e);
        const int at = positionAt(e);
        act([&] {
            if (!c_.hasFocus()) robot().focus(c_);
            if (c_.hasFocus()) robot().dblClickText(c_, at);
        });
        return true;
    }

private:
    int positionAt(QMouseEvent* e) const {
        QLineEdit* line = w_->lineEdit();
        // The edit field holds a single line, so characters become bytes without any correction
        // for line breaks.
        return bytesBefore(qs(c_.text()), line->cursorPositionAt(line->mapFromGlobal(e->globalPosition().toPoint())));
    }
    int dragAnchor_ = -1;
    void picked(int index) override {
        act([&] {
            // The row is checked against the model's list when the step runs, because the widget
            // may show a list from an earlier sync. Minus one, Qt's sign for no item, is dropped
            // as well.
            if (index >= 0 && index < c_.listCount()) robot().pick(c_, index);
        });
    }
    ui::ComboBox& c_;
};

class DriveListView : public ComboView {
public:
    DriveListView(FormView& v, ui::DriveList& c, QWidget* parent) : ComboView(v, c, parent, false), c_(c) {}
    void sync() override {
        // The row stays -1 when the model's drive is not in its list, and the box then shows no
        // choice.
        int index = -1;
        for (size_t i = 0; i < c_.drives.size(); ++i)
            if (c_.drives[i] == c_.drive()) index = static_cast<int>(i);
        syncList(c_.drives, index, c_.drive());
        syncCommon(w_);
    }

private:
    void picked(int index) override {
        act([&] {
            // The row indexes the model's list as it is now, so it is checked there before it is
            // used.
            if (index >= 0 && index < static_cast<int>(c_.drives.size()))
                robot().pickDrive(c_, c_.drives[static_cast<size_t>(index)]);
        });
    }
    ui::DriveList& c_;
};

// ---------------------------------------------------------------- ListBox and DirList

class ListView : public ControlView {
public:
    ListView(FormView& v, ui::Control& c, QWidget* parent) : ControlView(v, c), w_(new QListWidget(parent)) {
        w_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w_->setContextMenuPolicy(Qt::NoContextMenu);
        w_->setDragEnabled(false);
        // All rows count as equally high, so Qt measures one of them rather than the whole list.
        w_->setUniformItemSizes(true);
    }
    QWidget* widget() const override { return w_; }
    bool mousePress(QObject* target, QMouseEvent* e) override {
        if (target != w_->viewport()) return false;  // scroll bars scroll
        if (e->button() != Qt::LeftButton) return true;
        const QPoint p = e->position().toPoint();
        QListWidgetItem* item = w_->itemAt(p);
        // A press below the last item gives row -1, which each kind of list handles in clicked().
        const int row = item ? w_->row(item) : -1;
        // The distance from the item's left edge is worked out before clicked() runs, because the
        // action may lead to a refill that deletes the item.
        act([&] { clicked(row, item ? p.x() - w_->visualItemRect(item).left() : 0); });
        return true;
    }
    // Releases and moves over the items are swallowed, so Qt does not select by itself and the
    // selection follows the model.
    bool mouseRelease(QObject* target, QMouseEvent*) override { return target == w_->viewport(); }
    bool mouseDouble(QObject* target, QMouseEvent* e) override {
        if (target != w_->viewport()) return false;
        QListWidgetItem* item = w_->itemAt(e->position().toPoint());
        act([&] { doubled(item ? w_->row(item) : -1); });
        return true;
    }
    bool mouseMove(QObject* target, QMouseEvent*) override { return target == w_->viewport(); }

protected:
    virtual void clicked(int row, int x) = 0;
    virtual void doubled(int row) {
        if (row < 0) return;
        control.fire(control.DblClick);
        control.app().settle();
    }
    // `decorate` dresses each item anew when the items change.
    void syncItems(const std::vector<QString>& items,
                   const std::function<void(QListWidgetItem*, int)>& decorate = {}) {
        // The comparison is with the strings passed last time, not with the text the items show
        // now; a caller may pass strings that carry more than the text and put the visible text in
        // through `decorate`.
        if (items != items_ || !init_) {
            w_->clear();
            for (const QString& s : items) w_->addItem(s);
            if (decorate)
                for (int i = 0; i < w_->count(); ++i) decorate(w_->item(i), i);
            items_ = items;
        }
        init_ = true;
    }
    QListWidget* w_;

private:
    std::vector<QString> items_;
    bool init_ = false;
};

class ListBoxView : public ListView {
public:
    ListBoxView(FormView& v, ui::ListBox& c, QWidget* parent) : ListView(v, c, parent), c_(c) {
        // Chosen once, at construction. With MultiSelection Qt keeps any number of rows selected
        // side by side, which the sync needs to show the model's set.
        w_->setSelectionMode(c.multiSelect ? QAbstractItemView::MultiSelection
                                           : QAbstractItemView::SingleSelection);
    }
    void sync() override {
        std::vector<QString> items;
        for (const auto& s : c_.items()) items.push_back(qs(s));
        syncItems(items);
        const bool boxes = c_.style == ui::ListStyle::Checkbox;
        for (int i = 0; i < w_->count(); ++i) {
            QListWidgetItem* it = w_->item(i);
            if (boxes) {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                // In the check box style selected(i) is the tick and not the highlight; the
                // highlighted row comes from listIndex() below.
                const Qt::CheckState s = c_.selected(i) ? Qt::Checked : Qt::Unchecked;
                // Unticked items need their state set too, or Qt draws no box for them.
                if (!it->data(Qt::CheckStateRole).isValid() || it->checkState() != s) it->setCheckState(s);
            } else if (c_.multiSelect) {
                // Only a plain multi-select list sets the rows one by one. In a single-select list
                // the current row below carries the selection.
                if (it->isSelected() != c_.selected(i)) it->setSelected(c_.selected(i));
            }
        }
        // The list scrolls to the chosen row only when that row changed, so a sync does not undo
        // the user's own scrolling. An index of -1 leaves no current row.
        if (w_->currentRow() != c_.listIndex()) {
            w_->setCurrentRow(c_.listIndex());
            if (c_.listIndex() >= 0) w_->scrollToItem(w_->item(c_.listIndex()));
        }
        syncCommon(w_);
    }

private:
    void clicked(int row, int x) override {
        // A press on empty space moves the focus and picks nothing.
        if (row < 0) {
            robot().focus(c_);
            return;
        }
        // With check boxes a click on the box ticks it; elsewhere it picks the item.
        const int box = w_->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
        if (c_.style == ui::ListStyle::Checkbox && x < box) robot().check(c_, row, !c_.selected(row));
        else robot().pick(c_, row);
    }
    ui::ListBox& c_;
};

// Draws each entry of a directory list its number of steps in from the left.
class IndentDelegate : public QStyledItemDelegate {
public:
    // The first role after Qt::UserRole, a range Qt leaves to programs, so the value cannot
    // collide with the item's text or icon.
    static constexpr int kIndentRole = Qt::UserRole + 1;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opt);
        // The shift is made on a copy of the option; the text, icon and highlight all start
        // further right.
        o.rect.setLeft(o.rect.left() + indentOf(i));
        QStyledItemDelegate::paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        // The hint grows by the same amount as the painting moves, otherwise the list would take
        // deep entries to be narrower than they are.
        return QStyledItemDelegate::sizeHint(opt, i) + QSize(indentOf(i), 0);
    }
    // px(150) is 10 pixels at 96 dpi, so an entry three steps in starts 30 pixels to the right. An
    // item without the role reads as 0 and is not moved.
    static int indentOf(const QModelIndex& i) { return i.data(kIndentRole).toInt() * px(150); }
};

class DirListView : public ListView {
public:
    DirListView(FormView& v, ui::DirList& c, QWidget* parent) : ListView(v, c, parent), c_(c) {
        // The list does not own its delegate, so the delegate is made a child of it.
        w_->setItemDelegate(new IndentDelegate(w_));
    }
    void sync() override {
        // The path from the root down to the open folder, then its sub-folders.
        const std::vector<ui::DirList::Entry> entries = c_.entries();
        std::vector<QString> items;
        for (const auto& e : entries) items.push_back(qs(e.text));
        std::vector<QString> shape = items;  // the same names at other steps are other entries
        // A folder "docs" two steps in and open becomes "docs", a zero character and "2o". No file
        // name holds a zero character, so the added part cannot be mistaken for the name.
        for (size_t i = 0; i < entries.size(); ++i)
            shape[i] += QChar(0) + QString::number(entries[i].indent) + (entries[i].opened ? u'o' : u'c');
        syncItems(shape, [&](QListWidgetItem* item, int row) {
            const auto& e = entries[row];
            // syncItems filled the row with the comparison string; the plain name replaces it
            // here.
            item->setText(items[row]);
            item->setData(IndentDelegate::kIndentRole, e.indent);
            item->setIcon(w_->style()->standardIcon(e.opened ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
        });
        // The widget's rows begin at the root, while the model's index starts depth() rows later:
        // with a depth of 3, index 0 is row 3 and index -1 is row 2.
        const int row = c_.listIndex() + c_.depth();
        if (w_->currentRow() != row) {
            w_->setCurrentRow(row);
            w_->scrollToItem(w_->item(row));
        }
        syncCommon(w_);
    }

private:
    void clicked(int row, int) override {
        robot().focus(c_);
        // The index changes only if the focus really arrived, as a refused focus must leave the
        // list as it was.
        if (row >= 0 && c_.hasFocus()) {
            // Rows above the sub-folders give negative indexes here, the reverse of the sum in
            // sync().
            c_.setListIndex(row - c_.depth());
            c_.app().settle();
        }
    }
    void doubled(int row) override {
        if (row >= 0) robot().openDir(c_, row - c_.depth());
    }
    ui::DirList& c_;
};

// ---------------------------------------------------------------- buttons

// Buttons show the press as Qt does; the release inside is the model's click.
template <class W>
class ButtonView : public ControlView {
public:
    // The derived class makes the widget and passes it on, so the calls below use the button's own
    // type.
    ButtonView(FormView& v, ui::Control& c, W* w) : ControlView(v, c), w_(w) {
        w_->setContextMenuPolicy(Qt::NoContextMenu);
    }
    QWidget* widget() const override { return w_; }
    bool mousePress(QObject*, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        pressedHere_ = true;
        return false;  // Qt draws the button down
    }
    bool mouseRelease(QObject*, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        const bool was = pressedHere_;
        pressedHere_ = false;
        // The release is consumed, so Qt never sees it and the button must be raised by hand. For
        // the same reason Qt does not toggle check boxes or option buttons itself; their state
        // comes from the model at the next sync.
        w_->setDown(false);
        if (was && w_->rect().contains(w_->mapFromGlobal(e->globalPosition().toPoint())))
            act([&] { robot().click(control); });
        return true;
    }
    // A quick second click is a click of its own.
    bool mouseDouble(QObject* t, QMouseEvent* e) override { return mousePress(t, e); }

protected:
    W* w_;
};

// A focused command button shows a dotted frame inside its face, as on the desktop the windows
// were made for. The style's own cue is the outline it gives the default button as well, so
// it could not tell the focused button (the one Enter presses) from the default one.
class ButtonFocusStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override {
        // The face is painted first, because the dotted frame has to lie on top of it.
        QProxyStyle::drawControl(element, opt, p, w);
        if (element != CE_PushButton || !(opt->state & State_HasFocus)) return;
        p->save();
        QPen pen(opt->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // On a face of 100 by 30 the rectangle starts at 4,4 and measures 91 by 21. A one-pixel
        // pen paints one pixel further right and down, which leaves 4 pixels free on each side.
        p->drawRect(opt->rect.adjusted(4, 4, -5, -5));
        p->restore();
    }
};

class CommandButtonView : public ButtonView<QPushButton> {
public:
    CommandButtonView(FormView& v, ui::CommandButton& c, QWidget* parent)
        : ButtonView(v, c, new QPushButton(parent)), c_(c) {
        // With autoDefault on, a button in a dialog becomes the default when it gets the focus;
        // here only the model's isDefault decides.
        w_->setAutoDefault(false);
        auto* st = new ButtonFocusStyle;
        // setStyle leaves ownership with the caller, so the button is made the parent.
        st->setParent(w_);
        w_->setStyle(st);
    }
    void sync() override {
        // The picture file is read only when the caption or the picture's name changes, not on
        // each sync.
        if (c_.caption != caption_ || c_.picture != picture_ || !init_) {
            caption_ = c_.caption;
            picture_ = c_.picture;
            const QPixmap pic = pictureOf(picture_);
            // An empty icon is set on purpose when there is no picture, to remove the one an
            // earlier name left behind.
            w_->setIcon(pic.isNull() ? QIcon() : QIcon(pic));
            if (!pic.isNull()) w_->setIconSize(pic.size());
            // A picture button whose picture is not at hand shows the picture's name.
            QString text = qs(caption_);
            // A button without caption for "icons/save.bmp" then reads "save". A caption, when
            // there is one, takes precedence.
            if (text.isEmpty() && pic.isNull() && !picture_.empty()) text = QFileInfo(qs(picture_)).baseName();
            w_->setText(text);
        }
        w_->setDefault(c_.isDefault);
        syncCommon(w_);
        init_ = true;
    }

private:
    ui::CommandButton& c_;
    std::string caption_, picture_;
    bool init_ = false;
};

class CheckBoxView : public ButtonView<QCheckBox> {
public:
    CheckBoxView(FormView& v, ui::CheckBox& c, QWidget* parent)
        : ButtonView(v, c, new QCheckBox(parent)), c_(c) {
        // Needed so that the greyed state can be shown; clicks do not step through the three
        // states, because the release goes to the model.
        w_->setTristate(true);
    }
    void sync() override {
        if (w_->text() != qs(c_.caption)) w_->setText(qs(c_.caption));
        // Any value that is neither checked nor greyed shows as unticked.
        const Qt::CheckState s = c_.value() == vbChecked  ? Qt::Checked
                                 : c_.value() == vbGrayed ? Qt::PartiallyChecked
                                                          : Qt::Unchecked;
        if (w_->checkState() != s) w_->setCheckState(s);
        syncCommon(w_);
    }

private:
    ui::CheckBox& c_;
};

class OptionButtonView : public ButtonView<QRadioButton> {
public:
    OptionButtonView(FormView& v, ui::OptionButton& c, QWidget* parent)
        : ButtonView(v, c, new QRadioButton(parent)), c_(c) {
        w_->setAutoExclusive(false);  // the model keeps the group
    }
    void sync() override {
        if (w_->text() != qs(c_.caption)) w_->setText(qs(c_.caption));
        // Each button is set by itself from the model, so for a moment during a sync two of a
        // group, or none, may be on.
        if (w_->isChecked() != c_.value()) w_->setChecked(c_.value());
        syncCommon(w_);
    }

private:
    ui::OptionButton& c_;
};

// ---------------------------------------------------------------- Frame, Picture

class FrameView : public ControlView {
public:
    // The group box is also the parent for the controls inside the frame, because inner() is not
    // overridden.
    FrameView(FormView& v, ui::Frame& c, QWidget* parent) : ControlView(v, c), c_(c), w_(new QGroupBox(parent)) {}
    QWidget* widget() const override { return w_; }
    void sync() override {
        if (w_->title() != qs(c_.caption)) w_->setTitle(qs(c_.caption));
        syncCommon(w_);
    }

private:
    ui::Frame& c_;
    QGroupBox* w_;
};

class PictureView : public ControlView {
public:
    PictureView(FormView& v, ui::Picture& c, QWidget* parent) : ControlView(v, c), c_(c), w_(new QLabel(parent)) {
        w_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        if (c_.picture != picture_ || !init_) {
            picture_ = c_.picture;
            // A picture that is not at hand gives a null pixmap, which clears the label of the one
            // before.
            w_->setPixmap(pictureOf(picture_));
        }
        syncCommon(w_);
        init_ = true;
    }

private:
    ui::Picture& c_;
    QLabel* w_;
    std::string picture_;
    bool init_ = false;
};

// ---------------------------------------------------------------- TabControl

// The tab bar and its panel; the pages' controls are children of the whole control at their own
// positions (as the model places them) and show while their page is current.
class TabControlView : public ControlView {
public:
    TabControlView(FormView& v, ui::TabControl& c, QWidget* parent)
        : ControlView(v, c), c_(c), w_(new QWidget(parent)), bar_(new QTabBar(w_)), panel_(new QFrame(w_)) {
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        // Qt itself gives the bar no focus on a click or on Tab; the press handler asks the model
        // for it instead.
        bar_->setFocusPolicy(Qt::NoFocus);
        panel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        // The panel is made after the bar and would cover it; lowered, it lies behind the bar and
        // behind the pages' controls.
        panel_->lower();
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        while (bar_->count() < c_.tabCount()) bar_->addTab(QString());
        while (bar_->count() > c_.tabCount()) bar_->removeTab(bar_->count() - 1);
        // The counts are equal by now, so each index is valid on both sides. Hidden pages keep
        // their tab and thus their number.
        for (int i = 0; i < c_.tabCount(); ++i) {
            if (bar_->tabText(i) != qs(c_.tabCaption(i))) bar_->setTabText(i, qs(c_.tabCaption(i)));
            bar_->setTabEnabled(i, c_.tabEnabled(i));
            bar_->setTabVisible(i, c_.tabVisible(i));
        }
        if (bar_->currentIndex() != c_.tab()) bar_->setCurrentIndex(c_.tab());
        syncCommon(w_);
        // The bar and panel are laid out after syncCommon, which gives the whole control its size.
        // With a bar 25 high in a control of 200, the panel starts at 24 and is 176 high, so the
        // tabs overlap its top edge by one pixel. A control shorter than its bar gets a panel of
        // height 0.
        const int h = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, w_->width(), h);
        panel_->setGeometry(0, h - 1, w_->width(), std::max(0, w_->height() - h + 1));
    }
    bool mousePress(QObject* target, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        if (target == bar_) {
            // tabAt gives -1 beside the tabs, and such a press only moves the focus.
            const int page = bar_->tabAt(e->position().toPoint());
            act([&] {
                if (page >= 0) robot().clickTab(c_, page);
                else robot().focus(c_);
            });
        } else {
            act([&] { robot().focus(c_); });
        }
        return true;
    }
    bool mouseRelease(QObject*, QMouseEvent*) override { return true; }
    bool mouseDouble(QObject* t, QMouseEvent* e) override { return mousePress(t, e); }
    QWidget* focusTarget() const override { return bar_; }

private:
    ui::TabControl& c_;
    // Declared before the bar and the panel because members are made in this order and both take
    // it as their parent.
    QWidget* w_;
    QTabBar* bar_;
    QFrame* panel_;
};

// ---------------------------------------------------------------- DatePicker

// The date box moves on to the next field after a field's last digit, and a slash typed
// after a field moves on to the next; the toolkit's own box does both, so "05/11/2026" typed
// whole skipped the month. Here the slash moves on only when the digits did not.
class DateBox : public QDateEdit {
public:
    using QDateEdit::QDateEdit;
    // A field chosen by the mouse is where the next slash moves on from.
    void fieldChosen() { movedOn_ = false; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        // Slash, dash and dot all count as the separator, whatever the display format uses.
        if (t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".")) {
            const int next = currentSectionIndex() + 1;
            // Typing "05" fills the day and Qt moves to the month, which sets movedOn_, so the
            // slash after it only clears the flag. After a lone "5" Qt stays in the day, and the
            // slash makes the move. In the last field there is nowhere to go.
            if (!movedOn_ && next < sectionCount()) {
                setCurrentSectionIndex(next);
                // The new field is selected whole, so the next digits replace it.
                setSelectedSection(currentSection());
            }
            movedOn_ = false;
            e->accept();
            return;
        }
        const Section before = currentSection();
        QDateEdit::keyPressEvent(e);
        // True only when this very key was a digit and the field changed under it; any other key
        // clears it, so an old move cannot swallow a later slash.
        movedOn_ = !t.isEmpty() && t.at(0).isDigit() && currentSection() != before;
    }
    void focusInEvent(QFocusEvent* e) override {
        movedOn_ = false;
        QDateEdit::focusInEvent(e);
    }

private:
    bool movedOn_ = false;
};

class DatePickerView : public ControlView {
public:
    DatePickerView(FormView& v, ui::DatePicker& c, QWidget* parent)
        : ControlView(v, c), c_(c), w_(new QWidget(parent)), edit_(new DateBox(w_)) {
        auto* lay = new QHBoxLayout(w_);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        // The tick box exists only if the model wants one when the view is made; box_ is null
        // otherwise, and later uses test it.
        if (c.checkBox) {
            box_ = new QCheckBox(w_);
            lay->addWidget(box_);
        }
        lay->addWidget(edit_, 1);
        // The calendar names months and days as the program's fixed forms do, whatever the
        // machine's language (its script may have no font here at all).
        edit_->setLocale(QLocale(QLocale::English, QLocale::India));
        edit_->setCalendarPopup(true);
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(edit_, &QDateEdit::dateChanged, &v.guard, [this](QDate d) {
            // The signal also comes when sync() sets the date, and that must not return to the
            // model as the user's choice.
            if (syncing() || !d.isValid()) return;
            act([&] { robot().setDate(c_, ui::DateTime{d.year(), d.month(), d.day()}); });
        });
        if (QCalendarWidget* cal = edit_->calendarWidget()) {
            // The calendar opens as a window of its own, so it is registered with the front end to
            // tie it to this binding. A view made only to render has no front end to tell.
            if (v.fe) v.fe->registerPopup(cal->window(), this);
        }
    }
    QWidget* widget() const override { return w_; }
    QWidget* focusTarget() const override { return edit_; }
    void sync() override {
        const QString fmt = c_.customFormat.empty() ? QStringLiteral("dd/MM/yyyy") : qs(c_.customFormat);
        // The format is replaced only when it differs, which leaves the field being edited alone
        // during ordinary syncs.
        if (edit_->displayFormat() != fmt) edit_->setDisplayFormat(fmt);
        const QDate lo(c_.minDate.year, c_.minDate.month, c_.minDate.day);
        const QDate hi(c_.maxDate.year, c_.maxDate.month, c_.maxDate.day);
        // The range is set before the date because Qt holds a date within the range in force at
        // that moment.
        if (edit_->minimumDate() != lo || edit_->maximumDate() != hi) edit_->setDateRange(lo, hi);
        // Without a value the box still shows the date the model keeps, only disabled.
        const ui::DateTime d = c_.value().value_or(c_.date());
        const QDate q(d.year, d.month, d.day);
        // A date that does not exist, such as one of all zeros, is skipped and the box goes on
        // showing the last one.
        if (q.isValid() && edit_->date() != q) edit_->setDate(q);
        edit_->setEnabled(!c_.checkBox || c_.value().has_value());
        if (box_) box_->setChecked(c_.value().has_value());
        syncCommon(w_);
    }
    // Editing the date's fields with the keyboard stays with the date box; leaving keys go to
    // the model.
    bool keepsKey(const QKeyEvent* e) const override {
        // A null event asks about input-method text, which the date box keeps.
        if (!e) return true;
        switch (e->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            // Function keys go to the model; digits, arrows and the other keys not listed above
            // stay with the date box.
            return (e->key() < Qt::Key_F1 || e->key() > Qt::Key_F35);
        }
    }
    bool mousePress(QObject* target, QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return true;
        bool arrived = false;
        act([&] {
            robot().focus(c_);
            arrived = c_.hasFocus();
        });
        if (box_ && target == box_) {
            act([&] {
                // The tick follows the model's value: a press clears a date that is set, and
                // otherwise puts back the date the model kept, or designDate when that is zero.
                // The box itself changes at the next sync.
                if (c_.value()) robot().clearDate(c_);
                else robot().setDate(c_, c_.date().isZero() ? ui::DatePicker::designDate : c_.date());
            });
            return true;
        }
        if (!arrived) return true;
        // The arrow opens the calendar. A press on the date itself puts the caret in the field
        // under it; Qt would take it for its step-down button (the two share a number).
        const QPoint p = edit_->mapFromGlobal(e->globalPosition().toPoint());
        // With a calendar popup the date box is drawn as an editable combo box, so the style is
        // asked about one of the same size and state to learn whether the press hit its arrow.
        QStyleOptionComboBox opt;
        opt.initFrom(edit_);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        if (edit_->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, p, edit_) == QStyle::SC_ComboBoxArrow)
            return false;
        // The line edit is a part inside Qt's date box, so it is looked up as a child and the
        // point is mapped into its coordinates.
        if (auto* line = edit_->findChild<QLineEdit*>()) {
            line->setCursorPosition(line->cursorPositionAt(line->mapFrom(edit_, p)));
            // The field under the click is selected, so that digits typed replace it.
            edit_->setSelectedSection(edit_->currentSection());
            // Otherwise a move made by the last digit typed before the click would swallow the
            // next slash.
            edit_->fieldChosen();
        }
        return true;
    }
    // The tick box acted on the press, so its release is swallowed; Qt would toggle it a second
    // time.
    bool mouseRelease(QObject* target, QMouseEvent*) override { return box_ && target == box_; }
    bool mouseDouble(QObject* t, QMouseEvent* e) override { return mousePress(t, e); }
    // The calendar closed.
    void popupClosed() override {
        act([&] {
            c_.fire(c_.CloseUp);
            c_.app().settle();
        });
    }

private:
    ui::DatePicker& c_;
    QWidget* w_;
    DateBox* edit_;
    QCheckBox* box_ = nullptr;
};

// ---------------------------------------------------------------- Grid

// Cell texts are read from the grid as the table paints them, so a grid of tens of thousands
// of rows costs only the rows on the screen. The shape is kept here and changes only at a
// reset, so that a paint between a change in the grid and the next sync never reads outside it.
class GridModel final : public QAbstractTableModel {
public:
    // The grid is held by reference and read at every paint, so it must live as long as this
    // model. The owner is also the parent that frees it.
    GridModel(const ui::Grid& g, QWidget* owner) : QAbstractTableModel(owner), g_(g), owner_(owner) {}
    struct Shape {
        // hr and hc are 1 when the grid's single fixed row or column is drawn as the table's
        // header. They are also the offset between the two numberings: grid row = table row + hr.
        int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0, hr = 0, hc = 0;
        bool operator==(const Shape&) const = default;
    };
    const Shape& shape() const { return s_; }
    void reshape(const Shape& s) {
        beginResetModel();
        s_ = s;
        endResetModel();
    }
    void cellsChanged(int firstRow, int lastRow) {  // grid rows, headings included
        // A change in grid row 0 concerns the header when there is one, and Qt hears of headers by
        // a separate signal.
        if (firstRow < s_.hr && s_.cols > s_.hc) emit headerDataChanged(Qt::Horizontal, 0, s_.cols - s_.hc - 1);
        // With hr 1, grid rows 0 to 5 become table rows 0 to 4. A change in the heading alone
        // gives 0 to -1, and the test below then stops.
        firstRow = std::max(firstRow, s_.hr) - s_.hr;
        lastRow -= s_.hr;
        if (firstRow > lastRow) return;
        if (s_.hc) emit headerDataChanged(Qt::Vertical, firstRow, lastRow);
        if (s_.cols > s_.hc) emit dataChanged(index(firstRow, 0), index(lastRow, s_.cols - s_.hc - 1));
    }
    // A table has no rows below a cell, so a valid parent gives 0. The lower limit covers a grid
    // without even its heading row.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : std::max(0, s_.rows - s_.hr); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : std::max(0, s_.cols - s_.hc); }
    QVariant data(const QModelIndex& i, int role) const override {
        const int r = i.row() + s_.hr, c = i.column() + s_.hc;
        // The grid may have shrunk since the last reshape, so the row and column are checked
        // against its present size; a cell that is gone reads as blank.
        if (!i.isValid() || r >= g_.rows() || c >= g_.cols()) return {};
        switch (role) {
        case Qt::DisplayRole: return qs(g_.textMatrix(r, c));
        case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlign(g_.colAlignment(c), g_.textMatrix(r, c)));
        case Qt::BackgroundRole:
            // Only fixed cells have a background of their own, the button colour of the owner's
            // current palette; all others take the table's.
            if (fixed(r, c)) return owner_->palette().button();
            return {};
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
        // The horizontal header shows grid row 0 and the vertical one grid column 0. With hr and
        // hc both 1, horizontal section 2 is the text at row 0, column 3.
        const int r = o == Qt::Horizontal ? 0 : section + s_.hr, c = o == Qt::Horizontal ? section + s_.hc : 0;
        if ((o == Qt::Horizontal ? s_.hr : s_.hc) && r < g_.rows() && c < g_.cols()) return qs(g_.textMatrix(r, c));
        return QAbstractTableModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        // A fixed cell stays enabled, so it is not painted as disabled, but it cannot be selected.
        if (fixed(i.row() + s_.hr, i.column() + s_.hc)) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    bool fixed(int r, int c) const { return r < s_.fixedRows || c < s_.fixedCols; }
    static Qt::Alignment cellAlign(int a, const std::string& t) {
        // Codes 0 to 8 run in threes: the code divided by 3 gives left, centre or right, and the
        // remainder gives top, middle or bottom. Code 5 is 1 remainder 2, so centre and bottom.
        switch (a) {
        case 0: return Qt::AlignLeft | Qt::AlignTop;
        case 1: return Qt::AlignLeft | Qt::AlignVCenter;
        case 2: return Qt::AlignLeft | Qt::AlignBottom;
        case 3: return Qt::AlignHCenter | Qt::AlignTop;
        case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
        case 5: return Qt::AlignHCenter | Qt::AlignBottom;
        case 6: return Qt::AlignRight | Qt::AlignTop;
        case 7: return Qt::AlignRight | Qt::AlignVCenter;
        case 8: return Qt::AlignRight | Qt::AlignBottom;
        default: {  // general: numbers right, text left
            const bool number = !t.empty() && regional::parseNumber(t).has_value();
            return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
        }
    }
    const ui::Grid& g_;
    QWidget* owner_;
    Shape s_;
};

// The table, with its cells' measuring opened to the binding's column fitting.
class GridTable final : public QTableView {
public:
    using QTableView::QTableView;
    int cellWidth(const QModelIndex& i) {
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        // The cell's hint does not include the grid line, which takes one pixel of the column when
        // it is shown.
        return itemDelegateForIndex(i)->sizeHint(opt, i).width() + (showGrid() ? 1 : 0);
    }
};

// A single fixed row or column becomes the table's header (so it stays put when the grid
// scrolls); more fixed rows or columns are grey cells.
class GridView : public ControlView {
public:
    GridView(FormView& v, ui::Grid& c, QWidget* parent)
        : ControlView(v, c), c_(c), w_(new GridTable(parent)), model_(new GridModel(c, w_)) {
        w_->setModel(model_);
        w_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w_->setSelectionMode(QAbstractItemView::SingleSelection);
        w_->setSelectionBehavior(QAbstractItemView::SelectItems);
        w_->setContextMenuPolicy(Qt::NoContextMenu);
        w_->setWordWrap(false);
        w_->horizontalHeader()->setHighlightSections(false);
        w_->verticalHeader()->setHighlightSections(false);
        // Qt would otherwise select whole rows or columns from the headings by itself.
        w_->horizontalHeader()->setSectionsClickable(false);
        w_->verticalHeader()->setSectionsClickable(false);
        // Headings read from their start, as the grid's fixed cells do; a long one is cut at its end.
        w_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        // The font and size go in first, because the row height, the visible rows and the fitted
        // widths below are measured from them.
        syncCommon(w_);
        const int rows = c_.rows(), cols = c_.cols();
        // Exactly one fixed row or column becomes a header. With two, hr stays 0 and both are
        // painted as grey cells that scroll with the rest.
        const int hr = c_.fixedRows() == 1 ? 1 : 0, hc = c_.fixedCols() == 1 ? 1 : 0;
        const GridModel::Shape shape{rows, cols, c_.fixedRows(), c_.fixedCols(), hr, hc};
        // The grid's shape changed, or a column's texts: the columns the window left are fitted again.
        const bool changed = shape != model_->shape();
        std::vector<char> colChanged(static_cast<size_t>(cols), 0);
        if (changed) {
            // What was seen under the old shape no longer fits the row and column numbers, so each
            // row counts as unread again.
            seen_.assign(static_cast<size_t>(rows), {});
            model_->reshape(shape);
        }
        w_->horizontalHeader()->setVisible(hr);
        w_->verticalHeader()->setVisible(hc);
        // At 96 dpi px(240) is 16, so a font 19 pixels high gives rows of 23, and a small font
        // gives 16.
        const int rowHeight = std::max(px(240), w_->fontMetrics().height() + 4);
        w_->verticalHeader()->setDefaultSectionSize(rowHeight);
        w_->verticalHeader()->setMinimumSectionSize(rowHeight);
        bool alignChanged = false;
        align_.resize(static_cast<size_t>(cols), -1);
        // std::exchange stores the new setting and returns the old one in a single step. The loop
        // runs to its end even after a difference, because each column's setting has to be stored.
        for (int col = 0; col < cols; ++col)
            if (std::exchange(align_[static_cast<size_t>(col)], c_.colAlignment(col)) != c_.colAlignment(col))
                alignChanged = true;
        // The texts last seen of the rows that matter: the heading and first rows (they size the
        // columns) and the rows on the screen (a change there is painted). Rows elsewhere are read
        // afresh when they come into view.
        int first = std::max(0, w_->rowAt(0));
        int last = w_->rowAt(w_->viewport()->height());
        // A table that ends above the bottom edge also gives -1, and one not yet shown has no
        // useful height. Both take a fixed number of rows, cut to the grid's last row below.
        if (last < 0 || !w_->isVisible()) last = first + kFitRows;
        // From table rows to grid rows: with a header, table rows 200 to 230 are grid rows 201 to
        // 231.
        first += hr;
        last = std::min(rows - 1, last + hr);
        const int fitEnd = std::min(rows, hr + kFitRows);
        // The range starts out empty, with lo above hi, so nothing is reported unless a row widens
        // it.
        int lo = rows, hi = -1;
        auto look = [&](int r, bool fitting) {
            auto& line = seen_[static_cast<size_t>(r)];
            // An empty entry means the row was not read before; then all its cells count as
            // changed, even blank ones.
            const bool known = !line.empty();
            line.resize(static_cast<size_t>(cols));
            bool rowChanged = false;
            for (int col = 0; col < cols; ++col) {
                std::string t = c_.textMatrix(r, col);
                auto& was = line[static_cast<size_t>(col)];
                if (known && was == t) continue;
                was = std::move(t);
                rowChanged = true;
                // Only the rows used for measuring can ask for a new fit; a longer text further
                // down does not widen its column.
                if (fitting) colChanged[static_cast<size_t>(col)] = 1;
            }
            // After a reshape the model was reset and Qt reads it all anyway, so no single rows
            // are reported.
            if (rowChanged && !changed) {
                lo = std::min(lo, r);
                hi = std::max(hi, r);
            }
        };
        for (int r = 0; r < fitEnd; ++r) look(r, true);
        // This starts behind the rows read just above, so no row is read twice when the table is
        // scrolled to the top.
        for (int r = std::max(first, fitEnd); r <= last; ++r) look(r, false);
        if (!changed && alignChanged) {
            // A column's alignment touches each of its cells, including rows not looked at here,
            // so the whole grid is reported.
            lo = 0;
            hi = rows - 1;
        }
        if (lo <= hi) model_->cellsChanged(lo, hi);
        widths_.resize(static_cast<size_t>(cols), kUnseen);
        for (int col = 0; col < cols; ++col) {
            // A width the window set is kept as it stands; any other column is fitted to its
            // heading and first rows, again only when its texts or its width setting changed.
            const int set = c_.colWidth(col);
            // A negative setting means the width is left to the table. Going from a set width of
            // 1200 to -1 differs from the remembered setting and so causes a fit even when the
            // texts stayed the same.
            const bool fit = set < 0 && (changed || colChanged[static_cast<size_t>(col)] ||
                                         widths_[static_cast<size_t>(col)] != set);
            widths_[static_cast<size_t>(col)] = set;
            // A fitted column with nothing new keeps the width it has and is not measured again.
            if (set < 0 && !fit) continue;
            // The grid's first column is the vertical header here and not a table column, so its
            // width is set on the header.
            if (col < hc) {
                const int w = set >= 0 ? px(set) : headerFit();
                if (w_->verticalHeader()->width() != w) w_->verticalHeader()->setFixedWidth(w);
            } else {
                const int w = set >= 0 ? px(set) : columnFit(col - hc);
                if (w_->columnWidth(col - hc) != w) w_->setColumnWidth(col - hc, w);
            }
        }
        const int r = c_.row() - hr, col = c_.col() - hc;
        const QModelIndex current = w_->currentIndex();
        // When the model's current cell lies in a heading, its table row or column is negative and
        // the table keeps the current cell it has.
        if (r >= 0 && col >= 0 && r < model_->rowCount({}) && col < model_->columnCount({}) &&
            (current.row() != r || current.column() != col))
            w_->setCurrentIndex(model_->index(r, col));
    }
    bool mousePress(QObject* target, QMouseEvent* e) override {
        if (target != w_->viewport()) {
            if (target == w_->horizontalHeader()->viewport() || target == w_->verticalHeader()->viewport() ||
                target == w_->horizontalHeader() || target == w_->verticalHeader() || target == w_) {
                // A press on a heading or on the table's own frame picks no cell and only moves
                // the focus.
                act([&] { robot().focus(c_); });
                return true;
            }
            return false;  // scroll bars scroll
        }
        if (e->button() != Qt::LeftButton) return true;
        const QModelIndex i = w_->indexAt(e->position().toPoint());
        // The offsets turn the table's cell back into the grid's, so with one fixed row and one
        // fixed column table cell 0,0 is grid cell 1,1.
        const int hr = model_->shape().hr, hc = model_->shape().hc;
        act([&] {
            if (i.isValid()) robot().clickCell(c_, i.row() + hr, i.column() + hc);
            else robot().focus(c_);
        });
        return true;
    }
    // Scroll bars saw the press and need the release to end a drag; everything else is swallowed.
    bool mouseRelease(QObject* target, QMouseEvent*) override { return target != w_->horizontalScrollBar() && target != w_->verticalScrollBar(); }
    bool mouseMove(QObject* target, QMouseEvent*) override { return target == w_->viewport(); }
    bool mouseDouble(QObject* target, QMouseEvent* e) override {
        if (target != w_->viewport()) return false;
        return ControlView::mouseDouble(target, e);
    }

private:
    static constexpr int kFitRows = 100;     // rows measured when fitting a column
    // This is 288 pixels at 96 dpi, at 15 twips a pixel.
    static constexpr int kMaxFit = 4320;     // twips: a fitted column grows no wider than this
    static constexpr int kUnseen = -2;       // no width setting seen yet for the column
    // The header column's width for its heading rows' texts (the first kFitRows of them).
    int headerFit() const {
        const QHeaderView* h = w_->verticalHeader();
        const QFontMetrics fm = h->fontMetrics();
        const int hr = model_->shape().hr;
        int w = 0;
        // Counting starts behind the heading row, whose cell in this column is the corner and not
        // part of the vertical header.
        for (int r = hr, end = std::min(c_.rows(), hr + kFitRows); r < end; ++r)
            w = std::max(w, fm.horizontalAdvance(qs(c_.textMatrix(r, 0))));
        // A widest text of 50 with a header margin of 4 gives 50 + 8 + 2 = 60 pixels.
        w += 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
        return std::clamp(w, h->minimumSectionSize(), px(kMaxFit));
    }
    // A table column's width for its heading and first kFitRows cells, as Qt measures them.
    int columnFit(int column) const {
        // A hidden header must not widen the column, so its section hint counts only while it is
        // in use.
        int w = w_->horizontalHeader()->isHidden() ? 0 : w_->horizontalHeader()->sectionSizeHint(column);
        for (int r = 0, end = std::min(model_->rowCount({}), kFitRows); r < end; ++r)
            w = std::max(w, w_->cellWidth(model_->index(r, column)));
        return std::min(w, px(kMaxFit));
    }
    ui::Grid& c_;
    GridTable* w_;
    GridModel* model_;
    std::vector<std::vector<std::string>> seen_;  // by grid row; empty: not read yet
    std::vector<int> align_;
    std::vector<int> widths_;  // each column's width setting when it was last sized
};

// ---------------------------------------------------------------- StatusBar

// Panels side by side at their widths; date and time follow the application's clock, CAPS and
// NUM are greyed while their lock is off. On the main window it sits in the frame's status bar.
class StatusBarView : public ControlView {
public:
    StatusBarView(FormView& v, ui::StatusBar& c, QWidget* parent) : ControlView(v, c), c_(c) {
        // Only the frame window has a main window to ask. There w_ and host_ are the same widget
        // and Qt places it; elsewhere the binding makes a plain widget and lays it out itself.
        if (v.main) {
            host_ = v.main->statusBar();
            host_->setSizeGripEnabled(true);
            w_ = host_;
        } else {
            w_ = new QWidget(parent);
        }
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        const int n = static_cast<int>(c_.panels.size());
        while (static_cast<int>(panels_.size()) < n) {
            auto* l = new QLabel(w_);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setTextFormat(Qt::PlainText);
            l->setContentsMargins(3, 0, 3, 0);
            // The main window's status bar arranges its labels in the order they are added, so
            // panels are added and removed only at the end.
            if (host_) host_->addWidget(l);
            panels_.push_back(l);
        }
        while (static_cast<int>(panels_.size()) > n) {
            // Deleting a label also takes it out of its parent widget, so nothing further has to
            // be undone.
            delete panels_.back();
            panels_.pop_back();
        }
        if (host_) {
            // On the main window syncCommon is not called, since it would set a position that the
            // window's layout decides; the font and the visibility are therefore synced here.
            if (!sameFont(c_.font, font_) || !init_) {
                applyFont(host_, c_.font);
                font_ = c_.font;
            }
            host_->setVisible(c_.visible);
        } else {
            QWidget* p = w_->parentWidget();
            // A bar without a height of its own takes the font's height plus 8, so a font 16
            // pixels high gives 24.
            const int h = c_.height > 0 ? px(c_.height) : w_->fontMetrics().height() + 8;
            syncCommon(w_, QSize(p ? p->width() : px(c_.width), h));
            // syncCommon may just have put the bar at the model's left and top, so the move has to
            // follow it.
            if (p) w_->move(0, p->height() - h);  // aligned to the bottom of its window
        }
        int x = 0;
        for (int i = 0; i < n; ++i) {
            QLabel* l = panels_[static_cast<size_t>(i)];
            const int w = px(c_.panels[static_cast<size_t>(i)].width);
            if (l->width() != w) l->setFixedWidth(w);
            // Without a host the panels stand side by side by the running sum: widths of 80 and 50
            // put the third at 130.
            if (!host_) l->setGeometry(x, 0, w, w_->height());
            x += w;
        }
        tick();
        init_ = true;
    }
    void tick() override {
        for (int i = 0; i < static_cast<int>(panels_.size()); ++i) {
            QLabel* l = panels_[static_cast<size_t>(i)];
            const auto style = c_.panels[static_cast<size_t>(i)].style;
            // Panels are numbered from 1 in the model but from 0 in the vectors.
            const QString t = qs(c_.panelText(i + 1));
            if (l->text() != t) l->setText(t);
            // Only the two lock-key panels can be greyed; all other kinds stay enabled.
            const bool on = style == ui::PanelStyle::Caps  ? capsLockOn()
                            : style == ui::PanelStyle::Num ? numLockOn()
                                                           : true;
            if (l->isEnabled() != on) l->setEnabled(on);
            l->setAlignment(style == ui::PanelStyle::Text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
    }

private:
    ui::StatusBar& c_;
    QWidget* w_ = nullptr;
    QStatusBar* host_ = nullptr;
    std::vector<QLabel*> panels_;
    ui::Font font_;
    bool init_ = false;
};

// ---------------------------------------------------------------- ProgressBar, Timer

class ProgressBarView : public ControlView {
public:
    ProgressBarView(FormView& v, ui::ProgressBar& c, QWidget* parent)
        : ControlView(v, c), c_(c), w_(new QProgressBar(parent)) {
        w_->setTextVisible(false);
        // Qt's bar counts in whole numbers, so the model's range, which may be fractional, is
        // mapped onto a fixed thousand steps.
        w_->setRange(0, 1000);
    }
    QWidget* widget() const override { return w_; }
    void sync() override {
        const double span = c_.max - c_.min;
        // A value of 3 between 0 and 8 gives 0.375 of the span and so step 375; the added half
        // rounds to the nearest step. An empty or reversed range shows an empty bar and avoids a
        // division by zero.
        const int v = span > 0 ? static_cast<int>((c_.value() - c_.min) / span * 1000 + 0.5) : 0;
        if (w_->value() != v) w_->setValue(v);
        syncCommon(w_);
    }

private:
    ui::ProgressBar& c_;
    QProgressBar* w_;
};

// The binding for controls that show nothing. widget() is null here, so callers must test it
// before using the result.
class FacelessView : public ControlView {
public:
    using ControlView::ControlView;
    QWidget* widget() const override { return nullptr; }
    void sync() override {}
};

}  // namespace

std::unique_ptr<ControlView> makeControlView(FormView& v, ui::Control& c, QWidget* parent) {
    using K = ui::Kind;
    // The casts are unchecked and rely on kind() naming the control's real class, so a new kind
    // needs both its class and its case here.
    switch (c.kind()) {
    case K::Label: return std::make_unique<LabelView>(v, static_cast<ui::Label&>(c), parent);
    case K::TextBox: return std::make_unique<TextBoxView>(v, static_cast<ui::TextBox&>(c), parent);
    case K::ComboBox: return std::make_unique<ComboBoxView>(v, static_cast<ui::ComboBox&>(c), parent);
    case K::ListBox: return std::make_unique<ListBoxView>(v, static_cast<ui::ListBox&>(c), parent);
    case K::CheckBox: return std::make_unique<CheckBoxView>(v, static_cast<ui::CheckBox&>(c), parent);
    case K::OptionButton: return std::make_unique<OptionButtonView>(v, static_cast<ui::OptionButton&>(c), parent);
    case K::CommandButton: return std::make_unique<CommandButtonView>(v, static_cast<ui::CommandButton&>(c), parent);
    case K::Frame: return std::make_unique<FrameView>(v, static_cast<ui::Frame&>(c), parent);
    case K::TabControl: return std::make_unique<TabControlView>(v, static_cast<ui::TabControl&>(c), parent);
    case K::DatePicker: return std::make_unique<DatePickerView>(v, static_cast<ui::DatePicker&>(c), parent);
    case K::Grid: return std::make_unique<GridView>(v, static_cast<ui::Grid&>(c), parent);
    case K::StatusBar: return std::make_unique<StatusBarView>(v, static_cast<ui::StatusBar&>(c), parent);
    case K::ProgressBar: return std::make_unique<ProgressBarView>(v, static_cast<ui::ProgressBar&>(c), parent);
    case K::DriveList: return std::make_unique<DriveListView>(v, static_cast<ui::DriveList&>(c), parent);
    case K::DirList: return std::make_unique<DirListView>(v, static_cast<ui::DirList&>(c), parent);
    case K::Picture: return std::make_unique<PictureView>(v, static_cast<ui::Picture&>(c), parent);
    case K::Timer: return std::make_unique<FacelessView>(v, c);
    }
    // Reached only for a kind without a case above; such a control gets a binding but shows
    // nothing.
    return std::make_unique<FacelessView>(v, c);
}

}  // namespace velk::qt::detail
