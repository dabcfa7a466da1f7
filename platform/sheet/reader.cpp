// Reading back the workbooks written here: the zip container (stored or deflated members) and
// the few XML parts that hold the cells and the title. Not a general spreadsheet reader.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/os/os.h"
#include "platform/sheet/sheet.h"

namespace velk::sheet {

namespace {

using Bytes = std::string;

// Reads n bytes (at most 4) as a little-endian number, so 50 4B 05 06 gives 0x06054b50. The zip
// header fields are all read through here, which makes a truncated file throw instead of reading
// past the end.
uint32_t le(const Bytes& b, size_t at, int n) {
    if (at + n > b.size()) throw Error("the workbook file is cut short");
    uint32_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
    // overwrite the higher bits.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::map<std::string, Bytes> unzip(const Bytes& zip) {
    // End of central directory: the last signature 0x06054b50.
    if (zip.size() < 22) throw Error("not a workbook (no zip directory)");
    size_t eocd = std::string::npos;
    // The end record is 22 bytes plus a comment of up to 65535, so the search runs backwards from
    // the last place it can start. The loop has no condition because i is unsigned: it must stop
    // at 0 before --i wraps.
    for (size_t i = zip.size() - 22;; --i) {
        if (le(zip, i, 4) == 0x06054b50) { eocd = i; break; }
        if (i == 0 || zip.size() - i > 22 + 65535) break;
    }
    if (eocd == std::string::npos) throw Error("not a workbook (no zip directory)");
    const uint32_t count = le(zip, eocd + 10, 2);
    size_t at = le(zip, eocd + 16, 4);
    std::map<std::string, Bytes> out;
    // Members are found through the central directory, whose entries have 46 fixed bytes followed
    // by name, extra field and comment. If two entries share a name, the later one replaces the
    // earlier.
    for (uint32_t n = 0; n < count; ++n) {
        if (le(zip, at, 4) != 0x02014b50) throw Error("not a workbook (bad zip directory)");
        const uint32_t method = le(zip, at + 10, 2);
        const uint32_t csize = le(zip, at + 20, 4), usize = le(zip, at + 24, 4);
        const uint32_t nameLen = le(zip, at + 28, 2), extraLen = le(zip, at + 30, 2),
                       commentLen = le(zip, at + 32, 2);
        const uint32_t local = le(zip, at + 42, 4);
        if (at + 46 + nameLen > zip.size()) throw Error("the workbook file is cut short");
        const std::string name = zip.substr(at + 46, nameLen);
        at += 46 + nameLen + extraLen + commentLen;

        if (le(zip, local, 4) != 0x04034b50) throw Error("not a workbook (bad zip member)");
        // The local header repeats the name and extra field with lengths of its own, and the extra
        // field may differ from the directory's, so both lengths are read again here.
        const size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        if (data + csize > zip.size()) throw Error("the workbook file is cut short");
        if (method == 0) {
            out[name] = zip.substr(data, csize);
        } else if (method == 8) {
            Bytes plain(usize, '\0');
            z_stream zs{};
            // Negative window bits select raw deflate: zip members carry no zlib header or
            // checksum trailer.
            if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw Error("cannot inflate");
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            zs.avail_in = csize;
            zs.next_out = reinterpret_cast<Bytef*>(plain.data());
            zs.avail_out = usize;
            // One call with Z_FINISH is enough, since the whole input and an output buffer of the
            // declared size are already in place.
            const int rc = inflate(&zs, Z_FINISH);
            inflateEnd(&zs);
            // Checked after inflateEnd so that the zlib state is released even when this throws. A
            // stream that ends early or yields another size than declared is rejected.
            if (rc != Z_STREAM_END || zs.total_out != usize)
                throw Error("not a workbook (damaged member " + name + ")");
            out[name] = std::move(plain);
        } else {
            throw Error("not a workbook (unknown compression in " + name + ")");
        }
    }
    return out;
}

// Decodes in a single pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<".
std::string unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') { out += s[i]; continue; }
        const size_t semi = s.find(';', i);
        // An ampersand with no semicolon after it is kept as plain text.
        if (semi == std::string_view::npos) { out += s[i]; continue; }
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "amp") out += '&';
        else if (ent == "lt") out += '<';
        else if (ent == "gt") out += '>';
        else if (ent == "quot") out += '"';
        else if (ent == "apos") out += '\'';
        else if (!ent.empty() && ent[0] == '#') {
            // Handles both forms: "&#x41;" is parsed as hexadecimal 41 and "&#65;" as decimal 65,
            // both giving "A".
            unsigned long cp = ent.size() > 1 && ent[1] == 'x'
                                   ? std::stoul(std::string(ent.substr(2)), nullptr, 16)
                                   : std::stoul(std::string(ent.substr(1)));
            // Writes the code point as UTF-8 in one to four bytes. For example, 233 (0xE9) takes
            // the second branch and becomes C3 A9.
            if (cp < 0x80) out += char(cp);
            else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
            else if (cp < 0x10000) { out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
            else { out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F)); }
        } else {
            // An unknown entity is copied through whole, with its ampersand and semicolon.
            out.append(s.substr(i, semi - i + 1));
        }
        i = semi;
    }
    return out;
}

// Every <tag ...>content</tag> (or <tag/>) in `xml`, as (attributes, content).
std::vector<std::pair<std::string, std::string>> elements(std::string_view xml, std::string_view tag) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    for (size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at)) {
        const size_t after = at + open.size();
        // The search matches prefixes, so looking for "c" also stops at "<cols>"; the character
        // after the name tells them apart.
        if (after >= xml.size() || (xml[after] != ' ' && xml[after] != '>' && xml[after] != '/')) {
            at = after;
            continue;
        }
        const size_t gt = xml.find('>', after);
        if (gt == std::string_view::npos) break;
        std::string attrs(xml.substr(after, gt - after));
        // In a self-closing tag the slash ends up as the last character of the attribute text, and
        // must be dropped from it.
        if (!attrs.empty() && attrs.back() == '/') {
            attrs.pop_back();
            out.emplace_back(attrs, "");
            at = gt + 1;
            continue;
        }
        // Takes the first closing tag, so this suits elements that do not contain another of the
        // same name. If none is found, the elements gathered so far are returned.
        const size_t end = xml.find(close, gt + 1);
        if (end == std::string_view::npos) break;
        out.emplace_back(attrs, std::string(xml.substr(gt + 1, end - gt - 1)));
        at = end + close.size();
    }
    return out;
}

std::string attribute(const std::string& attrs, std::string_view name) {
    // The leading space keeps "r" from matching the end of a longer name such as "xr", and the
    // space put before attrs lets the first attribute match too.
    const std::string key = " " + std::string(name) + "=\"";
    const size_t at = (" " + attrs).find(key);
    if (at == std::string::npos) return {};
    // The match position counts the added space, hence the -1. For r="B2" the key is 4 long and
    // found at 0, so the value starts at index 3.
    const size_t start = at + key.size() - 1;
    const size_t end = attrs.find('"', start);
    return attrs.substr(start, end - start);
}

// The text of an <si> or <is>: its <t> runs joined.
std::string runs(std::string_view xml) {
    std::string out;
    for (const auto& [a, t] : elements(xml, "t")) out += unescape(t);
    return out;
}

}  // namespace

Workbook Workbook::load(const std::string& path) {
    std::ifstream in(os::fromUtf8(path), std::ios::binary);
    if (!in) throw Error("cannot open the workbook " + path);
    const Bytes zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto parts = unzip(zip);
    // Returns a pointer into parts, or nullptr for an absent part, so that optional parts can be
    // told from empty ones.
    auto part = [&](const std::string& name) -> const Bytes* {
        auto it = parts.find(name);
        return it == parts.end() ? nullptr : &it->second;
    };
    if (!part("[Content_Types].xml") || !part("xl/workbook.xml"))
        throw Error("not a workbook: " + path);
    const Bytes* sheet = part("xl/worksheets/sheet1.xml");
    if (!sheet) throw Error("the workbook has no first sheet: " + path);

    std::vector<std::string> shared;
    // This part is optional. The order of its entries matters, as cells refer to them by position
    // from 0.
    if (const Bytes* ss = part("xl/sharedStrings.xml"))
        for (const auto& [a, si] : elements(*ss, "si")) shared.push_back(runs(si));

    Workbook wb;
    if (const Bytes* core = part("docProps/core.xml")) {
        const auto t = elements(*core, "dc:title");
        if (!t.empty()) wb.title = unescape(t.front().second);
    }
    for (const auto& [attrs, body] : elements(*sheet, "c")) {
        const auto [row, col] = parseCellName(attribute(attrs, "r"));
        const std::string type = attribute(attrs, "t");
        std::string value;
        if (type == "inlineStr") {
            value = runs(body);
        } else {
            const auto v = elements(body, "v");
            // Skipped cells get no entry in cells_, unlike a cell whose value is an empty string.
            if (v.empty()) continue;  // a blank cell
            value = unescape(v.front().second);
            // For type "s" the value is an index into shared: 0 means the first string. Values of
            // other types are stored as the text found in the file.
            if (type == "s") {
                const size_t i = std::stoul(value);
                if (i >= shared.size()) throw Error("the workbook refers to a missing string");
                value = shared[i];
            }
        }
        wb.cells_[{row, col}] = value;
    }
    return wb;
}

}  // namespace velk::sheet
