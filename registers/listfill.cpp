#include "registers/listfill.h"

#include <exception>

namespace velk::registers {

void addCodedItems(ui::ComboBox& list, db::Recordset& rs, const char* name, const char* code,
                   char sep) {
    for (; !rs.eof(); rs.moveNext()) list.addItem(rs[name].text() + sep + rs[code].text());
}

void fillDistrictList(Connect& g, ui::ComboBox& cmbDistrict, char sep) {
    g.gRs1 = g.gConnection->openRecordset("Select * from District where District_Code = ?",
                                          {g.strDistCode});
    addCodedItems(cmbDistrict, *g.gRs1, "District_Name", "District_Code", sep);
    g.gRs1->close();
}

void fillBlockList(Connect& g, ui::ComboBox& cmbBlock, const std::string& districtText,
                   bool byCode) {
    cmbBlock.clear();
    g.gRs1 = g.gConnection->openRecordset(
        byCode ? "Select * from Block where District_Code = ? order by Block_Code"
               : "Select * from Block where District_Code = ?",
        {listPart(districtText, 1)});
    addCodedItems(cmbBlock, *g.gRs1, "Block_Name", "Block_Code");
    g.gRs1->close();
}

void fillGPList(Connect& g, ui::ComboBox& cmbGP, const std::string& blockCode,
                const std::string& distCode) {
    g.gRs1 = g.gConnection->openRecordset(
        "Select * from GP where Block_Code = ? and District_Code = ? order by GP_Code",
        {blockCode, distCode});
    cmbGP.clear();
    addCodedItems(cmbGP, *g.gRs1, "GP_Name", "GP_Code");
    g.gRs1->close();
}

void runListHandler(const std::function<void()>& body, const std::function<void()>& noCodePart) {
    try {
        body();
    } catch (const ui::ScriptError&) {
        throw;  // a mistake of a test script is never swallowed
    } catch (const NoCodePart&) {
        noCodePart();
    } catch (...) {
    }
}

void runListHandler(Connect& g, const std::function<void()>& body) {
    std::exception_ptr err;
    try {
        body();
    } catch (const ui::ScriptError&) {
        throw;
    } catch (...) {
        err = std::current_exception();
    }
    g.ShowSelectValue(err);
}

}  // namespace velk::registers
