/*
 * Joins each group to its savings account in memory, without a query per group. BeginFill loads
 * two look-ups over the same SAV rows, one for the account number and one for its date, and
 * AddGroupRows searches both by group code while it builds the group's single row. The look-ups
 * are members shared by the two methods, so BeginFill has to run before the first AddGroupRows.
 */
#include "reports/individual/frmrptIndGrpDtls.h"

namespace velk::reports {

frmrptIndGrpDtls::frmrptIndGrpDtls(ui::Application& app)
    : ReportWindow(app, {"frmrptIndGrpDtls", "", ui::FormKind::MdiChild, 4830, "Village", false,
                         "tmpGroupDtls", "comIndGrp", "rptIndGrpDtls"}) {}

// The group's savings account is the first SAV account a read of its accounts returns; read
// once for the Print, in the table's order, the first of each group is that one.
void frmrptIndGrpDtls::BeginFill() {
    // Number and date come from separate reads, so keep the two filters identical: a group's first
    // row must be the same account in both.
    savAcNo_ = lookUp("Select Group_Code, SavAcNo from SavApp where Type = 'SAV'", 1);
    savAcDt_ = lookUp("Select Group_Code, Date from SavApp where Type = 'SAV'", 1);
}

void frmrptIndGrpDtls::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    const db::Value code = grp["Group_Code"];
    const auto account = lookUpRow(savAcNo_, &code, 1);
    // "NA" stands for a missing account row; an account whose stored number is Null keeps the
    // Null. Without an account the date is Null too, and the second search is skipped.
    const db::Value acNo = account ? *account : db::Value("NA");
    const db::Value acDate = account ? lookUpRow(savAcDt_, &code, 1).value_or(db::Value()) : db::Value();
    AddRow({{"Group_Name", grp["Group_Name"]},
            {"FormDate", grp["FormDate"]},
            {"Block_Name", nameOr(place.block, "")},
            {"GP_Name", nameOr(place.gp, "")},
            {"Village_Name", nameOr(place.village, "N/M")},
            {"BkVill", grp["BkVill"]},
            {"SansadNo", grp["SansadNo"]},
            {"MMem", grp["MMem"]},
            {"WMem", grp["WMem"]},
            {"SCMem", grp["SCMem"]},
            {"STMem", grp["STMem"]},
            {"OBCMem", grp["OBCMem"]},
            {"MinrMem", grp["MinrMem"]},
            {"DisMem", grp["DisMem"]},
            {"TotMem", grp["TotMem"]},
            {"Illt", grp["Illt"]},
            {"Pry", grp["Pry"]},
            {"V2X", grp["V2X"]},
            {"AbvX", grp["AbvX"]},
            {"BPLMem", grp["BPLMem"]},
            {"SavAcNo", acNo},
            {"SavprMem", grp["SavprMem"]},
            {"SubClusterName", grp["SubClusterName"]},
            {"ClusterName", grp["ClusterName"]},
            {"SavAcDt", acDate}});
}

}  // namespace velk::reports
