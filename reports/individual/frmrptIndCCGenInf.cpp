#include "reports/individual/frmrptIndCCGenInf.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndCCGenInf::frmrptIndCCGenInf(ui::Application& app)
    : ReportWindow(app, {"frmrptIndCCGenInf", "About MyApp", ui::FormKind::Separate, 4785,
                         "Village", false, "tmpAccDtls", "comIndCCGenInf_Grouping",
                         "rptIndCCGenInf"}) {}

// The banks are read once a Print: a look-up per account would read them once an account.
void frmrptIndCCGenInf::BeginFill() { banks_ = lookUp("Select BankCode, BankName from BankMaster", 1); }

void frmrptIndCCGenInf::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    auto accounts = g.gConnection->openRecordset(
        "Select * from SavApp where Group_Code = ? and Type = 'CC'", {grp["Group_Code"]},
        db::Cursor::ForwardOnly);
    for (; !accounts->eof(); accounts->moveNext()) {
        const db::Recordset& ac = *accounts;
        // The bank code ends in the bank's three-digit code; a shorter one is taken whole. An
        // account whose bank is not registered is still listed, with no bank name.
        db::Value bankName("");
        const db::Value bankCode = ac["Bank_Code"];
        if (!bankCode.isNull()) {
            const std::string code = bankCode.text();
            const db::Value key(code.size() > 3 ? code.substr(code.size() - 3) : code);
            if (const auto found = lookUpRow(banks_, &key, 1)) bankName = *found;
        }
        WorkRow row = headingColumns(grp, place, "MouzaName", "Samsad");
        row.insert(row.end(), {{"SavAcNo", ac["SavAcNo"]},
                               {"Date", ac["Date"]},
                               {"Bank_Name", bankName},
                               {"Branch", ac["Branch"]}});
        AddRow(row);
    }
    accounts->close();
}

}  // namespace velk::reports
