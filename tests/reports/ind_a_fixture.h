// The report fixture of ReportTest with what the training, activity, gradation and CC general
// information reports read. Over its groups (ASHA, JABA with a village row of no name, MALA,
// RUPA with no block, GP or village row, OTHER of district 02) it adds TWIN (0101003): a
// second group named ASHA in ASHA's block, GP, village and sansad, so the two share every
// heading the reports group by.
//   trainings:  ASHA 1, 7 (Null area), 9 (not in TrnMaster); TWIN 2; JABA 3 with no counts;
//               MALA 4 twice; RUPA 5; OTHER 1
//   activities: ASHA Dairy, Tailoring, Poultry (no date, no counts); TWIN Poultry; JABA code 4
//               (Null area and sector); MALA code 9 (not registered); RUPA Dairy; OTHER Dairy.
//               The rows' own copies of name and sector are stale ("Old ...").
//   gradation:  ASHA Grade-I applied and Grade-II passed; TWIN Grade-I passed; JABA Grade-I
//               passed; MALA Grade-II only; RUPA Grade-I applied; OTHER Grade-I
//   CC:         ASHA CC-1 (SBI) and a PF account; TWIN CC-3 (UCO), CC-4 (bank code "12", no
//               date or branch); JABA CC-2 (a bank code of no bank); MALA savings only;
//               RUPA CC-5 (SBI); OTHER CC-9
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "support/golden.h"
#include "reports/report_fixture.h"

namespace velk::testing {

class IndReportsA : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        addGroup("0101003", "ASHA", "01", "01", "1", "1", "2020-08-09", 5, 5);
        h.exec("insert into TrnMaster (Trn_Code, Trn_Area) values ('7', NULL)");
        h.exec("insert into TrnDetails (Group_Code, Trn_Code, Trn_Name, Date, MemRecTrn, "
               "MemNeedTrn, MemYetTrn) values "
               "('0101001','1','Formation','2021-01-01',6,10,4), "
               "('0101001','7','Unnamed','2021-01-02',2,3,1), "
               "('0101001','9','Gone','2021-01-03',1,2,1), "
               "('0101003','2','Books','2021-01-04',5,8,3), "
               "('0101002','3','Skills','2021-01-05',NULL,NULL,NULL), "
               "('0102001','4','Enterprise','2021-01-06',9,10,1), "
               "('0102001','4','Enterprise','2021-01-07',9,10,1), "
               "('0103001','5','Market','2021-01-08',3,6,3), "
               "('0201001','1','Formation','2021-01-09',1,1,0)");
        h.exec("insert into ActivityMaster (Act_Code, Act_Area, Act_Name, Sector) values "
               "(1,'Animal Husbandry','Dairy','Primary Sector'), "
               "(2,'Animal Husbandry','Poultry','Primary Sector'), "
               "(3,'Service','Tailoring','Tertiary Sector'), (4,NULL,'Weaving',NULL)");
        h.exec("insert into ActivityDetails (Group_Code, Act_Code, Act_Name, Sector, Date, "
               "MemRecTrn, MemEngAct, MemYetTrn) values "
               "('0101001',1,'Old Dairy','Old Sector','2021-02-01',4,5,6), "
               "('0101001',3,'Old Tailoring','Old Sector','2021-02-02',1,2,3), "
               "('0101001',2,'Old Poultry','Old Sector',NULL,NULL,NULL,NULL), "
               "('0101003',2,'Old Poultry','Old Sector','2021-02-04',2,2,2), "
               "('0101002',4,'Old Weaving','Old Sector','2021-02-05',1,1,1), "
               "('0102001',9,'Old Pottery','Old Sector','2021-02-06',3,3,3), "
               "('0103001',1,'Old Dairy','Old Sector','2021-02-07',7,7,0), "
               "('0201001',1,'Old Dairy','Old Sector','2021-02-08',1,1,1)");
        h.exec("insert into Achievements (Gradation, ApplyDt, Group_Code, Status, AchDate) values "
               "('Grade-I','2021-03-01','0101001','D',NULL), "
               "('Grade-II','2022-03-01','0101001','A','2022-09-01'), "
               "('Grade-I','2021-03-02','0101003','A','2021-09-02'), "
               "('Grade-I','2021-03-03','0101002','A','2021-09-03'), "
               "('Grade-II','2021-03-04','0102001','D',NULL), "
               "('Grade-I','2021-03-05','0103001','D',NULL), "
               "('Grade-I','2021-03-06','0201001','D',NULL)");
        h.exec("insert into BankMaster (BankCode, BankName) values ('001','STATE BANK OF INDIA'), "
               "('002','UCO BANK'), ('12','SHORT CODE BANK')");
        h.exec("update SavApp set Bank_Code = '0101101001', Branch = 'Onda' where SavAcNo = 'CC-1'");
        h.exec("update SavApp set Bank_Code = '0101103099', Branch = 'Nowhere' where SavAcNo = 'CC-2'");
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, Date, Bank_Code, Branch) values "
               "('0101001','PF-1','PF','2020-07-01','0101101001','Onda'), "
               "('0101003','CC-3','CC','2020-09-01','0101101002','Ramsagar'), "
               "('0101003','CC-4','CC',NULL,'12',NULL), "
               "('0103001','CC-5','CC','2021-08-01','0103099001','Far'), "
               "('0201001','CC-9','CC','2021-08-02','0201101001','Hura')");
    }

    // `n` more groups in Bishnupur GP's Mouza B (FILL1, FILL2, ...), each with one training, one
    // activity, one Grade-I application and one CC account: rows for more pages.
    void addFillerGroups(int n) {
        for (int i = 1; i <= n; ++i) {
            const std::string code = "01020" + std::to_string(10 + i);
            addGroup(code, "FILL" + std::to_string(i), "01", "02", "4", "2", "2019-06-01", 2, 8);
            h.exec("insert into TrnDetails (Group_Code, Trn_Code, MemRecTrn, MemNeedTrn, MemYetTrn) "
                   "values (?, '1', 8, 10, 2)", {code});
            h.exec("insert into ActivityDetails (Group_Code, Act_Code, Date, MemRecTrn, MemEngAct, "
                   "MemYetTrn) values (?, 3, '2021-04-01', 8, 8, 2)", {code});
            h.exec("insert into Achievements (Gradation, ApplyDt, Group_Code, Status) values "
                   "('Grade-I', '2021-05-01', ?, 'D')", {code});
            h.exec("insert into SavApp (Group_Code, SavAcNo, Type, Date, Bank_Code, Branch) values "
                   "(?, ?, 'CC', '2021-06-01', '0102102002', 'Bishnupur')",
                   {code, "CC-F" + std::to_string(i)});
        }
    }

    static Row row(std::initializer_list<const char*> values) {
        Row r;
        for (const char* v : values) r.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        return r;
    }

    // Print with the working district chosen, then the progress timer; the preview shown.
    const report::Document& printDistrict(reports::ReportWindow& f, const std::string& layout) {
        choose(f.cmbDistrict, "Bankura=01");
        printAndWait(f);
        const report::Document* d = h.report(layout);
        if (!d) throw std::runtime_error("no preview of " + layout);
        return *d;
    }

    // The page model against tests/reports/<file>.
    void expectGolden(const report::Document& d, const std::string& file) {
        expectGoldenText(d.toText(), "tests/reports/" + file);
    }

    // The window's own design over the pattern's.
    static void expectWindow(reports::ReportWindow& f, const char* caption, ui::FormKind kind,
                             int width) {
        EXPECT_EQ(f.caption, caption);
        EXPECT_EQ(f.kind(), kind);
        EXPECT_EQ(f.width, width);
        EXPECT_EQ(f.height, 3570);
        EXPECT_EQ(f.Label4.caption, "Village");
        EXPECT_EQ(f.find("dtpFrom"), nullptr);
        EXPECT_EQ(f.find("dtpTo"), nullptr);
    }
};

}  // namespace velk::testing
