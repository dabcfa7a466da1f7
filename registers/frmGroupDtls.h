// The group register: one row of GroupDtls per self-help group, registered in New mode (the
// save generates the code) and edited in Existing mode (picked with S, loaded with Find).
#pragma once

#include <string>

#include "core/window.h"

namespace velk::registers {

// Holds the entry form for a group: the controls carry the values and the private handlers react
// to keys, clicks and focus changes. The controls are the class's sole data members, so whatever
// one handler leaves for a later one stays in their texts and lists or outside the class. They are
// public and can be read and set from other code, while the handlers can be bound only from
// inside. Controls are built after the Window base and destroyed before it, so the window they are
// given exists throughout their life.
class frmGroupDtls : public Window {
public:
    // All controls below are already constructed when the constructor body starts, so the body can
    // place them and bind their events in any order.
    explicit frmGroupDtls(ui::Application& app);

    // Top area.
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optNew{this, "optNew", "New Group"};
    ui::OptionButton optExt{this, "optExt", "Exising Group"};
    ui::Label lblFormDt{this, "lblFormDt", "Fromation Date"};
    ui::DatePicker dtpFormDt{this, "dtpFormDt"};
    ui::Label lblGrpCode{this, "lblGrpCode", "Group Code"};
    // Starts as the text "0" rather than empty, so a test for an empty code does not catch an
    // untouched box.
    ui::TextBox txtGrpCode{this, "txtGrpCode", "0"};
    ui::CommandButton cmdFind{this, "cmdFind"};
    ui::Label lblDRDCID{this, "lblDRDCID", "DRDC ID"};
    ui::TextBox txtDRDCID{this, "txtDRDCID"};
    ui::Label lblGrpName{this, "lblGrpName", "Group Name"};
    // The group picker trims what is typed and matches Group_Name from its first character, so a
    // name stored with a leading blank is not found by typing its first letters.
    ui::TextBox txtGrpName{this, "txtGrpName"};

    ui::TabControl SSTab1{this, "SSTab1", {"General Details"}};

    // Frame "Communication and Formation Details".
    ui::Frame fraComm{this, "fraComm", "Communication and Formation Details"};
    ui::Label lblType{this, "lblType", "Type"};
    ui::ComboBox cmbType{this, "cmbType"};
    ui::Label lblFormed{this, "lblFormed", "Formed By"};
    ui::ComboBox cmbFormed{this, "cmbFormed"};
    ui::Label lblSansadNo{this, "lblSansadNo", "Sansad No"};
    ui::TextBox txtSansadNo{this, "txtSansadNo"};
    ui::Label lblDist{this, "lblDist", "District Name"};
    ui::ComboBox cmbDist{this, "cmbDist"};
    ui::Label lblBlock{this, "lblBlock", "BlockName"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::Label lblGP{this, "lblGP", "GP Name"};
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::Label lblVill{this, "lblVill", "Village Name"};
    ui::ComboBox cmbVill{this, "cmbVill"};
    ui::Label lblAddress{this, "lblAddress", "Address"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::Label lblRegnNo{this, "lblRegnNo", "Regn. No (Optional)"};
    ui::TextBox txtRegnNo{this, "txtRegnNo"};
    ui::Label lblPhNo{this, "lblPhNo", "Contact No"};
    ui::TextBox txtPhNo{this, "txtPhNo"};

    // Frame "Member Details".
    ui::Frame fraMember{this, "fraMember", "Member Details"};
    ui::Label lblMMem{this, "lblMMem", "M Member"};
    // The counts are held as text, so an empty box and "0" stay different until they are
    // converted.
    ui::TextBox txtMMem{this, "txtMMem"};
    ui::Label lblWMem{this, "lblWMem", "W Member"};
    ui::TextBox txtWMem{this, "txtWMem"};
    ui::Label lblSCMem{this, "lblSCMem", "SC Member"};
    ui::TextBox txtSCMem{this, "txtSCMem"};
    ui::Label lblSTMem{this, "lblSTMem", "ST Member"};
    ui::TextBox txtSTMem{this, "txtSTMem"};
    ui::Label lblOBCMem{this, "lblOBCMem", "OBC Member"};
    ui::TextBox txtOBCMem{this, "txtOBCMem"};
    ui::Label lblDisMem{this, "lblDisMem", "Dis Member"};
    ui::TextBox txtDisMem{this, "txtDisMem"};
    ui::Label lblBPLMem{this, "lblBPLMem", "BPL Member"};
    ui::TextBox txtBPLMem{this, "txtBPLMem"};
    ui::Label lblMinority{this, "lblMinority", "Minority"};
    ui::TextBox txtMinority{this, "txtMinority"};
    ui::Label lblIllt{this, "lblIllt", "Illiterate "};
    ui::TextBox txtIllt{this, "txtIllt"};
    ui::Label lblPry{this, "lblPry", "Upto Pry."};
    ui::TextBox txtPry{this, "txtPry"};
    ui::Label lblV2X{this, "lblV2X", "Class V - X"};
    ui::TextBox txtV2X{this, "txtV2X"};
    ui::Label lblAbvX{this, "lblAbvX", "Above Class X"};
    ui::TextBox txtAbvX{this, "txtAbvX"};
    ui::Label lblSavMem{this, "lblSavMem", "Sav/Mem/Mon"};
    ui::TextBox txtSavMem{this, "txtSavMem"};
    ui::Label lblTotMem{this, "lblTotMem", "Total Member"};
    ui::TextBox txtTotMem{this, "txtTotMem"};
    ui::Label lblLeaderName{this, "lblLeaderName", "Leader Name"};
    ui::TextBox txtLeaderName{this, "txtLeaderName"};
    ui::Label lblCashier{this, "lblCashier", "Cashier"};
    ui::TextBox txtCashier{this, "txtCashier"};

    // Frame without caption.
    ui::Frame fraOther{this, "fraOther"};
    ui::Label lblCluster{this, "lblCluster", "Cluster Name"};
    ui::ComboBox cmbCluster{this, "cmbCluster"};
    ui::Label lblSubCluster{this, "lblSubCluster", "Sub Cluster Name"};
    // The capital U is part of both the member and the control name; a lookup by either has to
    // keep it.
    ui::ComboBox cmbSUbCluster{this, "cmbSUbCluster"};
    ui::Label lblNGO{this, "lblNGO", "Name of SHPI"};
    // In bill mode the picker opens with the groups whose NGO_Code equals the bill's SHPI code; a
    // row with a null NGO_Code matches no such comparison.
    ui::ComboBox cmbNGO{this, "cmbNGO"};
    ui::Label lblBkVill{this, "lblBkVill", "Back ward Village"};
    ui::ComboBox cmbBkVill{this, "cmbBkVill"};
    ui::CommandButton cmdSave{this, "cmdSave"};

    // True for the codes of I, V and X.
    static bool IsRomanKey(int KeyAscii);

private:
    void Form_Load();
    void Form_KeyPress(int& KeyAscii);
    void LoadCombos();
    void optNew_Click();
    void optExt_Click();
    // The picker empties strSelGrpCode when a pick is attempted, not when it opens, so closing it
    // without a pick leaves the earlier value there.
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    // Tied to no one control by its parameters, so a single handler can serve many boxes; KeyCode
    // is a reference, which lets it change the key.
    void EnterMovesOn(int& KeyCode, int Shift);
    void cmdFind_Click();
    void cmbDist_LostFocus();
    void cmbBlock_LostFocus();
    void cmbGP_LostFocus();
    void cmbCluster_GotFocus();
    void cmbSUbCluster_GotFocus();
    void txtMMem_LostFocus();
    void txtWMem_LostFocus();
    void txtSansadNo_KeyPress(int& KeyAscii);
    // Judges the text as a whole, which a key filter cannot: I, V and X each pass IsRomanKey, yet
    // "VVX" made of them is no Roman numeral.
    void txtSansadNo_Validate(bool& Cancel);
    void cmbBkVill_LostFocus();
    void cmdSave_Click();

    std::string typeCode() const;
    // Takes a finished statement and has no parameter for bound values, so a "?" in sql could not
    // be given one by the caller.
    void refillDistinct(ui::ComboBox& list, const std::string& sql);
    void showGroupMissing(const std::string& code);
};

}  // namespace velk::registers
