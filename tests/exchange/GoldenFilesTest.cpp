// The setup file and the tenant participant file of the demo portfolio, compared byte for byte
// with their golden files in tests/golden/demo (TP_UPDATE_GOLDEN=1 writes them anew).
#include "GoldenFile.h"
#include "ProgramFolder.h"
#include "SetupFile.h"
#include "TenantListFile.h"

#include <gtest/gtest.h>

namespace tp::test {
namespace {

TEST(GoldenFiles, DemoPortfolioSetupAndTenantFiles) {
    ProgramFolder program(ProgramFolder::Contents::DemoPortfolio);
    program.logIn();
    WriteSetupFile(*program.g, program.messenger);
    WriteTenantListFile(*program.g, program.messenger);
    expectMatchesGolden("demo/HX_Pelwin_Setup_HXOR.txt", program.readFile("HX_Pelwin_Setup_HXOR.txt"));
    expectMatchesGolden("demo/HX_Pelwin_Tenant_HXOR.txt", program.readFile("HX_Pelwin_Tenant_HXOR.txt"));
}

}  // namespace
}  // namespace tp::test
