#include "reports/individual/frmrptIndGrpDtls.h"

namespace velk::reports {

frmrptIndGrpDtls::frmrptIndGrpDtls(ui::Application& app)
    : ReportWindow(app, {"frmrptIndGrpDtls", "", ui::FormKind::MdiChild, 4830, "Village", false,
                         "tmpGroupDtls", "comIndGrp", "rptIndGrpDtls"}) {}

void frmrptIndGrpDtls::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    // The group's savings account: the first SAV account the read returns.
    auto sav = g.gConnection->openRecordset(
        "Select SavAcNo, Date from SavApp where Group_Code = ? and Type = 'SAV'",
        {grp["Group_Code"]}, db::Cursor::ForwardOnly);
    const bool hasAccount = !sav->eof();
    const db::Value acNo = hasAccount ? (*sav)["SavAcNo"] : db::Value("NA");
    const db::Value acDate = hasAccount ? (*sav)["Date"] : db::Value();
    sav->close();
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
