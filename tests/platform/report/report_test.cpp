// The report engine: grouping texts, the grouped evaluation, the environment's snapshots and
// the renderer's pages.
#include <gtest/gtest.h>

#include "platform/db/fixture.h"
#include "platform/db/transaction.h"
#include "platform/report/datenv.h"
#include "platform/report/render.h"

namespace velk::report {
namespace {

// A grouping text holds the inner query in braces, the child column's name after AS, then after
// COMPUTE that name again with optional sums, and last the BY columns. The inner query is kept as
// written, while the quotes around column names are taken off.
TEST(ParseShape, TakesApartTheInnerQueryChildSumsAndByColumns) {
    auto s = parseShape(
        " SHAPE {SELECT * FROM tmpGroupSav}  AS comDistrict COMPUTE comDistrict, "
        "SUM(comDistrict.'SavBal') AS sumACBall BY 'Block_Name'");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->inner, "SELECT * FROM tmpGroupSav");
    EXPECT_EQ(s->child, "comDistrict");
    ASSERT_EQ(s->sums.size(), 1u);
    EXPECT_EQ(s->sums[0].column, "SavBal");
    EXPECT_EQ(s->sums[0].as, "sumACBall");
    EXPECT_EQ(s->by, std::vector<std::string>{"Block_Name"});

    // The ORDER BY and the comma inside the braces belong to the inner query and must not be read
    // as the grouping's own BY list.
    auto t = parseShape(" SHAPE {SELECT a, `Date` FROM t ORDER BY `Date`}  AS c COMPUTE c BY 'a','B_c'");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->inner, "SELECT a, `Date` FROM t ORDER BY `Date`");
    EXPECT_TRUE(t->sums.empty());
    EXPECT_EQ(t->by, (std::vector<std::string>{"a", "B_c"}));
}

TEST(ParseShape, PlainQueriesAreNotGroupingTextsAndBrokenOnesAreRefused) {
    // A plain query gives a result that tests false instead of an error, so callers can tell it
    // from a broken grouping text, which throws.
    EXPECT_FALSE(parseShape("SELECT * FROM tmpgrpstat"));
    // In order: no braces, a brace never closed, COMPUTE naming another child than AS, no BY, and
    // a SUM without its AS name.
    for (const char* bad : {" SHAPE SELECT 1", " SHAPE {SELECT 1  AS c COMPUTE c BY 'a'",
                            " SHAPE {SELECT 1}  AS c COMPUTE d BY 'a'", " SHAPE {SELECT 1}  AS c COMPUTE c",
                            " SHAPE {SELECT 1}  AS c COMPUTE c, SUM(c.'x') BY 'a'"})
        EXPECT_THROW(parseShape(bad), db::Error) << bad;
}

// Builds a Result in memory, so grouping and rendering can be checked without a database. Each
// inner list is one row, its values in the order of cols.
std::shared_ptr<Result> rows(std::vector<std::string> cols, std::vector<std::vector<db::Value>> r) {
    auto out = std::make_shared<Result>();
    out->columns = std::move(cols);
    out->rows = std::move(r);
    return out;
}

TEST(Group, ParentsInTheOrderOfTheirFirstRowsWithTheirChildrenCaseAndNullsTogether) {
    auto inner = rows({"Block_Name", "SamsadNo", "SavBal"},
                      {{"Onda", "I", 10.5}, {"Bishnupur", nullptr, 1}, {"ONDA", "i", 2},
                       {"Bishnupur", nullptr, 4}, {"Onda", "II", 8}, {nullptr, "I", 1}});
    // The query x is not run: group takes its rows from the second argument. Column names here
    // differ in case from those of the rows and must still be found.
    auto s = parseShape(" SHAPE {x}  AS kids COMPUTE kids, SUM(kids.'savbal') AS total BY 'Block_NAme','samsadNo'");
    auto g = group(*s, inner);
    ASSERT_TRUE(g->grouped());
    // BY columns come first, spelled as in the rows and not as in the text, then the sums, then
    // the child column.
    EXPECT_EQ(g->columns, (std::vector<std::string>{"Block_Name", "SamsadNo", "total", "kids"}));
    // Six rows make four groups: Onda/I from rows 0 and 2, Bishnupur/Null from 1 and 3, Onda/II
    // from 4, Null/I from 5. The first group's total is 10.5 + 2 = 12.5.
    ASSERT_EQ(g->size(), 4u);
    // A parent shows its first child's values; 'ONDA'/'i' joins 'Onda'/'I'.
    EXPECT_EQ(g->value(0, "block_name").text(), "Onda");
    EXPECT_EQ(g->value(0, "SAMSADNO").text(), "I");
    EXPECT_EQ(g->value(0, "total").text(), "12.5");
    EXPECT_EQ(g->children[0]->size(), 2u);
    EXPECT_EQ(g->children[0]->value(1, "Block_Name").text(), "ONDA");
    EXPECT_EQ(g->value(1, "Block_Name").text(), "Bishnupur");
    EXPECT_TRUE(g->value(1, "SamsadNo").isNull());
    EXPECT_EQ(g->children[1]->size(), 2u);
    EXPECT_EQ(g->value(2, "SamsadNo").text(), "II");
    EXPECT_TRUE(g->value(3, "Block_Name").isNull());
    // An empty text is not Null.
    auto h = group(*parseShape(" SHAPE {x}  AS k COMPUTE k BY 'a'"), rows({"a"}, {{""}, {nullptr}, {""}}));
    // Rows 0 and 2 share the empty text and row 1 stands alone with Null, which makes two groups.
    EXPECT_EQ(h->size(), 2u);
    EXPECT_THROW(group(*parseShape(" SHAPE {x}  AS k COMPUTE k BY 'nosuch'"), inner), db::Error);
}

// The fixture supplies conn for writing and path for the Environment under test, which makes its
// connection itself.
class EnvTest : public db::testing::DbTest {};

TEST_F(EnvTest, RunKeepsASnapshotUnderTheCommandNameThatLaterWritesDoNotChange) {
    conn->execute("insert into rptPrinBill values ('2008-01-02', 100, 'Sahay')");
    Environment env(path);
    env.add("comBill", "Select *  from rptPrinBill");
    env.add("comG", " SHAPE {SELECT * FROM rptPrinBill}  AS k COMPUTE k, SUM(k.'Amount') AS s BY 'ngo'");
    // Adding commands does not connect; the first run does. Until a command has run, its result is
    // a null pointer.
    EXPECT_FALSE(env.connected());
    EXPECT_EQ(env.result("comBill"), nullptr);
    auto r = env.run("comBill");
    EXPECT_TRUE(env.connected());
    // The stored result is the very object that run returned, found whatever the case of the name.
    EXPECT_EQ(env.result("COMBILL"), r);
    // This row comes after comBill has run and before comG does. So r keeps its one row, while
    // comG sums 100 + 50 into one group, Sahay and sahay being the same name.
    conn->execute("insert into rptPrinBill values ('2008-01-03', 50, 'sahay')");
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ(r->value(0, "Date").text(), "02/01/2008");
    EXPECT_EQ(r->value(0, "amount").text(), "100");
    auto g = env.run("comG");
    ASSERT_EQ(g->size(), 1u);
    EXPECT_EQ(g->value(0, "s").text(), "150");
    EXPECT_THROW(env.run("comNone"), db::Error);
    // A bad query is accepted by add and fails only when it is run.
    env.add("comBroken", "select * from NoSuchTable");
    EXPECT_THROW(env.run("comBroken"), db::Error);
}

TEST_F(EnvTest, AGroupedRunOfManyRowsGathersEachGroupsRowsWhereverTheyStand) {
    // 3000 bills of 700 NGOs, one NGO's bills scattered and its name in two cases.
    db::Transaction t(*conn);
    for (int i = 0; i < 3000; ++i) {
        // 13 and 700 have no common factor, so the first 700 rows name 700 different NGOs and the
        // same order then repeats. The bills of one NGO therefore stand 700 rows apart.
        const int ngo = (i * 13) % 700;
        conn->execute("insert into rptPrinBill values ('2008-01-02', ?, ?)",
                      {i, (i % 2 ? "NGO " : "ngo ") + std::to_string(ngo)});
    }
    // The inserts are committed before the Environment reads the table.
    t.commit();
    Environment env(path);
    const char* text = " SHAPE {SELECT * FROM rptPrinBill}  AS k COMPUTE k, SUM(k.'Amount') AS s BY 'ngo'";
    env.add("comG", text);
    auto g = env.run("comG");
    // As the grouping of a snapshot of the same rows (that one copies them).
    auto copied = group(*parseShape(text), snapshot(*conn, "SELECT * FROM rptPrinBill"));
    ASSERT_EQ(g->size(), 700u);
    ASSERT_EQ(copied->size(), 700u);
    // Parents stand in the order of their first rows, so parent p was first met at row i = p; that
    // gives its number and the spelling of its name.
    for (size_t p = 0; p < g->size(); ++p) {
        const int ngo = static_cast<int>((p * 13) % 700);
        SCOPED_TRACE(p);
        EXPECT_EQ(g->value(p, "ngo").text(), (p % 2 ? "NGO " : "ngo ") + std::to_string(ngo));
        // 3000 is 4 x 700 + 200, so the first 200 parents have a fifth bill: parent 0 has rows 0,
        // 700, 1400, 2100 and 2800.
        ASSERT_EQ(g->children[p]->size(), p < 200 ? 5u : 4u);
        double sum = 0;
        for (size_t c = 0; c < g->children[p]->size(); ++c) {
            const db::Value amount = g->children[p]->value(c, "Amount");
            EXPECT_EQ(amount, copied->children[p]->value(c, "Amount"));
            // Amount holds the row's i, so the NGO can be worked out again from it; a row put
            // under the wrong parent would show here.
            EXPECT_EQ((amount.toInt() * 13) % 700, ngo);
            sum += amount.toDouble();
        }
        // Exact comparison is fine, as sums of whole numbers this small have no rounding in a
        // double.
        EXPECT_EQ(g->value(p, "s").toDouble(), sum);
        // Read as a value, the child column gives the number of child rows.
        EXPECT_EQ(g->value(p, "k").toInt(), static_cast<long long>(g->children[p]->size()));
    }
}

// A small layout: a page header with a run-time label, a detail of 3000 twips kept together,
// a report footer with a sum.
Layout sample(int width = 6000) {
    Layout l("rptSample", "Sample", "comS", width, 1440, 1440);
    auto& head = l.add("Section2", PageHeader, 600);
    head.label("Label1", "Heading", 0, 0, 2000, 240);
    head.label("lblWho", "", 2000, 0, 2000, 240);
    head.line("Line1", 0, 300, width, 0);
    // The last argument keeps the band together: if it does not fit in what is left of the page,
    // it moves whole to the next one.
    auto& detail = l.add("Section1", Detail, 3000, true);
    detail.field("txtName", "Name", 0, 0, 2000, 240, Font{"Bookman Old Style", 9, 300});
    detail.field("txtAmt", "Amt", 2000, 0, 1440, 240).centred();
    detail.line("Line2", 0, 0, 0, 3000).style(3);
    l.add("Section3", PageFooter, 300).label("Label2", "Foot", 0, 0, 1000, 240);
    l.add("Section5", ReportFooter, 400).sum("Function1", "Amt", 2000, 0, 1440, 240);
    // Sections are added out of print order, the report header last; render places them by their
    // kind.
    l.add("Section4", ReportHeader, 240).label("Label3", "Start", 0, 0, 1000, 240);
    return l;
}

TEST(Render, HeadersOnEveryPageFooterOnceSumsOverEveryRowKeptBandsWhole) {
    std::vector<std::vector<db::Value>> r;
    for (int i = 1; i <= 5; ++i) r.push_back({"Group " + std::to_string(i), i * 1.5});
    // The row of Nulls still takes a band of its own but leaves the sum as it is.
    r.push_back({nullptr, nullptr});
    auto res = rows({"name", "AMT"}, r);
    Layout l = sample();
    // Captions set at run time must be in place before render, which puts them into the pages.
    l.setCaption("lblwho", "Sahay");
    Document d = render(l, *res);
    // 16838 - 2 x 1440 - 300 footer = 13658 high body; page 1 holds the report header and
    // page header (840) and four bands of 3000; the rest go on page 2.
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_FALSE(d.landscape);
    for (int p = 0; p < 2; ++p) {
        auto t = d.texts(p);
        EXPECT_EQ(std::count(t.begin(), t.end(), "Heading"), 1) << p;
        EXPECT_EQ(std::count(t.begin(), t.end(), "Sahay"), 1) << p;
        EXPECT_EQ(std::count(t.begin(), t.end(), "Foot"), 1) << p;
    }
    EXPECT_EQ(d.count("Start"), 1);
    EXPECT_EQ(d.pageOf("Start"), 1);
    EXPECT_EQ(d.pageOf("Group 4"), 1);
    // After Group 4 the body is filled to 840 + 4 x 3000 = 12840; a fifth band would reach 15840,
    // beyond 13658. Note that pageOf counts pages from 1, while texts and pages count from 0.
    EXPECT_EQ(d.pageOf("Group 5"), 2);
    EXPECT_EQ(d.count("22.5"), 1);  // 1.5 + 3 + 4.5 + 6 + 7.5, the Null counting nothing
    EXPECT_EQ(d.pageOf("22.5"), 2);
    // The page footer stands at the foot of the page; the page header's label at the top.
    for (const auto& it : d.pages[1].items) {
        if (it.text == "Foot") {
            EXPECT_EQ(it.top, 16838 - 1440 - 300);
        } else if (it.text == "Heading") {
            EXPECT_EQ(it.top, 1440);
        } else if (it.text == "Group 5") {
            // The report header is not repeated, so on page 2 the first detail band follows
            // directly on the page header of 600.
            EXPECT_EQ(it.top, 1440 + 600);
            EXPECT_EQ(it.left, 1440);
        }
    }
    // Each line of the text form gives the page, left and top, size, then font and alignment or
    // the line style. The amount's 3440,2280 is 1440 + 2000 across and 1440 + 240 + 600 down:
    // margin, report header, page header.
    const std::string text = d.toText();
    EXPECT_NE(text.find("1 1440,1440 1000x240 Arial/8.25/400 left Start\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 3440,2280 1440x240 Arial/8.25/400 centre 1.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 1440,2280 0x3000 line dotted\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Bookman Old Style/9/300 left Group 1"), std::string::npos) << text;
}

// Items keep their font and control name as one shared copy: the same font and name however
// they were made, a copy of the document and hand-made items alike.
TEST(Render, ItemsShareOneCopyOfTheirFontAndControlName) {
    auto res = rows({"Name", "Amt"}, {{"Asha", 2}, {"Bina", 3}, {"Dipa", 4}, {"Gita", 5}, {"Jaba", 6}});
    const Document d = render(sample(), *res);  // four bands to the first page
    ASSERT_EQ(d.pageCount(), 2);
    // Returns a copy of the first item with that control name, or a blank Item if there is none.
    // Comparing addresses still works on such copies, because they refer to the same shared font
    // and name.
    auto find = [](const Document& doc, int page, const std::string& control) {
        for (const auto& it : doc.pages[page].items)
            if (it.control == control) return it;
        return Item{};
    };
    const Item first = find(d, 0, "txtName"), second = find(d, 1, "txtName");
    EXPECT_EQ(first.text, "Asha");
    EXPECT_EQ(second.text, "Jaba");
    // Dereferencing and taking the address compares identity, not just equal contents, here across
    // two pages.
    EXPECT_EQ(&*first.font, &*second.font);
    EXPECT_EQ(&*first.control, &*second.control);
    EXPECT_EQ(first.font, (Font{"Bookman Old Style", 9, 300}));
    EXPECT_EQ(find(d, 0, "txtAmt").font, Font{});
    const Document copy = d;
    EXPECT_EQ(copy.toText(), d.toText());
    EXPECT_EQ(&*find(copy, 1, "txtName").font, &*first.font);
    Item made;
    EXPECT_EQ(made.font, Font{});
    EXPECT_EQ(*made.control, "");
    made.font = {"Bookman Old Style", 9, 300};
    made.control = std::string("txtName");
    EXPECT_EQ(made.font, first.font);
    // A name assigned by hand ends up at the same address as the rendered one, so sharing does not
    // depend on render.
    EXPECT_EQ(&*made.control, &*first.control);
}

TEST(Render, EmptyResultPrintsHeadersAndFootersOnlyWideLayoutsLandscape) {
    auto res = rows({"Name", "Amt"}, {});
    Document d = render(sample(), *res);
    ASSERT_EQ(d.pageCount(), 1);
    // The report header prints above the page header, and a sum over no rows prints 0, not a
    // blank.
    EXPECT_EQ(d.texts(0), (std::vector<std::string>{"Start", "Heading", "0", "Foot"}));
    Layout wide = sample(11952);
    wide.leftMargin = wide.rightMargin = 800;
    Document w = render(wide, *res);
    EXPECT_TRUE(w.landscape);
    EXPECT_EQ(w.pageWidth, 16838);
    // The A4 short side is 11906 twips, which leaves 9026 between the margins. That width just
    // fits upright, and one twip more turns the page.
    Layout fits = sample(11906 - 2 * 1440);
    EXPECT_FALSE(render(fits, *res).landscape);
    fits.width += 1;
    EXPECT_TRUE(render(fits, *res).landscape);
}

TEST(Render, GroupedResultsPrintHeaderRowsAndFooterPerGroupABandNotKeptIsCut) {
    auto inner = rows({"Grp", "Amt"}, {{"A", 1}, {"B", 2}, {"a", 3}});
    auto g = group(*parseShape(" SHAPE {x}  AS k COMPUTE k BY 'grp'"), inner);
    Layout l("rptG", "G", "comG", 6000, 1440, 1440);
    l.add("Section6", GroupHeader, 300).field("txtGrp", "Grp", 0, 0, 1000, 240);
    // member names the child column whose rows the band is repeated over.
    l.add("Section1", Detail, 300).field("txtAmt", "amt", 1000, 0, 1000, 240).member("k");
    l.add("Section7", GroupFooter, 300).label("Label1", "end", 0, 0, 1000, 240);
    // Although the footer stands outside the groups, its sum runs over the child rows of them all:
    // 1 + 3 + 2 = 6.
    l.add("Section5", ReportFooter, 300).sum("Function1", "Amt", 0, 0, 1000, 240).member("k");
    Document d = render(l, *g);
    EXPECT_EQ(d.texts(0), (std::vector<std::string>{"A", "1", "3", "end", "B", "2", "end", "6"}));

    // A detail of 20000 twips, not kept together: what lies below the cut goes on.
    Layout tall("rptT", "T", "comT", 6000, 1440, 1440);
    // Without a page footer the body is 16838 - 2 x 1440 = 13958 high. The label at 15000 lies
    // below that cut and so goes on page 2, while the one at 0 stays on page 1.
    auto& det = tall.add("Section1", Detail, 20000);
    det.label("Label1", "top", 0, 0, 1000, 240);
    det.label("Label2", "bottom", 0, 15000, 1000, 240);
    // One row is enough to print the band once; its labels read no column.
    Document t = render(tall, *rows({"x"}, {{1}}));
    ASSERT_EQ(t.pageCount(), 2);
    EXPECT_EQ(t.pageOf("top"), 1);
    EXPECT_EQ(t.pageOf("bottom"), 2);
}

}  // namespace
}  // namespace velk::report
