// deVELK: the data environment every report reads through. Its connection conVELK opens the
// database file afresh (a connection of its own, not gConnection); its thirteen commands are
// kept as the texts they run. One instance per program run, created on first use and discarded
// before every report run, so each command reads the rows the window has just written:
//
//     reports::discardDeVELK(app);          // Set deVELK = Nothing
//     reports::deVELKOf(app).comIndGrp();   // runs the command; its snapshot is kept
//     reports::ShowLayout(app, "rptIndGrpDtls", true);   // (layouts.h)
#pragma once

#include <memory>
#include <string>

#include "platform/report/datenv.h"

namespace velk::ui {
class Application;
}

namespace velk::reports {

// The connection string the environment was designed with; its Data Source stands for the
// run's database file (Connect::dbPath).
inline constexpr const char* conVELK =
    "PROVIDER=MSDataShape;DATA PROVIDER=MICROSOFT.JET.OLEDB.4.0;Data Source=C:\\VELK\\db\\VELK.mdb;"
    "Persist Security Info=False;";

namespace commands {
inline constexpr const char* comBill = "Select *  from rptPrinBill";
inline constexpr const char* comGrpStat = "SELECT * FROM tmpgrpstat";
inline constexpr const char* comDistrict_Grouping =
    " SHAPE {SELECT * FROM tmpGroupSav}  AS comDistrict COMPUTE comDistrict, "
    "SUM(comDistrict.'SavBal') AS sumACBall BY 'Block_Name'";
inline constexpr const char* comBank_Grouping =
    " SHAPE {SELECT * FROM tmpGroupSav}  AS comBank COMPUTE comBank BY 'Bank_Name'";
inline constexpr const char* comIndGrp = "SELECT tmpGroupDtls.* FROM tmpGroupDtls";
inline constexpr const char* comIndTrn_Grouping =
    " SHAPE {SELECT tmpTrnDtls.* FROM tmpTrnDtls}  AS comIndTrn COMPUTE comIndTrn BY "
    "'Group_Name','GP_Name','Block_Name','samsadNo','Mouza_Name'";
inline constexpr const char* comIndAct_Grouping =
    " SHAPE {SELECT tmpActDtls.* FROM tmpActDtls}  AS comIndAct COMPUTE comIndAct BY "
    "'Group_Name','GP_Name','Block_Name','SamsadNo','MouzaName','Sector'";
inline constexpr const char* comIndGrad_Grouping =
    " SHAPE {SELECT tmpGrade.* FROM tmpGrade}  AS comIndGrad COMPUTE comIndGrad BY "
    "'Group_Name','GP_Name','Block_Name','MouzaName','SamsadNo'";
inline constexpr const char* comIndCCGenInf_Grouping =
    " SHAPE {SELECT tmpAccDtls.* FROM tmpAccDtls}  AS comIndCCGenInf COMPUTE comIndCCGenInf BY "
    "'Group_Name','GP_Name','Block_Name','MouzaName','Samsad'";
inline constexpr const char* comIndCCUtil_Grouping =
    " SHAPE {SELECT tmoIndCCUtil.* FROM tmoIndCCUtil}  AS comIndCCUtil COMPUTE comIndCCUtil BY "
    "'Group_Name','GP_Name','Block_Name','MouzaName','Samsad','CCAcNo','OpeningDate'";
inline constexpr const char* comIndCCEnhance_Grouping =
    " SHAPE {SELECT BankLoan, Block_Name, `Date`, DRDCSh, GP_Name, Group_Name, MouzaName, Samsad, "
    "Total,CCAcNo,CCOpenDate FROM tmpCCEnhance ORDER BY Block_Name,Date}  AS comIndCCEnhance "
    "COMPUTE comIndCCEnhance BY 'Group_Name','GP_Name','Block_Name','MouzaName','Samsad','CCAcNo',"
    "'CCOpenDate'";
inline constexpr const char* comIndProj_Grouping =
    " SHAPE {SELECT Group_Name, MouzaName, Samsad, GP_Name, BankLoan, Block_Name, `Date`, Details, "
    "Subsidy, Total FROM tmpIndProjDtls ORDER BY `Date`}  AS comIndProj COMPUTE comIndProj BY "
    "'Group_Name','MouzaName','Samsad','GP_Name','Block_Name'";
inline constexpr const char* comIndLoanRepay_Grouping =
    " SHAPE {SELECT tmpIndLoanRepay.* FROM tmpIndLoanRepay}  AS comIndLoanRepay COMPUTE "
    "comIndLoanRepay BY 'Group_Name','GP_Name','Block_NAme','MouzaName','Samsad'";
}  // namespace commands

class deVELK : public report::Environment {
public:
    explicit deVELK(std::string path);
    // Each command: runs its text on conVELK and keeps the result under its name.
    void comBill() { run("comBill"); }
    void comGrpStat() { run("comGrpStat"); }
    void comDistrict_Grouping() { run("comDistrict_Grouping"); }
    void comBank_Grouping() { run("comBank_Grouping"); }
    void comIndGrp() { run("comIndGrp"); }
    void comIndTrn_Grouping() { run("comIndTrn_Grouping"); }
    void comIndAct_Grouping() { run("comIndAct_Grouping"); }
    void comIndGrad_Grouping() { run("comIndGrad_Grouping"); }
    void comIndCCGenInf_Grouping() { run("comIndCCGenInf_Grouping"); }
    void comIndCCUtil_Grouping() { run("comIndCCUtil_Grouping"); }
    void comIndCCEnhance_Grouping() { run("comIndCCEnhance_Grouping"); }
    void comIndProj_Grouping() { run("comIndProj_Grouping"); }
    void comIndLoanRepay_Grouping() { run("comIndLoanRepay_Grouping"); }
};

// The run's instance, created on first use (on the run's database file).
deVELK& deVELKOf(ui::Application& app);
// Releases the instance with its connection and results; previews already shown keep theirs.
void discardDeVELK(ui::Application& app);
// Whether an instance exists now.
bool hasDeVELK(ui::Application& app);

}  // namespace velk::reports
