/*
 * Places the group heading at positions the caller chooses, and tests stored values for a date.
 * addHeading binds each field as it adds it, so a layout needs no binding pass afterwards for
 * these.
 */
#include "reports/individual/groupheading.h"

#include "platform/regional/regional.h"

namespace velk::reports {

bool holdsDate(const db::Value& v) {
    // The type test comes first, so toDate is called on Date values only.
    return v.type() == db::Type::Date && regional::isValid(v.toDate());
}

void addHeading(report::Section& s, const HeadingPlaces& at, const std::string& member) {
    const report::Font& caption = kCaptionFont;
    s.label("Label1", "Gram Panchayat Name:", at.captionLeft, at.gpTop, at.gpCaptionWidth, 240,
            caption)
        .centred();
    s.field("txtGP_Name", "GP_Name", at.nameLeft, at.gpTop, at.nameWidth, 240, at.placeFont)
        .member(member);
    // The right-hand pair is fixed at 5760 and 7056, so a caller's nameLeft plus nameWidth has to
    // stay within 5760, as 2304 + 3312 = 5616 does.
    s.label("Label2", "Block_Name:", 5760, at.gpTop, 1290, 240, caption);
    s.field("txtBlock_Name", "Block_Name", 7056, at.gpTop, 3024, 240, at.placeFont).member(member);
    s.label("Label3", "Name of Village", at.captionLeft, at.villageTop, at.villageCaptionWidth, 240,
            caption)
        .centred();
    // The column name must be the one the window gave to headingColumns, since it differs by
    // report.
    s.field("txtMouza_Name", at.villageField, at.nameLeft, at.villageTop, at.nameWidth, 240,
            at.placeFont)
        .member(member);
    s.label("Label5", "SansadNo:", 5760, at.villageTop, 1305, 240, caption);
    s.field("txtsamsadNo", at.sansadField, 7056, at.villageTop, 3024, 240, at.placeFont)
        .member(member);
    s.label("Label7", "Group_Name:", 0, at.groupTop, 1305, 240, caption);
    s.field("txtGroup_Name", "Group_Name", at.groupLeft, at.groupTop, 5475, 240, kFieldFont)
        .member(member);
}

}  // namespace velk::reports
