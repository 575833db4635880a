// The enrolment screens driven through their widgets on the offscreen platform: each screen's
// columns, sort entries and participants filter on a small portfolio whose orders all differ; the
// load that refills a reused screen and swallows only its own display click; flags typed into the
// grid, checked and stored in upper case; select-all through the list (tenants) and through the
// data (owners); database errors that are reported and change nothing; closing a changed list,
// which sends it to the service stand-in; the export button; and the main menu opening each screen
// modally, once per run.
#include "EnrolmentKind.h"
#include "ExchangeFiles.h"
#include "FrmOrvantaMain.h"
#include "FrmParticipantUpdate.h"
#include "ModalDialog.h"
#include "ProgramFolder.h"
#include "ScreenWidgets.h"
#include "SimServer.h"
#include "TenantExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

using namespace tp;
using tp::test::ExpectModalDialog;
using tp::test::ProgramFolder;
using tp::test::SimServer;

namespace {

// Every order the tests check comes from these rows. Flags are mixed case and one has a leading
// space. Tenant 205 has no payment and no flag, and tenant 206 has no unit. Two owners share the
// last name Adams, and two vendor names differ only in case.
constexpr const char* Portfolio = R"SQL(
INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH) VALUES
  (1, 'Zed', 'Adams', 'N'), (2, 'Amy', 'Baker', 'Y'), (3, 'Cy', 'Adams', 'y');
INSERT INTO Properties (PropID, POwnerID, PropName) VALUES (10, 1, 'Birch Court'), (20, 2, 'Aspen House');
INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TPayment, TACH) VALUES
  (201, 10, 'Carl', 'Young', 1000, 'N'), (202, 10, 'Dora', 'Xu', 950.5, 'y'),
  (203, 20, 'Eve', 'Young', 1200, ' Y'), (204, 20, 'Finn', 'Abbot', 800, 'Y'),
  (205, 20, 'Gail', 'Young', NULL, NULL), (206, 20, 'Hal', 'Unhoused', 0, 'N');
INSERT INTO Units (UTenantID, UAddress, UNumber) VALUES
  (201, '5 Birch Ct', '1'), (202, '3 Birch Ct', '2'), (203, '1 Aspen Rd', '1'), (204, '1 Aspen Rd', '0'),
  (205, '9 Aspen Rd', '1');
INSERT INTO Vendors (VenID, VenName, VenContact, VACH) VALUES
  (1, 'Bright Electric', 'Eve', 'N'), (2, 'Ace Plumbing', 'Bob', 'Y'), (3, 'ace plumbing', 'Al', 'y');
)SQL";

// Finds the grid by its object name; findChild returns null when no child has that name.
QTableView* gridOf(QWidget& screen) { return screen.findChild<QTableView*>("gridACH"); }

// Looks a column up by its header caption, so the tests do not depend on column positions. Returns
// -1 when no caption matches.
int columnOf(QTableView* grid, const QString& caption) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

// Reads each row's displayed text in the model's row order. The order checks below rely on that
// order being the one the screen filled in.
QStringList columnTexts(QTableView* grid, const QString& caption) {
    QStringList texts;
    const int column = columnOf(grid, caption);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}

// The captions of the columns the grid shows, with their widths.
QStringList shownColumns(QTableView* grid) {
    // Hidden columns are left out, so the expected lists check both which columns show and how
    // wide they are.
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            shown << QString("%1 %2")
                         .arg(grid->model()->headerData(c, Qt::Horizontal).toString())
                         .arg(grid->columnWidth(c));
    return shown;
}

// Radio entries are found by their group name with the entry's index appended, as in optSortBy_2.
// click() fires the same signals as a user's click, so the screen's handler runs. A missing entry
// fails the test here.
void choose(QWidget& screen, const char* optionList, int index) {
    auto* entry = screen.findChild<QRadioButton*>(QString("%1_%2").arg(optionList).arg(index));
    QVERIFY(entry);
    entry->click();
}

// Types `text` into the flag cell of `row` and presses Enter, as a user does.
void typeFlag(QTableView* grid, int row, const QString& text) {
    // The flag column is found by its caption; the caller picks the row.
    const QModelIndex cell = grid->model()->index(row, columnOf(grid, "Orvanta"));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The cell's open editor must be a line edit, or the test fails here.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    QVERIFY(editor);
    // Clearing first makes the typed text replace the stored flag instead of being appended to it.
    // An empty text therefore commits an empty cell.
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the grid commits the edit after the key
}

// Returns the row of the tenant with that ID among the rows currently listed, or -1 when that
// tenant is not listed.
int rowOf(QTableView* grid, const QString& tid) { return static_cast<int>(columnTexts(grid, "TID").indexOf(tid)); }

}  // namespace

class EnrolmentScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> program;
    // Points into program and is valid only until cleanup releases it.
    Globals* g = nullptr;
    // Records every message the screens show and supplies the scripted answers. It is owned by
    // program.
    test::ScriptedMessenger* messenger = nullptr;
    std::unique_ptr<SimServer> sim;
    std::string stateFile;

    // Loads the screen before showing it, the same order the tests use when they reuse a screen.
    std::unique_ptr<FrmParticipantUpdate> open(const EnrolmentKind& kind) {
        auto screen = std::make_unique<FrmParticipantUpdate>(*g, *messenger, defaultUploaderFactory(), kind);
        screen->Form_Load();
        screen->show();
        return screen;
    }
    // Reads one flag straight from the database, bypassing the grid. A missing row and a NULL flag
    // return distinct markers, so neither can be mistaken for an empty flag. Table and column
    // names are spliced into the SQL, so only constants are passed.
    QString flagOf(const char* table, const char* flag, const char* idField, int id) {
        SQLite::Statement q(g->HostDatabase->connection(),
                            std::string("SELECT ") + flag + " FROM " + table + " WHERE " + idField + " = ?");
        q.bind(1, id);
        if (!q.executeStep()) return "(no row)";
        return q.getColumn(0).isNull() ? "(absent)" : QString::fromStdString(q.getColumn(0).getString());
    }
    QString tenantFlag(int id) { return flagOf("Tenants", "TACH", "TenantID", id); }
    std::string state() const { return std::filesystem::exists(stateFile) ? readFileBytes(stateFile) : ""; }
    std::vector<std::string> shown() const { return messenger->lines(); }

private slots:
    // The portfolio is loaded before the login. The server is started with its state file inside
    // the program folder.
    void init() {
        program = std::make_unique<ProgramFolder>();
        program->sql(Portfolio);
        g = program->g.get();
        messenger = &program->messenger;
        stateFile = (program->folder / "sim-state.txt").string();
        sim = std::make_unique<SimServer>(std::vector<std::string>{"--state", stateFile});
        program->logIn(sim->url());
    }

    void cleanup() {
        // The server is released before program, which owns the folder holding the server's state
        // file.
        sim.reset();
        program.reset();
    }

    void tenantScreenOpensWithEveryOccupiedUnitByRentalUnitAddress() {
        auto screen = open(TenantEnrolment());
        QCOMPARE(screen->objectName(), QString("frmTenantUpdate"));
        QCOMPARE(screen->windowTitle(), QString("Orvanta Tenant Update"));
        QVERIFY(screen->isModal());
        QTableView* grid = gridOf(*screen);
        QStringList captions;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"OID", "PID", "TID", "Owner Last", "Owner First", "Property Name",
                                        "Rental Unit Address", "Tenant Last", "Tenant First", "Payment", "Orvanta"}));
        // Tenant 206 has no unit and is not listed. Tenants 204 and 203 share 1 Aspen Rd, and 204
        // (unit 0) comes before 203 (unit 1).
        QCOMPARE(columnTexts(grid, "TID"), (QStringList{"204", "203", "202", "201", "205"}));
        // Payments show as dollars with a thousands separator and two decimals. Tenant 205's NULL
        // payment shows as an empty cell.
        QCOMPARE(columnTexts(grid, "Payment"), (QStringList{"$800.00", "$1,200.00", "$950.50", "$1,000.00", ""}));
        // Flags are shown exactly as stored, with no trimming or upper-casing.
        QCOMPARE(columnTexts(grid, "Orvanta"), (QStringList{"Y", " Y", "y", "N", ""}));
        // Widths in twips at 96 dots per inch; OID, PID and the owner and property columns hidden.
        QCOMPARE(shownColumns(grid), (QStringList{"TID 33", "Rental Unit Address 297", "Tenant Last 166",
                                                  "Tenant First 133", "Payment 86", "Orvanta 60"}));
        QCOMPARE(screen->findChild<QLabel*>("labListed")->text(), QString("Tenants Listed:"));
        QCOMPARE(screen->findChild<QLabel*>("labCount")->text(), QString("5"));
        QCOMPARE(screen->findChild<QGroupBox*>("optSortBy")->title(), QString("Sort by:"));
        QCOMPARE(screen->findChild<QRadioButton*>("optSortBy_2")->text(), QString("Rental Unit Address"));
        QVERIFY(screen->findChild<QRadioButton*>("optSortBy_2")->isChecked());
        QCOMPARE(screen->findChild<QGroupBox*>("optDisplay")->title(), QString("Choose one:"));
        QCOMPARE(screen->findChild<QRadioButton*>("optDisplay_0")->text(), QString("Show Orvanta Tenants"));
        QVERIFY(screen->findChild<QRadioButton*>("optDisplay_1")->isChecked());
        QCOMPARE(screen->findChild<QCheckBox*>("chkSelectAll")->text(),
                 QString("Select or de-select  ALL TENANTS for Orvanta"));
        QCOMPARE(screen->findChild<QPushButton*>("cmdExport")->text(), QString("Export Orvanta data"));
        QCOMPARE(screen->findChild<QPushButton*>("cmdExit")->text(), QString("&Save and Exit"));
        QVERIFY(screen->findChild<QLabel*>("labTID"));
        // Only the flag column takes edits.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QCOMPARE(bool(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable),
                     c == columnOf(grid, "Orvanta"));
        QVERIFY(shown().empty());
    }

    void everyTenantSortEntryOrdersTheRowsAndSetsItsWidthsKeepingTheDisplay() {
        auto screen = open(TenantEnrolment());
        QTableView* grid = gridOf(*screen);
        // The default entry 2 and entries 3 and 4 all keep this column layout; entries 0 and 1
        // show different columns.
        const QStringList byUnit = {
            "TID 33", "Rental Unit Address 297", "Tenant Last 166", "Tenant First 133", "Payment 86", "Orvanta 60"};
        // Entry 0 puts Adams's tenants 202 and 201 first. Entry 1 orders by property name, so
        // Aspen House comes before Birch Court.
        struct Case {
            int entry;
            QStringList everybody, participants, columns;
        } cases[] = {
            {0,
             {"202", "201", "203", "204", "205"},
             {"202", "204"},
             {"TID 33", "Owner Last 166", "Owner First 100", "Rental Unit Address 200", "Tenant Last 133", "Payment 86",
              "Orvanta 60"}},
            {1,
             {"203", "204", "205", "202", "201"},
             {"204", "202"},
             {"TID 33", "Property Name 231", "Rental Unit Address 233", "Tenant Last 133", "Payment 86", "Orvanta 60"}},
            {2, {"204", "203", "202", "201", "205"}, {"204", "202"}, byUnit},
            {3, {"204", "202", "201", "203", "205"}, {"204", "202"}, byUnit},
            {4, {"205", "203", "201", "204", "202"}, {"204", "202"}, byUnit},
        };
        // Each round first switches to every tenant, so the order of all five is checked before
        // the participants filter. Only 202 ('y') and 204 ('Y') pass that filter, and their order
        // follows the sort.
        for (const Case& c : cases) {
            choose(*screen, "optDisplay", 1);
            choose(*screen, "optSortBy", c.entry);
            QCOMPARE(columnTexts(grid, "TID"), c.everybody);
            QCOMPARE(shownColumns(grid), c.columns);
            // Participants only: the flag's first character is Y in either case (not " Y").
            choose(*screen, "optDisplay", 0);
            QCOMPARE(columnTexts(grid, "TID"), c.participants);
            QCOMPARE(screen->findChild<QLabel*>("labCount")->text(), QString::number(c.participants.size()));
        }
        // Switching the sort keeps the display choice.
        choose(*screen, "optSortBy", 0);
        // The last round left the display on participants, so sort entry 0 gives 202, then 204.
        QCOMPARE(columnTexts(grid, "TID"), (QStringList{"202", "204"}));
    }

    void aReusedScreenIsFilledAgainAndSwallowsOnlyTheDisplayClickOfItsLoad() {
        auto screen = open(TenantEnrolment());
        QTableView* grid = gridOf(*screen);
        // Whatever the options were when it closed, each load fills the list anew.
        for (int displayAtClose : {0, 1}) {
            choose(*screen, "optDisplay", displayAtClose);
            // Sort entry 3 is chosen before closing, so the check below shows the load resetting
            // it to the rental unit address order.
            choose(*screen, "optSortBy", 3);
            screen->close();
            // Renaming 205 to Aaron would sort it first by tenant last name. By address it stays
            // last, and the new name shows that the rows were read again.
            program->sql("UPDATE Tenants SET TLastName1 = 'Aaron' WHERE TenantID = 205");
            screen->Form_Load();
            screen->show();
            QCOMPARE(columnTexts(grid, "TID"), (QStringList{"204", "203", "202", "201", "205"}));
            QCOMPARE(columnTexts(grid, "Tenant Last").last(), QString("Aaron"));
            // The user's first display click after the load counts.
            choose(*screen, "optDisplay", 0);
            QCOMPARE(columnTexts(grid, "TID"), (QStringList{"204", "202"}));
        }
        QVERIFY(shown().empty());
    }

    void aSortSwitchShowsWhatAnotherProgramChangedMeanwhile() {
        auto screen = open(TenantEnrolment());
        QTableView* grid = gridOf(*screen);
        choose(*screen, "optSortBy", 3);
        typeFlag(grid, rowOf(grid, "201"), "Y");  // this screen's own write
        // A separate connection stands in for another program writing to the same database file.
        SQLite::Database other(g->DatabasePath, SQLite::OPEN_READWRITE);
        other.exec("UPDATE Tenants SET TLastName1 = 'Aaron' WHERE TenantID = 205");
        // Choosing the entry that is already selected still reloads the rows.
        choose(*screen, "optSortBy", 3);
        // By tenant last name the order is Aaron, Abbot, Xu, then the two Youngs, 201 and 203.
        QCOMPARE(columnTexts(grid, "TID"), (QStringList{"205", "204", "202", "201", "203"}));
        QCOMPARE(columnTexts(grid, "Tenant Last").first(), QString("Aaron"));
        // The flag typed before the reload is still there after it.
        QCOMPARE(columnTexts(grid, "Orvanta")[rowOf(grid, "201")], QString("Y"));
    }

    void typedFlagsAreCheckedStoredInUpperCaseAndEveryAcceptedOneMarksTheList() {
        const std::string refused =
            "[Orvanta] Please enter 'Y' if this Tenant uses the Orvanta or 'N' if not. If you "
            "want to permanently DELETE this Tenant from Orvanta, enter a 'D'.";
        // Each case gives the typed text, the flag expected in the database afterwards, whether
        // the list counts as changed, and the messages shown.
        struct Case {
            const char* tenant;
            const char* typed;
            const char* stored;  // the flag afterwards (201 holds "N", 205 none)
            bool listChanged;
            std::vector<std::string> shown;
        } cases[] = {
            {"201", "N", "N", true, {}},  // typed over with the same value: still an edit
            {"201", "n", "N", true, {}},
            {"201", "y", "Y", true, {}},
            {"205", "d", "D", true, {}},
            {"201", "x", "N", false, {refused}},
            {"201", "", "N", false, {refused}},
            {"201", "YY", "N", false, {refused}},
            {"205", "x", "(absent)", false, {refused}},
        };
        for (const Case& c : cases) {
            // Both flags are reset for every case, since an accepted case changes them and each
            // case opens a fresh screen.
            program->sql("UPDATE Tenants SET TACH = 'N' WHERE TenantID = 201; "
                         "UPDATE Tenants SET TACH = NULL WHERE TenantID = 205");
            auto screen = open(TenantEnrolment());
            QTableView* grid = gridOf(*screen);
            // Clearing here means only messages caused by the typing are compared.
            messenger->shown.clear();
            typeFlag(grid, rowOf(grid, c.tenant), c.typed);
            const QString what = QString("%1 typed '%2'").arg(c.tenant, c.typed);
            QVERIFY2(tenantFlag(QString(c.tenant).toInt()) == c.stored, qPrintable(what));
            // A NULL flag shows as an empty cell.
            const QString shownCell = QString(c.stored) == "(absent)" ? "" : c.stored;
            QVERIFY2(columnTexts(grid, "Orvanta")[rowOf(grid, c.tenant)] == shownCell, qPrintable(what));
            // Every accepted flag sets ListChanged, even one equal to the old value; a refused
            // flag leaves it clear.
            QVERIFY2(screen->list().ListChanged == c.listChanged, qPrintable(what));
            QVERIFY2(shown() == c.shown, qPrintable(what));
            screen->list().ListChanged = false;  // closing sends nothing
            screen->close();
        }
    }

    void closingAChangedTenantListSendsItAndClosingUnchangedSendsNothing() {
        auto screen = open(TenantEnrolment());
        screen->close();
        QVERIFY(shown().empty());
        QCOMPARE(sim->log().find("op="), std::string::npos);

        screen->Form_Load();
        screen->show();
        // Typing a lower-case y for tenant 201 stores Y and marks the list as changed.
        typeFlag(gridOf(*screen), rowOf(gridOf(*screen), "201"), "y");
        // Save and Exit hides the screen and sends the list. Sending shows the connection message
        // checked below.
        screen->findChild<QPushButton*>("cmdExit")->click();
        QVERIFY(!screen->isVisible());
        QCOMPARE(shown(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        // Each listed tenant gets one state line; 201, now Y, is activated.
        QVERIFY2(state().find("participant\tT201\tactivate\n") != std::string::npos, state().c_str());
        QVERIFY(state().find("participant\tT202\tdeactivate\n") != std::string::npos);  // "y" is not "Y"
        // Sending also writes the tenant list file into the program folder.
        QVERIFY(std::filesystem::exists(program->folder / g->Files.TenantListFileName));

        // The next load starts unchanged again.
        messenger->shown.clear();
        // Reloading clears ListChanged, so a close without edits sends nothing.
        screen->Form_Load();
        screen->show();
        QVERIFY(!screen->list().ListChanged);
        screen->close();
        QVERIFY(shown().empty());
    }

    void tenantSelectAllShowsEveryTenantFirstThenSetsEveryFlagAndMarksTheList() {
        auto screen = open(TenantEnrolment());
        QTableView* grid = gridOf(*screen);
        auto* chkSelectAll = screen->findChild<QCheckBox*>("chkSelectAll");
        // Start from the participants display, which lists only 202 and 204.
        choose(*screen, "optDisplay", 0);
        QCOMPARE(grid->model()->rowCount(), 2);

        chkSelectAll->click();  // answered No
        // Even answered No, the tick stays and the display switches to every tenant. No flag
        // changes and the list stays unchanged.
        QVERIFY(chkSelectAll->isChecked());
        QVERIFY(screen->findChild<QRadioButton*>("optDisplay_1")->isChecked());
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(tenantFlag(201), QString("N"));
        QVERIFY(!screen->list().ListChanged);
        // The confirmation was asked as a question without an icon.
        QCOMPARE(messenger->shown.back().kind, test::Shown::Kind::Question);
        QCOMPARE(messenger->shown.back().icon, MessageIcon::None);
        QCOMPARE(g->LastAnswer, 7);

        // The click after a tick clears it and asks to remove all; the next click ticks it and
        // asks to activate. The three messages below come in that order, the first from the click
        // answered No.
        messenger->answerNext(Answer::Yes);
        chkSelectAll->click();  // cleared: every flag N
        messenger->answerNext(Answer::Yes);
        chkSelectAll->click();  // ticked: every flag Y
        QCOMPARE(shown(), (std::vector<std::string>{
                              "[Tenant Update] Are you SURE you want to change ALL Tenants to ACTIVATE Orvanta?",
                              "[Tenant Update] Are you SURE you want to REMOVE ALL Tenants from Orvanta?",
                              "[Tenant Update] Are you SURE you want to change ALL Tenants to ACTIVATE Orvanta?"}));
        QCOMPARE(columnTexts(grid, "Orvanta"), (QStringList{"Y", "Y", "Y", "Y", "Y"}));
        for (int id : {201, 202, 203, 204, 205}) QCOMPARE(tenantFlag(id), QString("Y"));
        QCOMPARE(tenantFlag(206), QString("N"));  // no unit: not on the list
        QVERIFY(screen->list().ListChanged);

        messenger->shown.clear();
        // Closing sends the list because select-all marked it, and every listed tenant is
        // activated.
        screen->close();
        QCOMPARE(shown(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        for (const char* key : {"T201", "T202", "T203", "T204", "T205"})
            QVERIFY2(state().find(std::string("participant\t") + key + "\tactivate\n") != std::string::npos, key);
    }

    void aTenantSelectAllAnsweredYesMarksTheListEvenWhenNoFlagDiffered() {
        // Every flag already holds Y, yet answering Yes still marks the list, so closing sends it.
        program->sql("UPDATE Tenants SET TACH = 'Y'");
        auto screen = open(TenantEnrolment());
        messenger->answerNext(Answer::Yes);
        screen->findChild<QCheckBox*>("chkSelectAll")->click();
        QVERIFY(screen->list().ListChanged);
        messenger->shown.clear();
        screen->close();
        QCOMPARE(shown(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        QVERIFY2(state().find("participant\tT201\tactivate\n") != std::string::npos, state().c_str());
    }

    void ownerScreenShowsItsColumnsAndSelectsAllThroughTheDataWithoutMarkingTheList() {
        auto screen = open(OwnerEnrolment());
        QCOMPARE(screen->objectName(), QString("frmOwnerUpdate"));
        QCOMPARE(screen->windowTitle(), QString("Orvanta Owner Update"));
        QTableView* grid = gridOf(*screen);
        QCOMPARE(shownColumns(grid), (QStringList{"Owner Last 166", "Owner First 133", "Orvanta 60"}));
        QCOMPARE(screen->findChild<QLabel*>("labListed")->text(), QString("Owners Listed:"));
        QVERIFY(!screen->findChild<QPushButton*>("cmdExport"));
        QVERIFY(screen->findChild<QLabel*>("labPercent"));
        // Owners sort by last name, then first name, by default: Adams Cy, Adams Zed, Baker Amy.
        QCOMPARE(columnTexts(grid, "Owner First"), (QStringList{"Cy", "Zed", "Amy"}));
        choose(*screen, "optSortBy", 1);
        QCOMPARE(columnTexts(grid, "Owner First"), (QStringList{"Zed", "Cy", "Amy"}));
        choose(*screen, "optDisplay", 0);
        // The participants are Cy ('y') and Amy ('Y'); Zed holds N.
        QCOMPARE(columnTexts(grid, "Owner First"), (QStringList{"Cy", "Amy"}));

        // The owner wording of the refusal differs from the tenant wording: it has no comma before
        // "enter a 'D'".
        typeFlag(grid, 0, "x");
        QCOMPARE(shown(), std::vector<std::string>{"[Orvanta] Please enter 'Y' if this Owner uses the Orvanta or 'N' "
                                                   "if not. If you want to permanently DELETE this Owner from "
                                                   "Orvanta enter a 'D'."});

        // Only the rows of the current display change, and the list is not marked changed.
        messenger->shown.clear();
        messenger->answerNext(Answer::Yes);
        screen->findChild<QCheckBox*>("chkSelectAll")->click();
        QCOMPARE(shown(), std::vector<std::string>{
                              "[Owner Update] Are you SURE you want to change ALL Owners to ACTIVATE Orvanta?"});
        // Unlike the tenant screen, select-all here keeps the participants display.
        QVERIFY(screen->findChild<QRadioButton*>("optDisplay_0")->isChecked());
        QCOMPARE(flagOf("Owners", "OACH", "OwnerID", 3), QString("Y"));
        QCOMPARE(flagOf("Owners", "OACH", "OwnerID", 2), QString("Y"));
        // Owner 1 was not displayed, so its flag stays N.
        QCOMPARE(flagOf("Owners", "OACH", "OwnerID", 1), QString("N"));
        QCOMPARE(columnTexts(grid, "Orvanta"), (QStringList{"Y", "Y"}));
        messenger->shown.clear();
        screen->close();
        QVERIFY(shown().empty());
        QCOMPARE(sim->log().find("op="), std::string::npos);

        // A typed edit marks it: closing sends the owner list.
        screen->Form_Load();
        screen->show();
        // The reload must list owner Zed again for this row lookup to succeed.
        typeFlag(grid, rowOfOwner(grid, "Zed"), "y");
        screen->close();
        QCOMPARE(shown(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        QVERIFY2(state().find("participant\tO1\tactivate\n") != std::string::npos, state().c_str());
    }

    void vendorScreenChecksItsFlagAndSendsTheVendorListWhenChanged() {
        auto screen = open(VendorEnrolment());
        QCOMPARE(screen->objectName(), QString("frmVendorUpdate"));
        QCOMPARE(screen->windowTitle(), QString("Orvanta Vendor Update"));
        QCOMPARE(screen->findChild<QRadioButton*>("optSortBy_0")->text(), QString("Vendor Name"));
        QCOMPARE(screen->findChild<QRadioButton*>("optDisplay_0")->text(), QString("Show Orvanta Vendors"));
        QCOMPARE(screen->findChild<QCheckBox*>("chkSelectAll")->text(),
                 QString("Select or de-select  ALL VENDORS for Orvanta"));
        QCOMPARE(screen->findChild<QLabel*>("labListed")->text(), QString("Vendors Listed:"));
        QTableView* grid = gridOf(*screen);
        QCOMPARE(shownColumns(grid), (QStringList{"Vendor Name 233", "Contact 166", "Orvanta 60"}));
        // The default vendor name order ignores case, so Ace Plumbing and ace plumbing (Bob, Al)
        // come before Bright Electric (Eve).
        QCOMPARE(columnTexts(grid, "Contact"), (QStringList{"Bob", "Al", "Eve"}));
        choose(*screen, "optSortBy", 1);
        // After sort entry 1, row 0 is vendor 1, whose contact is Eve.
        QCOMPARE(columnTexts(grid, "Contact"), (QStringList{"Eve", "Bob", "Al"}));
        // An empty entry is refused with the vendor wording.
        typeFlag(grid, 0, "");
        QCOMPARE(shown(), std::vector<std::string>{"[Orvanta] Please enter 'Y' if this Vendor uses the Orvanta or 'N' "
                                                   "if not. If you want to permanently DELETE this Vendor from "
                                                   "Orvanta, enter a 'D'."});
        messenger->shown.clear();
        typeFlag(grid, 0, "y");
        QCOMPARE(flagOf("Vendors", "VACH", "VenID", 1), QString("Y"));
        screen->close();
        QCOMPARE(shown(),
                 std::vector<std::string>{"[Hestora Orvanta] Successful connection to Pelwin Payment Services!"});
        // Vendors are sent in ID order. Vendor 3 holds a lower-case y, so it is deactivated.
        QVERIFY2(state().find("participant\tV1\tactivate\nparticipant\tV2\tactivate\nparticipant\tV3\tdeactivate\n") !=
                     std::string::npos,
                 state().c_str());
    }

    void databaseErrorsAreReportedAndChangeNothing() {
        // The trigger aborts any update of tenant 205's flag, so every write that touches that row
        // fails with the given message.
        program->sql(
            "CREATE TRIGGER refuse BEFORE UPDATE OF TACH ON Tenants WHEN OLD.TenantID = 205 "
            "BEGIN SELECT RAISE(ABORT, 'the row is locked'); END;");
        auto screen = open(TenantEnrolment());
        QTableView* grid = gridOf(*screen);
        // The reported text has the error title, a code and the database's own message.
        const std::string reported = "[Orvanta Error Message] 3000 - the row is locked";

        // Select-all is one transaction: no flag changes when one row fails.
        messenger->answerNext(Answer::Yes);
        // Select-all writes all listed tenants in one transaction, so 205's failure rolls back the
        // other rows as well.
        screen->findChild<QCheckBox*>("chkSelectAll")->click();
        QCOMPARE(shown().back(), reported);
        for (int id : {201, 202, 203}) QVERIFY(tenantFlag(id) != "Y");
        // The grid keeps the flags exactly as they were loaded.
        QCOMPARE(columnTexts(grid, "Orvanta"), (QStringList{"Y", " Y", "y", "N", ""}));
        QVERIFY(!screen->list().ListChanged);

        messenger->shown.clear();
        // A single typed flag on the locked row is reported the same way.
        typeFlag(grid, rowOf(grid, "205"), "Y");
        QCOMPARE(shown(), std::vector<std::string>{reported});
        QCOMPARE(tenantFlag(205), QString("(absent)"));
        QCOMPARE(columnTexts(grid, "Orvanta")[rowOf(grid, "205")], QString(""));
        QVERIFY(!screen->list().ListChanged);
        // The error leaves the screen open.
        QVERIFY(screen->isVisible());
    }

    void theExportButtonAsksThenWritesTheExport() {
        auto screen = open(TenantEnrolment());
        auto* cmdExport = screen->findChild<QPushButton*>("cmdExport");
        cmdExport->click();  // answered No
        // Only the question was shown, and no export file was written.
        QCOMPARE(messenger->shown.size(), std::size_t(1));
        QVERIFY(!std::filesystem::exists(program->folder / TenantExportFileName));

        messenger->shown.clear();
        messenger->answerNext(Answer::Yes);
        cmdExport->click();
        QCOMPARE(shown().size(), std::size_t(2));
        // The second message starts with the export title and the file-created line, which ends in
        // a carriage return.
        QCOMPARE(shown()[1].substr(0, 45), std::string("[Hestora Orvanta Export] Export File Created\r"));
        // Only 203 and 204 are exported. Tenant 203's ' Y' passes here while 202's 'y' does not,
        // the opposite of the display filter. The header and each row end in CR LF.
        QCOMPARE(program->readFile(TenantExportFileName), std::string(TenantExportHeader) +
                                                              "\r\nT203,Eve,Young,Aspen House,1 Aspen Rd,,,,,,\r\n"
                                                              "T204,Finn,Abbot,Aspen House,1 Aspen Rd,,,,,,\r\n");
    }

    void theMainMenuOpensEachScreenModallyAndReusesIt() {
        // The menu shares the program's globals, messenger and store with the screens it opens.
        FrmOrvantaMain menu(*g, *messenger, *program->store, defaultUploaderFactory());
        struct Case {
            const char* button;
            const EnrolmentKind& kind;
            const char* count;
        } cases[] = {
            {"cmdTenantUpdate", TenantEnrolment(), "5"},
            {"cmdOwnerUpdate", OwnerEnrolment(), "3"},
            {"cmdVendorUpdate", VendorEnrolment(), "3"},
        };
        for (const Case& c : cases) {
            const QString name = QString::fromStdString(c.kind.formName);
            // Each screen is opened twice, so the second opening can be checked for reuse.
            for (int opening = 0; opening < 2; ++opening) {
                QString opened, count;
                // The handler runs while the screen is open modally. It records the screen's name
                // and row count, then clicks Save and Exit so the modal call returns.
                ExpectModalDialog answer([&](QWidget& dialog) {
                    opened = dialog.objectName();
                    count = dialog.findChild<QLabel*>("labCount")->text();
                    test::click(dialog, "cmdExit");
                });
                test::click(menu, c.button);
                QCOMPARE(opened, name);
                QCOMPARE(count, QString(c.count));
            }
            // After two openings exactly one screen of that name exists under the menu.
            QCOMPARE(menu.findChildren<FrmParticipantUpdate*>(name).size(), 1);
        }
        // Nothing was edited, so closing sent nothing and no message was shown.
        QVERIFY(shown().empty());
    }

private:
    // Returns the row of the owner with that first name, or -1 when that owner is not listed.
    int rowOfOwner(QTableView* grid, const QString& first) {
        return static_cast<int>(columnTexts(grid, "Owner First").indexOf(first));
    }
};

// Creates the application object and runs each private slot as a test, with init and cleanup
// around it.
QTEST_MAIN(EnrolmentScreenTest)
#include "EnrolmentScreenTest.moc"
