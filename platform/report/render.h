// The renderer: a layout over a command's result, paginated into a page model of positioned
// texts and lines (page twips from the paper's top left corner) that the preview paints, tests
// read and golden files hold as plain text.
//
// Paper is A4. A layout whose width and two margins exceed the portrait width (11906 twips)
// prints landscape at full size, the others portrait; nothing is scaled. Section4 opens the
// first page, Section2 heads and Section3 closes every page, Section5 follows the last row.
// A plain result prints Section1 once per row; a grouped one prints, per parent row, Section6,
// Section1 once per child row and Section7. A band that does not fit the rest of the page goes
// on the next one: whole when it is kept together, else the controls below the cut move over.
// Texts: a label's caption, a field's value (dates dd/mm/yyyy, numbers as their ordinary text,
// Null as nothing, which prints no item), a function's sum over every row of its data member.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/report/datenv.h"
#include "platform/report/layout.h"

namespace velk::report {

constexpr int kA4Short = 11906, kA4Long = 16838;  // twips

// One copy per process of a value that many items repeat (a report's few fonts, the names of
// its controls), referred to by its address: a long preview holds millions of items. Values are
// never dropped; there are only as many as the layouts have.
template <class T>
class Interned {
public:
    Interned() : p_(&empty()) {}
    Interned(const T& v) : p_(&intern(v)) {}
    template <class... A>
        requires(sizeof...(A) > 1)
    Interned(A&&... a) : Interned(T(std::forward<A>(a)...)) {}

    const T& operator*() const { return *p_; }
    const T* operator->() const { return p_; }
    operator const T&() const { return *p_; }
    bool operator==(const Interned& o) const { return p_ == o.p_ || *p_ == *o.p_; }
    bool operator==(const T& v) const { return *p_ == v; }

private:
    static const T& intern(const T& v) {
        static std::mutex lock;
        static std::deque<T> pool;  // addresses stay put as it grows
        std::lock_guard guard(lock);
        for (const T& x : pool)
            if (x == v) return x;
        return pool.emplace_back(v);
    }
    static const T& empty() {
        static const T& e = intern(T{});
        return e;
    }
    const T* p_;
};

struct Item {
    enum Kind : unsigned char { Text, Line };
    Kind kind = Text;
    bool centre = false;     // else left-aligned
    int left = 0, top = 0, width = 0, height = 0;
    int lineStyle = 0;       // 3: dotted
    std::string text;        // the whole text; the painter wraps it in the box and clips the rest
    Interned<Font> font;     // the layout's font name; the painter maps it to an installed font
    Interned<std::string> control;  // the layout control it came from
};

struct Page {
    std::vector<Item> items;  // in print order
};

class Document {
public:
    std::string name;     // the layout's name
    std::string caption;  // the preview window's caption
    bool landscape = false;
    int pageWidth = kA4Short, pageHeight = kA4Long;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    std::vector<std::string> texts(int page) const;  // 0-based page: its texts in order
    bool contains(std::string_view text) const;      // on any page, as a whole item
    int pageOf(std::string_view text) const;         // 1-based first page holding it; 0 none
    int count(std::string_view text) const;          // items with exactly this text, all pages
    // One line per item in page order:
    //   page left,top widthxheight font/size/weight left|centre text     (texts)
    //   page left,top widthxheight line solid|dotted                     (lines)
    std::string toText() const;
};

Document render(const Layout& layout, const Result& result);

}  // namespace velk::report
