// Opens the tenant enrolment screen on a generated portfolio of 20,000 occupied units (1,000
// owners, 4,000 properties, names and addresses in scrambled order) and switches through its five
// sort entries, timing the load and each switch until the grid has painted. Not a test; run it by
// hand (it uses the offscreen platform unless QT_QPA_PLATFORM says otherwise):
//   cmake --build BUILD --target enrolment_screen_bench && BUILD/bin/enrolment_screen_bench [ROUNDS]
#include "EnrolmentKind.h"
#include "FrmParticipantUpdate.h"
#include "Globals.h"
#include "HostDatabase.h"
#include "Messenger.h"

#include <QApplication>
#include <QRadioButton>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* Generate = R"SQL(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OACH)
  SELECT i, 'Owner' || ((i * 37) % 1009), 'Holdings' || ((i * 7919) % 1013), 'Y' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
INSERT INTO Properties (PropID, POwnerID, PropName, PropCity)
  SELECT i, 1 + (i - 1) / 4, 'Court ' || ((i * 104729) % 4001), 'Springfield' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TPayment, TACH, TCurrBal)
  SELECT i, 1 + (i - 1) / 5, 'Ann' || ((i * 31) % 997), 'Lee' || ((i * 7919) % 20011), 500 + (i % 900) + 0.25,
         CASE i % 4 WHEN 0 THEN 'Y' WHEN 1 THEN 'N' WHEN 2 THEN 'y' ELSE NULL END, 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO Units (UTenantID, UAddress, UNumber, UCurrBal)
  SELECT i, ((i * 7907) % 9973) || ' Oak St Apt ' || (i % 5 + 1), CAST(i % 5 + 1 AS TEXT), 0 FROM n;
COMMIT;
)SQL";

class SilentMessenger : public tp::Messenger {
public:
    void showMessage(const tp::Message&) override {}
    tp::Answer ask(const std::string&, const std::string&, tp::MessageIcon, tp::Answer) override {
        return tp::Answer::No;
    }
    void setBusy(bool) override {}
};

double millisecondsOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();  // the grid paints
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string pattern = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        tp::Globals g(folder);
        g.HostDatabase = tp::HostDatabase::create(g.DatabasePath);
        g.HostDatabase->connection().exec(Generate);
        SilentMessenger messenger;
        const std::vector<tp::EnrolmentSort>& sorts = tp::TenantEnrolment().sorts;

        // Each round opens a new screen, which reads every row; the switches then ask the database
        // for the rows' order only.
        std::map<std::string, std::vector<double>> times;
        int rows = 0;
        for (int round = 0; round < rounds; ++round) {
            tp::FrmParticipantUpdate screen(g, messenger, tp::defaultUploaderFactory(), tp::TenantEnrolment());
            times["open (Rental Unit Address)"].push_back(millisecondsOf([&] {
                screen.Form_Load();
                screen.show();
            }));
            for (std::size_t i = 0; i < sorts.size(); ++i) {
                auto* entry = screen.findChild<QRadioButton*>(QString("optSortBy_%1").arg(i));
                times["sort " + sorts[i].caption].push_back(millisecondsOf([&] { entry->click(); }));
            }
            rows = screen.list().rowCount();
        }
        std::printf("Tenant screen on %d occupied units, %d rounds (ms: best / median / worst)\n", rows, rounds);
        for (auto& [step, ms] : times) {
            std::sort(ms.begin(), ms.end());
            std::printf("  %-34s %7.1f %7.1f %7.1f\n", step.c_str(), ms.front(), ms[ms.size() / 2], ms.back());
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
