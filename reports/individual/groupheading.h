// The heading that the grouped individual reports print over each of their groups: the group's
// name with its gram panchayat, block, village and sansad. Their windows open every work row
// with these five columns (their commands group by them), and their layouts place the same
// five captions and fields, each report at its own places.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/layout.h"

namespace velk::reports {

using WorkRow = std::vector<std::pair<const char*, db::Value>>;

// The five opening columns of a work row: Group_Name, Block_Name, GP_Name, the village column
// and the sansad column (their names differ by report). A name whose look-up found no row is
// written empty; a found name is copied as stored, Null included. `Place` is the window's
// ReportWindow::GroupPlace.
template <class Place>
WorkRow headingColumns(db::Recordset& grp, const Place& place, const char* village,
                       const char* sansad) {
    auto found = [](const std::optional<db::Value>& name) { return name ? *name : db::Value(""); };
    return {{"Group_Name", grp["Group_Name"]},
            {"Block_Name", found(place.block)},
            {"GP_Name", found(place.gp)},
            {village, found(place.village)},
            {sansad, grp["SansadNo"]}};
}

// Whether a stored value holds a date (a Null, or anything else, does not).
bool holdsDate(const db::Value& v);

// The fonts of these layouts: captions in Bookman Old Style 9 pt semibold, fields light.
inline const report::Font kCaptionFont{"Bookman Old Style", 9, 600};
inline const report::Font kFieldFont{"Bookman Old Style", 9, 300};

// Draws a layout's rules, naming them Line1, Line2, ... in the order drawn.
class Rules {
public:
    report::ReportControl& operator()(report::Section& s, int left, int top, int width, int height) {
        return s.line("Line" + std::to_string(++n_), left, top, width, height);
    }

private:
    int n_ = 0;
};

// Where a layout places its heading (twips within its group header).
struct HeadingPlaces {
    int gpTop, villageTop, groupTop;  // the three rows
    int captionLeft;                  // "Gram Panchayat Name:" and "Name of Village"
    int gpCaptionWidth, villageCaptionWidth;
    int nameLeft, nameWidth;  // the GP's and the village's names
    int groupLeft;            // the group's name
    const char* villageField;
    const char* sansadField;
    std::optional<report::Font> placeFont;  // of the GP, block, village and sansad fields
};

// The heading's captions and fields in `s`, the fields bound to the grouped command `member`:
// Label1 "Gram Panchayat Name:" and Label3 "Name of Village" centred, Label2 "Block_Name:",
// Label5 "SansadNo:", Label7 "Group_Name:" and their fields.
void addHeading(report::Section& s, const HeadingPlaces& at, const std::string& member);

}  // namespace velk::reports
