/*
 * Builds page layouts as plain data and finds their parts by name or kind. The label, field, sum
 * and line builders each make a control of their kind and pass it to place, which sets its
 * position and appends it in call order. Look-ups return the first match, and adding does not
 * check for duplicate names, so a later namesake stays hidden behind the earlier one.
 */
#include "platform/report/layout.h"

#include <algorithm>
#include <stdexcept>

namespace velk::report {

namespace {

// Comparing lengths first also keeps std::equal from reading past the end of `b`.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto f = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return f(x) == f(y);
           });
}

ReportControl make(std::string name, ControlKind kind) {
    ReportControl c;
    c.name = std::move(name);
    c.kind = kind;
    return c;
}

// The reference points into the section's vector and may dangle once another control is added
// there, so finish styling a control before adding the next.
ReportControl& place(Section& s, ReportControl c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    s.controls.push_back(std::move(c));
    return s.controls.back();
}

}  // namespace

ReportControl& Section::label(std::string n, std::string caption, int l, int t, int w, int h,
                              std::optional<Font> font) {
    ReportControl c = make(std::move(n), ControlKind::Label);
    c.caption = std::move(caption);
    c.font = std::move(font);
    return place(*this, std::move(c), l, t, w, h);
}

ReportControl& Section::field(std::string n, std::string dataField, int l, int t, int w, int h,
                              std::optional<Font> font) {
    ReportControl c = make(std::move(n), ControlKind::TextBox);
    c.dataField = std::move(dataField);
    c.font = std::move(font);
    return place(*this, std::move(c), l, t, w, h);
}

ReportControl& Section::sum(std::string n, std::string dataField, int l, int t, int w, int h,
                            std::optional<Font> font) {
    ReportControl c = make(std::move(n), ControlKind::Function);
    c.dataField = std::move(dataField);
    c.font = std::move(font);
    return place(*this, std::move(c), l, t, w, h);
}

ReportControl& Section::line(std::string n, int l, int t, int w, int h) {
    return place(*this, make(std::move(n), ControlKind::Line), l, t, w, h);
}

// For a control that must exist; find gives nullptr instead of throwing. The reference is likewise
// good only until the section gains another control.
ReportControl& Section::control(std::string_view n) {
    for (auto& c : controls)
        if (iequals(c.name, n)) return c;
    throw std::out_of_range("Section " + name + " has no control " + std::string(n));
}

const ReportControl* Section::find(std::string_view n) const {
    for (const auto& c : controls)
        if (iequals(c.name, n)) return &c;
    return nullptr;
}

Layout::Layout(std::string n, std::string cap, std::string member, int w, int lm, int rm, int tm,
               int bm)
    : name(std::move(n)), caption(std::move(cap)), dataMember(std::move(member)), width(w),
      leftMargin(lm), rightMargin(rm), topMargin(tm), bottomMargin(bm) {}

Section& Layout::add(std::string n, SectionKind kind, int height, bool keepTogether) {
    sections.push_back(Section{std::move(n), kind, height, keepTogether, {}});
    return sections.back();
}

Section& Layout::section(std::string_view n) {
    for (auto& s : sections)
        if (iequals(s.name, n)) return s;
    throw std::out_of_range("Layout " + name + " has no section " + std::string(n));
}

// Several sections may share a kind, and the first added is returned; grouped() needs only to know
// whether one exists.
const Section* Layout::find(SectionKind kind) const {
    for (const auto& s : sections)
        if (s.kind == kind) return &s;
    return nullptr;
}

// Throws std::out_of_range when Section2 or the named control is missing. The control's kind is
// not checked.
void Layout::setCaption(std::string_view label, std::string caption) {
    section("Section2").control(label).caption = std::move(caption);
}

}  // namespace velk::report
