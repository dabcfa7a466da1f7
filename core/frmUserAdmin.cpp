/*
 * Collects the details and permissions of a new user and inserts them as one row of UserTable.
 * While the user types, the Change handlers pass the user name and the first password through
 * lettersOnly; leaving the second password box compares the two and switches the Add button on or
 * off. Add then runs its own checks, each ending with a message and no row written, before it
 * stores the hashed password. The connection and the recordset gRs1 are the shared ones in
 * Connect, so another window's query may replace gRs1.
 */
#include "core/frmUserAdmin.h"

#include "core/password.h"

namespace velk {

namespace {

// Where the last character of a UTF-8 text starts (0 for an empty text). A trailing byte that
// belongs to no whole character counts as a character of its own, so removing the last
// character never takes a letter before it.
std::size_t lastCharStart(const std::string& s) {
    if (s.empty()) return 0;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    // The lead byte tells how long the character should be. "añ" has 3 bytes and its lead is at 1,
    // so 2 bytes remain, as expected, and 1 is returned. With a stray trailing byte after "a" the
    // lengths differ, and only that last byte is taken.
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return s.size() - i == length ? i : s.size() - 1;
}

// The first n characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size(); ++i) {
        // Trailing bytes are not counted, so the loop stops at the first byte of character n + 1
        // and never cuts a character in half: for "añb" and n = 2 it stops at byte 3 and returns
        // "añ".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n) break;
    }
    return s.substr(0, i);
}

// Counts the bytes that start a character, so "añb" gives 3 although it has 4 bytes.
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

frmUserAdmin::frmUserAdmin(ui::Application& app) : Window(app, "frmUserAdmin", ui::FormKind::MdiChild) {
    caption = "";
    controlBox = false;
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    width = 11430;
    height = 3960;

    lblCaption.at(240, 120, 5160, 420);
    lblCaption.font = {"MS Sans Serif", 13.5, true};
    const int labelLeft = 240, labelWidth = 1560, boxLeft = 1920, boxWidth = 3480;
    int top = 720;
    // Five rows, 480 apart, from 720 to 2640; the last box ends at 2955, above the buttons at
    // 3240. Each label sits 45 lower than its box to line up with the text.
    for (auto [label, box] : {std::pair<ui::Label*, ui::Control*>{&lblName, &tbName},
                              {&lblUserName, &tbUserName},
                              {&lblPasswd1, &tbPasswd1},
                              {&lblPasswd2, &tbPasswd2},
                              {&lblDesignation, &cbUserAdminDesignation}}) {
        label->at(labelLeft, top + 45, labelWidth, 255);
        label->alignment = vbRightJustify;
        box->at(boxLeft, top, boxWidth, 315);
        top += 480;
    }
    tbPasswd1.passwordChar = "~";
    tbPasswd2.passwordChar = "¥";
    cbUserAdminDesignation.sorted = true;

    lblPermissions.at(6240, 240, 3000, 255);
    lblPermissions.font.bold = true;
    top = 600;
    for (ui::CheckBox* box :
         {&chkAddMem, &chkDelMem, &chkBak, &chkResCler, &chkUserAdm, &chkCreVw, &chkPriRept}) {
        box->at(6360, top, 3000, 285);
        top += 330;
    }

    cmdUAdminAdd.at(1920, 3240, 1095, 420);
    // Stays off until tbPasswd2_LostFocus finds the two passwords equal.
    cmdUAdminAdd.enabled = false;
    cmdUAdminDelete.at(3120, 3240, 1095, 420);
    cmdUAdminDelete.enabled = false;
    cmdReturn.at(4320, 3240, 1095, 420);

    bind(Load, &frmUserAdmin::Form_Load);
    bind(KeyPress, &frmUserAdmin::Form_KeyPress);
    bind(tbUserName.Change, &frmUserAdmin::tbUserName_Change);
    bind(tbPasswd1.Change, &frmUserAdmin::tbPasswd1_Change);
    bind(tbPasswd2.LostFocus, &frmUserAdmin::tbPasswd2_LostFocus);
    bind(cmdUAdminAdd.Click, &frmUserAdmin::cmdUAdminAdd_Click);
    bind(cmdReturn.Click, &frmUserAdmin::cmdReturn_Click);
}

void frmUserAdmin::Form_Load() {
    g.OpenConnection();
    // The logged-in user's designation decides the list: this one gets the designations already
    // stored in UserTable, everyone else the two fixed ones. Null designations are skipped.
    if (g.strDesignation == "Sadministrator") {
        cbUserAdminDesignation.style = ui::ComboStyle::DropdownCombo;
        g.gRs1 = g.gConnection->openRecordset("select distinct(Designation) from UserTable");
        for (; !g.gRs1->eof(); g.gRs1->moveNext())
            if (!(*g.gRs1)[0].isNull()) cbUserAdminDesignation.addItem((*g.gRs1)[0].text());
    } else {
        cbUserAdminDesignation.style = ui::ComboStyle::DropdownList;
        cbUserAdminDesignation.addItem("Administrator");
        cbUserAdminDesignation.addItem("User");
    }
    // Lets the form see keys before the focused control does, so that Escape (27) closes the
    // window from any box.
    keyPreview = true;
}

void frmUserAdmin::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 27) unload();
}

// Tests the last character only and, when it is not a letter, removes it after the message. An
// empty box passes, so the user can clear it.
bool frmUserAdmin::lettersOnly(ui::TextBox& box, const std::string& message) {
    const std::string text = box.text();
    if (text.empty()) return true;
    const std::size_t last = lastCharStart(text);
    const unsigned char c = static_cast<unsigned char>(text[last]);
    const int lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // The length test comes first: a character of several bytes is refused whatever its lead byte
    // is. For a single byte, 'Q' (81) becomes 113 and lies within 97 to 122, while '5' (53) does
    // not.
    if (text.size() - last == 1 && lower >= 97 && lower <= 122) return true;
    msgBox(message, vbOKOnly);
    box.setText(text.substr(0, last));
    box.setFocus();
    return false;
}

void frmUserAdmin::tbUserName_Change() {
    lettersOnly(tbUserName, "Please write User Name using only 'A-Z' and/or 'a-z'");
}

void frmUserAdmin::tbPasswd1_Change() {
    lettersOnly(tbPasswd1, "Please write Password using only 'A-Z' and/or 'a-z'");
    // The text is read again because lettersOnly may just have shortened it. The limit counts
    // characters, not bytes, and cuts back to the first 8.
    if (charCount(tbPasswd1.text()) > 8) {
        msgBox("Password can be maximum of 8 character long.", vbOKOnly);
        tbPasswd1.setText(firstChars(tbPasswd1.text(), 8));
        tbPasswd1.setFocus();
    }
}

// Runs only when the second box loses focus. A mismatch empties that box and turns Add off again,
// even if an earlier match had turned it on.
void frmUserAdmin::tbPasswd2_LostFocus() {
    if (tbPasswd1.text() != tbPasswd2.text()) {
        msgBox("Passwards not matching", vbOKOnly);
        tbPasswd2.setText("");
        cmdUAdminAdd.enabled = false;
    } else {
        cmdUAdminAdd.enabled = true;
    }
}

void frmUserAdmin::cmdUAdminAdd_Click() {
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &tbName, &tbUserName, &tbPasswd1, &tbPasswd2, &cbUserAdminDesignation}) {
        if (c->text().empty()) {
            msgBox("Please Enter All Information", vbOKOnly);
            return;
        }
    }

    // The letters always in the order A, B, C, D, P, R, U.
    std::string permitions;
    // With chkUserAdm and chkAddMem ticked the result is "AU", whatever the order of ticking. The
    // login searches this text for the letter 'U' and disables the user administration menu item
    // when it is absent.
    for (auto [box, letter] : {std::pair<ui::CheckBox*, char>{&chkAddMem, 'A'}, {&chkBak, 'B'},
                               {&chkCreVw, 'C'}, {&chkDelMem, 'D'}, {&chkPriRept, 'P'},
                               {&chkResCler, 'R'}, {&chkUserAdm, 'U'}}) {
        if (box->value() == vbChecked) permitions += letter;
    }
    if (permitions.empty()) {
        msgBox(" Please Choose the Permitions for the user", vbOKOnly);
        return;
    }

    g.gRs1 = g.gConnection->openRecordset("select * from UserTable where UserName = ?",
                                          {tbUserName.text()});
    // A row here means the user name is taken: the name and both passwords are cleared, while the
    // full name, designation and permissions stay for another try.
    if (!g.gRs1->eof()) {
        msgBox("Invalid User Name or Password", vbOKOnly);
        tbUserName.setText("");
        tbPasswd1.setText("");
        tbPasswd2.setText("");
        return;
    }

    // The values follow the order of the column list. The password goes in as password::hash
    // returns it, and the login checks it with password::verify.
    g.gConnection->execute(
        "insert into UserTable (Name, UserName, Password, Designation, Permitions) "
        "values (?, ?, ?, ?, ?)",
        {tbName.text(), tbUserName.text(), password::hash(tbPasswd1.text()),
         cbUserAdminDesignation.text(), permitions});
    msgBox(" User Created Succesfully ", vbOKOnly);
}

void frmUserAdmin::cmdReturn_Click() {
    unload();
}

}  // namespace velk
