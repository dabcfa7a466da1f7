#include "platform/report/render.h"

#include <algorithm>
#include <unordered_map>

#include "platform/regional/regional.h"

namespace velk::report {

namespace {

struct Renderer {
    const Layout& layout;
    const Result& result;
    Document doc;
    int y = 0;              // where the next band starts on the current page
    int bodyStart = 0;      // below the current page's header
    int footerTop = 0;      // where the page footer starts
    const Section* pageHeader = nullptr;
    const Section* pageFooter = nullptr;

    // The row a band's fields read: a result and a row of it (none for the report sections).
    struct RowRef {
        const Result* rows = nullptr;
        size_t row = 0;
    };
    RowRef lastRow;  // the page header and footer show the row last printed

    // What every item of a control shares, found once per control rather than once per item.
    struct Look {
        Interned<Font> font;
        Interned<std::string> control;
    };
    std::unordered_map<const Section*, std::vector<Look>> looks;

    const std::vector<Look>& looksOf(const Section* s) {
        auto [at, made] = looks.try_emplace(s);
        if (made)
            for (const auto& c : s->controls)
                at->second.push_back({c.font ? *c.font : layout.defaultFont, c.name});
        return at->second;
    }

    Renderer(const Layout& l, const Result& r) : layout(l), result(r) {
        doc.name = l.name;
        doc.caption = l.caption;
        doc.landscape = l.width + l.leftMargin + l.rightMargin > kA4Short;
        doc.pageWidth = doc.landscape ? kA4Long : kA4Short;
        doc.pageHeight = doc.landscape ? kA4Short : kA4Long;
        pageHeader = l.find(PageHeader);
        pageFooter = l.find(PageFooter);
        footerTop = doc.pageHeight - l.bottomMargin - (pageFooter ? pageFooter->height : 0);
    }

    double sumOf(const ReportControl& c) const {
        const bool overChildren = result.grouped() &&
                                  (result.column(c.dataField) < 0 ||
                                   (!c.dataMember.empty() && c.dataMember != layout.dataMember));
        double total = 0;
        auto add = [&](const Result& r) {
            const int col = r.column(c.dataField);
            if (col < 0) return;
            for (const auto& row : r.rows)
                if (!row[col].isNull()) total += row[col].toDouble();
        };
        if (overChildren)
            for (const auto& kid : result.children) add(*kid);
        else
            add(result);
        return total;
    }

    std::string textOf(const ReportControl& c, RowRef at) const {
        switch (c.kind) {
        case ControlKind::Label: return c.caption;
        case ControlKind::TextBox:
            return at.rows ? at.rows->value(at.row, c.dataField).text() : std::string();
        case ControlKind::Function: return regional::numberText(sumOf(c));
        case ControlKind::Line: break;
        }
        return {};
    }

    // Places one control of a band whose top is at `top` on page `page`.
    void put(size_t page, const ReportControl& c, int top, RowRef at, const Look& look) {
        Item it;
        it.left = layout.leftMargin + c.left;
        it.top = top + c.top;
        it.width = c.width;
        it.height = c.height;
        it.control = look.control;
        if (c.kind == ControlKind::Line) {
            it.kind = Item::Line;
            it.lineStyle = c.lineStyle;
        } else {
            it.text = textOf(c, at);
            if (it.text.empty()) return;
            it.font = look.font;
            it.centre = c.centre;
        }
        doc.pages[page].items.push_back(std::move(it));
    }

    void band(const Section* s, RowRef at, size_t page, int top) {
        const auto& l = looksOf(s);
        for (size_t i = 0; i < s->controls.size(); ++i) put(page, s->controls[i], top, at, l[i]);
    }

    void closePage() {
        if (pageFooter) band(pageFooter, lastRow, doc.pages.size() - 1, footerTop);
        auto& items = doc.pages.back().items;
        if (items.capacity() > items.size()) items.shrink_to_fit();  // held while the preview is open
    }

    void openPage() {
        const size_t last = doc.pages.empty() ? 0 : doc.pages.back().items.size();
        doc.pages.emplace_back();
        doc.pages.back().items.reserve(last);  // pages of a report are much alike
        y = layout.topMargin;
        if (doc.pages.size() == 1)
            if (const Section* rh = layout.find(ReportHeader)) {
                band(rh, {}, 0, y);
                y += rh->height;
            }
        if (pageHeader) {
            band(pageHeader, lastRow, doc.pages.size() - 1, y);
            y += pageHeader->height;
        }
        bodyStart = y;
    }

    void newPage() {
        closePage();
        openPage();
    }

    // A body band: on this page when it fits; else kept whole on the next page, or cut.
    void print(const Section* s, RowRef at) {
        if (!s) return;
        if (at.rows) lastRow = at;
        const int h = s->height;
        if (y + h <= footerTop) {
            band(s, at, doc.pages.size() - 1, y);
            y += h;
            return;
        }
        if (s->keepTogether) {
            // Taller than a page: it starts on a page of its own and what overflows is lost.
            if (y != bodyStart) newPage();
            band(s, at, doc.pages.size() - 1, y);
            y += h;
            return;
        }
        const int cut = footerTop - y;
        const size_t first = doc.pages.size() - 1;
        const int firstTop = y;
        const auto& l = looksOf(s);
        std::vector<const ReportControl*> later;
        for (size_t i = 0; i < s->controls.size(); ++i) {
            const ReportControl& c = s->controls[i];
            if (c.top + c.height <= cut) put(first, c, firstTop, at, l[i]);
            else later.push_back(&c);
        }
        // The texts that go on keep their places relative to each other: one that crosses the
        // cut starts the next page and those below keep their distance from it. A rule that
        // crosses the cut starts the page too.
        int shift = cut;
        for (const ReportControl* c : later)
            if (c->kind != ControlKind::Line) shift = std::min(shift, c->top);
        newPage();
        for (const ReportControl* c : later) {
            ReportControl moved = *c;
            moved.top = std::max(0, c->top - shift);
            put(doc.pages.size() - 1, moved, y, at, l[c - s->controls.data()]);
        }
        y += std::max(0, h - shift);
    }

    Document run() {
        openPage();
        const Section* detail = layout.find(Detail);
        if (result.grouped()) {
            const Section* gh = layout.find(GroupHeader);
            const Section* gf = layout.find(GroupFooter);
            for (size_t g = 0; g < result.rows.size(); ++g) {
                print(gh, {&result, g});
                const Result& kids = *result.children[g];
                for (size_t r = 0; r < kids.rows.size(); ++r) print(detail, {&kids, r});
                print(gf, {&result, g});
            }
        } else {
            for (size_t r = 0; r < result.rows.size(); ++r) print(detail, {&result, r});
        }
        if (const Section* rf = layout.find(ReportFooter)) print(rf, {});
        closePage();
        return std::move(doc);
    }
};

std::string number(double v) { return regional::numberText(v); }

}  // namespace

std::vector<std::string> Document::texts(int page) const {
    std::vector<std::string> out;
    if (page < 0 || page >= pageCount()) return out;
    for (const auto& it : pages[page].items)
        if (it.kind == Item::Text) out.push_back(it.text);
    return out;
}

int Document::pageOf(std::string_view text) const {
    for (int p = 0; p < pageCount(); ++p)
        for (const auto& it : pages[p].items)
            if (it.kind == Item::Text && it.text == text) return p + 1;
    return 0;
}

bool Document::contains(std::string_view text) const { return pageOf(text) != 0; }

int Document::count(std::string_view text) const {
    int n = 0;
    for (const auto& p : pages)
        for (const auto& it : p.items)
            if (it.kind == Item::Text && it.text == text) ++n;
    return n;
}

std::string Document::toText() const {
    std::string out;
    for (int p = 0; p < pageCount(); ++p)
        for (const auto& it : pages[p].items) {
            out += std::to_string(p + 1) + " " + std::to_string(it.left) + "," +
                   std::to_string(it.top) + " " + std::to_string(it.width) + "x" +
                   std::to_string(it.height) + " ";
            if (it.kind == Item::Line) {
                out += it.lineStyle == 3 ? "line dotted" : "line solid";
            } else {
                out += it.font->name + "/" + number(it.font->size) + "/" +
                       std::to_string(it.font->weight) + (it.centre ? " centre " : " left ") +
                       it.text;
            }
            out += "\n";
        }
    return out;
}

Document render(const Layout& layout, const Result& result) { return Renderer(layout, result).run(); }

}  // namespace velk::report
