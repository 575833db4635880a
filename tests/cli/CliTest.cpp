// tallyport-cli as a user runs it: init-db (with the demo portfolio, and refusing an existing
// database), login (refusing an empty value with the login message, storing the values encoded and
// private, the password from standard input, refusing a URL that cannot work with exit code 2),
// upload-all (--dry-run writing both exchange files; a failure's reason), files with line counts,
// help (two blanks before every description) and version, the exit codes 0, 1 and 2 with wrong
// usage named, a question left without an answer, and the hints after messages that name a screen.
#include "CliTestFixture.h"
#include "CredentialStore.h"
#include "ExchangeFiles.h"
#include "PdfText.h"
#include "SimServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace tp {
namespace {

// The text shown when a login value is empty or missing. Tests look for it with find rather than
// comparing the whole output, since other text may print around it.
const std::string LoginMessage =
    "[Login Message] You must have a valid LOGIN entry in the User Name, Password, and URL. Please correct that and "
    "try again.";

// The first init-db with --demo must create both the database and the ID file. The second init-db
// must stop with exit code 1, name the database file, and leave its bytes exactly as they were.
TEST_F(CliTest, InitDbCreatesTheDemoAndRefusesToOverwrite) {
    CliRun created = cli("init-db --demo");
    EXPECT_EQ(created.exitCode, 0) << created.output;
    ASSERT_TRUE(fileExists(folder / "hxdatafl.mdb"));
    EXPECT_TRUE(fileExists(folder / "IDFILE.DAT"));
    // The bytes are copied before the second init-db, so any rewrite of the file shows as a
    // difference, even one of the same size.
    const std::string before = readFileBytes(folder / "hxdatafl.mdb");

    CliRun again = cli("init-db");
    EXPECT_EQ(again.exitCode, 1) << again.output;
    EXPECT_NE(again.output.find("hxdatafl.mdb"), std::string::npos) << again.output;
    EXPECT_EQ(readFileBytes(folder / "hxdatafl.mdb"), before);

    // A folder that does not exist is made, with its parents.
    CliRun elsewhere = cli("--folder sub/office init-db");
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
    // cli() changes into `folder` before running, so the relative --folder sub/office resolves to
    // folder/sub/office, and both missing levels must be created.
    EXPECT_TRUE(fileExists(folder / "sub" / "office" / "hxdatafl.mdb"));
}

// The password given here is two blanks, which is empty once trimmed. The run must show the login
// message with exit code 1 and must not create the settings file at all.
TEST_F(CliTest, LoginStoresTrimmedValuesEncodedOrShowsTheLoginMessage) {
    CliRun empty = cli("login demo '  ' http://127.0.0.1:1/");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.output.find(LoginMessage), std::string::npos) << empty.output;
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    // The blanks around the user name are trimmed before encoding, so the stored user name equals
    // the encoded form of plain demo.
    CliRun stored = cli("login ' demo ' secret http://h/");
    EXPECT_EQ(stored.exitCode, 0) << stored.output;
    std::ifstream in(settingsFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("username=ghpr"), std::string::npos) << text;
    EXPECT_NE(text.find("password=vhfuhw"), std::string::npos) << text;
    // The plain password must not appear anywhere in the file, so the encoded form is the only
    // form of it that is stored.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // The `{}` zero-initialises `info`, so if stat fails the mode reads as 0 and the permission
    // check below fails instead of reading an indeterminate value.
    struct stat info {};
    ::stat(settingsFile().c_str(), &info);
    // Masking with 0777 keeps only the permission bits and drops the file-type bits of st_mode.
    // 0600 means read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The login check comes before any file is written, so upload-all --dry-run without a stored login
// writes nothing. Once a login is stored, the same dry run exits 0 and writes both exchange files.
TEST_F(CliTest, UploadAllDryRunWritesBothFilesAfterTheLoginCheck) {
    ASSERT_EQ(cli("init-db --demo").exitCode, 0);
    CliRun refused = cli("upload-all --dry-run");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find(LoginMessage), std::string::npos) << refused.output;
    // The setup file missing is the sign that the refused run wrote nothing.
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_Setup_HXOR.txt"));

    ASSERT_EQ(cli("login demo secret http://127.0.0.1:1/").exitCode, 0);
    CliRun dry = cli("upload-all --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.output;
    const std::string setup = readFileBytes(folder / "HX_Pelwin_Setup_HXOR.txt");
    const std::string tenants = readFileBytes(folder / "HX_Pelwin_Tenant_HXOR.txt");
    // rfind(text, 0) can only match at position 0, so comparing it with 0 checks that the file
    // starts with the text.
    EXPECT_EQ(setup.rfind("HXOR|O", 0), 0u) << setup;
    EXPECT_EQ(tenants.rfind("HXOR|O", 0), 0u) << tenants;
    EXPECT_EQ(setup.substr(setup.size() - 2), "\r\n");
    // Tenant lines end with a '|' field separator before CR LF, so the last three bytes are
    // "|\r\n", while the setup file only ends in CR LF.
    EXPECT_EQ(tenants.substr(tenants.size() - 3), "|\r\n");
    EXPECT_NE(tenants.find("|activate|\r\n"), std::string::npos);
    EXPECT_NE(tenants.find("|delete|\r\n"), std::string::npos);  // the demo has a VACANT placeholder
}

// Each case must give exit code 2 and the line "tallyport-cli: " plus its problem, printed before
// the usage text. The cases cover top-level and per-command checks, argument counts, and file
// numbers on both sides of 0 to 8.
TEST_F(CliTest, WrongUsageNamesTheProblemBeforeTheUsageAndExitsWith2) {
    struct Case {
        const char* args;
        const char* problem;
    } cases[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command 'frobnicate'"},
        {"--bogus", "unknown option '--bogus'"},
        {"init-db --bogus", "init-db: unknown option '--bogus'"},
        {"init-db --demo extra", "init-db: unexpected argument 'extra'"},
        {"login a", "login: missing argument"},
        {"login a b c d", "login: unexpected argument 'd'"},
        {"upload-all --wet", "upload-all: unknown option '--wet'"},
        {"--folder", "--folder needs a folder"},
        {"show", "show: missing argument"},
        {"show 9", "show 9: the exchange files are numbered 0 to 8"},
        {"delete 9", "delete 9: the exchange files are numbered 0 to 8"},
        {"show -1", "show -1: the exchange files are numbered 0 to 8"},
    };
    for (const Case& c : cases) {
        CliRun run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << "'" << c.args << "': " << run.output;
        // A missing message leaves npos here, which the EXPECT_NE on the next line reports with
        // the case's arguments.
        const std::size_t problem = run.output.find(std::string("tallyport-cli: ") + c.problem);
        EXPECT_NE(problem, std::string::npos) << "'" << c.args << "': " << run.output;
        // The problem must come before the usage text, so its position must be smaller than that
        // of "usage: tallyport-cli".
        EXPECT_LT(problem, run.output.find("usage: tallyport-cli")) << "'" << c.args << "': " << run.output;
    }
    // Every case stops during argument checking, so none of them creates the database.
    EXPECT_FALSE(fileExists(folder / "hxdatafl.mdb"));
}

TEST_F(CliTest, VersionAndHelpTellTheDefaultsAndExitCodes) {
    CliRun version = cli("--version");
    EXPECT_EQ(version.exitCode, 0);
    // TP_VERSION is a string literal joined at compile time. The same version is expected for both
    // the program and its component.
    EXPECT_EQ(version.output, "tallyport-cli " TP_VERSION " (component " TP_VERSION ")\n");
    CliRun help = cli("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Each fragment must appear verbatim, including its line breaks and the indent of continuation
    // lines. The default folder is this test's `folder`, because it holds no database and no
    // folder has been stored yet.
    for (const std::string& part : std::vector<std::string>{
             "the default is the current folder when it holds hxdatafl.mdb,\n                 else the folder the "
             "last run stored in the settings file (ProgramFolder), else\n                 the current folder; here "
             "that is " +
                 folder.string() + "\n",
             std::string("$XDG_CONFIG_HOME/Hestora/Hestora.ini"), "here: " + settingsFile().string(),
             std::string("Exit codes: 0 the command did its job, 1 it stopped with a message,\n2 wrong usage."),
             std::string("  show N ")})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
}

TEST_F(CliTest, HelpKeepsTwoBlanksBetweenEveryCommandAndItsDescription) {
    const CliRun help = cli("--help");
    // The +10 skips "commands:\n", which is ten characters long, so parsing starts at the first
    // command line.
    std::istringstream lines(help.output.substr(help.output.find("commands:\n") + 10));
    std::vector<std::string> commandLines;
    // Collection stops at the first empty line, which ends the command list, or at the end of the
    // output.
    for (std::string line; std::getline(lines, line) && !line.empty();) commandLines.push_back(line);
    // Requiring at least ten lines keeps the loop below from passing trivially on a truncated or
    // missing list.
    ASSERT_GE(commandLines.size(), 10u) << help.output;
    // A command's line: its call, two blanks or more, its description; or the call alone, with the
    // description on the next line, indented further.
    const std::regex callAndDescription("  [a-z-]+( [^ ]+)*  +[^ ].*");
    // Both patterns require exactly two leading blanks, a lowercase name that may contain hyphens,
    // and arguments separated by single blanks. Only callAndDescription then allows a gap of two
    // or more blanks before the description.
    const std::regex callAlone("  [a-z-]+( [^ ]+)*");
    for (std::size_t i = 0; i < commandLines.size(); ++i) {
        const std::string& line = commandLines[i];
        // A line starting with four blanks is a description continued from the call above it. It
        // is checked as part of that call.
        if (line.starts_with("    ")) continue;  // a description of its own
        // A bare call passes only when the next line is an indented description. For example, "
        // enrol KIND ID=FLAG... | KIND --all Y|N" has only single blanks, so it matches callAlone
        // and needs its description on the line after.
        const bool alone =
            std::regex_match(line, callAlone) && i + 1 < commandLines.size() && commandLines[i + 1].starts_with("    ");
        EXPECT_TRUE(alone || std::regex_match(line, callAndDescription)) << "'" << line << "'";
    }
    // The enrol call must stand alone on its line, ending there, so its description sits on the
    // following line.
    EXPECT_NE(help.output.find("  enrol KIND ID=FLAG... | KIND --all Y|N\n"), std::string::npos) << help.output;
}

// With no database in the current folder, files prints the component's message, then a hint naming
// the folder and both ways on. It then states where it looked and why: the current folder, since
// neither --folder nor a stored folder applies.
TEST_F(CliTest, FilesWithoutADatabaseStopsWithItsMessageAndAHintNamingTheFolder) {
    CliRun run = cli("files");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "[Orvanta] Hestora data file not found - be sure that the Orvanta Program is copied into the same "
              "directory or folder as the main Hestora Program.\n"
              "Hint: there is no hxdatafl.mdb in " +
                  folder.string() +
                  "; name the program folder with tallyport-cli --folder DIR, or create the database there with "
                  "tallyport-cli init-db.\nLooked for hxdatafl.mdb in " +
                  folder.string() + " (the current folder).\n");
}

// Without --folder a run works on the current folder when it holds the database, else on the folder
// the last run found the database in (saying so), while it is a folder; else on the current folder.
// --folder always wins, a relative one taken from where the command started.
TEST_F(CliTest, TheProgramFolderIsTheOptionElseTheStoredFolderElseTheCurrentOne) {
    // `office` sits beside `folder` under `root`, so a run started in `folder` reaches it only
    // through --folder or the stored setting.
    const std::filesystem::path office = root / "office";
    std::filesystem::create_directories(office);
    // The path is single-quoted because cli() hands its arguments to the shell as they are. A
    // successful run with --folder stores that folder as ProgramFolder.
    ASSERT_EQ(cli("--folder '" + office.string() + "' init-db --demo").exitCode, 0);
    EXPECT_NE(readFileBytes(settingsFile()).find("ProgramFolder=" + office.string()), std::string::npos)
        << readFileBytes(settingsFile());

    CliRun stored = cli("files");  // run from the empty folder: the stored one is used
    EXPECT_EQ(stored.exitCode, 0) << stored.output;
    // The notice must open the output (rfind at 0) and name both the folder used and the settings
    // file it came from.
    EXPECT_EQ(stored.output.rfind("Working on " + office.string() + ", the program folder stored by the last run in " +
                                      settingsFile().string() + " (--folder DIR names another).\n",
                                  0),
              0u)
        << stored.output;
    // Once a folder is stored, the help's description of the default names that folder instead of
    // the current one.
    EXPECT_NE(cli("--help").output.find("here that is " + office.string() + "\n"), std::string::npos);
    // The current folder gets no exchange files, since the run worked on office.
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_Setup_HXOR.txt"));

    std::filesystem::create_directories(folder / "empty");
    // The relative "empty" is resolved from where the command started, giving folder/empty. It
    // holds no database, so the run exits 1 and names it as the folder given with --folder.
    CliRun given = cli("--folder empty files");
    EXPECT_EQ(given.exitCode, 1);
    EXPECT_NE(given.output.find("Looked for hxdatafl.mdb in " + (folder / "empty").string() +
                                " (the folder given with --folder)."),
              std::string::npos)
        << given.output;

    // A current folder that holds a database of its own is the one worked on, without a word.
    ASSERT_EQ(cli("--folder . init-db").exitCode, 0);
    // With a database now in the current folder, files works there and prints no "Working on"
    // line.
    CliRun here = cli("files");
    EXPECT_EQ(here.exitCode, 0) << here.output;
    EXPECT_EQ(here.output.find("Working on"), std::string::npos) << here.output;
    // Working on the current folder's database also stores it as ProgramFolder, replacing office.
    EXPECT_NE(readFileBytes(settingsFile()).find("ProgramFolder=" + folder.string()), std::string::npos);
    std::filesystem::remove(folder / "hxdatafl.mdb");
    // With the current folder's database removed, a run with --folder office stores office again
    // for the cases that follow.
    ASSERT_EQ(cli("--folder '" + office.string() + "' files").exitCode, 0);

    // Renaming keeps office an existing folder but without hxdatafl.mdb. The stored folder is
    // still chosen, and the message names it as the stored one.
    std::filesystem::rename(office / "hxdatafl.mdb", office / "moved.mdb");
    CliRun missing = cli("files");
    EXPECT_NE(missing.output.find("Looked for hxdatafl.mdb in " + office.string() +
                                  " (the folder stored by the last run in " + settingsFile().string() + ")."),
              std::string::npos)
        << missing.output;

    // Once office no longer exists, the stored folder is passed over. The current folder is used
    // and reported as such.
    std::filesystem::remove_all(office);
    CliRun gone = cli("files");
    EXPECT_NE(gone.output.find("Looked for hxdatafl.mdb in " + folder.string() + " (the current folder)."),
              std::string::npos)
        << gone.output;
}

// The dry run writes the setup and tenant files. An empty payment file and a response file are
// then added, so the listing shows a line count, "no file" and "empty" side by side.
TEST_F(CliTest, FilesShowsWhichExistWithTheirLineCounts) {
    ASSERT_NO_FATAL_FAILURE(demoLoggedInAt("http://127.0.0.1:1/"));
    ASSERT_EQ(cli("upload-all --dry-run").exitCode, 0);
    std::ofstream(folder / "HX_Pelwin_PaymentFile.txt", std::ios::binary) << "";
    // "B1,1\nB2,1" has one newline yet is expected as "2 lines", so a last line without a line
    // ending still counts. A zero-byte file shows as "empty", not "0 lines".
    std::ofstream(folder / "HX_Pelwin_Distribution_Response.txt", std::ios::binary) << "B1,1\nB2,1";
    CliRun run = cli("files");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each expected line has the file's number, the count column padded to a fixed width, the file
    // name, and the start of its description.
    for (const char* line : {"0  8 lines    HX_Pelwin_Setup_HXOR.txt - This is the SETUP data",
                             "2  no file    HX_Pelwin_Owner_HXOR.txt - ", "4  empty      HX_Pelwin_PaymentFile.txt - ",
                             "8  2 lines    HX_Pelwin_Distribution_Response - "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// init-db names the login as the next step only while no login is stored. All runs share one
// settings file under `root`, so after the login even init-db in another folder leaves the hint
// out.
TEST_F(CliTest, InitDbNamesTheLoginAsTheNextStepOnlyWhileNoLoginIsStored) {
    const CliRun first = cli("init-db --demo");
    // The hint includes --folder with the absolute folder even though the command was run without
    // --folder.
    EXPECT_NE(first.output.find("\nNext: store the service login with: tallyport-cli --folder " + folder.string() +
                                " login USER URL\n"),
              std::string::npos)
        << first.output;
    ASSERT_EQ(cli("login demo secret http://h/").exitCode, 0);
    // The relative "second" resolves to folder/second. The folder is created first so --folder
    // names an existing folder.
    std::filesystem::create_directories(folder / "second");
    const CliRun second = cli("--folder second init-db --demo");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Next:"), std::string::npos) << second.output;
}

// Without --demo, init-db says the host product fills the database and points to init-db --demo.
// Once a login is stored, files stops on the missing ID file, and the message names the folder it
// looked in.
TEST_F(CliTest, InitDbWithoutDemoSaysWhatComesNextAndAMissingIdFileNamesItsFolder) {
    CliRun created = cli("init-db");
    EXPECT_EQ(created.exitCode, 0);
    EXPECT_NE(created.output.find("The host product fills them"), std::string::npos) << created.output;
    EXPECT_NE(created.output.find("tallyport-cli init-db --demo"), std::string::npos) << created.output;

    ASSERT_EQ(cli("login demo secret http://127.0.0.1:1/").exitCode, 0);
    CliRun files = cli("files");
    EXPECT_NE(files.output.find("[Orvanta Error Message] 53 - File not found: IDFILE.DAT (the host's ID file) in "
                                "the folder " +
                                folder.string() + "\n"),
              std::string::npos)
        << files.output;
}

// With only a user and a URL, the password is read from standard input, which cli() fills through
// printf. It is stored in the same encoded form as in the three-argument login, and it is never
// echoed.
TEST_F(CliTest, LoginReadsThePasswordFromStandardInputAndRefusesAWrongUrl) {
    CliRun stored = cli("login demo http://h/", "secret\n");
    EXPECT_EQ(stored.exitCode, 0) << stored.output;
    std::ifstream in(settingsFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("password=vhfuhw"), std::string::npos) << text;
    EXPECT_EQ(stored.output.find("secret"), std::string::npos) << stored.output;
    EXPECT_EQ(stored.output.find("[Login Message]"), std::string::npos) << stored.output;

    // No input is passed here, so printf '%s' '' writes nothing and standard input is empty. login
    // then exits 1.
    EXPECT_EQ(cli("login demo http://h/").exitCode, 1) << "no password given";

    // A script can trust the exit code: a URL that can reach nothing is refused and nothing stored.
    const std::string before = readFileBytes(settingsFile());
    // The three URLs are a scheme missing a slash, a scheme other than http or https, and no
    // scheme at all. Each is a usage error with exit code 2, and the message opens the output.
    for (const char* url : {"htp:/h/upload.php", "ftp://h/upload.php", "127.0.0.1/upload.php"}) {
        CliRun mistyped = cli(std::string("login demo secret ") + url);
        EXPECT_EQ(mistyped.exitCode, 2) << mistyped.output;
        EXPECT_EQ(mistyped.output.rfind(std::string("tallyport-cli: login: the URL \"") + url +
                                            "\" is not an http:// or https:// address with a host name; nothing "
                                            "was stored\n",
                                        0),
                  0u)
            << mistyped.output;
        // The settings file must be byte-identical to the copy taken before each refused URL, so
        // nothing was partly written.
        EXPECT_EQ(readFileBytes(settingsFile()), before);
    }
}

// The failed upload's output must hold, in order: the error message, a hint quoting the stored
// URL, and a "Details:" line giving the connection failure.
TEST_F(CliTest, AFailedUploadPrintsTheReasonAfterTheMessage) {
    ASSERT_NO_FATAL_FAILURE(demoLoggedInAt("http://127.0.0.1:9/integration/upload.php"));
    CliRun run = cli("upload-all");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("[Orvanta error] The action could not be performed because of the following error: "
                              "9999\n\nPlease notify us of this error.\n\nPlease check that the URL in Reset Log "
                              "in on the main Orvanta screen (http://127.0.0.1:9/integration/upload.php) is the "
                              "service's address, and that the service can be reached from this computer.\n"
                              "Details: Failed to connect to 127.0.0.1 port 9"),
              std::string::npos)
        << run.output;
}

// The rent payments from the command line, against the service stand-in: the download and its
// review table, the pending file that stops the next download, the review, its printout as a PDF,
// and Delete ALL with its question; and the exit code 1 while another program holds the folder's
// payments.
class CliPaymentsTest : public CliTest {
protected:
    // A fatal failure in any step here skips the test body. The two service payments are 1250.00
    // and 35.00, which the review tests later check as a total of $1,285.00.
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_EQ(cli("init-db --demo").exitCode, 0);
        std::ofstream(root / "service-payments.txt", std::ios::binary)
            << "P10,U101,T101,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n"
               "P30,U107,T107,35.00,12/05/2026,,12/06/2026,Card,Late Fee\n";
        // The server is started after the payments file is written, because its arguments name
        // that file.
        sim = std::make_unique<test::SimServer>(
            std::vector<std::string>{"--payments", (root / "service-payments.txt").string()});
        ASSERT_EQ(cli("login demo secret " + sim->url()).exitCode, 0);
    }
    // Held by unique_ptr so a test can reset it, destroying the server object, or replace it with
    // one started with other arguments.
    std::unique_ptr<test::SimServer> sim;
};

// With no payment file pending, review and print-review say so and name the download; a download
// that found nothing says so instead of an empty table.
TEST_F(CliPaymentsTest, NothingPendingIsSaidWithTheDownloadAsTheNextStep) {
    // With no payment file pending, review exits 0 but print-review exits 1. Both end with the
    // same hint naming the download.
    const std::string hint = "Hint: download them with tallyport-cli download.\n";
    CliRun review = cli("review");
    EXPECT_EQ(review.exitCode, 0);
    EXPECT_EQ(review.output, "There are no payments under review.\n" + hint);
    CliRun print = cli("print-review list.pdf");
    EXPECT_EQ(print.exitCode, 1);
    EXPECT_EQ(print.output, "There are no payments under review to print.\n" + hint);

    // A download followed by delete-all --yes removes the pending file, so the next download is
    // allowed to run. That download reports no transactions found and ends with the no-review line
    // instead of a table.
    ASSERT_EQ(cli("download").exitCode, 0);
    ASSERT_EQ(cli("--yes delete-all").exitCode, 0);
    CliRun nothing = cli("download");
    EXPECT_EQ(nothing.exitCode, 0) << nothing.output;
    EXPECT_NE(nothing.output.find("There were no Orvanta Tenant transactions found"), std::string::npos)
        << nothing.output;
    EXPECT_TRUE(nothing.output.ends_with("\nThere are no payments under review.\n")) << nothing.output;
}

TEST_F(CliPaymentsTest, DownloadReviewPrintAndDeleteAll) {
    // The expected table row for P10, with the amount formatted as $1,250.00 and columns padded
    // with blanks. It is split across literals only to fit the line length.
    const std::string row =
        "O1   P10  U101  T101  12 Oak St Apt 1      Garcia, Maria  $1,250.00  12/01/2026  1001     12/02/2026    ACH   "
        "  "
        "Rent\n";
    // Two payments: 1250.00 + 35.00 = 1285.00.
    const std::string counts = "Number of Orvanta Payments: 2\nTotal of Orvanta Payments: $1,285.00\n";
    CliRun downloaded = cli("download");
    EXPECT_EQ(downloaded.exitCode, 0) << downloaded.output;
    for (const std::string& part : {std::string("[Hestora Orvanta] Successful connection to Pelwin Payment Services!\n"
                                                "OID  PID  UID   TID   Rental Unit Address"),
                                    row, counts})
        EXPECT_NE(downloaded.output.find(part), std::string::npos) << part << "\n" << downloaded.output;

    CliRun again = cli("download");
    // While the first download's file is pending, a second one is refused with exit code 1. The
    // notice opens the output, and the counts of the pending payments are repeated.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.output.rfind("[Orvanta Notice] You already have Orvanta Tenant transactions waiting to be "
                                 "processed from a previous download",
                                 0),
              0u)
        << again.output;
    EXPECT_NE(again.output.find(counts), std::string::npos) << again.output;
    // The timer's run logs the same notice, and a pending file is no failure for it.
    CliRun scheduled = cli("download --scheduled </dev/null");
    // The --scheduled run gets the same notice but exits 0, with standard input taken from
    // /dev/null. Giving --scheduled twice is a usage error with exit code 2.
    EXPECT_EQ(scheduled.exitCode, 0) << scheduled.output;
    EXPECT_EQ(scheduled.output.rfind("[Orvanta Notice] You already have Orvanta Tenant transactions waiting", 0), 0u)
        << scheduled.output;
    EXPECT_EQ(cli("download --scheduled --scheduled").exitCode, 2);

    CliRun review = cli("review");
    EXPECT_EQ(review.exitCode, 0);
    EXPECT_NE(review.output.find(row), std::string::npos) << review.output;

    CliRun printed = cli("print-review review.pdf");
    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_NE(printed.output.find("[Orvanta Print] Screen Printed"), std::string::npos) << printed.output;
    // The printout is checked through the text extracted from the PDF, since only the total is
    // asserted.
    const std::string page = test::pdfText(folder / "review.pdf");
    EXPECT_NE(page.find("Total Amount: $1,285.00"), std::string::npos) << page;

    // A copy of the pending file's bytes, kept so the backup written by delete-all can be compared
    // with it.
    const std::string pending = readFileBytes(folder / "HX_Pelwin_PaymentFile.txt");
    // --no answers the question with no, so the command exits 1 and the file stays.
    EXPECT_EQ(cli("--no delete-all").exitCode, 1);
    EXPECT_TRUE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
    CliRun deleted = cli("--yes delete-all");
    EXPECT_EQ(deleted.exitCode, 0) << deleted.output;
    // An empty review prints its total as 0, not $0.00.
    EXPECT_NE(deleted.output.find("Number of Orvanta Payments: 0\nTotal of Orvanta Payments: 0\n"), std::string::npos)
        << deleted.output;
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
    // The deleted file's bytes are kept under the LastDownload name.
    EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile_LastDownload.txt"), pending);
    // With nothing pending, delete-all exits 1 even before any question.
    EXPECT_EQ(cli("delete-all").exitCode, 1);  // nothing left to delete
}

// cli() gives delete-all an empty standard input, so the [y/N] question meets end of input. The
// run must exit 1, leave the file unchanged, and say how to answer in advance.
TEST_F(CliPaymentsTest, AQuestionWithoutAnAnswerChangesNothingAndExitsWith1) {
    pend("P10,U101,T101,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n");
    const std::string pending = readFileBytes(folder / "HX_Pelwin_PaymentFile.txt");
    CliRun unanswered = cli("delete-all");
    EXPECT_EQ(unanswered.exitCode, 1);
    // The newline right after the prompt is printed by the program, because no answer line was
    // read.
    EXPECT_TRUE(unanswered.output.ends_with(" [y/N] \nNo answer was given (use --yes or --no); nothing was changed.\n"))
        << unanswered.output;
    EXPECT_EQ(readFileBytes(folder / "HX_Pelwin_PaymentFile.txt"), pending);
}

TEST_F(CliPaymentsTest, AFailedDownloadEndsWithItsErrorAloneAndExitsWith1) {
    // Destroying the SetUp server first, then logging in at unreachableUrl(), makes the download
    // fail to connect.
    sim.reset();
    ASSERT_EQ(cli("login demo secret " + test::unreachableUrl()).exitCode, 0);
    CliRun failed = cli("download");
    EXPECT_EQ(failed.exitCode, 1);
    // A failed download must print neither the empty-result line nor the counts. The error is the
    // whole story, opening the output, with the hint after it.
    EXPECT_EQ(failed.output.find("There were no Orvanta Tenant transactions found"), std::string::npos)
        << failed.output;
    EXPECT_EQ(failed.output.find("Number of Orvanta Payments"), std::string::npos) << failed.output;
    EXPECT_EQ(failed.output.rfind("[Orvanta error] The action could not be performed because of the following "
                                  "error: 9999\n\nPlease notify us of this error.\n\nPlease check that the URL",
                                  0),
              0u)
        << failed.output;
    // What to do next, after the reason.
    EXPECT_NE(failed.output.find("\nHint: when the address is wrong, store the login again with tallyport-cli login "
                                 "USER URL; when it is right, the service is not answering there"),
              std::string::npos)
        << failed.output;
}

// The cases run in order and share state. The first leaves a file pending, the second removes it
// and stores a wrong password, and the third restores the right login so upload-all receives
// payments.
TEST_F(CliPaymentsTest, MessagesThatNameAScreenAreFollowedByTheCommandToRun) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string args;
        std::string message;  // the start of the message the hint follows
        std::string hint;
    } cases[] = {
        {"a pending file", [&] { pend("P10,U101,T101,1250.00,12/01/2026,1001,12/02/2026,ACH,Rent\n"); }, "download",
         "[Orvanta Notice] You already have Orvanta Tenant transactions waiting to be processed from a previous "
         "download",
         "Hint: see them with tallyport-cli review, then post them with tallyport-cli post or remove them with "
         "tallyport-cli delete-all.\n"},
        {"a refused login",
         [&] {
             std::filesystem::remove(folder / "HX_Pelwin_PaymentFile.txt");
             // An ASSERT inside a void lambda returns only from the lambda, so a failure here is
             // recorded and the loop goes on.
             ASSERT_EQ(cli("login demo wrong " + sim->url()).exitCode, 0);
         },
         "download", "[Orvanta error] The action could not be performed because of the authorization failed",
         "Hint: store the login again with tallyport-cli login USER URL.\n"},
        {"payments kept with an upload", [&] { ASSERT_EQ(cli("login demo secret " + sim->url()).exitCode, 0); },
         "upload-all", "[Hestora Orvanta] Orvanta Tenant payments were received with this upload.",
         "Hint: see them with tallyport-cli review, then post them with tallyport-cli post.\n"},
    };
    for (const Case& c : cases) {
        // The case's name is added to every failure reported in this iteration.
        SCOPED_TRACE(c.name);
        c.prepare();
        const CliRun run = cli(c.args);
        const std::size_t message = run.output.find(c.message);
        ASSERT_NE(message, std::string::npos) << run.output;
        // Searching from `message` and prefixing "\n" requires the hint to start a line that comes
        // after the message.
        EXPECT_NE(run.output.find("\n" + c.hint, message), std::string::npos) << run.output;
    }
    // With --folder, the commands named carry it.
    const CliRun elsewhere = cli("--folder '" + folder.string() + "' download");
    // The payments kept by the upload-all case are still pending, so this download gets the
    // pending notice. Its hint must repeat --folder with the folder.
    EXPECT_NE(elsewhere.output.find("Hint: see them with tallyport-cli --folder " + folder.string() + " review,"),
              std::string::npos)
        << elsewhere.output;
}

// A payment answer that trickles in (a byte a second never stops for long) is cut by the least
// transfer rate: with the component's stall time shortened for the test (QUENTA_TEST_STALL_SECONDS)
// the download ends as a failed exchange, and nothing is left pending.
TEST_F(CliPaymentsTest, ATricklingPaymentAnswerIsCutByTheLeastTransferRate) {
    // The replacement server answers payment requests slowly, a little at a time. The login is
    // stored again at this server's URL.
    sim = std::make_unique<test::SimServer>(std::vector<std::string>{
        "--payments", (root / "service-payments.txt").string(), "--trickle", "p"});
    ASSERT_EQ(cli("login demo secret " + sim->url()).exitCode, 0);
    ::setenv("QUENTA_TEST_STALL_SECONDS", "2", 1);
    // The variable is set only around this run, since the child started by popen inherits the
    // test's environment. It is unset afterwards so later runs keep the normal stall time.
    const CliRun cut = cli("download");
    ::unsetenv("QUENTA_TEST_STALL_SECONDS");
    // Only a nonzero exit code is required, together with the failure message below.
    EXPECT_NE(cut.exitCode, 0) << cut.output;
    EXPECT_NE(cut.output.find("The action could not be performed because of the following error:"), std::string::npos)
        << cut.output;
    EXPECT_NE(sim->log().find("op=p trickling"), std::string::npos) << sim->log();
    // A cut answer leaves no payment file pending.
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
}

TEST_F(CliTest, AStoredLoginThatCannotBeDecodedStopsTheCommandAfterItsMessage) {
    test::SimServer sim;
    demoLoggedInAt(sim.url());
    // writeAll stores the encoded values as given, bypassing login's checks, so the stored
    // password cannot be decoded.
    CredentialStore(settingsFile()).writeAll("ghpr", "\x02", "kwws=22k2");  // 2 - 3 leaves the range
    for (const char* command : {"download", "upload-all", "files"}) {
        const CliRun run = cli(command);
        EXPECT_EQ(run.exitCode, 1) << command;
        // Each command must stop with exit code 1 and print only the component's message.
        EXPECT_EQ(run.output, "[Orvanta Error Message] 5 - Invalid procedure call or argument\n") << command;
    }
    // The server's log holds no "op=" entry, so none of the three commands sent a request before
    // stopping.
    EXPECT_EQ(sim.stop().find("op="), std::string::npos);
    EXPECT_FALSE(fileExists(folder / "HX_Pelwin_PaymentFile.txt"));
}

}  // namespace
}  // namespace tp
