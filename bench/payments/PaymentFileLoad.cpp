// The reference of `tallyport-cli review`: the program folder's host database opened and its
// payment file loaded against it, nothing shown. Not a test; timed by scripts/bench.sh as a whole
// process:
//   BUILD/bin/payment_file_load FOLDER
#include "ExchangeFileNames.h"
#include "ExchangeFiles.h"
#include "HostDatabase.h"
#include "PaymentFile.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: payment_file_load FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    tp::ExchangeFileNames names;
    tp::DeriveExchangeFileNames(names);
    const auto db = tp::HostDatabase::open(folder / tp::HostDatabase::FileName);
    const tp::PaymentFileLoad load = tp::LoadPaymentFile(*db, folder / names.PaymentFileName);
    std::printf("%zu records\n", load.records.size());
    return load.problem == tp::PaymentFileProblem::None ? 0 : 1;
}
