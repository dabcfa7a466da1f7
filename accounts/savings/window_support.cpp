/*
 * Provides the common window look, the grade and formation-date lookups and the transactional
 * save. The lookups run through the window's g.gRs1, so a caller must have finished with that
 * recordset and have the connection open.
 */
#include "accounts/savings/window_support.h"

namespace velk::accounts {

void fixedWindow(ui::Form& w, std::string caption, int width, int height) {
    w.caption = std::move(caption);
    w.borderStyle = ui::BorderStyle::FixedSingle;
    w.minButton = w.maxButton = false;
    w.showInTaskbar = false;
    w.width = width;
    w.height = height;
}

int monthsBetween(const regional::DateTime& from, const regional::DateTime& to) {
    // Counting months from year 0 makes year ends need no special case: 11/2023 is 24287 and
    // 02/2024 is 24290, so 3. The result is negative when `to` lies in an earlier month.
    return (to.year * 12 + to.month) - (from.year * 12 + from.month);
}

void fillGrades(Window& w, ui::ComboBox& list) {
    w.g.gRs1 = w.g.gConnection->openRecordset("Select * from Gradation order by Gradation");
    for (; !w.g.gRs1->eof(); w.g.gRs1->moveNext()) list.addItem((*w.g.gRs1)["Gradation"].text());
    w.g.gRs1->close();
}

std::optional<db::Value> formationDate(Window& w, const std::string& group) {
    w.g.gRs1 = w.g.gConnection->openRecordset("Select * from GroupDtls where Group_Code=?",
                                              {group});
    std::optional<db::Value> d;
    if (!w.g.gRs1->eof()) d = (*w.g.gRs1)["FormDate"];
    w.g.gRs1->close();
    return d;
}

std::optional<int> monthsFor(const std::string& grade) {
    if (grade == "Grade-I") return 6;
    if (grade == "Grade-II") return 12;
    return std::nullopt;
}

SaveOutcome guardedSave(Window& w, const std::function<std::optional<Refusal>()>& body) {
    // Declared outside the try block so that it outlives the transaction and can be shown after
    // the rollback.
    std::optional<Refusal> refusal;
    try {
        db::Transaction tx(*w.g.gConnection);
        refusal = body();
        // A refusal skips the commit, and leaving the block then rolls back.
        if (!refusal) tx.commit();
    } catch (const db::Error& e) {
        // The guard has rolled back by now: nothing of the save stays, no transaction is open.
        w.msgBox(std::string("Nothing was saved: ") + e.what(), vbCritical, "Not Saved");
        return SaveOutcome::Failed;
    }
    if (!refusal) return SaveOutcome::Saved;
    w.msgBox(refusal->text, refusal->style, refusal->title);
    return SaveOutcome::Refused;
}

}  // namespace velk::accounts
