// The exchange file viewer without its screen: its nine entries, showing a file's lines, the
// "does not exist" and "no data" messages, a choice whose file name was never derived, and
// deleting the chosen file after the question (to a dated copy in the archive folder).
#include "ExchangeFileViewer.h"
#include "ExchangeFiles.h"
#include "ProgramFolderFixture.h"

namespace tp::test {
namespace {

// The message expected whenever the chosen name is empty or no file exists under it.
const std::string NotThere = "[Orvanta Notice] The file you chose does not exist in the Hestora folder";

// Adds a viewer made lazily on first use. A test can then log in or write files before the viewer
// exists, and resetting viewer_ gives a fresh one for the next case.
class ExchangeFileViewerTest : public ProgramFolderFixture {
protected:
    ExchangeFileViewer& viewer() {
        if (!viewer_) viewer_ = std::make_unique<ExchangeFileViewer>(*g, messenger);
        return *viewer_;
    }
    std::unique_ptr<ExchangeFileViewer> viewer_;
};

// Entries come in a fixed order, and the position in this list is the index choose takes: 0 is the
// setup file and 5 the previous tenant payments file. The caption is display text and may differ
// from the opened name; two captions here lack the ".txt" their names carry.
TEST_F(ExchangeFileViewerTest, ListsTheNineFilesWithTheirDescriptions) {
    logIn();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"HX_Pelwin_Setup_HXOR.txt - This is the SETUP data (all Hestora info) uploaded to the payment processor.",
         "HX_Pelwin_Setup_HXOR.txt"},
        {"HX_Pelwin_Tenant_HXOR.txt - These are the Orvanta TENANTS uploaded to the payment processor.",
         "HX_Pelwin_Tenant_HXOR.txt"},
        {"HX_Pelwin_Owner_HXOR.txt - These are the Orvanta OWNERS uploaded to the payment processor.",
         "HX_Pelwin_Owner_HXOR.txt"},
        {"HX_Pelwin_Vendor_HXOR.txt - These are the Orvanta VENDORS uploaded to the payment processor.",
         "HX_Pelwin_Vendor_HXOR.txt"},
        {"HX_Pelwin_PaymentFile.txt - These are the CURRENT (not yet processed )TENANT PAYMENTS downloaded from the "
         "payment processor.",
         "HX_Pelwin_PaymentFile.txt"},
        {"HX_Pelwin_PaymentFile_LastDownload - These are the PREVIOUS TENANT PAYMENTS downloaded from the payment "
         "processor.",
         "HX_Pelwin_PaymentFile_LastDownload.txt"},
        {"HX_Pelwin_DisbursementPayment.txt - These are the OWNER and VENDOR PAYMENTS uploaded to the payment "
         "processor.",
         "HX_Pelwin_DisbursementPayment.txt"},
        {"HX_Pelwin_Distribution_LastUpload - These are the PREVIOUS OWNER and VENDOR PAYMENTS uploaded to the "
         "payment processor.",
         "HX_Pelwin_Distribution_LastUpload.txt"},
        {"HX_Pelwin_Distribution_Response - These are the responses for the OWNER and VENDOR PAYMENTS returned from "
         "the payment processor.",
         "HX_Pelwin_Distribution_Response.txt"},
    };
    const auto entries = viewer().entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].caption, expected[i].first);
        EXPECT_EQ(entries[i].openedName, expected[i].second);
    }
}

TEST_F(ExchangeFileViewerTest, ShowsEveryLineWithAnEmptyLastEntryAfterTheFinalLineBreak) {
    logIn();
    writeFile("HX_Pelwin_PaymentFile_LastDownload.txt", "A\r\nB\xe9\r\n");
    EXPECT_EQ(viewer().choose(5), (std::vector<std::string>{"A\r", "B\u00e9\r", ""}));
    EXPECT_EQ(viewer().chosenFileName(), "HX_Pelwin_PaymentFile_LastDownload.txt");
    EXPECT_TRUE(messenger.shown.empty());
}

// Each case starts from a fresh viewer and cleared messages. Without logIn the file names are
// never derived, so choose(0) meets an empty name and shows the same message as a missing file. A
// file that exists but holds nothing gets its own message, and every case returns no lines.
TEST_F(ExchangeFileViewerTest, MissingEmptyAndNeverNamedFilesShowTheirMessages) {
    struct Case {
        const char* name;
        bool namesDerived;
        const char* content;  // nullptr: no file
        std::string expected;
    } cases[] = {
        {"name never derived", false, nullptr, NotThere},
        {"missing file", true, nullptr, NotThere},
        {"empty file", true, "", "[Hestora Orvanta] There is no data in this file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.shown.clear();
        viewer_.reset();
        if (c.namesDerived) logIn();
        // Content is written only in cases that logged in, so the setup name has been derived
        // before it is used as a path.
        if (c.content) writeFile(g->Files.SetupFileName, c.content);
        EXPECT_TRUE(viewer().choose(0).empty());
        EXPECT_EQ(messenger.lines(), std::vector<std::string>{c.expected});
    }
}

// Without logIn the chosen name stays empty, both before any choice and after choose(0), so
// deleteChosen asks no question and returns false.
TEST_F(ExchangeFileViewerTest, DeleteWithoutAChosenFileAsksNothingAndDeletesNothing) {
    writeFile("keep.txt", "x");
    EXPECT_FALSE(viewer().deleteChosen());  // nothing chosen yet: the name is empty
    viewer().choose(0);                     // names never derived: the name is empty too
    EXPECT_FALSE(viewer().deleteChosen());
    // Three messages in all: one from each deleteChosen call and one from choose(0) between them.
    EXPECT_EQ(messenger.lines(), std::vector<std::string>(3, NotThere));
    EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt"));
}

// Each deleteChosen asks first: after No the file stays and false comes back, after Yes it is
// removed and true comes back. g->LastAnswer keeps the number of the last answer given.
TEST_F(ExchangeFileViewerTest, DeletesTheChosenFileOnlyAfterYes) {
    logIn();
    writeFile(g->Files.SetupFileName, "line\r\n");
    viewer().choose(0);

    messenger.answerNext(Answer::No);
    EXPECT_FALSE(viewer().deleteChosen());
    EXPECT_TRUE(std::filesystem::exists(folder / g->Files.SetupFileName));
    EXPECT_EQ(g->LastAnswer, 7);

    messenger.answerNext(Answer::Yes);
    EXPECT_TRUE(viewer().deleteChosen());
    EXPECT_FALSE(std::filesystem::exists(folder / g->Files.SetupFileName));
    EXPECT_EQ(g->LastAnswer, 6);

    const std::string question = "[Delete File] Are you SURE you want to delete the file: HX_Pelwin_Setup_HXOR.txt?";
    // Nothing is destroyed: the file went to a dated copy in the archive folder, which the message names.
    std::vector<std::filesystem::path> copies;
    // The archive folder must hold exactly one entry, the copy made on Yes, and its bytes must
    // match the file as written.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "archive")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFileBytes(copies[0]), "line\r\n");
    // Two questions come first, one per deleteChosen call, then the confirmation naming the copy
    // by its path under the folder. The first question carries no icon.
    EXPECT_EQ(messenger.lines(),
              (std::vector<std::string>{question, question,
                                        "[Delete File] File Deleted!\r\rIts dated copy is kept in the archive folder: "
                                        "archive/" + copies[0].filename().string()}));
    EXPECT_EQ(messenger.shown[0].icon, MessageIcon::None);

    // After the delete, choosing the same entry again finds no file, shows the missing message and
    // returns no lines.
    messenger.shown.clear();
    EXPECT_TRUE(viewer().choose(0).empty());
    EXPECT_EQ(messenger.lines(), std::vector<std::string>{NotThere});
}

}  // namespace
}  // namespace tp::test
