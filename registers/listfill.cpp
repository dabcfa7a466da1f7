#include "registers/listfill.h"

#include <exception>

namespace velk::registers {

void addCodedItems(ui::ComboBox& list, db::Recordset& rs, const char* name, const char* code) {
    for (; !rs.eof(); rs.moveNext()) list.addItem(rs[name].text() + "=" + rs[code].text());
}

void fillBlockList(Connect& g, ui::ComboBox& cmbBlock, const std::string& districtText) {
    cmbBlock.clear();
    g.gRs1 = g.gConnection->openRecordset("Select * from Block where District_Code=?",
                                          {listPart(districtText, 1)});
    addCodedItems(cmbBlock, *g.gRs1, "Block_Name", "Block_Code");
    g.gRs1->close();
}

void runListHandler(Connect& g, const std::function<void()>& body) {
    std::exception_ptr err;
    try {
        body();
    } catch (const ui::ScriptError&) {
        throw;  // a mistake of a test script is never swallowed
    } catch (...) {
        err = std::current_exception();
    }
    g.ShowSelectValue(err);
}

}  // namespace velk::registers
